// The player's fleet under sail: its speed from the wind, sails, current, crew and fittings,
// worked out plainly for each case, its turning away from land ahead and its crossing of the
// date line.

#include <cmath>
#include <cstdlib>

#include "sea/ocean/ship_steering.h"
#include "voyage_fixture.h"
#include "world/climate.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

// Expected repeats the speed rules in whole numbers, so the tests can ask for the exact speed. It
// knows no current, which is why the speed test sails from a place StillWater finds.
class VoyageMovement : public test::VoyageTest {
protected:
    // A place of open sea where the current does not run.
    static SWorldPoint StillWater() {
        // The search looks at points 400 apart and takes the first with no current. The place
        // returned lies 8 further on each axis, so the current is read near it, not at it.
        for (int y = 9000; y < 11000; y += 400)
            for (int x = 0; x < kMapWidth; x += 400)
                if (CClimate::GetCurrentAt({x, y}).strength == 0) return {x + 8, y + 8};
        // ADD_FAILURE marks the test failed but does not stop it: the caller goes on with a
        // default place.
        ADD_FAILURE() << "no still water";
        return {};
    }

    // One row of the speed table. Angles are bytes with 256 to the full turn, so the default
    // heading of 64 lies a quarter turn from the wind. A row lists its fields from the front and
    // leaves the rest at their defaults.
    struct Case {
        const char* name;
        bool calm = false;
        bool halfSail = false;
        int headingFromWind = 64;  // H - W
        int sailAngle = 0;
        bool noSailors = false;
        int figurehead = kNoFigurehead;
        bool battle = false;
    };

    // The speed the rules give, worked out plainly.
    static std::int64_t Expected(const Case& c, const CMobileShip& unit, int wind, int strength) {
        const std::int64_t heading = unit.heading;
        std::int64_t fore = unit.GetForeMizzenSquareSailPower();
        std::int64_t foreLateen = unit.GetForeMizzenLateenSailPower();
        const std::int64_t k = std::abs(heading - wind);
        // Within 32 of the wind's direction the fore and mizzen sails lose power in proportion: at
        // k = 10 they keep 10/32 of it, at k = 0 nothing. The main sails are not touched.
        if (k < 32) {
            fore = fore * k / 32;
            foreLateen = foreLateen * k / 32;
        }
        const std::int64_t sq = unit.GetMainSquareSailPower() + fore;
        const std::int64_t la = unit.GetMainLateenSailPower() + foreLateen;
        const std::int64_t cosA = SDirection{static_cast<std::uint8_t>(c.sailAngle)}.Cos();
        // The cast brings the sum back into 0..255, also when heading - wind is negative.
        const std::int64_t cosR =
            SDirection{static_cast<std::uint8_t>(c.sailAngle + heading - wind)}.Cos();
        // 214 is 256 - 42, so this is sail angles up to 42 either side of 0. There square and
        // lateen sails both pull; beyond it, as in the row with angle 100, the lateen sails alone
        // do.
        const bool running = c.sailAngle <= 42 || c.sailAngle >= 214;
        std::int64_t f = running ? (cosA * sq + la * 128) * cosR * strength / 131072
                                 : cosA * cosR * la * strength / 131072;
        // A pull of zero or less, as with no wind or with the sails aback, still gives 96. Any
        // positive pull gets the lateen power and 192 on top.
        f = f > 0 ? f + la + 192 : 96;
        // Half sail halves the sum so far, the least speed of 96 included. The rowing power comes
        // in later and is not halved.
        if (c.halfSail) f /= 2;
        std::int64_t v = f;  // still water
        if (c.battle) v += unit.GetRowingPower();
        const std::int64_t n = unit.GetSailors();
        const std::int64_t m = unit.GetRequiredSailors();
        // A short crew costs up to half the speed: with n = 0 the factor is m / 2m. No division by
        // zero can come of it, since n < m with n at least 0 means m is at least 1.
        if (n < m) v = v * (n + m) / (2 * m);
        // The figureheads act last, on the speed the crew has already reduced, and each rounds
        // down: 96 becomes 105 with figurehead 0 and 76 with figurehead 7.
        if (c.figurehead == 0) v += v / 10;
        if (c.figurehead == 7) v = v * 4 / 5;
        return v;
    }
};

