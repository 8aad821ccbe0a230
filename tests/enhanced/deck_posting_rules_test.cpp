// The posting rules on the hero's fleet world: the story persons' rooms, the candidates' order,
// the automatic posting per formation and the choice of who rests.
#include <gtest/gtest.h>

#include <vector>

#include "game/events/event.h"
#include "screens/deck_posting_rules.h"
#include "world/person/hero_fleet_fixture.h"

namespace nv7 {
namespace {

// Checks who may hold a post and who gets one, by calling the posting rules directly with no
// screen open. Tests add officers to the fixture's world, adjust their attributes, condition or
// life, then compare the returned person, the remaining pool or the whole seating from Posts().
// Seats and persons live in the shared world data, so a seat given by one call stays until
// something clears it. Event flag 2 is global as well and changes what person 27 may do, so it is
// cleared before and after a test.
class DeckRulesTest : public test::HeroFleetTest {
protected:
    DeckRulesTest() { TheEvent().GetFlagSet().Set(2, false); }
    ~DeckRulesTest() override { TheEvent().GetFlagSet().Set(2, false); }
    // Indexed by slot, with kNone for an empty one, so comparing the whole vector also catches a
    // person seated where nobody was expected.
    static std::vector<int> Posts() {
        std::vector<int> posts;
        for (int slot = 0; slot < kPostSlotCount; ++slot)
            posts.push_back(Data().GetPostPerson(slot));
        return posts;
    }
    static constexpr int kNone = edition::kPersonNone;
};

TEST_F(DeckRulesTest, StoryPersonsKeepToTheirRooms) {
    const struct {
        int person, kind;
        bool cookAboard, allowed;
    } cases[] = {
        {0, 5, false, true},    {40, 5, false, false},  {40, 18, false, true},
        {32, 1, false, true},   {32, 3, false, true},   {32, 0, false, false},
        {33, 12, false, true},  {33, 7, false, true},   {33, 3, false, false},
        {34, 19, false, true},  {34, 16, false, true},  {34, 0, false, false},
        {38, 15, false, true},  {38, 14, false, false}, {15, 18, false, false},
        {15, 5, false, false},  {20, 7, false, true},   {28, 18, false, false},
        {27, 15, false, false}, {27, 15, true, true},   {27, 12, true, true},
        {27, 0, true, false},
    };
    for (const auto& c : cases) {
        // Set before the query because the answer depends on it: person 27 is refused kind 15 with
        // the flag off and accepted with it on, while kind 0 stays closed to him even then.
        TheEvent().GetFlagSet().Set(2, c.cookAboard);
        EXPECT_EQ(CanBePostedTo(Person(c.person), c.kind), c.allowed)
            << c.person << " in " << c.kind << " flag " << c.cookAboard;
    }
}

TEST_F(DeckRulesTest, CandidatesBestFirstTiesInCrewOrder) {
    for (const int n : {40, 41, 42, 43})
        Officer(n);
    // Levelling his attributes at 90 puts 42 below the other officers for kind 0; the assertion on
    // the skills below guards that premise.
    for (int a = 0; a < 6; ++a)
        Person(42).SetAttribute(a, 90);
    std::vector<int> crew;
    Data().ListCrewNumbers(15, crew);
    std::vector<int> candidates;
    ListPostCandidates(candidates, 0);
    ASSERT_EQ(candidates.size(), crew.size());
    ASSERT_LT(Person(42).GetSkillInCabin(2, 0), Person(40).GetSkillInCabin(2, 0));
    // The weaker one goes last; the equal ones keep the crew list's order.
    std::vector<int> expected;
    for (const int n : crew)
        if (n != 42) expected.push_back(n);
    expected.push_back(42);
    EXPECT_EQ(candidates, expected);
    // The captain's cabin is the player's alone.
    ListPostCandidates(candidates, 5);
    EXPECT_EQ(candidates, std::vector<int>{0});
}

TEST_F(DeckRulesTest, AutoPostFillsByFormationOrder) {
    const struct {
        DeckFormation formation;
        std::vector<std::pair<int, int>> seats;  // slot, person
    } cases[] = {
        // The first of equals wins; the last of the pool takes the winner's place in it.
        {DeckFormation::Trade, {{9, 40}, {8, 44}, {0, 43}, {1, 42}, {2, 41}}},
        {DeckFormation::Battle, {{10, 40}, {11, 44}, {0, 43}, {1, 42}, {2, 41}}},
        {DeckFormation::Exploration, {{0, 40}, {1, 44}, {2, 43}, {5, 42}, {3, 41}}},
    };
    for (const int n : {40, 41, 42, 43, 44})
        Officer(n);
    for (const auto& c : cases) {
        // Nothing is cleared between formations, so the posting must drop the earlier seating
        // itself: slots 8 and 9 from Trade have to be empty after Battle. With equal officers the
        // pool 40 41 42 43 44 gives 40 and becomes 44 41 42 43, then gives 44 and becomes 43 41
        // 42, hence the order 40, 44, 43, 42, 41.
        AutoPost(c.formation);
        std::vector<int> expected(kPostSlotCount, kNone);
        expected[kPlayerPostSlot] = 0;
        for (const auto& [slot, person] : c.seats)
            expected[static_cast<std::size_t>(slot)] = person;
        EXPECT_EQ(Posts(), expected) << static_cast<int>(c.formation);
    }
}

TEST_F(DeckRulesTest, AutoPostWithoutPoolSeatsOnlyThePlayer) {
    AutoPost(DeckFormation::Trade);
    std::vector<int> expected(kPostSlotCount, kNone);
    expected[kPlayerPostSlot] = 0;
    EXPECT_EQ(Posts(), expected);
}

TEST_F(DeckRulesTest, TheUnskilledAreNeverPosted) {
    CPerson& weak = Officer(40);
    for (int a = 0; a < 6; ++a)
        weak.SetAttribute(a, 0);
    std::vector<int> pool{40};
    EXPECT_EQ(PostBestCandidate(pool, 0, 0), kNone);
    // A failed search takes nobody out of the pool, so he is still there for a later room.
    EXPECT_EQ(pool, std::vector<int>{40});
    std::vector<int> candidates;
    ListPostCandidates(candidates, 0);
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), 40), 0);
    AutoPost(DeckFormation::Trade);
    // Only a room without a skill takes him: he rests.
    const int slot = Data().FindPersonSlot(40);
    ASSERT_NE(slot, kNoPostSlot);
    EXPECT_TRUE(Data().GetCabinKindOfPerson(40) == 16 || Data().GetCabinKindOfPerson(40) == 12);
}

