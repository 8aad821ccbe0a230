// Sea hazards by kind: what a marker of each sea event does to the ship of the hero's fleet that
// touches it and to the crew, whether a fitting holds it off, and that the marker is used up.

#include <gtest/gtest.h>

#include "battle_harness_fixture.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/ship_object.h"

namespace nv7 {
namespace {

class BattleHazardsTest : public test::BattleHarnessTest {
protected:
    // One marker of the event right on the hero's flagship.
    void MarkerOnFlagship(int event) {
        CMobileShipElement& units = GetMobileShipTable();
        for (int i = 0; i < kMarkerCount; ++i)
            units.ClearMarker(i);
        ASSERT_TRUE(Data().StartSeaEvent(event));
        units.AddMarker(Flagship().finePosition);
    }
    static CPerson& Player() { return GetPersonTable().GetPlayerPerson(); }
};

TEST_F(BattleHazardsTest, EachKindHarmsTheShipAndCrewItsOwnWay) {
    struct Case {
        int event;
        int fitting;           // fitted to the flagship first (none: kNoFitting)
        int hullMin, hullMax;  // durability lost (-1: a quarter of the maximum)
        int crewMin, crewMax;  // sailors lost
        bool upset, injured;
        int lineFirst, lineLast;  // the line spoken (0: none)
        bool usedUp;
    };
    const Case cases[] = {
        {kSeaEventFoam, kNoFitting, 5, 7, 0, 0, false, false, 2358, 2364, true},
        {kSeaEventTornado, kNoFitting, 10, 12, 5, 7, false, false, 2375, 2380, true},
        {kSeaEventWhirlpool, kNoFitting, 0, 0, 0, 0, true, false, 2381, 2385, true},
        {kSeaEventReef, kNoFitting, -1, -1, 0, 0, false, true, 2386, 2392, true},
        {kSeaEventReef, 2, 0, 0, 0, 0, false, false, 2496, 2503, true},
        {kSeaEventDriftIce, kNoFitting, -1, -1, 0, 0, false, true, 2393, 2399, true},
        {kSeaEventDriftIce, kFittingRam, 0, 0, 0, 0, false, false, 2504, 2511, true},
        {kSeaEventDolphins, kNoFitting, 0, 0, 0, 0, false, false, 0, 0, false},
        {kSeaEventMermaid, kNoFitting, 0, 0, 0, 0, false, false, 0, 0, false},
    };
    CShip& record = GetShipTable().GetShip(Hero().GetShipIndex(0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.event << " fitting " << c.fitting);
        presenter_.calls.clear();
        record.SetFitting(2, c.fitting == 2);
        record.SetFitting(kFittingRam, c.fitting == kFittingRam);
        CMobileShip& ship = Flagship();
        ship.durability = static_cast<std::uint16_t>(ship.GetMaxDurability());
        ship.sailors = 50;
        Player().SetCondition(0);
        Player().SetMood(0);
        Player().SetLife(Player().GetMaxLife());
        const int life = Player().GetLife();
        MarkerOnFlagship(c.event);

        SeaEvents().StepSeaHazards();
        const int hull = ship.GetMaxDurability() - ship.durability;
        if (c.hullMin < 0) {
            EXPECT_EQ(hull, ship.GetMaxDurability() / 4);
        } else {
            EXPECT_GE(hull, c.hullMin);
            EXPECT_LE(hull, c.hullMax);
        }
        EXPECT_GE(50 - ship.sailors, c.crewMin);
        EXPECT_LE(50 - ship.sailors, c.crewMax);
        EXPECT_EQ(Player().GetCondition() == 1 && Player().GetMood() == 5, c.upset);
        if (c.injured) {
            // The player may be met twice (seated, and as a captain free for the player).
            EXPECT_GE(life - Player().GetLife(), 1);
            EXPECT_LE(life - Player().GetLife(), 4);
        } else {
            EXPECT_EQ(Player().GetLife(), life);
        }
        if (c.lineFirst == 0) {
            EXPECT_TRUE(Talks().empty());
        } else if (Flagship().GetSpeaker(1) != edition::kPersonNone) {
            EXPECT_TRUE(Said(c.lineFirst, c.lineLast));
        }
        EXPECT_EQ(GetMobileShipTable().GetMarkerMask() == 0, c.usedUp);
    }
}

// Two ships on one marker in one step: only the first in fleet order suffers it.
TEST_F(BattleHazardsTest, AMarkerActsOnlyOnTheFirstShipToTouchIt) {
    AddHeroShips(1);
    CMobileShip& escort = HeroUnit(1);
    escort.finePosition = Flagship().finePosition;
    escort.durability = static_cast<std::uint16_t>(escort.GetMaxDurability());
    Flagship().durability = static_cast<std::uint16_t>(Flagship().GetMaxDurability());
    MarkerOnFlagship(kSeaEventFoam);
    SeaEvents().StepSeaHazards();
    EXPECT_LT(Flagship().durability, Flagship().GetMaxDurability());
    EXPECT_EQ(escort.durability, escort.GetMaxDurability());
    EXPECT_EQ(GetMobileShipTable().GetMarkerMask(), 0);
}

}  // namespace
}  // namespace nv7
