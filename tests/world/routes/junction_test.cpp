/*
 * Checks the numbered junction table and the integer handles that name places on the map.
 * InitJunctionPositions has to run before positions are read; the first test then looks junctions
 * up by number and compares them with points that differ between editions. The second test makes
 * handles from a kind and an index, compares accepted pairs with their packed bits and rejected
 * pairs with kNoLocator, and finally resolves handles back to junction pointers.
 */
#include "world/routes/junction.h"

#include <gtest/gtest.h>

#include "edition/edition.h"

namespace nv7 {
namespace {

TEST(Junctions, FixedPointsAndRanges) {
    InitJunctionPositions();
    ASSERT_NE(GetJunction(0), nullptr);
    // The base edition's junction 0 stands off the Lizard: from its given place north of
    // Cornwall the leg to Plymouth would cross land.
    const SWorldPoint first =
        edition::kIsBase ? SWorldPoint{19488, 4436} : SWorldPoint{19352, 4296};
    EXPECT_EQ(GetJunction(0)->GetPosition(), first);
    EXPECT_EQ(GetJunction(1)->GetPosition(), (SWorldPoint{19448, 4488}));
    EXPECT_EQ(GetJunction(-1), nullptr);
    EXPECT_EQ(GetJunction(kJunctionCount), nullptr);
    EXPECT_EQ(kJunctionCount, edition::kIsBase ? 154 : 164);
    const SJunction* last = GetJunction(kJunctionCount - 1);
    ASSERT_NE(last, nullptr);
    // The kind starts at bit 24 and the index lies below it: junction 153 of the base edition has
    // the handle 67108864 + 153 = 67109017.
    EXPECT_EQ(last->GetLocatorHandle(), (4 << 24) | (kJunctionCount - 1));
    EXPECT_EQ(last->GetArrivalPoint(), last->GetPosition());
    EXPECT_EQ(last->GetCurrentPosition(), last->GetPosition());
    if constexpr (edition::kIsBase) {
        EXPECT_EQ(GetJunction(153)->GetPosition(), (SWorldPoint{26040, 8552}));
        EXPECT_STRNE(GetJunction(153)->name, "");
    }
    // Every point lies within the span the route network uses.
    for (int n = 0; n < kJunctionCount; ++n) {
        const SWorldPoint p = GetJunction(n)->GetPosition();
        EXPECT_GE(p.x, 10040) << n;
        EXPECT_LE(p.x, 35464) << n;
        EXPECT_GE(p.y, 3560) << n;
        EXPECT_LE(p.y, 13912) << n;
    }
}

TEST(LocatorHandles, RangesOfEachKind) {
    const bool base = edition::kIsBase;
    struct Case {
        int kind, index;
        bool valid;
    };
    const Case cases[] = {
        {4, kJunctionCount - 1, true},
        {4, kJunctionCount, false},
        {4, -1, false},
        {5, 99, true},
        {7, 12345, true},
        {3, 19, true},
        {3, 20, false},
        {0, base ? 85 : 96, true},
        {0, base ? 86 : 97, false},
        {1, base ? 55 : 68, true},
        {1, base ? 56 : 69, false},
        {2, base ? 173 : 207, true},
        {2, base ? 174 : 208, false},
        {-1, 0, false},
        {256, 0, false},
    };
    for (const Case& c : cases) {
        const LocatorHandle h = MakeLocatorHandle(c.kind, c.index);
        if (c.valid) {
            // Only accepted pairs are shifted. The kinds -1 and 256 take the other branch, and 256
            // << 24 would not fit in 32 bits.
            EXPECT_EQ(h, (c.kind << 24) | c.index) << c.kind << "/" << c.index;
        } else {
            EXPECT_EQ(h, kNoLocator) << c.kind << "/" << c.index;
        }
    }
    EXPECT_EQ(ResolveLocatorHandle(MakeLocatorHandle(4, 3)), GetJunction(3));
    EXPECT_EQ(ResolveLocatorHandle(kNoLocator), nullptr);
    EXPECT_EQ(ResolveLocatorHandle(EncodeLocatorHandle(4, kJunctionCount)), nullptr);
    // Kind 5 accepts index 99 in the cases above, yet a handle of this kind resolves to null, so a
    // handle other than kNoLocator need not lead to a junction.
    EXPECT_EQ(ResolveLocatorHandle(MakeLocatorHandle(5, 2)), nullptr);
}

}  // namespace
}  // namespace nv7
