// Where the three masts stand among the cabin positions: the enhanced edition's at 0-2, the base
// edition's at 0, 2 and 3 (position 1 is its lookout), both ways round.
#include <gtest/gtest.h>

#include <array>

#include "edition/edition.h"
#include "world/ship/ship_object.h"

namespace nv7 {
namespace {

TEST(MastPositions, MastsAndPositionsMapBothWays) {
    const std::array<int, 3> positions =
        edition::kIsBase ? std::array<int, 3>{0, 2, 3} : std::array<int, 3>{0, 1, 2};
    for (int mast = 0; mast < 3; ++mast) {
        EXPECT_EQ(GetMastPostSlot(mast), positions[static_cast<std::size_t>(mast)]) << mast;
        EXPECT_EQ(GetMastOfPosition(positions[static_cast<std::size_t>(mast)]), mast) << mast;
    }
    for (const int mast : {-1, 3, 4, 200})
        EXPECT_EQ(GetMastPostSlot(mast), 32) << mast;
    const int unmasted = edition::kIsBase ? 1 : 3;
    for (const int position : {unmasted, 4, 30, 32, -1})
        EXPECT_EQ(GetMastOfPosition(position), 4) << position;
}

}  // namespace
}  // namespace nv7
