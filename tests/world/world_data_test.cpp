/*
 * Exercises the world's clock, weather, wind and sea current on a CWorldData of its own, apart
 * from the world's update loop. The hero's position and the sea event reach it through callbacks
 * into static fields, and the scene in the context says whether the hero is at sea or in a town. A
 * test sets the clock and the state, then calls Update with a calendar it made itself, so where
 * both matter it must set both to the same tick. The climate test at the end reads the fixed grid
 * directly and needs none of this.
 */
#include "world/world_data.h"

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "edition/edition.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/world_services.h"
#include "world_test_fixture.h"

namespace nv7 {
namespace {

// The world data's view of the game, set by each test.
struct FakeGame {
    // The context callbacks capture nothing, so they read these static fields. Values outlive a
    // test, which is why SetUp restores both.
    static inline SWorldPoint heroPosition{27777, 8333};  // the Arabian Sea
    static inline int seaEvent = CWorldData::kSeaEventNone;
};

class WorldDataTest : public ::testing::Test {
protected:
    WorldDataTest() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {}

    void SetUp() override {
        FakeGame::heroPosition = {27777, 8333};
        FakeGame::seaEvent = CWorldData::kSeaEventNone;
        // At sea by default, because the wind drift does not move elsewhere.
        context_.place = SSceneDesc::ForSea(0);
        CWorldData::SetContext(
            {[] { return FakeGame::heroPosition; }, [] { return FakeGame::seaEvent; }});
        data.NewGame(SGameSeed(0));
        // Seeding comes after NewGame, so nothing drawn there can shift the numbers a test gets,
        // and the statistical checks repeat exactly.
        SetRandomState(7);
    }
    void TearDown() override { CWorldData::SetContext({}); }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    // Declared after the three services it points to, so they are built before it and destroyed
    // after it.
    ScopedWorldServices bound_;
    CWorldData data;
};

TEST_F(WorldDataTest, NewGameStartsTheClockAndCalmsTheWind) {
    // Each field is moved away from its starting value first, so the checks show that NewGame
    // resets it.
    data.SetTickCount(999);
    data.SetWeather(5, 100);
    data.SetWindDrift(3);
    data.SetWindBonus(1);
    data.NewGame(SGameSeed(0));
    EXPECT_EQ(data.GetTickCount(), 0u);
    EXPECT_EQ(data.GetWeather(), 0);
    EXPECT_EQ(data.GetWeatherEnd(), 0u);
    // 10 is the resting drift, the middle of its range of 0 to 20.
    EXPECT_EQ(data.GetWindDrift(), 10);
    EXPECT_EQ(data.GetWindBonus(), 0);
    int month = -1, day = -1, tick = -1;
    // Months and days count from 0. Of the 40 full days January takes 31, which leaves month 1,
    // day 9, and the 7 extra ticks are the tick of the day.
    data.SetTickCount(kTicksPerDay * 40 + 7);
    data.GetMonthDayTick(&month, &day, &tick);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 9);
    EXPECT_EQ(tick, 7);
    EXPECT_EQ(data.GetMonth(), 1);
}

TEST_F(WorldDataTest, RandomWeatherLastsTenToFourteenDays) {
    std::set<int> durations;
    data.SetTickCount(1000);
    for (int i = 0; i < 200; ++i) {
        // A negative duration asks for a random one, and the call returns the duration used. It is
        // a whole number of days of 48 ticks, from 10 * 48 = 480 to 14 * 48 = 672.
        const int d = data.SetWeather(3, -1);
        EXPECT_EQ(data.GetWeatherEnd(), 1000u + static_cast<std::uint32_t>(d));
        durations.insert(d);
    }
    EXPECT_EQ(durations, (std::set<int>{480, 528, 576, 624, 672}));
    EXPECT_EQ(data.SetWeather(2, 30), 30);
    EXPECT_EQ(data.GetWeather(), 2);
}

TEST_F(WorldDataTest, DailyUpdateChangesWeatherOnlyWhenItHasRunOutAndTheSeaAllows) {
    struct Case {
        int seaEvent;
        std::uint32_t end;
        bool mayChange;
    };
    const Case cases[] = {
        {CWorldData::kSeaEventNone, 5000, false},  // not yet run out
        {CWorldData::kSeaEventNone, 4800, false},  // ends on this very tick
        {CWorldData::kSeaEventNone, 4799, true},
        {2, 100, false},  // a storm holds the weather
        {13, 100, false},
    };
    for (const Case& c : cases) {
        FakeGame::seaEvent = c.seaEvent;
        // SetWeather adds the duration to the current tick. With the clock at 0 the duration is
        // also the end tick, and only then is the clock moved to 4800, the first tick of day 100.
        data.SetTickCount(0);
        // 99 is no kind that a draw can give, so the weather still being 99 proves that no change
        // took place.
        data.SetWeather(99, static_cast<int>(c.end));
        data.SetTickCount(4800);
        data.Update(SCalendar(4800));
        if (c.mayChange) {
            EXPECT_LT(data.GetWeather(), CWorldData::kWeatherKinds);
            EXPECT_GE(data.GetWeatherEnd(), 4800u + 480u);
            EXPECT_LE(data.GetWeatherEnd(), 4800u + 672u);
        } else {
            EXPECT_EQ(data.GetWeather(), 99) << c.seaEvent << " " << c.end;
        }
    }
    // Rain gives way one day in five.
    FakeGame::seaEvent = CWorldData::kSeaEventRain;
    // One in five of 500 days is 100 changes. The bounds leave 40 either way, more than four
    // standard deviations of about 9.
    int changed = 0;
    for (int i = 0; i < 500; ++i) {
        data.SetTickCount(0);
        data.SetWeather(99, 100);
        data.SetTickCount(4800);
        data.Update(SCalendar(4800));
        if (data.GetWeather() != 99) ++changed;
    }
    EXPECT_GT(changed, 60);
    EXPECT_LT(changed, 140);
}

TEST_F(WorldDataTest, WeatherKindsFollowTheirWeights) {
    int counts[CWorldData::kWeatherKinds] = {};
    // The expected counts are shares of 20000: 30 % is 6000, 7 % is 1400, and 4 % of 10 % is 0.4
    // %, or 80. The tolerances are at least six standard deviations wide.
    for (int i = 0; i < 20000; ++i)
        ++counts[CWorldData::DrawWeatherKind()];
    EXPECT_NEAR(counts[0], 6000, 400);  // 30 %
    EXPECT_NEAR(counts[4], 1400, 250);  // 7 %
    EXPECT_NEAR(counts[12], 80, 60);    // 4 % of 10 %
    // Catches a kind that the weights have made unreachable, which the three samples above would
    // not show.
    for (int k = 0; k < CWorldData::kWeatherKinds; ++k)
        EXPECT_GT(counts[k], 0) << k;
}

TEST_F(WorldDataTest, DriftStaysWithinItsRangeAndOnlyMovesAtSea) {
    // Starting at both ends of the range means that a step outwards would break the bounds at
    // once.
    for (int start : {0, 20}) {
        data.SetWindDrift(start);
        for (int day = 0; day < 3000; ++day) {
            data.Update(SCalendar(static_cast<std::uint32_t>(day) * kTicksPerDay));
            ASSERT_GE(data.GetWindDrift(), 0);
            ASSERT_LE(data.GetWindDrift(), 20);
        }
    }
    // In a town the same daily updates must leave both the drift and the bonus as they were set.
    context_.place = SSceneDesc::ForTown(3, 0);
    data.SetWindDrift(4);
    data.SetWindBonus(1);
    for (int day = 0; day < 200; ++day)
        data.Update(SCalendar(day * 48u));
    EXPECT_EQ(data.GetWindDrift(), 4);
    EXPECT_EQ(data.GetWindBonus(), 1);
    data.ResetWindDrift();
    EXPECT_EQ(data.GetWindDrift(), 10);
    EXPECT_EQ(data.GetWindBonus(), 0);
    // The setter limits its argument to the range, so 300 becomes 20.
    data.SetWindDrift(300);
    EXPECT_EQ(data.GetWindDrift(), 20);
}

TEST_F(WorldDataTest, ACalmSeaNeverMovesTheDrift) {
    FakeGame::heroPosition = {10000, 10000};  // the doldrums of the eastern Pacific
    // Months 0 and 7 read the two different wind grids. The 400 days below pass through both
    // halves of the year, so the place must be calm in each.
    ASSERT_EQ(CClimate::GetWindAt(FakeGame::heroPosition, 0).strength, 0);
    ASSERT_EQ(CClimate::GetWindAt(FakeGame::heroPosition, 7).strength, 0);
    data.SetWindDrift(3);
    data.SetWindBonus(1);
    for (int day = 0; day < 400; ++day)
        data.Update(SCalendar(day * 48u));
    EXPECT_EQ(data.GetWindDrift(), 3);
    // The bonus is not frozen like the drift: a daily update at a place without wind clears it.
    EXPECT_EQ(data.GetWindBonus(), 0) << "a gust dies down in a calm";
}

TEST_F(WorldDataTest, OnlyTheFirstTickOfADayDoesTheDailyWork) {
    data.SetTickCount(0);
    // This weather ends at tick 1 and the clock is then set to 500, so a change is due. Only the
    // calendar, at tick 1 of day 10, holds it back.
    data.SetWeather(7, 1);
    data.SetTickCount(500);
    const std::uint32_t state = GetRandomState();
    data.Update(SCalendar(48 * 10 + 1));
    EXPECT_EQ(data.GetWeather(), 7);
    EXPECT_EQ(GetRandomState(), state) << "nothing is drawn";
}

TEST_F(WorldDataTest, SavedFieldsRoundTripAndBadValuesDamageTheLoad) {
    data.SetTickCount(123456);
    data.SetWeather(12, 1000);
    data.SetWindDrift(17);
    data.SetWindBonus(1);
    data.SetCurrentSeaArea(6);
    auto save = [&](CSaveDataFile& f) { data.CWorldData::Save(f); };
    auto load = [&](CSaveDataFile& f) { data.CWorldData::Load(f); };
    const auto bytes = test::SaveBody(save);
    // The 12 bytes are the tick count (4), weather (1), weather end (4), drift (1), bonus (1) and
    // sea area (1), in that order.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kSaveHeaderSize + 12));
    data.NewGame(SGameSeed(0));
    ASSERT_TRUE(test::LoadBody(bytes, load));
    EXPECT_EQ(data.GetTickCount(), 123456u);
    EXPECT_EQ(data.GetWeather(), 12);
    // The end is saved as an absolute tick, 123456 + 1000, and not as the time left.
    EXPECT_EQ(data.GetWeatherEnd(), 124456u);
    EXPECT_EQ(data.GetWindDrift(), 17);
    EXPECT_EQ(data.GetWindBonus(), 1);
    EXPECT_EQ(data.GetCurrentSeaArea(), 6);

    // Bodies written field by field: weather, drift, bonus and sea area out of their ranges.
    struct Fields {
        std::uint8_t weather, drift, bonus, area;
        bool sound;
    };
    // The first case holds the highest accepted weather, drift and bonus, and the next ones go one
    // beyond a single limit each. Sea areas are not one unbroken range: 6 and 8 are accepted but 7
    // is refused.
    const Fields cases[] = {{12, 20, 1, 6, true}, {13, 10, 0, 0, false}, {0, 21, 0, 0, false},
                            {0, 10, 2, 0, false}, {0, 10, 0, 7, false},  {0, 10, 0, 8, true}};
    for (const Fields& c : cases) {
        // Written by hand because the setters cannot be relied on to hold such values: the drift's
        // would cut 21 to 20. The order and widths must match what Save writes.
        const auto body = test::SaveBody([&](CSaveDataFile& f) {
            f.WriteU32(1000);
            f.WriteU8(c.weather);
            f.WriteU32(2000);
            f.WriteU8(c.drift);
            f.WriteU8(c.bonus);
            f.WriteU8(c.area);
        });
        EXPECT_EQ(test::LoadBody(body, load), c.sound)
            << int(c.weather) << " " << int(c.drift) << " " << int(c.bonus) << " " << int(c.area);
    }
}

TEST_F(WorldDataTest, WindAddsDriftBonusAndTheSteadyBreeze) {
    const SClimateCell cell = CClimate::GetWindAt(FakeGame::heroPosition, 0);
    data.SetWindDrift(20);
    data.SetWindBonus(1);
    SDirection dir;
    int strength = -1;
    data.GetWind(&dir, &strength);
    // The drift is added as it stands, not as its distance from 10. Directions fill one byte, so
    // the sum wraps at 256.
    EXPECT_EQ(dir.value, static_cast<std::uint8_t>(cell.direction.value + 20));
    // The bonus adds 1, and outside the base edition a steady breeze adds 3 more.
    EXPECT_EQ(strength, cell.strength + 1 + (edition::kIsBase ? 0 : 3));

    FakeGame::seaEvent = CWorldData::kSeaEventCalm;
    data.GetWind(&dir, &strength);
    // A calm stills the wind completely except in the base edition, where the event makes no
    // difference to it.
    EXPECT_EQ(strength, edition::kIsBase ? cell.strength + 1 : 0);

    // The current takes neither drift nor bonus.
    const SClimateCell current = CClimate::GetCurrentAt(FakeGame::heroPosition);
    data.GetCurrent(&dir, &strength);
    EXPECT_EQ(dir.value, current.direction.value);
    EXPECT_EQ(strength, current.strength);
}

TEST(Climate, CellsOfPositionsAndSeasons) {
    // A cell is 800 units wide and high, with 50 cells to a row and 25 rows, so the index is y /
    // 800 * 50 + x / 800. For {39999, 19999} that is 24 * 50 + 49 = 1249.
    EXPECT_EQ(CClimate::GetCellIndex({799, 799}), 0);
    EXPECT_EQ(CClimate::GetCellIndex({800, 0}), 1);
    EXPECT_EQ(CClimate::GetCellIndex({0, 800}), 50);
    EXPECT_EQ(CClimate::GetCellIndex({39999, 19999}), 1249);
    // Positions off the map read the nearest edge cell, never outside the grid.
    EXPECT_EQ(CClimate::GetCellIndex({-5, 25000}), 1200);
    EXPECT_EQ(CClimate::GetCellIndex({40000, -1}), 49);

    const auto grid = GetClimateGrid();
    const SWorldPoint p{27777, 8333};
    const int cell = CClimate::GetCellIndex(p);
    const SClimateCell spring = CClimate::GetWindAt(p, 5);
    const SClimateCell summer = CClimate::GetWindAt(p, 6);
    // The low four bits are the direction in sixteenths of a circle, scaled by 16 to fill a byte,
    // and the high four bits are the strength.
    EXPECT_EQ(spring.direction.value, (grid[cell] & 15) * 16);
    EXPECT_EQ(spring.strength, (grid[cell] >> 4) & 15);
    // Months 0 to 5 read the first 1250 cells and months 6 to 11 the next 1250. The current
    // follows from cell 2500 and has no seasons.
    EXPECT_EQ(summer.direction.value, (grid[1250 + cell] & 15) * 16);
    EXPECT_EQ(CClimate::GetWindAt(p, 11).strength, summer.strength);
    EXPECT_EQ(CClimate::GetWindAt(p, 0).strength, spring.strength);
    EXPECT_EQ(CClimate::GetCurrentAt(p).strength, (grid[2500 + cell] >> 4) & 15);

    // Only the low byte counts.
    const SClimateCell decoded = CClimate::DecodeCell(0xff35);
    EXPECT_EQ(decoded.direction.value, 80);
    EXPECT_EQ(decoded.strength, 3);
    for (int i = 0; i < kClimateGridCells; ++i) {
        // The first 2500 cells are winds, which reach strength 6 at most. The currents behind them
        // may reach 7.
        EXPECT_LE((grid[i] >> 4) & 15, i < 2500 ? 6 : 7) << i;
    }
}

}  // namespace
}  // namespace nv7
