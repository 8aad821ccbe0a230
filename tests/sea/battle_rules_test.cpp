#include <gtest/gtest.h>

#include <set>

#include "edition/edition.h"
#include "sea/battle/battle_rules.h"

namespace nv7 {
namespace {

TEST(BattleRules, TacticHeadings) {
    // Target due east (64) of a unit with a gun range of 70: close is below 56, far above 105.
    struct Case {
        std::uint8_t tactic;
        std::int64_t distanceSq;
        std::uint8_t targetHeading;
        std::uint8_t heading;
        std::uint8_t tacticAfter;
    };
    const Case cases[] = {
        {0, 50 * 50, 64, 0, 0},     // broadside: quarter turn to the side the target shows
        {0, 50 * 50, 200, 128, 0},  // the other side
        {0, 60 * 60, 64, 64, 0},    // out of close range: straight at it
        {1, 10 * 10, 0, 64, 1},     // chase
        {2, 110 * 110, 64, 0, 2},   // stand off beyond 105: the broadside turn
        {2, 80 * 80, 64, 192, 2},   // within: away
        {3, 50 * 50, 0, 192, 3},    // close and turn: away when close, never a new tactic
        {3, 60 * 60, 0, 64, 3},
        {5, 110 * 110, 0, 192, 4},  // the default runs once far and becomes tactic 4
        {5, 80 * 80, 0, 64, 5},
    };
    for (const Case& c : cases) {
        std::uint8_t tactic = c.tactic;
        const STacticView view{64, c.distanceSq, 70, c.targetHeading};
        EXPECT_EQ(DesiredHeading(tactic, view), c.heading) << int(c.tactic) << " " << c.distanceSq;
        EXPECT_EQ(tactic, c.tacticAfter);
    }
}

TEST(BattleRules, TurnsAndLandTries) {
    // A medium ship tries 7 headings round land, a small 23, a large 3.
    struct Case {
        int sizeClass;
        int tries;
    };
    for (const Case c : {Case{0, 23}, Case{1, 7}, Case{2, 3}})
        EXPECT_EQ(2 * GetTurnRate(c.sizeClass) - 1, c.tries);
    const std::uint8_t expected[] = {101, 99, 102, 98, 103, 97, 104};
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(LandTryHeading(100, i), expected[i - 1]) << i;
    EXPECT_EQ(GetCreatureSpeedBase(36), 30);
    EXPECT_EQ(GetCreatureSpeedBase(20), 0);
}

TEST(BattleRules, ReachBandsAndArcs) {
    struct Reach {
        int accuracy;
        int reach;
    };
    for (const Reach r : {Reach{0, 58}, Reach{100, 58}, Reach{101, 71}, Reach{300, 74},
                          Reach{301, 80}, Reach{900, 100}})
        EXPECT_EQ(GunReach(70, r.accuracy), r.reach) << r.accuracy;
    struct Arc {
        int relative;
        bool bow;
        bool stern;
        int power;
    };
    const Arc arcs[] = {
        {0, false, false, 0},    {0, true, false, 10},   {31, true, false, 10},
        {32, false, false, 70},  {96, false, false, 70}, {97, false, false, 0},
        {128, false, true, 10},  {159, true, false, 0},  {160, false, false, 70},
        {224, false, false, 70}, {225, false, false, 0}, {255, true, true, 10},
    };
    for (const Arc& a : arcs)
        EXPECT_EQ(ArcPower(a.relative, 10, 7, a.bow, a.stern), a.power) << a.relative;
}

TEST(BattleRules, HitsAndWounds) {
    if constexpr (edition::kIsBase) {
        EXPECT_EQ(GetHitRadiusSq(0), 144);
        EXPECT_EQ(GetHitRadiusSq(2), 256);
        EXPECT_EQ(HitSailorLoss(5, 3), 3);  // no floor
    } else {
        EXPECT_EQ(GetHitRadiusSq(0), 81);
        EXPECT_EQ(GetHitRadiusSq(1), 100);
        EXPECT_EQ(GetHitRadiusSq(2), 121);
        EXPECT_EQ(HitSailorLoss(5, 3), 2);  // never below one sailor
        EXPECT_EQ(HitSailorLoss(5, 1), 0);
        EXPECT_EQ(HitSailorLoss(5, 0), 0);
    }
    EXPECT_EQ(HitSailorLoss(2, 40), 2);
    struct Wound {
        int draw;
        int kind;
    };
    for (const Wound w : {Wound{0, 12}, Wound{44, 20}, Wound{45, 5}, Wound{69, 1}, Wound{70, 0},
                          Wound{79, 0}, Wound{84, 7}, Wound{89, 8}, Wound{99, 2}})
        EXPECT_EQ(WoundedCabinKind(w.draw), w.kind) << w.draw;
}

TEST(BattleRules, DuelBoundsAndLosses) {
    EXPECT_EQ(DuelDrawBound(300, 300), 10);  // 1 in 10 between equals
    EXPECT_EQ(DuelDrawBound(0, 500), 5);     // at most 1 in 5 at the greatest difference
    EXPECT_EQ(DuelDrawBound(0, 5000), 1);    // a bound never below 1
    EXPECT_EQ(DuelSailorLoss(100, 50), 40);
    EXPECT_EQ(DuelSailorLoss(-1000, 50), 50);  // never more than aboard
    EXPECT_EQ(DuelSailorLoss(600, 50), 0);
}

}  // namespace
}  // namespace nv7
