// The base program's information menu run through the program's screens, as the player meets
// them: "船資訊" lists the fleet's ships in action and opens the ship panel at the chosen one;
// "船塢的船" lists the docked ships by town; "艦隊資訊" lists the force's fleets, whose panels
// lead to the commander's person panel, the local fleet's panel, the ship panel and the order
// menu; "持有寶物" brings the kind menu back once an item is used up. Also the fleet ship choice
// the item screens ask for (a figurehead to mount) is the base list of the fleet's ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/base_hooks.h"
#include "base/modal_screen_driver.h"
#include "base_edition/base_bindings.h"
#include "base_edition/deck/deck_look_view.h"
#include "base_edition/dock/fleet_line_views.h"
#include "base_edition/dock/proxy_fleet_panel.h"
#include "base_edition/screens/information_lists.h"
#include "base_edition/screens/person_panel.h"
#include "base_edition/screens/ship_information_view.h"
#include "core/game_state.h"
#include "game/management_screens.h"
#include "game/nv7_game.h"
#include "game/play_menus.h"
#include "platform/input.h"
#include "platform/text_face.h"
#include "screens/fleet_information_view.h"
#include "screens/management_screens.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"
#include "ui/view_fixture.h"
#include "ui/views/menu.h"
#include "ui/views/select_object_view.h"
#include "world/person/item.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

using FleetPanel = CFleetInformationView;
using ShipPanel = base::CShipInformationView;

// What kind of screen a view is, as the steps name it.
std::string KindOf(CView& view) {
    if (dynamic_cast<CSelectObjectView*>(&view) != nullptr) return "list";
    if (dynamic_cast<ShipPanel*>(&view) != nullptr) return "ship";
    if (dynamic_cast<FleetPanel*>(&view) != nullptr) return "fleet";
    if (dynamic_cast<base::CPersonInformationView*>(&view) != nullptr) return "person";
    if (dynamic_cast<base::CProxyFleetDissolutionView*>(&view) != nullptr) return "local";
    if (dynamic_cast<CMenuBaseView*>(&view) != nullptr) return "menu";
    if (dynamic_cast<base::CDeckLookView*>(&view) != nullptr) return "deck";
    return "other";
}

using Driver = test::ModalScreenDriver;
using Step = Driver::Step;
constexpr auto Choose = Driver::Choose;
constexpr auto End = Driver::End;
constexpr auto Press = Driver::Press;

// The menus' choices in turn, the menu's own entry counts noted; past the script, cancel.
std::deque<int>& MenuChoices() {
    static std::deque<int> choices;
    return choices;
}
std::vector<int>& MenuCounts() {
    static std::vector<int> counts;
    return counts;
}
// Whether the information menu offered "船資訊", each time it ran.
std::vector<int>& ShipsOffered() {
    static std::vector<int> offered;
    return offered;
}
int ScriptedMenu(CMenuData& menu) {
    MenuCounts().push_back(menu.GetCount());
    if (menu.GetCount() == 8) ShipsOffered().push_back(menu.IsEnabled(1));
    if (MenuChoices().empty()) return -1;
    const int choice = MenuChoices().front();
    MenuChoices().pop_front();
    return choice;
}

// The program's screens, except that looking at an item uses it up.
class InfoMenuScreens final : public ManagementScreens {
public:
    explicit InfoMenuScreens(ManagementScreens& program) : program_(program) {}
    void ShowPersonInformation(std::span<const int> persons, int start,
                               std::uint32_t layer) override {
        program_.ShowPersonInformation(persons, start, layer);
    }
    int ChooseFleetShip(int tab, bool leaveOutFlagship) override {
        return program_.ChooseFleetShip(tab, leaveOutFlagship);
    }
    int ChooseFleet(std::span<const int> fleets, std::uint32_t layer) override {
        return program_.ChooseFleet(fleets, layer);
    }
    void RunFleetInformationView(int fleet, bool withOrders, const SPoint* at,
                                 std::uint32_t layer) override {
        program_.RunFleetInformationView(fleet, withOrders, at, layer);
    }
    int RunItemInformationView(std::span<const int> items, int first, std::uint32_t) override {
        const int item = items[static_cast<std::size_t>(first)];
        GetItemTable().GetItem(item).SetInStore(false);
        looked.push_back(item);
        return item;
    }
    void ShowItemInformation(int item, std::uint32_t) override { cards.push_back(item); }
    std::vector<int> looked;
    std::vector<int> cards;

private:
    ManagementScreens& program_;
};

