/*
 * Checks the text shown for the fleet or town under a picture point, and when that text is
 * withheld. The fixture's world supplies the hero's fleet, and the projection is queried directly,
 * without a view or a drawn frame. Each test places its target, asks for the tip, then changes one
 * condition at a time, such as the lookout, the fog or the commander, and asks again. Those
 * changes build on each other, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ring_string.h"
#include "edition/edition.h"
#include "sea/sea_view_fixture.h"
#include "sea/view/sea_projection.h"
#include "world/sea_event/sea_event.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

class SeaTipsTest : public test::SeaViewTest {
protected:
    void SetUp() override {
        SeaViewTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // set-up would run on.
        if (IsSkipped()) return;
        ASSERT_TRUE(projection.Setup(0));
    }
    // A one-ship fleet 40 map units north-east of the hero's, at picture point (168, 152).
    CFleet& Stranger(int commander, int force) {
        CFleet& fleet = FleetOf(20, commander, force);
        ShipIn(fleet, 0, 11);
        fleet.SetPosition({fleetAt.x + 40, fleetAt.y - 40});
        // An ASSERT needs a void function, and this one returns the fleet.
        EXPECT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
        return fleet;
    }
    std::string FleetTip() const {
        std::string text;
        SPoint anchor;
        // The marker keeps a refused query apart from a tip whose text is empty.
        return projection.FleetTipAt({166, 150}, text, anchor) ? text : "(none)";
    }
    std::string TownTip(SPoint picture) const {
        std::string text;
        SPoint anchor;
        return projection.TownTipAt(picture, text, anchor) ? text : "(none)";
    }
    static void SeatLookout() {
        const int slot = Data().FindFreeSlotOfCabinKind(1);
        ASSERT_NE(slot, kNoPostSlot);
        Seat(slot, Officer(3).GetIndex());
    }

    C3DMapData projection{kSeaViewRect};
};

TEST_F(SeaTipsTest, AFleetsTipNamesItsForceAndShipWhenTheLookoutSeesIt) {
    static constexpr int kStrangers = 5;
    CFleet& fleet = Stranger(62, kStrangers);
    Force(kStrangers, 12, 60);
    // Unit 5 is the first ship of ocean slot 1, so the stranger must already be in that slot.
    const std::string ship = GetMobileShipTable().GetMobileShip(5)->GetShipName();
    // Nobody at the lookout's post: unknown.
    EXPECT_EQ(FleetTip(), "？？？");
    SeatLookout();
    // A leader the player does not know.
    EXPECT_EQ(FleetTip(), "？？？\n" + ship);
    fleet.SetKnown(true);
    EXPECT_EQ(FleetTip(), GetForceTable().GetForce(kStrangers).GetName() + "\n" + ship);
    // Fog hides it again.
    Data().StartSeaEvent(kSeaEventFog);
    EXPECT_EQ(FleetTip(), "？？？");
}

TEST_F(SeaTipsTest, PiratesAndSeaCreaturesHaveTheirOwnTips) {
    SeatLookout();
    CFleet& fleet = Stranger(62, edition::kForceNone);
    const std::string ship = GetMobileShipTable().GetMobileShip(5)->GetShipName();
    EXPECT_EQ(FleetTip(), "海盜\n" + ship);
    fleet.SetCommander(kCreatureCommander);
    EXPECT_EQ(FleetTip(), ship);
    // Far from the pointer, or without the hero's flagship unit to measure from: no tip.
    std::string text;
    SPoint anchor;
    // The fleet is at x 168, so 150 misses by 18 where 166 was near enough.
    EXPECT_FALSE(projection.FleetTipAt({150, 150}, text, anchor));
    Fleet().GetFleetShip(0).SetMobileShip(kNoMobileShip);
    EXPECT_EQ(FleetTip(), "(none)");
    SPoint screen{166, 150};
    ASSERT_TRUE(projection.MapPointToScreen(screen));
    EXPECT_EQ(projection.FindShipAt(screen), kNoMobileShip);
}

TEST_F(SeaTipsTest, ATownsTipShowsTheHerosShareAndItsArmament) {
    // Leaves the near town as the only discovered one, so no other can answer.
    for (int i = 0; i < edition::kTownCount; ++i)
        GetTownTable().GetTown(i).SetDiscovered(false);
    CTown& town = GetTownTable().GetTown(kNearTown);
    town.SetInUse(true);
    town.SetDiscovered(true);
    const int offset = town.IsCity() ? 24 : 16;
    // The fleet lies 42 west and 62 south of the town, which puts the town at (170, 130); a city's
    // centre is then (194, 154), another town's (186, 146).
    const SPoint centre{128 + 42 + offset, 192 - 62 + offset};
    // The base edition's lookout must be at his post to read a town.
    if constexpr (edition::kIsBase) {
        EXPECT_EQ(TownTip(centre), "？？？");
    }
    SeatLookout();
    // "%6s" and "%8s" pad the full-width digits by bytes.
    auto pad = [](const std::string& text, std::size_t width) {
        // The width test keeps the unsigned subtraction from wrapping when the text is already
        // wider.
        return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    const std::string share = pad(FullWidthNumber(town.GetShare(HeroForceIndex())), 6);
    const std::string armament = pad(FullWidthNumber(town.GetDegree(1)), 8);
    const std::string expected = edition::kIsBase
                                     ? town.GetName() + "  " + share + "％\n武裝度" + armament
                                     : town.GetName() + "  " + share + "﹪\n武裝度 " + armament;
    EXPECT_EQ(TownTip({centre.x + 3, centre.y - 3}), expected);
    EXPECT_EQ(TownTip({centre.x + 20, centre.y}), "(none)");
    // The lookout is still seated, so the fog alone hides the town.
    Data().StartSeaEvent(kSeaEventFog);
    EXPECT_EQ(TownTip(centre), "？？？");
}

}  // namespace
}  // namespace nv7
