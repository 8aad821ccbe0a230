// The duel's rules without a screen: damage bounds, desperate blows, special-attack permissions
// and the script and track tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/duel_rules.h"
#include "core/random.h"

namespace nv7 {
namespace {

// Each row gives the bounds for one kind of blow at one skill. Skill 160 makes the base 160 / 8 +
// 1 = 21 to 25; the heavy row is one and a half times that, rounded down, so 31 to 37. Skill 500
// gives 63 to 67 and so 94 to 100.
TEST(DuelRules, DamageStaysWithinItsBoundsAndNeverPassesTheDefendersLife) {
    const struct {
        int action, skill, low, high;
    } cases[] = {
        // base = skill / 8 + 1 .. skill / 8 + 5
        {kDuelBlowFirst, 160, 21, 25},    {kDuelBlowSecond, 0, 1, 5},
        {kDuelHeavyFirst, 160, 31, 37},   {kDuelHeavySecond, 500, 94, 100},
        {kDuelDesperateFirst, 160, 7, 9}, {kDuelDesperateSecond, 500, 21, 26},
        {kDuelDesperateFirst, 0, 1, 1},   {kDuelSpecialFirst, 160, 41, 56},
        {kDuelSpecialSecond, 0, 11, 26},
    };
    for (const auto& c : cases) {
        // Starts above any damage in the table, so the first draw replaces it.
        int low = 1 << 30;
        int high = 0;
        for (std::uint32_t seed = 1; seed <= 400; ++seed) {
            // The product wraps in 32 bits and the multiplier is odd, so the 400 seeds stay
            // distinct while being spread over the whole range. A life of 10000 is far above every
            // bound, which leaves d uncut.
            SetRandomState(seed * 2654435761u);
            const int d = ComputeDuelDamage(c.action, c.skill, 10000);
            low = std::min(low, d);
            high = std::max(high, d);
            // Cut to the defender's life, and never below 1.
            SetRandomState(seed * 2654435761u);
            // The state was put back, so this call draws the same blow as d and differs only in
            // the life it is cut to: a d of 21 becomes 3, a d of 1 stays 1.
            EXPECT_EQ(ComputeDuelDamage(c.action, c.skill, 3), std::min(d, 3));
            SetRandomState(seed * 2654435761u);
            // The floor of 1 wins over the cut, so the damage can exceed a life of 0. Code that
            // subtracts it has to allow for that.
            EXPECT_EQ(ComputeDuelDamage(c.action, c.skill, 0), 1);
        }
        EXPECT_GE(low, c.low) << c.action << " " << c.skill;
        EXPECT_LE(high, c.high) << c.action << " " << c.skill;
        // A desperate blow at skill 0 has the single value 1; every other row must show at least
        // two different amounts.
        if (c.high > c.low) {
            EXPECT_LT(low, high) << c.action << " " << c.skill;
        }
    }
}

// The chance falls with the number of desperate blows already made and is 0 from the fourth on,
// which limits a duellist to four. A negative count gives 0 too.
TEST(DuelRules, DesperateChancesAndDanger) {
    const int chances[] = {75, 40, 10, 5, 0, 0};
    for (int made = 0; made < 6; ++made)
        EXPECT_EQ(DesperateChance(made), chances[made]) << made;
    EXPECT_EQ(DesperateChance(-1), 0);
    // 10 out of 80 is exactly one eighth and still counts as danger, 11 does not. With both
    // numbers 0 the answer is yes.
    EXPECT_TRUE(InDanger(10, 80));
    EXPECT_FALSE(InDanger(11, 80));
    EXPECT_TRUE(InDanger(0, 0));
}

TEST(DuelRules, ConditionWorsensOnlyFromOrdinaryAndSpecialBlows) {
    // Conditions 0 and 1 both go straight to 2, then 2 goes to 3, where it stays.
    EXPECT_EQ(HurtConditionOf(0), 2);
    EXPECT_EQ(HurtConditionOf(1), 2);
    EXPECT_EQ(HurtConditionOf(2), 3);
    EXPECT_EQ(HurtConditionOf(3), 3);
    // Over many draws: 1 in 20 for plain blows, 1 in 10 for heavy and special, never desperate.
    for (int action = kDuelBlowFirst; action <= kDuelSpecialSecond; ++action) {
        // The same start for each action makes the counts repeatable, so the tolerance below
        // cannot fail by chance from one run to the next.
        SetRandomState(99);
        int hurt = 0;
        for (int i = 0; i < 4000; ++i)
            hurt += MayHurtCondition(action) ? 1 : 0;
        const bool desperate = action == kDuelDesperateFirst || action == kDuelDesperateSecond;
        const bool plain = action == kDuelBlowFirst || action == kDuelBlowSecond;
        if (desperate) {
            EXPECT_EQ(hurt, 0) << action;
        } else {
            // 4000 draws at 1 in 20 give 200, accepted from 150 to 250; at 1 in 10 they give 400,
            // accepted from 300 to 500.
            const int expected = plain ? 200 : 400;
            EXPECT_NEAR(hurt, expected, expected / 4) << action;
        }
    }
}

TEST(DuelRules, SpecialAttackPermissions) {
    // The answer depends on figure and kind together: kind 12 is allowed against figure 47 but not
    // against 48, and figure 10 admits kinds 2 and 6 but not 3 and 8.
    const struct {
        int secondFigure, kind;
        bool may;
    } first[] = {{39, 5, true}, {47, 12, true}, {38, 0, true},  {48, 1, true},  {10, 2, true},
                 {10, 6, true}, {10, 3, false}, {10, 8, false}, {48, 12, false}};
    for (const auto& c : first)
        EXPECT_EQ(FirstMaySpecial(c.secondFigure, c.kind), c.may)
            << c.secondFigure << " " << c.kind;
    // Person 5 is refused under heroes 0 and 3 and allowed under 4 and 6, while person 4 is
    // allowed under hero 0.
    const struct {
        int person, hero;
        bool may;
    } second[] = {{5, 0, false}, {5, 3, false}, {5, 4, true}, {5, 6, true}, {4, 0, true}};
    for (const auto& c : second)
        EXPECT_EQ(SecondMaySpecial(c.person, c.hero), c.may) << c.person << " " << c.hero;
}

TEST(DuelRules, EveryScriptDealsDamageOnceAndEnds) {
    const auto check = [](std::span<const SDuelScriptStep> script, int messages) {
        // A fatal assertion leaves only this lambda, which is enough to keep back() from being
        // called on an empty script; the loops below go on with the next one.
        ASSERT_FALSE(script.empty());
        EXPECT_EQ(script.back().op, kScriptEnd);
        EXPECT_EQ(script.back().step, -1);
        EXPECT_EQ(std::count_if(script.begin(), script.end(),
                                [](const auto& s) { return s.op == kScriptDamage; }),
                  1);
        EXPECT_EQ(std::count_if(script.begin(), script.end(),
                                [](const auto& s) { return s.op == kScriptMessage; }),
                  messages);
    };
    for (int cls = 0; cls <= 3; ++cls)
        check(GetNormalScript(cls), 0);
    for (int kind = 0; kind <= 10; ++kind)
        check(GetSpecialScript(kind), 1);
    // Numbers outside the tables give an empty script without even an end step, so a caller must
    // test for that before reading the last step.
    EXPECT_TRUE(GetNormalScript(4).empty());
    EXPECT_TRUE(GetSpecialScript(11).empty());
    EXPECT_TRUE(GetSpecialScript(-1).empty());
    // Kind 7's last sound follows its damage.
    EXPECT_EQ(GetSpecialScript(7)[5].value, 45);
    EXPECT_EQ(GetNormalScript(3)[0].value, 4);
    // The figure classes cover the same 0 to 3 as the normal scripts checked above.
    EXPECT_EQ(DuelFigureClass(42), 1);
    EXPECT_EQ(DuelFigureClass(43), 2);
    EXPECT_EQ(DuelFigureClass(45), 3);
    EXPECT_EQ(DuelFigureClass(41), 0);
}

TEST(DuelRules, TracksByKindAndFigure) {
    const struct {
        int kind, figure;
        std::size_t records;  // without the end record
        int firstStep, firstDx;
    } cases[] = {
        {0, 10, 4, 3, -2},  {2, 42, 2, 4, -1},  {7, 5, 4, 3, -2},   {0, 45, 3, 3, -2},
        {1, 10, 9, 5, -2},  {1, 42, 6, 6, -1},  {3, 45, 2, 7, -1},  {3, 42, 3, 5, -1},
        {4, 10, 2, 10, -4}, {4, 42, 2, 11, -1}, {4, 5, 2, 10, -3},  {5, 10, 1, 16, -6},
        {5, 42, 2, 16, -2}, {5, 5, 2, 16, -5},  {6, 10, 6, 7, -6},  {6, 42, 6, 7, -2},
        {8, 45, 1, 0, 26},  {9, 10, 2, 11, -6}, {9, 42, 2, 11, -3},
    };
    for (const auto& c : cases) {
        const auto track = GetSecondFigureTrack(c.kind, c.figure);
        // The extra one is the end record with step -1. Kind 0 with figure 10 therefore has five
        // records, the first moving the figure by -2 at step 3. The assertion stops before front()
        // and back() could touch an empty track.
        ASSERT_EQ(track.size(), c.records + 1) << c.kind << " " << c.figure;
        EXPECT_EQ(track.back().step, -1);
        EXPECT_EQ(track.front().step, c.firstStep) << c.kind << " " << c.figure;
        EXPECT_EQ(track.front().dx, c.firstDx) << c.kind << " " << c.figure;
        EXPECT_TRUE(
            std::all_of(track.begin(), track.end(), [](const auto& s) { return s.dy == 0; }));
    }
    // Figure 45 stands still under kinds 4 and 5, and nobody moves under kind 10.
    EXPECT_TRUE(GetSecondFigureTrack(4, 45).empty());
    EXPECT_TRUE(GetSecondFigureTrack(5, 45).empty());
    EXPECT_TRUE(GetSecondFigureTrack(10, 42).empty());
    // A kind past the last one also yields an empty track, just as for a figure that stands still.
    EXPECT_TRUE(GetSecondFigureTrack(12, 10).empty());
    // Only kinds 3 and 7 move the striker.
    for (int kind = 0; kind <= 10; ++kind) {
        const auto track = GetFirstFigureTrack(kind);
        if (kind == 3 || kind == 7) {
            ASSERT_EQ(track.size(), 2u);
            EXPECT_EQ(track[0].step, 9);
            EXPECT_EQ(track[0].dx, 9);
        } else {
            EXPECT_TRUE(track.empty()) << kind;
        }
    }
}

TEST(DuelRules, SpecialMessagesByPerson) {
    // Persons 2 and 236 share message 4043, while the other four each have a line of their own.
    const struct {
        int person, message;
    } cases[] = {{1, 1878}, {9, 2054}, {25, 1868}, {37, 1887}, {2, 4043}, {236, 4043}};
    for (const auto& c : cases)
        EXPECT_EQ(SpecialAttackMessage(c.person), c.message) << c.person;
}

}  // namespace
}  // namespace nv7
