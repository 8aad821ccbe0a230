// The base edition's own screens for the layout test (tests/screens/layout_test.cpp): the person
// panel on both pages for the hero and a mate, the ship information panel and the shipyard's
// lists.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base_edition/dock/dock_arrange_views.h"
#include "base_edition/refit/refit_lists.h"
#include "base_edition/screens/person_list.h"
#include "base_edition/screens/person_panel.h"
#include "base_edition/screens/ship_information_view.h"
#include "support/layout_check.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::test {
namespace layout_base_test {
namespace {

constexpr std::uint32_t kLayer = 401;
constexpr int kMate = 40;

// Both pages of the panel, each for both persons of the list.
void PersonPages(CLayoutCheck& check) {
    CPerson& mate = *GetPersonTable().GetPersonRecord(kMate);
    mate.SetForce(HeroForceIndex());
    const int persons[] = {edition::kPersonCount, kMate};
    base::CPersonInformationView panel;
    ASSERT_EQ(panel.Create(persons, 0, nullptr, kLayer), 1);
    panel.ActivateView();
    for (const int page : {0, 1}) {
        panel.ShowPage(page);
        for (int entry = 0; entry < 2; ++entry) {
            panel.ShowListEntry(entry);
            // The page and the person shown again, so that the check sees their texts.
            panel.DrawPage();
            check.ExpectScreen(panel);
        }
    }
    panel.ShowPage(0);
    panel.Release();
}

// The flagship, then the next ship with goods in its holds.
void ShipPanel(CLayoutCheck& check) {
    CShip& laden = GetShipTable().GetShip(11);
    laden.BuildFromType(8, 20);
    for (int hold = 0; hold < 2; ++hold)
        laden.SetLoad(hold, 3 + hold, 2, 10);
    const std::vector<ShipRef> ships = {MakeShipRef(0, 0), MakeShipRef(0, 11)};
    base::CShipInformationView panel;
    ASSERT_EQ(panel.Create(ships, 0, -1, nullptr, nullptr, kLayer), 1);
    panel.ActivateView();
    check.ExpectScreen(panel);
    panel.SetIndex(1);
    check.ExpectScreen(panel);
    panel.Release();
}

// The hero's fleet of the flagship and two more ships, money to show.
std::vector<int> FleetShips() {
    GetForceTable().GetForce(HeroForceIndex()).AddMoney(123456);
    for (const int ship : {30, 31}) {
        GetShipTable().GetShip(ship).BuildFromType(8, 20);
        GetFleetTable().GetFleet(0).GetFleetShip(ship - 29).SetShip(ship);
    }
    return {0, 30, 31};
}

std::vector<ObjectRef> Refs(const std::vector<int>& ships) {
    std::vector<ObjectRef> ids;
    for (const int s : ships)
        ids.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), s));
    return ids;
}

template <class View, class Make>
void Shown(CLayoutCheck& check, Make make) {
    View view;
    ASSERT_EQ(make(view), 1);
    view.ActivateView();
    check.ExpectScreen(view);
    view.Release();
}

void ShipyardLists(CLayoutCheck& check) {
    const std::vector<int> ships = FleetShips();
    const std::vector<ObjectRef> ids = Refs(ships);
    std::array<int, base::kMarkedRowsSize> marked{};
    marked.fill(-1);
    Shown<base::CSelectShipView>(
        check, [&](auto& v) { return v.Create(ids, true, true, marked, 3, false, true, kLayer); });
    const auto choice = [&](auto& v) { return v.Create(ids, kLayer); };
    Shown<base::CBuyCannonView>(check, choice);
    Shown<base::CAddEquipView>(check, choice);
    Shown<base::CCabinCopyView>(check, choice);
    Shown<base::CSelectMastRemodelFleetShipView>(check, choice);
    Shown<base::CSelectRemodelHoldCabinFleetShipView>(check,
                                                      [](auto& v) { return v.Create(kLayer); });
    Shown<base::CDrawFleetMemberShipView>(check, [&](auto& v) { return v.Create(ships, kLayer); });
    std::array<int, 5> marks{};
    Shown<base::CFleetShipRepairView>(check,
                                      [&](auto& v) { return v.Create(ships, marks, kLayer); });
    // The shipyard's purchase list full, its fifth row over the window's foot.
    std::vector<ObjectRef> types;
    for (const int type : {0, 3, 8, 10, 12, 16})
        types.push_back(MakeObjectRef(static_cast<int>(ClassCode::ShipType), type));
    Shown<base::CSelectShipView>(
        check, [&](auto& v) { return v.Create(types, false, false, {}, 0, false, true, kLayer); });
}

// The dock's exchange with an escort and seven ships in the dock: the escort's numbers in the
// strip, then the list scrolled to its end.
void DockExchange(CLayoutCheck& check) {
    constexpr int kTown = 20;  // where the hero's fleet of the layout test's world lies
    for (int s = 12; s < 19; ++s) {
        GetShipTable().GetShip(s).BuildFromType(8, kTown);
        GetShipTable().GetShip(s).SetSailors(100 + s);
    }
    CShip& escort = GetShipTable().GetShip(11);
    escort.BuildFromType(8, kTown);
    escort.SetDockTown(edition::kTownNone);
    escort.SetWater(1234);
    escort.SetFood(5678);
    GetFleetTable().GetFleet(0).GetFleetShip(1).SetShip(11);
    base::CDockShipArrangeView view;
    ASSERT_EQ(view.Create(kLayer), 1);
    view.ActivateView();
    view.GetFleetButton(0)->OnHover(1);
    check.ExpectScreen(view);
    while (view.GetDockCount() - view.GetDockTop() > base::CDockShipArrangeView::kShownRows)
        view.OnChildCommand(nullptr, base::CDockShipArrangeView::kDownId, {});
    view.SetFocus(view.GetDockButton(view.GetDockCount() - 1));
    check.ExpectScreen(view);
    view.Release();
    GetFleetTable().GetFleet(0).GetFleetShip(1).SetShip(edition::kShipNone);
}

// The list full, so that its last rows reach its foot's buttons.
void SortablePersonList(CLayoutCheck& check) {
    std::vector<ObjectRef> persons;
    for (int n = 40; n < 60; ++n)
        persons.push_back(MakeObjectRef(static_cast<int>(ClassCode::Person), n));
    check.ExpectModal([&] { base::RunSortablePersonList(persons, nullptr, 0, nullptr, kLayer); });
}

const SLayoutCases kBaseCases({
    {"sortable person list", SortablePersonList},
    {"dock exchange", DockExchange},
    {"person panel", PersonPages},
    {"ship information", ShipPanel},
    {"shipyard lists", ShipyardLists},
});

}  // namespace
}  // namespace layout_base_test
}  // namespace nv7::test
