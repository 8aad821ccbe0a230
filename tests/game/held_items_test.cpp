// The held treasures are listed in kind order by the game's exchange sort, whose order of equal
// items the player sees.
#include "game/held_items.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/world/world_test_fixture.h"
#include "world/person/fixed_items.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

using HeldItemsTest = test::WorldTest;

TEST_F(HeldItemsTest, SortByKindExchangesEqualItemsPastEachOther) {
    struct Item {
        int number, kind, post, effect;
    };
    // 20, 21 and 23 are equal weapons; 22 and 24 equal nautical instruments.
    const Item items[] = {
        {20, 2, 24, 5}, {21, 2, 24, 5}, {22, 1, 3, 0}, {23, 2, 24, 5},
        {24, 1, 3, 0},  {25, 4, 9, 3},  {26, 4, 9, 7}, {27, 4, 2, 1},
    };
    for (const Item& i : items) {
        SFixedItemRecord r;
        r.kind = static_cast<std::uint8_t>(i.kind);
        r.post = static_cast<std::uint8_t>(i.post);
        r.effect = static_cast<std::uint8_t>(i.effect);
        GetItemTable().GetItem(i.number).SetFromFixed(r);
    }
    struct Case {
        std::vector<int> list, sorted;
    };
    const Case cases[] = {
        // A stable sort would give 22, 24, 20, 21, 23.
        {{20, 21, 22, 23, 24}, {22, 24, 20, 23, 21}},
        {{23, 22, 21, 24, 20}, {22, 24, 21, 23, 20}},
        // Post before effect, and the higher effect first.
        {{25, 26, 27}, {27, 26, 25}},
        {{26, 20, 25, 22}, {22, 20, 26, 25}},
        {{21}, {21}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = c.list;
        SortItemsByKind(list);
        EXPECT_EQ(list, c.sorted);
    }
}

}  // namespace
}  // namespace nv7