// Information-menu entries.
constexpr int kShips = 1;
constexpr int kDockShips = 2;
constexpr int kFleets = 4;
constexpr int kTreasures = 5;
constexpr int kBack = 7;

class BaseInformationMenuTest : public test::PanelFixture {
protected:
    static constexpr int kLocal = kFirstProxyFleet;

    void SetUp() override {
        test::PanelFixture::SetUp();
        if (IsSkipped()) return;
        if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
        test::StartScriptedScreens();
        previousRunner_ = BindMenuRunner(ScriptedMenu);
        MenuChoices().clear();
        MenuCounts().clear();
        ShipsOffered().clear();
        previousScreens_ = BindManagementScreens(nullptr);
        BindProgramManagementScreens();
        base::BindBaseEdition();
        screens_.emplace(GetManagementScreens());
        BindManagementScreens(&*screens_);
        // The hero's flagship and two escorts, the second out of action.
        GetShipTable().GetShip(0).SetName("海燕");
        AddShip(1, 11, 40).SetName("白鷗");
        Officer(40);
        AddShip(2, 12, edition::kPersonNone).SetName("信天翁");
        Fleet().GetFleetShip(2).SetMobileShip(3);
        Unit(3).shipNumber = 12;
        Unit(3).state = CMobileShip::kStateStruck;
        // The fleet's ships lie in no dock.
        for (const int ship : {0, 11, 12})
            GetShipTable().GetShip(ship).SetDockTown(kNoTown);
    }
    void TearDown() override {
        if (!IsSkipped()) {
            BindManagementScreens(previousScreens_);
            BindMenuRunner(previousRunner_);
            test::StopScriptedScreens();
        }
        test::PanelFixture::TearDown();
    }

    // Runs the information menu with the menus' choices and the screens' steps.
    std::vector<std::string> Run(std::deque<int> choices, std::vector<Step> steps,
                                 std::vector<int>* rows = nullptr) {
        MenuChoices() = std::move(choices);
        Driver driver(sink, KindOf, std::move(steps));
        RunInformationMenu();
        if (rows != nullptr) *rows = driver.rows;
        return driver.kinds;
    }

    MenuRunner previousRunner_ = nullptr;
    ManagementScreens* previousScreens_ = nullptr;
    test::ScopedBaseHooks hooks_;
    std::optional<InfoMenuScreens> screens_;
};

TEST_F(BaseInformationMenuTest, ShipsListsTheFleetInActionAndOpensThePanelAtTheChosenShip) {
    std::vector<int> rows;
    int shown = -1;
    const auto kinds = Run({kShips, kBack},
                           {{"base_info_fleet_ships", Choose(1)},
                            {"",
                             [&shown](CView& v) {
                                 shown = dynamic_cast<ShipPanel&>(v).GetIndex();
                                 v.EndModal(ShipPanel::kCloseId);
                             }},
                            {"", End(CSelectObjectView::kCloseId)}},
                           &rows);
    EXPECT_EQ(kinds, (std::vector<std::string>{"list", "ship", "list"}));
    EXPECT_EQ(rows, (std::vector<int>{2, 2})) << "the ship out of action is left out";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(MenuCounts().size(), 2U);
}

