// The fatigue of the hero's fleet at sea: what builds it up, what holds it back, and the
// sailors a worn-out fleet loses.
#include <gtest/gtest.h>

#include <set>

#include "sea_event_fixture.h"
#include "tests/support/edition_lines.h"
#include "world/fleet/hero_fatigue.h"

namespace nv7 {
namespace {

class HeroFatigueTest : public test::SeaEventTest {
protected:
    HeroFatigueTest() {
        // Nobody in the captain's or first mate's seat to see trouble coming.
        Data().ClearPost(kSlotCaptain);
        Flagship().SetSailors(60);
        Stock(1000, 1000);
    }

    static void Stock(int water, int food) {
        Flagship().SetWater(water);
        Flagship().SetFood(food);
    }

    // The fatigue changes of one day from `fatigue`, over many seeds.
    static std::set<int> Changes(int fatigue, int n = 200) {
        std::set<int> seen;
        for (int seed = 1; seed <= n; ++seed) {
            Fleet().SetFatigue(fatigue);
            const int water = Flagship().GetWater();
            const int food = Flagship().GetFood();
            SetRandomState(static_cast<std::uint32_t>(seed) * 7919u);
            RunHeroFatigueDay(Fleet());
            seen.insert(Fleet().GetFatigue() - fatigue);
            Stock(water, food);
        }
        return seen;
    }
};

TEST_F(HeroFatigueTest, ShortagesEventsAndTheFarNorthAndSouthWearTheCrew) {
    struct Case {
        int water, food, event, latitude, change;
    };
    const int none = kNoSeaEvent;
    const Case cases[] = {
        {1000, 1000, none, 30, 0},  {0, 1000, none, 30, 1},    {1000, 0, none, 30, 1},
        {0, 0, none, 30, 3},        {1000, 1000, 0, 30, 2},    {1000, 1000, 13, 30, 2},
        {1000, 1000, 23, 30, 2},    {1000, 1000, 2, 30, 1},    {1000, 1000, 3, 30, 1},
        {1000, 1000, 15, 30, 1},    {1000, 1000, 16, 30, 1},   {1000, 1000, 17, 30, 1},
        {1000, 1000, 14, 30, -1},   {1000, 1000, 4, 30, 0},    {1000, 1000, 1, 30, 0},
        {1000, 1000, none, -66, 1}, {1000, 1000, none, 66, 1}, {1000, 1000, none, -64, 0},
        {0, 0, 0, 70, 6},
    };
    for (const Case& c : cases) {
        Stock(c.water, c.food);
        if (c.event == none)
            Data().EndSeaEvent();
        else
            Data().StartSeaEvent(c.event);
        AtLatitude(c.latitude);
        EXPECT_EQ(Changes(60, 20), std::set<int>{c.change})
            << c.water << " " << c.food << " " << c.event << " " << c.latitude;
    }
}

TEST_F(HeroFatigueTest, TroubleGrowsWithTheDaysUnlessTheOfficersForeseeIt) {
    EXPECT_EQ(Changes(60), std::set<int>{0});  // the first day
    SailedFor(10);
    EXPECT_EQ(Changes(60), (std::set<int>{1, 2}));
    // The doctor and the cook take one off now and then.
    SeatOfficer(kSlotDoctor, 21);
    SeatOfficer(kSlotCook, 22);
    EXPECT_EQ(Changes(60, 400), (std::set<int>{0, 1, 2}));
    // A captain may foresee the trouble.
    Seat(kSlotCaptain, 0);
    Data().ClearPost(kSlotDoctor);
    Data().ClearPost(kSlotCook);
    EXPECT_EQ(Changes(60, 400), (std::set<int>{0, 1, 2}));
}

TEST_F(HeroFatigueTest, TheSteadyingFigureheadDiffersByEdition) {
    Flagship().SetFigurehead(6);
    SailedFor(25);
    const std::set<int> changes = Changes(60, 400);
    if constexpr (edition::kIsBase) {
        // Random(20) below 25: there is always trouble.
        EXPECT_EQ(changes, (std::set<int>{1, 2}));
    } else {
        // The days are drawn down first, so some days pass without trouble.
        EXPECT_EQ(changes, (std::set<int>{0, 1, 2}));
    }
}

TEST_F(HeroFatigueTest, RowersTireTheFleetOnlyInTheEnhancedEdition) {
    ASSERT_TRUE(Fleet().IsRowing());
    const std::set<int> changes = Changes(10, 400);
    if constexpr (edition::kIsBase)
        EXPECT_EQ(changes, std::set<int>{0});
    else
        EXPECT_EQ(changes, (std::set<int>{0, 1, 2, 3}));
    // Worn past half the rowers stop.
    EXPECT_EQ(Changes(50), std::set<int>{0});
}

TEST_F(HeroFatigueTest, TheRecreationRoomEasesTheDay) {
    Data().StartSeaEvent(kSeaEventScurvy);
    SeatOfficer(kSlotRecreation, 24);
    EXPECT_EQ(Changes(60), (std::set<int>{1, 2}));
}

TEST_F(HeroFatigueTest, AWornOutFleetLosesATenthOfItsSailorsEveryDayWithoutADoctor) {
    Fleet().SetFatigue(100);
    Flagship().SetSailors(200);
    RunHeroFatigueDay(Fleet());
    EXPECT_EQ(Flagship().GetSailors(), 180);
    RunHeroFatigueDay(Fleet());
    EXPECT_EQ(Flagship().GetSailors(), 162);
    // A lone sailor deserts too.
    Flagship().SetSailors(1);
    RunHeroFatigueDay(Fleet());
    EXPECT_EQ(Flagship().GetSailors(), 0);

    // A doctor keeps skill 9 / 50 of the ten percent (scurvy keeps the fleet worn out though he
    // may ease the day).
    Data().StartSeaEvent(kSeaEventScurvy);
    CPerson& doctor = SeatOfficer(kSlotDoctor, 21);
    const int skill = Data().GetShipPostSkill(11, 9, 0);
    ASSERT_LT(skill, 500);
    Flagship().SetSailors(1000);
    Fleet().SetFatigue(100);
    RunHeroFatigueDay(Fleet());
    ASSERT_EQ(Fleet().GetFatigue(), 100);
    EXPECT_EQ(Flagship().GetSailors(), 1000 * (skill / 50 + 90) / 100);

    // With skill 9 of 500 none are lost.
    PutItem(100, 2, 250, 14);
    ASSERT_TRUE(doctor.SetEquipment(2, 100));
    ASSERT_EQ(Data().GetShipPostSkill(11, 9, 0), 500);
    Flagship().SetSailors(1000);
    RunHeroFatigueDay(Fleet());
    EXPECT_EQ(Flagship().GetSailors(), 1000);
}

TEST_F(HeroFatigueTest, TheSailorSpeaksWhenTheFleetIsWornOutWithNothingLeft) {
    Stock(0, 0);
    Fleet().SetFatigue(97);
    RunHeroFatigueDay(Fleet());
    ASSERT_EQ(Fleet().GetFatigue(), 100);
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].id, test::EditionLine(668));
    EXPECT_EQ(talks[0].speaker, Fleet().GetSailorPerson());
    // Only on the day it happens.
    presenter_.calls.clear();
    RunHeroFatigueDay(Fleet());
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty());
    // Not while anything is left.
    Stock(0, 30);
    Fleet().SetFatigue(97);
    Data().StartSeaEvent(kSeaEventScurvy);
    RunHeroFatigueDay(Fleet());
    ASSERT_EQ(Fleet().GetFatigue(), 100);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty());
}

}  // namespace
}  // namespace nv7
