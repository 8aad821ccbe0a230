// The crew melee's rules without a screen: who fights, the commander's strength, one bout, morale
// and where things stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "combat/melee_rules.h"
#include "core/random.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

using MeleeRulesTest = test::HeroFleetTest;

// Posts 4 to 30 receive 27 persons, of whom four are not ordinary crew. That leaves 23, so the
// limit of 20 is really reached and persons 48 to 50 are dropped. Person 40 is put on post 3 first
// and on post 20 later, and is expected only in the order of the later post.
TEST_F(MeleeRulesTest, GathersOrdinaryCrewFromPostsFourToThirtyInPostOrderUpToTwenty) {
    // Posts 0-3 are not the crew's; 27 is never an ordinary crew member.
    ASSERT_TRUE(Data().SetPostPerson(3, 40));
    for (int slot = 4; slot < kPostSlotCount; ++slot)
        ASSERT_TRUE(Data().SetPostPerson(slot, slot + 20));  // persons 24 to 50
    MeleeCrew crew{};
    EXPECT_EQ(GatherMeleeCrew(crew), 20);
    std::vector<int> expected;
    for (int p = 24; expected.size() < 20; ++p)
        if (p != 27 && p != 32 && p != 34 && p != 38) expected.push_back(p);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), crew.begin()));

    // The array is used again without being cleared. Its fifth place held person 29 after the
    // first gathering, so finding NoPerson() there shows that the unused places are overwritten.
    Data().ResetPosts();
    int slot = 4;
    for (const int p : {27, 32, 34, 38, 5, 6, 7})
        ASSERT_TRUE(Data().SetPostPerson(slot++, p));
    // The hero's own post (14) counts like any other.
    EXPECT_EQ(GatherMeleeCrew(crew), 4);
    EXPECT_EQ(crew[0], 5);
    EXPECT_EQ(crew[2], 7);
    EXPECT_EQ(crew[3], GetGameContext().CurrentHero());
    EXPECT_EQ(crew[4], NoPerson());
}

TEST_F(MeleeRulesTest, CommanderClassAndBonusByPerson) {
    // The class picks the percentage from kPercent, and the bonus is that share of the level,
    // rounded down. At level 7 a class 1 commander would get 7 * 40 / 100 = 2.
    const struct {
        int person, cls;
    } cases[] = {{39, 0}, {45, 0}, {1, 1},  {52, 1}, {3, 2},
                 {55, 2}, {46, 3}, {53, 3}, {2, 4},  {100, 4}};
    static constexpr int kPercent[] = {50, 40, 30, 20, 10};
    for (const auto& c : cases) {
        EXPECT_EQ(GetCommanderClass(c.person), c.cls) << c.person;
        Person(c.person).GainExperience(5000, 5000, false);
        const int level = Person(c.person).GetLevel();
        // At level 0 every class has a bonus of 0 and the comparison below would prove nothing.
        ASSERT_GT(level, 0);
        EXPECT_EQ(GetCommanderBonus(c.person), level * kPercent[c.cls] / 100) << c.person;
    }
    // Numbers that name no person give 0 instead of reaching for a record.
    EXPECT_EQ(GetCommanderBonus(-1), 0);
    EXPECT_EQ(GetCommanderBonus(100000), 0);
}

// A side's strength is scaled by its morale in percent, and d is the difference between the two.
// At 500 with morale 50 against 500 with morale 200 the sides count 250 and 1000, far past the 70
// that settles a bout.
TEST(MeleeRules, BoutsAtEqualStrengthDrawAndAtSeventyApartAreDecisive) {
    enum Expect { kAlwaysDraw, kAlwaysOwn, kAlwaysEnemy, kEither };
    const struct {
        int own, ownMorale, enemy, enemyMorale;
        // Away from the commander the enemy counts for four fifths only, so 125 * 4 / 5 = 100
        // meets an own strength of 100 and draws.
        bool atCommander;
        Expect expect;
    } cases[] = {
        {100, 100, 100, 100, true, kAlwaysDraw},
        {100, 100, 125, 100, false, kAlwaysDraw},  // four fifths away from the commander
        {100, 200, 200, 100, true, kAlwaysDraw},   // morale scales both sides
        {170, 100, 100, 100, true, kAlwaysOwn},    // d = 70
        {100, 100, 170, 100, true, kAlwaysEnemy},
        {500, 50, 500, 200, true, kAlwaysEnemy},
        {100, 100, 135, 100, true, kEither},
        {0, 100, 0, 100, false, kAlwaysDraw},
    };
    for (const auto& c : cases) {
        std::set<int> seen;
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            SetRandomState(seed * 7919);
            // All outcomes over 300 seeds are collected, since one draw could not show that a
            // result is certain. For 100 against 135 both a draw and an enemy win have to turn up,
            // and an own win must not.
            seen.insert(DecideBout(c.own, c.ownMorale, c.enemy, c.enemyMorale, c.atCommander));
        }
        const std::set<int> expected = c.expect == kAlwaysDraw  ? std::set<int>{kBoutDraw}
                                       : c.expect == kAlwaysOwn ? std::set<int>{kBoutOwnWin}
                                       : c.expect == kAlwaysEnemy
                                           ? std::set<int>{kBoutEnemyWin}
                                           : std::set<int>{kBoutEnemyWin, kBoutDraw};
        EXPECT_EQ(seen, expected) << c.own << " vs " << c.enemy;
    }
}