// At sea after a fight the battle units hold fewer sailors and less hull than the records, which
// keep the last port's until the fleet comes in. Every way to the ship panel shows the ship as it
// is aboard: "船資訊", the hero fleet's panel of "艦隊資訊" and that panel as the route map opens
// it, each stepped to the escort with the panel's own arrow.
TEST_F(BaseInformationMenuTest, AtSeaEveryWayToTheShipPanelShowsTheCrewAndHullAboard) {
    for (const int ship : {0, 11}) {
        CShip& record = GetShipTable().GetShip(ship);
        record.SetSailors(record.GetMaxSailors());
    }
    Fleet().LeavePort();
    // Places 0 and 1 take units 0 and 1; place 2 keeps its struck unit.
    Fleet().PlaceInOcean(0);
    ASSERT_EQ(Fleet().GetFleetShip(0).GetShipRef(), MakeShipRef(1, 0));
    ASSERT_EQ(Fleet().GetFleetShip(1).GetShipRef(), MakeShipRef(1, 1));
    for (const int unit : {0, 1}) {
        Unit(unit).sailors = static_cast<std::uint16_t>(Unit(unit).GetSailors() / 2);
        Unit(unit).durability = static_cast<std::uint16_t>(Unit(unit).GetDurability() - 7);
    }

    // The panel's crew and hull rows as the player reads them, with the ship shown.
    struct Seen {
        std::string way;
        int index;
        test::Picture565 rows;
    };
    const auto rowsOf = [](const SRect& panel) {
        return SRect{panel.left + 76, panel.top + 75, panel.left + 176, panel.top + 112};
    };
    std::vector<Seen> seen;
    const auto look = [&](const char* way) {
        return [&, way](CView& v) {
            auto& panel = dynamic_cast<ShipPanel&>(v);
            const SRect rows = rowsOf(panel.GetScreenRect());
            seen.push_back({way, panel.GetIndex(), test::CaptureFrame(sink, &rows)});
            v.EndModal(ShipPanel::kCloseId);
        };
    };
    Run({kShips, kBack},
        {{"", Choose(1)}, {"", look("船資訊")}, {"", End(CSelectObjectView::kCloseId)}});
    Run({kFleets, kBack}, {{"", Choose(0)},
                           {"", Press(FleetPanel::kShipsId)},
                           {"", Press(ShipPanel::kNextId)},
                           {"", look("艦隊資訊")},
                           {"", End(FleetPanel::kCloseId)},
                           {"", End(CSelectObjectView::kCloseId)}});
    {
        Driver driver(sink, KindOf,
                      {{"", Press(FleetPanel::kShipsId)},
                       {"", Press(ShipPanel::kNextId)},
                       {"", look("route map")},
                       {"", End(FleetPanel::kCloseId)}});
        constexpr SPoint kRouteMapPanelAt{160, 208};
        GetManagementScreens().RunFleetInformationView(Fleet().GetIndex(), true, &kRouteMapPanelAt,
                                                       10);
    }
    ASSERT_EQ(seen.size(), 3U);

    // The same rows over the units and over the records.
    const auto reference = [&](std::span<const ShipRef> refs, int index) {
        ShipPanel panel;
        EXPECT_EQ(panel.Create(refs, index, -1, nullptr, nullptr, 401), 1);
        panel.ActivateView();
        const SRect rows = rowsOf(panel.GetScreenRect());
        const test::Picture565 shot = test::CropPicture(Frame(), rows);
        panel.Release();
        return shot;
    };
    const ShipRef units[] = {MakeShipRef(1, 0), MakeShipRef(1, 1)};
    const ShipRef records[] = {MakeShipRef(0, 0), MakeShipRef(0, 11)};
    for (const Seen& s : seen) {
        EXPECT_EQ(s.index, 1) << s.way;
        const test::Picture565 aboard = reference(units, s.index);
        ASSERT_FALSE(aboard.pixels == reference(records, s.index).pixels)
            << "the fixture shows no change";
        EXPECT_TRUE(s.rows.pixels == aboard.pixels)
            << s.way << " shows the last port's crew and hull";
    }
}

