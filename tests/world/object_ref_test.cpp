#include "world/object_ref.h"

#include <gtest/gtest.h>

#include "edition/edition.h"

namespace nv7 {
namespace {

TEST(ObjectRefs, RangesOfEachKind) {
    const bool base = edition::kIsBase;
    struct Case {
        int kind, index;
        bool valid;
    };
    const Case cases[] = {
        {3, base ? 174 : 208, false},
        {3, base ? 173 : 207, true},
        {20, 70, false},
        {20, 69, true},
        {18, 4, true},
        {18, 5, false},
        {1, base ? 204 : 235, false},
        {2, 9999, true},
        {0, 77, true},
        {14, 19, true},
        {14, 20, false},
        {17, base ? 99 : 104, true},
        {17, base ? 100 : 105, false},
        {9, -1, false},
        {21, 5, true},
        {255, 0x123456, true},
    };
    for (const Case& c : cases) {
        const ObjectRef ref = MakeObjectRef(c.kind, c.index);
        if (c.valid) {
            EXPECT_EQ(ref, EncodeRef(c.kind, c.index)) << c.kind << "/" << c.index;
            EXPECT_EQ(RefKind(ref), c.kind);
        } else {
            EXPECT_EQ(ref, kNoObjectRef) << c.kind << "/" << c.index;
        }
    }
    EXPECT_EQ(RefKind(kNoObjectRef), 255);
}

TEST(ShipRefs, RangesOfEachKind) {
    const int ships = edition::kIsBase ? 203 : 207;
    EXPECT_EQ(MakeShipRef(0, ships), kNoShipRef);
    EXPECT_EQ(MakeShipRef(0, ships - 1), ships - 1);
    EXPECT_EQ(MakeShipRef(1, 20), kNoShipRef);
    EXPECT_EQ(MakeShipRef(1, 19), (1 << 24) | 19);
    EXPECT_EQ(MakeShipRef(2, 500), (2 << 24) | 500);
}

}  // namespace
}  // namespace nv7