TEST(MeleeRules, MoraleStaysWithinFiftyAndTwoHundred) {
    // The input is wider than the result because the clamp has to come before the narrowing: 1LL
    // << 40 cut to 32 bits would be 0 and end at 50 instead of 200.
    const struct {
        long long in;
        int out;
    } cases[] = {{-100000, 50}, {49, 50},   {50, 50},        {120, 120},
                 {200, 200},    {201, 200}, {1LL << 40, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampMorale(c.in), c.out) << c.in;
}

TEST(MeleeRules, PlacesOfSlotsMarkersTalliesAndDeckCells) {
    // The three places fit rows of five, 88 apart across and 72 down: slot 7 is column 2 of row 1,
    // so 28 + 2 * 88 = 204 and 168 + 72 = 240.
    EXPECT_EQ(GetLineUpSlotPosition(0), (SPoint{28, 168}));
    EXPECT_EQ(GetLineUpSlotPosition(7), (SPoint{204, 240}));
    EXPECT_EQ(GetLineUpSlotPosition(19), (SPoint{380, 384}));
    // The figures of slot 0 stand at x 52 (officer) and 36 (sailor).
    EXPECT_EQ(GetBoutMarkerPosition(52, 36, 180), (SPoint{52 + (36 - 52 + 56) / 2 - 12, 180}));
    // The marker hangs midway between the figures whichever comes first: 52 + 40 / 2 - 12 and 36 +
    // 72 / 2 - 12 are both 60.
    EXPECT_EQ(GetBoutMarkerPosition(36, 52, 180), GetBoutMarkerPosition(52, 36, 180));
    EXPECT_EQ(GetWinTallyPosition(kPlayerSide, 0), (SPoint{304, 88}));
    EXPECT_EQ(GetWinTallyPosition(kPlayerSide, 8), (SPoint{328, 116}));
    EXPECT_EQ(GetWinTallyPosition(kEnemySide, 6), (SPoint{168, 88}));
    EXPECT_EQ(GetDeckOwnStart(5), (SPoint{344, 264}));
    EXPECT_EQ(GetDeckEnemyStart(19), (SPoint{120, 360}));
    // Only the x of a target is given, because the walk to the fight is sideways.
    EXPECT_EQ(GetDeckOwnTarget(0), 112);
    EXPECT_EQ(GetDeckOwnTarget(19), 384);
    EXPECT_EQ(GetDeckEnemyTarget(12), 56);
    // No officer walks right and no enemy left.
    for (int c = 0; c < kMeleeSlotCount; ++c) {
        EXPECT_LE(GetDeckOwnTarget(c), GetDeckOwnStart(c).x) << c;
        EXPECT_GE(GetDeckEnemyTarget(c), GetDeckEnemyStart(c).x) << c;
    }
}

TEST(MeleeRules, DeckCellsAreDistinctAndLineUpIsAPermutation) {
    for (int count = kMinMeleeCrew; count <= kMeleeSlotCount; ++count)
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            // As long as count is below 31, each pair of seed and count gets a state of its own.
            SetRandomState(seed * 31 + static_cast<std::uint32_t>(count));
            std::array<int, kMeleeSlotCount> cells{};
            PlaceDeckCells(count, cells);
            // Only the first count entries are compared; a cell given twice would make the set
            // smaller than count.
            std::set<int> distinct(cells.begin(), cells.begin() + count);
            EXPECT_EQ(static_cast<int>(distinct.size()), count);
            EXPECT_GE(*distinct.begin(), 0);
            EXPECT_LT(*distinct.rbegin(), kMeleeSlotCount);

            MeleeCrew gathered{};
            gathered.fill(NoPerson());
            for (int i = 0; i < count; ++i)
                gathered[static_cast<std::size_t>(i)] = 100 + i;
            MeleeCrew slots{};
            ShuffleLineUp(gathered, count, slots);
            // The shuffle may change the order but must keep the crew packed in the first count
            // slots, with nobody lost or doubled.
            EXPECT_TRUE(
                std::is_permutation(slots.begin(), slots.begin() + count, gathered.begin()));
            EXPECT_TRUE(std::all_of(slots.begin() + count, slots.end(),
                                    [](int p) { return p == NoPerson(); }));
        }
}

}  // namespace
}  // namespace nv7