TEST_F(BaseInformationMenuTest, AFleetAllOutOfActionShowsNoShipPanel) {
    Fleet().GetFleetShip(0).SetMobileShip(2);
    Unit(2).shipNumber = 0;
    Unit(2).state = CMobileShip::kStateStruck;
    Fleet().GetFleetShip(1).SetMobileShip(4);
    Unit(4).shipNumber = 11;
    Unit(4).state = CMobileShip::kStateStruck;
    // "船資訊" shows nothing and is then disabled; the fleet panel's "船資訊" opens nothing.
    const auto kinds =
        Run({kShips, kShips, kFleets, kBack}, {{"", Choose(0)},
                                               {"", Press(FleetPanel::kShipsId)},
                                               {"", End(FleetPanel::kCloseId)},
                                               {"", End(CSelectObjectView::kCloseId)}});
    EXPECT_EQ(kinds, (std::vector<std::string>{"list", "fleet", "fleet", "list"}));
    EXPECT_EQ(ShipsOffered(), (std::vector<int>{1, 0, 0, 0}));
}

TEST_F(BaseInformationMenuTest, TheShipPanelsButtonsOpenTheDeckTheFigureheadAndTheCaptain) {
    GetShipTable().GetShip(11).SetFigurehead(2);
    const int item = GetShipTable().GetShip(11).GetFigureheadItem();
    ASSERT_NE(item, edition::kItemNone);
    GetShipTable().GetShip(20).BuildFromType(3, kHomeTown);
    GetShipTable().GetShip(20).SetFigurehead(2);
    // An escort in action: the deck look, the item screen with its actions, the captain's panel.
    {
        Driver driver(sink, KindOf,
                      {{"", Press(ShipPanel::kDeckId)},
                       {"", End(-1)},
                       {"", Press(ShipPanel::kFigureheadId)},
                       {"", Press(ShipPanel::kCaptainId)},
                       {"", End(-1)},
                       {"", End(ShipPanel::kCloseId)}});
        const int ships[] = {11};
        base::ShowShipInformation(ships, 0, nullptr, 401);
        EXPECT_EQ(driver.kinds,
                  (std::vector<std::string>{"ship", "deck", "ship", "ship", "person", "ship"}));
    }
    EXPECT_EQ(screens_->looked, (std::vector<int>{item}));
    EXPECT_TRUE(screens_->cards.empty());
    // A docked ship's figurehead: the item's card alone.
    {
        Driver driver(sink, KindOf,
                      {{"", Press(ShipPanel::kFigureheadId)}, {"", End(ShipPanel::kCloseId)}});
        const int ships[] = {20};
        base::ShowShipInformation(ships, 0, nullptr, 401);
        EXPECT_EQ(driver.kinds, (std::vector<std::string>{"ship", "ship"}));
    }
    EXPECT_EQ(screens_->looked.size(), 1U);
    EXPECT_EQ(screens_->cards, (std::vector<int>{item}));
}

TEST_F(BaseInformationMenuTest, DockShipsComeByTownAndOpenTheirPanel) {
    GetShipTable().GetShip(20).BuildFromType(3, 30);
    GetShipTable().GetShip(20).SetName("鵜鶘");
    GetShipTable().GetShip(21).BuildFromType(5, kHomeTown);
    GetShipTable().GetShip(21).SetName("鸕鶿");
    GetShipTable().GetShip(22).BuildFromType(3, 30);
    GetShipTable().GetShip(22).SetName("鶺鴒");
    std::vector<int> rows;
    const auto kinds = Run({kDockShips, kBack},
                           {{"base_info_dock_ships", Choose(2)},
                            {"base_info_dock_ship_panel", End(ShipPanel::kCloseId)},
                            {"", End(CSelectObjectView::kCloseId)}},
                           &rows);
    EXPECT_EQ(kinds, (std::vector<std::string>{"list", "ship", "list"}));
    EXPECT_EQ(rows, (std::vector<int>{3, 3}));
}