// The rows share one fleet and one world, so each row sets again everything an earlier one may
// have changed. It then checks the speed shown as well as the distance really sailed.
TEST_F(VoyageMovement, TheSpeedFollowsWindSailsCrewAndFittings) {
    const Case cases[] = {
        {"calm", true},
        {"calm at half sail", true, true},
        {"sails aback", false, false, 128},
        {"wind from astern masks the fore sails", false, false, 10},
        {"broad reach", false, false, 64},
        {"trimmed sails", false, false, 64, 100},
        {"no sailors", false, false, 64, 0, true},
        {"figurehead 0", false, false, 64, 0, false, 0},
        {"figurehead 7", false, false, 64, 0, false, 7},
        {"battle", false, false, 64, 0, false, kNoFigurehead, true},
    };
    const SWorldPoint water = StillWater();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SailFrom(water);
        Hero().SetFatigue(60);  // the rowers rest
        // Ends the calm of the row before; otherwise it would last into the rows with wind.
        Data().EndSeaEvent();
        if (c.calm) Data().StartSeaEvent(kSeaEventCalm);
        Data().SetFlag(CPlayerFleetData::kHalfSail, c.halfSail);
        CShip& flagship = *Hero().GetFleetShip(0).GetShip();
        // With no sailors the speed is halved; the other rows take a full crew so that the crew
        // does not slow them.
        Flagship().SetSailors(c.noSailors ? 0 : Flagship().GetMaxSailors());
        flagship.SetFigurehead(c.figurehead);
        // Expected counts one figurehead, the flagship's, so the other ships go without.
        for (int place = 1; place < kFleetShipPlaces; ++place)
            if (CShip* other = Hero().GetFleetShip(place).GetShip())
                other->SetFigurehead(kNoFigurehead);
        if (c.battle) {
            context_.place.p1 = 1;
            context_.place.p2 = edition::kFleetNone;
        }
        SDirection wind;
        int strength = 0;
        GetWorld().GetWind(&wind, &strength);
        // In the base edition the strength that goes into the formula is the wind's plus 3, or 0
        // in a calm. A wind of 4 counts as 7 there.
        if constexpr (edition::kIsBase) strength = c.calm ? 0 : strength + 3;
        // The sum wraps as a byte: wind 200 and 64 give heading 8. The course is set to the same
        // heading, so the fleet has no turn to make before it moves.
        Flagship().heading = static_cast<std::uint8_t>(wind.value + c.headingFromWind);
        Voyage().SetCourse(Flagship().heading);
        Data().SetSailAngle(static_cast<std::uint8_t>(c.sailAngle));
        const std::int64_t expected = Expected(c, Flagship(), wind.value, strength);
        const SWorldPoint before = Flagship().finePosition;
        Voyage().MoveFleet();
        EXPECT_EQ(voyage_.View().speed, expected);
        if (c.calm) {
            // Fixed numbers beside the computed ones: no wind leaves 96, and half sail makes it
            // 48. They hold because these rows have a full crew and no figurehead.
            EXPECT_EQ(expected, c.halfSail ? 48 : 96);
        }
        if (c.headingFromWind == 128) {
            EXPECT_EQ(expected, 96);
        }
        const SWorldPoint moved = FineDelta(before, Flagship().finePosition);
        // In battle one step covers a third of the speed shown. The margin of 2 below leaves room
        // for rounding on the two axes.
        const std::int64_t step = c.battle ? expected / 3 : expected;
        EXPECT_NEAR(std::sqrt(static_cast<double>(VectorLengthSq(moved))), step, 2);
        // Takes the battle row's place back, so that nothing after it runs as a battle.
        context_.place = SSceneDesc::ForSea(0);
    }
}

TEST_F(VoyageMovement, LandAheadTurnsTheCourseToTheNearestClearHeadingAndTheShipWaits) {
    const SWorldPoint water = StillWater();
    // A wall of land one cell east of the fleet, from far north to far south.
    for (int y = water.y - 400; y < water.y + 400; y += 16)
        SetCell(water.x + 20, y, kLand);
    // The land is written first and the fleet placed after the reload, so that it starts on the
    // changed map.
    Reload();
    SailFrom({water.x + 10, water.y});
    Flagship().heading = 64;
    Voyage().SetCourse(64);
    Data().SetSailAngle(0);
    const SWorldPoint before = Flagship().finePosition;
    Voyage().MoveFleet();
    EXPECT_EQ(Flagship().finePosition, before) << "it does not move this step";
    EXPECT_EQ(voyage_.View().speed, 0);
    const int course = Voyage().GetCourseHeading();
    // This must stop the test: with the course still 64 the loop below would end before its first
    // turn and its check would say nothing.
    ASSERT_NE(course, 64);
    // Every heading tried before it (+1, -1, +2, -2, ...) runs into the land.
    std::uint8_t tried = 64;
    // The growing steps swing to either side of 64: 65, 63, 66, 62 and so on, wrapping as a byte.
    for (int i = 1; tried != course && i < 256; ++i)
        tried = static_cast<std::uint8_t>(tried + (i % 2 == 1 ? i : -i));
    EXPECT_EQ(tried, course);
    // Turning towards the new course it waits; the flagship turns at its rate.
    const std::uint8_t heading = Flagship().heading;
    // The step that changed the course has also begun the turn, though the ship has not moved.
    EXPECT_NE(heading, 64);
    const SWorldPoint waiting = Flagship().finePosition;
    if (Flagship().heading != course) {
        Voyage().MoveFleet();
        // The place is compared only while the turn is still unfinished after the second step, as
        // a ship that has come round may sail on.
        if (Flagship().heading != course) {
            EXPECT_EQ(Flagship().finePosition, waiting);
        }
    }
}

