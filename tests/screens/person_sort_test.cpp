// The person lists' sort values by post, and the falling sort by exchanges, which does not keep
// equal values in their order.
#include <gtest/gtest.h>

#include <array>

#include "screens/person_sort.h"
#include "world/fleet/fleet_test_fixture.h"

namespace nv7 {
namespace {

class PersonSortTest : public test::FleetTest {
protected:
    // The flagship slot whose cabin kind works the post.
    static int SlotOfPost(int post) {
        const int kind = ShipPostToCabinKind(post);
        for (int slot = 0; slot < kPostSlotCount; ++slot)
            if (kLayout[static_cast<std::size_t>(slot)] == kind) return slot;
        return -1;
    }
};

TEST_F(PersonSortTest, PostValuesFollowThePlaceInTheHerosForce) {
    const int player = 0;  // hero 0, the player's own record
    Officer(40);
    Officer(41);
    Seat(SlotOfPost(kPostFirstMate), 41);
    Officer(42);
    FleetOf(1, 42);
    Person(43).SetForce(3);
    const struct {
        int person;
        int value;
    } cases[] = {
        {player, 1000},
        {40, 20},                   // in the force without a post
        {41, 56 - kPostFirstMate},  // the first mate
        {42, 10},                   // commands another fleet
        {43, 0},                    // of another force
        {edition::kPersonNone, 0},  // no record
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPersonSortValue(c.person, kSortByPost), c.value) << c.person;
    EXPECT_EQ(GetPersonSortValue(41, kSortByLevel), Person(41).GetLevel());
    EXPECT_EQ(GetPersonSortValue(41, 2 + 3), Person(41).GetSkill(3));
    EXPECT_EQ(GetPersonSortValue(41, kSortKeyCount), 0);
}

TEST_F(PersonSortTest, EqualValuesMayChangePlaces) {
    const int player = 0;  // hero 0, the player's own record
    Officer(40);
    Officer(41);
    Person(43).SetForce(3);
    // 0, 20, 20, 1000: the exchanges leave the two twenties the other way round.
    std::array<int, 4> persons = {43, 40, 41, player};
    SortPersonsByKey(persons, kSortByPost);
    EXPECT_EQ(persons, (std::array<int, 4>{player, 41, 40, 43}));
    std::array<int, 1> one = {40};
    SortPersonsByKey(one, kSortByPost);
    EXPECT_EQ(one[0], 40);
    SortPersonsByKey({}, kSortByPost);
}

TEST(PersonSortMenuTest, SkillsStandInTwoColumnsBetweenLevelAndCancel) {
    CPersonSortMenuData menu;
    const SSize size{96, 16};
    const SPoint level = menu.GetItemPosition(1, 13, size);
    const SPoint even = menu.GetItemPosition(2, 13, size);
    const SPoint odd = menu.GetItemPosition(3, 13, size);
    const SPoint cancel = menu.GetItemPosition(CPersonSortMenuData::kCancelEntry, 13, size);
    EXPECT_EQ(even.y, odd.y);
    EXPECT_EQ(even.y, level.y + 18);
    EXPECT_EQ(odd.x - even.x, 2 * (size.cx / 2 + 2));
    EXPECT_EQ(cancel.y, level.y + 6 * 18);
    EXPECT_EQ(cancel.x, level.x);
    EXPECT_STREQ(menu.GetText(0), "擔任");
    EXPECT_EQ(menu.GetText(13), nullptr);
}

}  // namespace
}  // namespace nv7
