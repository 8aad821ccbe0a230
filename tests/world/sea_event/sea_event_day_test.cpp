// The daily step of the hero's fleet: the running event ages, ends or changes; the rat hunt; the
// carpenter; new events; the whole day at sea and in port.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "sea_event_fixture.h"
#include "world/sea_event/sea_event_lines.h"

namespace nv7 {
namespace {

// Runs the hero fleet's daily steps under many generator states and compares the outcomes seen
// with those allowed. A sample puts the event and its age, or the lack of one, back in place,
// performs a single step and reads the event left in the shared fleet data. AfterAgeing does this
// for the ageing tests and folds the results into a set, so a missing outcome fails just as an
// unexpected one does. Only the long run at sea carries its state from one day to the next.
class SeaEventDayTest : public test::SeaEventTest {
protected:
    // The events seen after one ageing step of `event` begun `days` days ago, over many seeds.
    std::set<int> AfterAgeing(int event, int days, int n = 300) {
        const auto seen = OverSeeds<int>(
            n, [&] { Running(event, days); }, [] { AgeRunningSeaEvent(Fleet()); },
            [] { return Data().GetSeaEvent(); });
        return {seen.begin(), seen.end()};
    }
};

TEST_F(SeaEventDayTest, EventsPassWithTimeExceptSicknessAndRats) {
    // Every hunt is lost here; a won one would end the rats and add kNoSeaEvent to the last case's
    // set.
    upCalls_.ratGameDefault = 0;
    struct Case {
        int event, days;
        std::set<int> seen;
    };
    const int none = kNoSeaEvent;
    const Case cases[] = {
        {kSeaEventStorm, 0, {2}},          // the first day nothing changes
        {kSeaEventStorm, 2, {2}},          // too young for the 1-in-10 draw
        {kSeaEventStorm, 3, {2, none}},    // may pass
        {kSeaEventStorm, 11, {none}},      // past ten days it always does
        {kSeaEventFog, 10, {7, none}},     //
        {kSeaEventThunder, 5, {6, 4, 2}},  // thunder never passes by the draw, but may turn
        {kSeaEventThunder, 11, {none}},    //
        {kSeaEventScurvy, 100, {0}},       //
        {kSeaEventEpidemic, 100, {23}},    //
        {kSeaEventRats, 100, {1}},         // (the rat hunt is lost)
    };
    for (const Case& c : cases) {
        // The warm latitude decides what thunder turns into: rain (4) and storm (2) here, but snow
        // (5) and blizzard (3) at -75.
        AtLatitude(30);
        EXPECT_EQ(AfterAgeing(c.event, c.days), c.seen) << c.event << " " << c.days;
    }
}

TEST_F(SeaEventDayTest, RatsEndWhenTheRatHuntIsWonOnADayThatCallsIt) {
    int hunts = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        upCalls_.calls.clear();
        upCalls_.answers = {seed % 2};  // won on odd seeds
        Running(kSeaEventRats, 5);
        SetRandomState(static_cast<std::uint32_t>(seed) * 7919u);
        AgeRunningSeaEvent(Fleet());
        // The recorded calls tell whether this day drew a hunt. A day without one must leave the
        // rats aboard, even when the waiting answer is a win.
        const bool hunted = upCalls_.calls == std::vector<std::string>{"rat"};
        ASSERT_TRUE(hunted || upCalls_.calls.empty());
        hunts += hunted ? 1 : 0;
        EXPECT_EQ(Data().GetSeaEvent(), hunted && seed % 2 == 1 ? kNoSeaEvent : kSeaEventRats);
        if (!hunted) upCalls_.answers.clear();
    }
    // About one day in ten.
    EXPECT_GT(hunts, 10);
    // One in ten of 300 days gives about 30 hunts with a spread of about 5, so both bounds lie
    // well outside chance.
    EXPECT_LT(hunts, 60);
}

TEST_F(SeaEventDayTest, RainAndThunderTurnWithTheLatitudeAndTheFigurehead) {
    struct Case {
        int event, latitude, figurehead;
        std::set<int> seen;
    };
    // Figurehead 2 removes the storm or blizzard from each set but leaves the other turns: thunder
    // at 30 gives {6, 4, 2} without it and {6, 4} with it.
    const Case cases[] = {
        {kSeaEventRain, 30, 13, {4, 2}},
        {kSeaEventRain, -75, 13, {5, 3}},  // rain in the cold is snow the next day
        {kSeaEventRain, 30, 2, {4}},       // the figurehead keeps storms away
        {kSeaEventRain, -75, 2, {5}},
        {kSeaEventSnow, -75, 13, {5, 3}},
        {kSeaEventSnow, 30, 13, {5, 2}},
        {kSeaEventSnow, 30, 2, {5}},
        {kSeaEventThunder, 30, 13, {6, 4, 2}},
        {kSeaEventThunder, -75, 13, {6, 5, 3}},
        {kSeaEventThunder, 30, 2, {6, 4}},
    };
    for (const Case& c : cases) {
        AtLatitude(c.latitude);
        Flagship().SetFigurehead(c.figurehead);
        // An event one day old is too young to pass, so no set contains kNoSeaEvent and only the
        // turning is measured.
        EXPECT_EQ(AfterAgeing(c.event, 1, 400), c.seen)
            << c.event << " " << c.latitude << " " << c.figurehead;
    }
}

TEST_F(SeaEventDayTest, TheLookoutCallsOutAStormRisingAndItsDayCountStartsAgain) {
    SeatOfficer(kSlotLookout, 20);
    AtLatitude(-75);
    // Tries seeds until the snow turns into a blizzard, checks that one announcement and returns.
    // Days on which it does not turn must be silent, and running out of seeds is a failure.
    for (int seed = 1; seed <= 200; ++seed) {
        presenter_.calls.clear();
        Running(kSeaEventSnow, 1);
        SetRandomState(static_cast<std::uint32_t>(seed) * 7919u);
        AgeRunningSeaEvent(Fleet());
        if (Data().GetSeaEvent() != kSeaEventBlizzard) {
            EXPECT_TRUE(presenter_.calls.empty());
            continue;
        }
        const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
        ASSERT_EQ(talks.size(), 1u);
        EXPECT_EQ(talks[0].speaker, 20);
        EXPECT_NE(std::find(sea_lines::kBlizzardRises.begin(), sea_lines::kBlizzardRises.end(),
                            talks[0].id),
                  sea_lines::kBlizzardRises.end());
        // The snow began a day earlier, so a tick equal to kNow shows that the blizzard did not
        // inherit its age and will not pass too early.
        EXPECT_EQ(Data().GetSeaEventTick(), kNow);
        return;
    }
    FAIL() << "no blizzard rose";
}

TEST_F(SeaEventDayTest, WithoutALookoutAStormRisesUnannounced) {
    AtLatitude(30);
    const auto seen = OverSeeds<int>(
        200, [] { Running(kSeaEventRain, 1); }, [] { AgeRunningSeaEvent(Fleet()); },
        [] { return Data().GetSeaEvent(); });
    // A storm must really have risen among the samples, or the silence checked next would prove
    // nothing.
    EXPECT_NE(std::find(seen.begin(), seen.end(), kSeaEventStorm), seen.end());
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty());
}

