// The town map's points: which facilities share a spot, and the built-in towns, whose every
// facility can be seen and chosen.
#include <gtest/gtest.h>

#include <span>
#include <utility>
#include <vector>

#include "edition/edition.h"
#include "town/town_map_view.h"
#include "world/data/authored_world.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

constexpr std::uint32_t Bits(std::initializer_list<int> facilities) {
    std::uint32_t bits = 0;
    for (int f : facilities)
        bits |= 1u << f;
    return bits;
}

using Pairs = std::vector<std::pair<int, int>>;

TEST(TownMapPoints, FacilitiesOnOneSpotAreFound) {
    const struct {
        std::uint32_t facilities;
        bool alternate;
        Pairs pairs;
    } cases[] = {
        {Bits({0, 1, 2, 3, 4, 5, 6, 8, 10}), false, {}},
        {Bits({0, 1, 2, 3, 4, 5, 6, 8, 9}), true, {}},
        {Bits({6, 7}), false, {{6, 7}}},
        {Bits({6, 7}), true, {{6, 7}}},
        {Bits({3, 9, 10, 11}), false, {{9, 10}, {9, 11}, {10, 11}}},
        {Bits({10, 11}), true, {{10, 11}}},
        // Neighbours that touch without sharing a pixel: shipyard and harbour, guild and inn.
        {Bits({2, 3, 5, 8}), false, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverlappingMapPoints(c.facilities, c.alternate), c.pairs) << c.facilities;
}

TEST(TownMapPoints, TheLayoutFollowsTheEdition) {
    EXPECT_TRUE(UsesAlternateMapLayout(false, 3, 18));
    EXPECT_FALSE(UsesAlternateMapLayout(false, 58, 0));
    EXPECT_TRUE(UsesAlternateMapLayout(true, 58, 0));
    EXPECT_TRUE(UsesAlternateMapLayout(true, 60, 18));
    EXPECT_FALSE(UsesAlternateMapLayout(true, 61, 18));
}

// Every facility of every authored town has its own spot, so every point can be reached.
TEST(TownMapPoints, EveryBuiltInTownShowsEachOfItsFacilities) {
    int cities = 0;
    for (int world = 0; world < 2; ++world) {
        for (int t = 0; t < edition::kTownCount; ++t) {
            const std::uint8_t* bytes = GetBuiltInTownRecord(world, t);
            if (bytes == nullptr) continue;
            const STownFixedRecord record = ParseFixedTownRecord(
                std::span<const std::uint8_t, kFixedTownRecordBytes>(bytes, kFixedTownRecordBytes));
            const bool alternate = UsesAlternateMapLayout(edition::kIsBase, t, record.culture);
            EXPECT_EQ(OverlappingMapPoints(record.facilities, alternate), Pairs{})
                << world << " " << t;
            if (record.city) {
                ++cities;
                EXPECT_TRUE((record.facilities >> kFacilityPalace & 1u) != 0) << t;
            }
        }
    }
    EXPECT_GT(cities, 0);
}

}  // namespace
}  // namespace nv7