TEST_F(VoyageMovement, SailingEastAcrossTheDateLineWraps) {
    SailFrom({kMapWidth - 1, 10008});
    // Puts the flagship 10 fine units short of the map's east edge, closer than the map position
    // given to SailFrom can say.
    Flagship().finePosition.x = kFineMapWidth - 10;
    Flagship().heading = 64;
    Voyage().SetCourse(64);
    Voyage().MoveFleet();
    const std::int64_t speed = voyage_.View().speed;
    // At 10 or less the ship would not pass the edge, and the sums below would not hold.
    ASSERT_GT(speed, 10);
    // 10 units go to reach the edge and the rest counts from 0: a speed of 96 ends at x = 86. The
    // fleet's map position follows, divided by the fine scale.
    EXPECT_EQ(Flagship().finePosition.x, speed - 10);
    EXPECT_EQ(Hero().GetPosition().x, (speed - 10) / kFineScale);
}

TEST_F(VoyageMovement, SteeringTurnsAtTheShipsRateAndTheSailHandlersKeepTheSailsToTheWind) {
    SailFrom(StillWater());
    Flagship().heading = 0;
    Data().SetSailAngle(20);
    // Whole division: a helmsman adds one step for each full 40 of skill, so 79 still adds one.
    const int steps =
        GetTurnRate(Flagship().GetSizeClass()) + Data().GetShipPostSkill(kPostHelmsman, 2, 0) / 40;
    Voyage().SteerTo(128);
    EXPECT_EQ(Flagship().heading, steps) << "the +1 way when half a turn away";
    // With every sail handler's seat taken the yards are braced round against the turn.
    const bool handlersShort = Data().FindFreeSlotOfCabinKind(0) != kNoPostSlot;
    // A free seat leaves the sails at 20. With none free they turn by as much as the ship did, the
    // other way.
    EXPECT_EQ(Data().GetSailAngle(), handlersShort ? 20 : TurnSailAngle(20, -steps));
    // The sails do not pass through the angles astern but jump to the other side: 60 + 10 = 70
    // comes out as 70 + 129, and 200 - 10 = 190 as 190 - 129.
    EXPECT_EQ(TurnSailAngle(60, 10), 199);
    EXPECT_EQ(TurnSailAngle(200, -10), 61);
}

TEST_F(VoyageMovement, AFleetWithoutAFlagshipUnitIsLeftAlone) {
    SailFrom(StillWater());
    // Done after SailFrom, which puts the fleet to sea. Both ways of moving must then return
    // without telling the view of any motion.
    GetFleetTable().ClearOceanSlot(0);
    Voyage().MoveFleet();
    Voyage().AutoMoveFleet();
    EXPECT_TRUE(voyage_.View().CallsOf("motion").empty());
}

// Double speed runs two whole steps in a frame, each with its own tick and move.
TEST_F(VoyageMovement, DoubleSpeedRunsTwoFullStepsAFrame) {
    SailFrom(StillWater());
    for (const bool fast : {false, true}) {
        Voyage().SetFlag(COceanVoyage::kFlagDoubleSpeed, fast);
        // Emptied for each round, so that the counts below are those of a single frame.
        voyage_.View().calls.clear();
        const std::uint32_t ticks = GetWorld().GetTickCount();
        EXPECT_FALSE(Scene().FrameSteps());
        EXPECT_EQ(GetWorld().GetTickCount(), ticks + (fast ? 2u : 1u));
        EXPECT_EQ(voyage_.View().CallsOf("speed").size(), fast ? 2u : 1u);
    }
    // A step that ends the scene ends the frame.
    Voyage().SetFlag(COceanVoyage::kFlagDoubleSpeed, true);
    // Away from Playing, the first step ends the scene before its tick. The tick count stays as it
    // was, which also shows that double speed did not run a second step.
    context_.state = GameState::Title;
    const std::uint32_t ticks = GetWorld().GetTickCount();
    EXPECT_TRUE(Scene().FrameSteps());
    EXPECT_EQ(GetWorld().GetTickCount(), ticks);
    context_.state = GameState::Playing;
}

}  // namespace
}  // namespace nv7