TEST_F(BaseInformationMenuTest, FleetPanelsLeadToTheirFourScreens) {
    Officer(41);
    CFleet& local = GetFleetTable().GetFleet(kLocal);
    ASSERT_EQ(local.Form(41, kHomeTown), 1);
    ShipIn(local, 0, 30).SetName("鸛");
    std::vector<int> rows;
    // The local fleet's panel: its commander, its own panel and its orders; then the hero's
    // fleet's panel: its ships.
    const auto kinds = Run({kFleets, kBack},
                           {{"base_info_fleets", Choose(1)},
                            {"base_info_local_fleet_panel", Press(FleetPanel::kCommanderId)},
                            {"", End(-1)},
                            {"", Press(FleetPanel::kDetailId)},
                            {"", End(-1)},
                            {"", Press(FleetPanel::kOrdersId)},
                            {"", End(-1)},
                            {"", End(FleetPanel::kCloseId)},
                            {"", Choose(0)},
                            {"base_info_hero_fleet_panel", Press(FleetPanel::kShipsId)},
                            {"", End(ShipPanel::kCloseId)},
                            {"", End(FleetPanel::kCloseId)},
                            {"", End(CSelectObjectView::kCloseId)}},
                           &rows);
    EXPECT_EQ(kinds, (std::vector<std::string>{"list", "fleet", "person", "fleet", "local", "fleet",
                                               "menu", "fleet", "list", "fleet", "ship", "fleet",
                                               "list"}));
    EXPECT_EQ(rows, (std::vector<int>{2, 2, 2}));
}

TEST_F(BaseInformationMenuTest, AnItemUsedUpBringsTheKindMenuBack) {
    for (int item = 0; item < edition::kItemCount; ++item)
        GetItemTable().GetItem(item).SetInStore(false);
    GetItemTable().GetItem(3).SetInStore(true);
    GetItemTable().GetItem(5).SetInStore(true);
    std::vector<int> rows;
    // "全部", the first item looked at and used up; the kind menu again, cancelled.
    const auto kinds =
        Run({kTreasures, base::CItemKindMenuData::kAll, base::CItemKindMenuData::kCancel, kBack},
            {{"base_info_treasures", Choose(0)}}, &rows);
    EXPECT_EQ(kinds, (std::vector<std::string>{"list"}));
    EXPECT_EQ(rows, (std::vector<int>{2}));
    ASSERT_EQ(screens_->looked.size(), 1U);
    EXPECT_EQ(MenuCounts(), (std::vector<int>{8, 13, 13, 8}));
}

TEST_F(BaseInformationMenuTest, TheFigureheadsShipChoiceIsTheBaseListOfShipsInAction) {
    std::vector<int> rows;
    int ship = -1;
    {
        Driver driver(sink, KindOf, {{"", Choose(1)}});
        ship = GetManagementScreens().ChooseFleetShip(0, false);
        rows = driver.rows;
    }
    EXPECT_EQ(ship, 11);
    EXPECT_EQ(rows, (std::vector<int>{2})) << "the ship out of action is left out";
    {
        Driver driver(sink, KindOf, {{"", End(CSelectObjectView::kCloseId)}});
        EXPECT_EQ(GetManagementScreens().ChooseFleetShip(0, false), edition::kShipNone);
    }
    {
        Driver driver(sink, KindOf, {{"", Choose(0)}});
        EXPECT_EQ(GetManagementScreens().ChooseFleetShip(0, true), 11) << "the flagship left out";
    }
}

TEST_F(BaseInformationMenuTest, TheSlotChooserAnswersTheSlotOfThePressedFace) {
    using Chooser = base::CSelectPlayerFleetShipView;
    AddShip(3, 13, edition::kPersonNone);
    const struct {
        bool leaveOut;
        std::function<void(CView&)> act;
        int slot;
    } cases[] = {{true, Press(Chooser::kFirstSlotId + 3), 3},
                 {false, Press(Chooser::kFirstSlotId + 0), 0},
                 {true, Press(Chooser::kCancelId), base::kNoFleetSlot}};
    for (const auto& c : cases) {
        Driver driver(sink, KindOf, {{"", c.act}});
        EXPECT_EQ(base::ChooseFleetSlot(1, c.leaveOut, 401), c.slot) << c.slot;
    }
}

}  // namespace
}  // namespace nv7