TEST_F(SeaEventDayTest, TheCarpenterRepairsTheDamagedShipsAndLearnsByTheWork) {
    CPerson& carpenter = SeatOfficer(kSlotCarpenter, 22);
    CShip& second = AddShip(1, 1, 23);
    const int most = Flagship().GetMaxDurability();
    std::set<int> repairs;
    for (int seed = 1; seed <= 200; ++seed) {
        Flagship().SetDurability(most - 20);
        // The second ship stays whole, so all of the carpenter's experience comes from the
        // flagship's p points and the sums below hold.
        second.SetDurability(second.GetMaxDurability());
        const std::int32_t first = carpenter.GetFirstExperience();
        const std::int32_t secondExperience = carpenter.GetSecondExperience();
        SetRandomState(static_cast<std::uint32_t>(seed) * 7919u);
        RepairByCarpenter(Fleet());
        const int p = Flagship().GetDurability() - (most - 20);
        repairs.insert(p);
        EXPECT_EQ(second.GetDurability(), second.GetMaxDurability());
        // The first experience grows with the points repaired and the second with their square: p
        // = 1 gives 40 and 20, p = 2 gives 80 and 80, p = 0 gives nothing.
        EXPECT_EQ(carpenter.GetFirstExperience() - first, 40 * p);
        EXPECT_EQ(carpenter.GetSecondExperience() - secondExperience, 20 * p * p);
    }
    // Random(his skill 3 + 150) / 100.
    EXPECT_EQ(*repairs.begin(), 0);
    // Random(n) ends at n - 1, hence 149 and not 150. A skill of 60, for example, would draw at
    // most 209, which the integer division makes 2 points.
    EXPECT_EQ(*repairs.rbegin(), (carpenter.GetSkillInCabin(3, 13) + 149) / 100);
    EXPECT_GT(repairs.size(), 2u);

    // A repair never goes past the maximum.
    Flagship().SetDurability(most - 1);
    // A single repair may be 0 points, so it is tried twenty times; a repair of 2 would overshoot
    // the one missing point if it were not capped.
    for (int n = 0; n < 20; ++n)
        RepairByCarpenter(Fleet());
    EXPECT_EQ(Flagship().GetDurability(), most);
}

TEST_F(SeaEventDayTest, AwayFromTheOceansSailingOnlyRainOrSnowStarts) {
    for (const SSceneDesc& place : {SSceneDesc::ForSeaArea(0), SSceneDesc::ForTown(3, 13)}) {
        context_.place = place;
        GetWorld().SetWeather(2, 10000);
        // Each sample first ends the event of the one before, which would otherwise block the draw
        // and be counted again.
        const auto seen = OverSeeds<int>(
            900, [] { Data().EndSeaEvent(); }, [] { DrawNewSeaEvent({}); },
            [] { return Data().GetSeaEvent(); });
        EXPECT_EQ(std::set<int>(seen.begin(), seen.end()), (std::set<int>{kNoSeaEvent, 4}));
        // Under a clear sky nothing starts at all.
        GetWorld().SetWeather(0, 10000);
        const auto clear = OverSeeds<int>(
            900, [] { Data().EndSeaEvent(); }, [] { DrawNewSeaEvent({}); },
            [] { return Data().GetSeaEvent(); });
        EXPECT_EQ(std::set<int>(clear.begin(), clear.end()), (std::set<int>{kNoSeaEvent}));
    }
}

