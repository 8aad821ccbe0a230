// The base edition's own windows with a background picture, for the test of every window over a
// patterned screen (tests/screens/see_through_windows_test.cpp): the dock's, harbour's and
// plaza's windows, the local fleet's, the town's money box and the booty window.
#include "base/deck/struck_enemy.h"
#include "base_edition/deck/booty_view.h"
#include "base_edition/dock/dock_arrange_views.h"
#include "base_edition/dock/fleet_line_views.h"
#include "base_edition/dock/proxy_fleet_organize.h"
#include "base_edition/dock/proxy_fleet_panel.h"
#include "base_edition/town/distribute_view.h"
#include "base_edition/town/harbour_screens.h"
#include "base_edition/town/plaza_visit.h"
#include "base_edition/town/town_windows.h"
#include "support/see_through.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::test {
namespace see_through_windows_base_test {
namespace {

// One layer serves all the cases, since each closes its window before the next one opens.
constexpr std::uint32_t kLayer = 401;
constexpr int kTown = 20;  // the deal's town of the window test's world
constexpr int kHoldKind = 10;

CFleet& HeroFleet() {
    return GetFleetTable().GetFleet(0);
}

// Ship n built from a type into the hero fleet's place, with goods in its holds.
CShip& Escort(int place, int ship) {
    CShip& s = GetShipTable().GetShip(ship);
    s.BuildFromType(8, kTown);
    // The build is given a town, so the dock town is cleared after it and before the ship takes
    // its place in the fleet.
    s.SetDockTown(edition::kTownNone);
    HeroFleet().GetFleetShip(place).SetShip(ship);
    return s;
}

// Turns up to `holds` cabins of kind 24, searched from post 3 upwards, into holds, then fills the
// loads. The loads follow the number asked for, not the number of cabins found, and stop at
// kShipLoadCount. With 3, loads 0, 1 and 2 get goods 1, 2 and 3.
void WithHolds(CShip& ship, int holds) {
    int placed = 0;
    for (int p = 3; p < kPostSlotCount && placed < holds; ++p)
        if (ship.GetCabinKind(p) == 24) {
            ship.SetCabinKind(p, kHoldKind);
            ++placed;
        }
    for (int j = 0; j < holds && j < kShipLoadCount; ++j)
        ship.SetLoad(j, j + 1, 1, 0);
}

// The first local fleet, formed in the town under person 41 with two ships.
int LocalFleet() {
    const int local = kFirstProxyFleet;
    // The person joins the hero's force before the fleet is formed under him.
    GetPersonTable().GetPerson(41).SetForce(HeroForceIndex());
    CFleet& fleet = GetFleetTable().GetFleet(local);
    // Two cases ask for this fleet; if it is already in use it is returned as it stands, so
    // neither depends on running first.
    if (!fleet.IsInUse()) {
        // EXPECT is used because an ASSERT cannot return from a function that has a result.
        EXPECT_EQ(fleet.Form(41, kTown), 1);
        for (int place = 0; place < 2; ++place) {
            GetShipTable().GetShip(30 + place).BuildFromType(8, kTown);
            fleet.GetFleetShip(place).SetShip(30 + place);
        }
    }
    return local;
}

// Serves the views whose Create needs nothing but the layer. The window must be active when it is
// checked, and it is released before the view goes out of scope. A failed Create ends the case
// before any of that.
template <class View>
void OpenAtLayer(CWindowCheck& check) {
    View view;
    ASSERT_EQ(view.Create(kLayer), 1);
    view.ActivateView();
    check.Expect(view);
    view.Release();
}

// The list is built during static initialisation, before any world exists. The cases therefore
// touch the tables only inside their functions, which run later.
const SWindowCases kBaseCases({
    {"fleet line", OpenAtLayer<base::CArrangePlayerFleetShipView>},
    {"fleet slot chooser",
     [](CWindowCheck& check) {
         // Ship 11 has to be in place 1 before the chooser is created.
         Escort(1, 11);
         base::CSelectPlayerFleetShipView chooser;
         ASSERT_EQ(chooser.Create(kLayer, 1, false), 1);
         chooser.ActivateView();
         check.Expect(chooser);
         chooser.Release();
     }},
    {"dock exchange",
     [](CWindowCheck& check) {
         // Ships 12 to 14 are built with the town but, unlike an escort, join no fleet and keep
         // the dock town the build leaves them, so the exchange opens after they exist.
         for (int s = 12; s < 15; ++s)
             GetShipTable().GetShip(s).BuildFromType(8, kTown);
         OpenAtLayer<base::CDockShipArrangeView>(check);
     }},
    {"local fleet organisation",
     [](CWindowCheck& check) {
         base::COrganizeProxyFleetView window;
         ASSERT_EQ(window.Create(LocalFleet(), kLayer), 1);
         window.ActivateView();
         check.Expect(window);
         window.Release();
     }},
    {"local fleet panel",
     [](CWindowCheck& check) {
         base::CProxyFleetDissolutionView panel;
         // This panel is opened by the run function instead of its own Create, but activated and
         // released here like the others.
         ASSERT_EQ(base::RunProxyFleetDissolution(panel, LocalFleet(), kLayer), 1);
         panel.ActivateView();
         check.Expect(panel);
         panel.Release();
     }},
    {"harbour supplies",
     [](CWindowCheck& check) {
         // The saved state is declared before the view made from it, so it outlives the view.
         const base::SSupplyState saved = base::SaveSupplyState();
         base::CSupplyView view(saved);
         ASSERT_EQ(view.Create(kLayer, -1, nullptr), 1);
         view.ActivateView();
         check.Expect(view);
         view.Release();
     }},
    // The first hold's goods unloaded into the warehouse.
    {"harbour cargo",
     [](CWindowCheck& check) {
         WithHolds(*HeroFleet().GetFleetShip(0).GetShip(), 3);
         base::CPortLoadOrganizeView view;
         ASSERT_EQ(view.Create(kLayer, -1, nullptr), 1);
         view.ActivateView();
         // The command comes after activation and before the check, so the window is judged with
         // the cargo already moved.
         view.OnChildCommand(nullptr, 5, {});
         check.Expect(view);
         view.Release();
     }},
    {"plaza distribution",
     [](CWindowCheck& check) {
         WithHolds(Escort(2, 12), 2);
         base::CPlaza plaza;
         // The tables are reset before the view is built on the plaza, which is declared first and
         // so outlives it.
         plaza.ResetDistributionTables();
         base::CDistributeView view(plaza);
         ASSERT_EQ(view.Create(kTown, kLayer, {0, 0}, -1, nullptr), 1);
         view.ActivateView();
         check.Expect(view);
         view.Release();
     }},
    {"money box",
     [](CWindowCheck& check) {
         base::CMoneyInformationView box;
         ASSERT_EQ(box.Create(kLayer, SPoint{304, 424}, -1, nullptr), 1);
         box.ActivateView();
         // The sum is set once the box is active, so the check sees seven digits in it.
         box.ShowMoney(1234567);
         check.Expect(box);
         box.Release();
     }},
    {"booty",
     [](CWindowCheck& check) {
         constexpr int kEnemy = 30;
         CShip& flagship = *HeroFleet().GetFleetShip(0).GetShip();
         WithHolds(flagship, 2);
         // The enemy must be alongside before the view's SetUp, which reports failure by returning
         // false.
         PutStruckEnemyAlongside(kEnemy, 40);
         base::CBootyView view;
         ASSERT_TRUE(view.SetUp());
         view.ActivateView();
         check.Expect(view);
         view.DeactivateView();
         // Ocean slot 1 is cleared once the window is closed, so that cases run afterwards do not
         // find it taken.
         GetFleetTable().ClearOceanSlot(1);
     }},
});

}  // namespace
}  // namespace see_through_windows_base_test
}  // namespace nv7::test
