/*
 * Takes fleets, their battle units and ship records through a save and a load. State is set up,
 * saved, wiped by a new game and loaded again; a second save must then equal the first byte for
 * byte. Single values are read back as well, since equal bytes alone would not show that a field
 * was saved at all.
 */
#include <gtest/gtest.h>

#include "fleet_test_fixture.h"

namespace nv7 {
namespace {

using FleetSaveTest = test::FleetTest;

// Fleets in the ocean with battle units, a formed proxy fleet with a report, cargo of both
// kinds and a planned route all come back from a save exactly.
TEST_F(FleetSaveTest, FleetsInTheOceanWithCargoSaveAndLoadByteIdentically) {
    Force(5, 12, 60);
    CFleet& computer = FleetOf(20, 61, 5);
    ShipIn(computer, 0, 11);
    ShipIn(computer, 3, 12);
    computer.LoadCargo(7, 2, 200, 9);
    computer.AddFatigue(33);
    ASSERT_EQ(Fleets().SetOceanSlot(0, 0, kSideOwn), 1);
    ASSERT_EQ(Fleets().BringIntoBattle(20), 1);
    Fleet().ChangeCargo(4, 1, 1);
    const int proxy = kFirstProxyFleet;
    ASSERT_EQ(Fleets().GetFleet(proxy).Form(10, 9), 1);
    Fleets().GetFleet(proxy).GetProxyFleetReport()->Add(4, 1234);

    // The load below reads the three tables in this same order, as they follow one another in one
    // stream.
    auto save = [](CSaveDataFile& f) {
        GetFleetTable().CFleetElement::Save(f);
        GetMobileShipTable().CMobileShipElement::Save(f);
        GetShipTable().CShipElement::Save(f);
    };
    const auto bytes = SaveBody(save);
    // After this, the values checked below can come only from the saved bytes.
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(bytes, [](CSaveDataFile& f) {
        GetFleetTable().CFleetElement::Load(f);
        GetMobileShipTable().CMobileShipElement::Load(f);
        GetShipTable().CShipElement::Load(f);
    }));
    EXPECT_EQ(SaveBody(save), bytes);

    const CFleet& loaded = Fleets().GetFleet(20);
    EXPECT_EQ(Fleets().FindOceanSlot(20), 1);
    EXPECT_EQ(Fleets().GetOceanSlot(1).side, kSideEnemy);
    // Ship 12 was put into place 3 but is found in place 1: the gap had been closed before the
    // save. Slot 1 starts at unit 5, so place 1 has unit 6.
    EXPECT_EQ(loaded.GetFleetShip(1).GetMobileShipIndex(), 6);
    EXPECT_EQ(Unit(6).GetShipNumber(), 12);
    EXPECT_EQ(loaded.GetFatigue(), 33);
    EXPECT_EQ(loaded.GetCargoCount(), 9);
    if constexpr (!edition::kIsBase) {
        EXPECT_EQ(loaded.GetCargoAmount(), 200);
    }
    EXPECT_EQ(Fleets().GetFleet(proxy).GetOrder(), kOrderFormed);
    EXPECT_EQ(Fleets().GetProxyFleetReport(proxy)->Get(4), 1234u);
}

}  // namespace
}  // namespace nv7