TEST_F(SeaEventDayTest, OnTheOceanEventsStartOneDayInThirtyAndTheSuddenOnesNeverStay) {
    // Sixty days at sea admit the types that need a long voyage, such as scurvy and rats, which do
    // not start before day 15.
    SailedFor(60);
    Fleet().SetFatigue(80);
    presenter_.answers.clear();
    const auto seen = OverSeeds<int>(
        6000, [] { Data().EndSeaEvent(); }, [] { DrawNewSeaEvent(ListCrewOfTheDay()); },
        [] { return Data().GetSeaEvent(); });
    // 6000 draws at one in thirty pick a type about 200 times, so about 77 started events are
    // expected between the bounds below.
    const int started = static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [](int e) { return e != kNoSeaEvent; }));
    // One day in thirty a type is drawn; after 60 days at sea under a clear sky about 77 in 200
    // of them start an event that stays (chaos, mutiny and leaks are over the same day).
    EXPECT_GT(started, 40);
    EXPECT_LT(started, 130);
    for (const int e : seen)
        EXPECT_TRUE(e == kNoSeaEvent || (e >= 0 && e < kSeaEventCount && (e < 20 || e > 22)));
    // A running event keeps others away.
    Running(kSeaEventFog, 0);
    // Without the block, a hundred draws would pick a new type about three times.
    for (int seed = 1; seed <= 100; ++seed) {
        SetRandomState(static_cast<std::uint32_t>(seed));
        DrawNewSeaEvent({});
        ASSERT_EQ(Data().GetSeaEvent(), kSeaEventFog);
    }
}

TEST_F(SeaEventDayTest, InPortTheCrewOnlyRests) {
    Fleet().SetFlag(CFleet::kAtSea, false);
    Fleet().SetTownByte(kHomeTown);
    Flagship().SetWater(50);
    std::set<int> rests;
    for (int seed = 1; seed <= 200; ++seed) {
        // Starting from 50 each time keeps the rest from adding up over the seeds or being cut off
        // at 0.
        Fleet().SetFatigue(50);
        SetRandomState(static_cast<std::uint32_t>(seed));
        Fleet().HeroDailyStep();
        rests.insert(50 - Fleet().GetFatigue());
    }
    EXPECT_EQ(rests, (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(Flagship().GetWater(), 50);
    EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
    // Even the smallest rest of 2 is more than this fatigue, so the result must stop at 0 instead
    // of going negative.
    Fleet().SetFatigue(1);
    Fleet().HeroDailyStep();
    EXPECT_EQ(Fleet().GetFatigue(), 0);
}

TEST_F(SeaEventDayTest, AtSeaTheDayUsesSuppliesAndKeepsEverythingInBounds) {
    SeatOfficer(kSlotLookout, 20);
    SeatOfficer(kSlotDoctor, 21);
    SeatOfficer(kSlotCarpenter, 22);
    AddShip(1, 1, 23);
    for (CShip* ship : {&Flagship(), &GetShipTable().GetShip(1)})
        ship->SetSailors(ship->GetMaxSailors());
    Fleet().FillSupplies();
    int water = 0;
    int food = 0;
    Fleet().GetSupplyTotals(water, food);
    std::set<int> events;
    for (int day = 0; day < 400; ++day) {
        // A day is 48 ticks. The clock has to move by hand, since the ages of events are reckoned
        // from it.
        GetWorld().SetTickCount(kNow + static_cast<std::uint32_t>(48 * day));
        Fleet().HeroDailyStep();
        ASSERT_GE(Fleet().GetFatigue(), 0);
        ASSERT_LE(Fleet().GetFatigue(), 100);
        const int e = Data().GetSeaEvent();
        ASSERT_TRUE(e == kNoSeaEvent || (e >= 0 && e < kSeaEventCount && (e < 20 || e > 22)));
        events.insert(e);
    }
    int waterAfter = 0;
    int foodAfter = 0;
    Fleet().GetSupplyTotals(waterAfter, foodAfter);
    EXPECT_LT(waterAfter, water);
    EXPECT_LT(foodAfter, food);
    // (Scurvy and epidemics, once begun, last until the fleet reaches port.)
    EXPECT_GT(events.size(), 1u);
}

TEST_F(SeaEventDayTest, NoEventStartsOnTheWorldsFirstTick) {
    // The clock goes to 0 before the departure is read from it; in the other order the voyage
    // would start at an older clock reading.
    GetWorld().SetTickCount(0);
    Data().SetDepartureTickNow();
    for (int seed = 1; seed <= 300; ++seed) {
        SetRandomState(static_cast<std::uint32_t>(seed));
        DrawNewSeaEvent({});
        ASSERT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
    }
}

}  // namespace
}  // namespace nv7