TEST_F(DeckRulesTest, TheWorstOffRestsFirst) {
    for (const int n : {40, 41, 42})
        Officer(n);
    Person(41).SetCondition(2);
    // A higher condition value is worse: 5 goes to rest before 2, and 40 comes after both.
    Person(42).SetCondition(5);
    std::vector<int> pool{40, 41, 42};
    EXPECT_EQ(PostRestingPerson(pool, 18, 12), 42);
    EXPECT_EQ(pool, (std::vector<int>{40, 41}));
    Person(41).SetCondition(0);
    Person(41).SetLife(Person(41).GetMaxLife());
    // With no condition left to compare, lost life decides: 40 lacks 5 points and 41 none.
    Person(40).SetLife(Person(40).GetMaxLife() - 5);
    EXPECT_EQ(PostRestingPerson(pool, 19, 16), 40);
    // All sound: a random one of the pool.
    Person(41).SetLife(Person(41).GetMaxLife());
    Data().ClearPost(18);
    // Only 41 is left in the pool, so the random pick has one possible result and needs no fixed
    // seed.
    EXPECT_EQ(PostRestingPerson(pool, 18, 12), 41);
    EXPECT_TRUE(pool.empty());
}

TEST_F(DeckRulesTest, TheCookWaitsOutsideRoomsHeMayNotUse) {
    // Condition 5 would send 27 to rest first, so the choice of 40 below shows that the room's
    // refusal outranks need.
    Officer(27).SetCondition(5);
    Officer(40);
    std::vector<int> pool{27, 40};
    EXPECT_EQ(PostRestingPerson(pool, 19, 16), 40);
    EXPECT_EQ(pool, std::vector<int>{27});
    // Alone in the pool he is set aside and nobody rests; the automatic posting ends.
    Data().ClearPost(19);
    EXPECT_EQ(PostRestingPerson(pool, 19, 16), kNone);
    EXPECT_EQ(pool, std::vector<int>{27});
    Data().ClearPost(19);
    // 27 can never be placed here, so this call returns only if the posting stops on a failed pick
    // instead of waiting for the pool to empty.
    AutoPost(DeckFormation::Trade);
    EXPECT_EQ(Data().FindPersonSlot(27), kNoPostSlot);
    EXPECT_EQ(Data().GetPostPerson(19), kNone);
}

}  // namespace
}  // namespace nv7
