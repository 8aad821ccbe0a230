// The ship list and the town, force and fleet pickers: what a row shows (battle-unit figures, the
// sale price doubled before the town's condition, no sailors for sale, the commander only on the
// other fleet's flagship row, nothing for values outside the picture tables, five hold cells at
// most), the tab handed back, show-only lists that ignore rows, and the fleet rows by order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/bitmap.h"
#include "game/management_screens.h"
#include "screens/fleet_arrange_views.h"
#include "screens/management_screens.h"
#include "screens/screen_world_fixture.h"
#include "screens/select_object_func_view.h"
#include "screens/select_ship_view.h"
#include "support/golden_frame.h"
#include "support/text_contrast.h"
#include "ui/display/display_manager.h"
#include "ui/display/nv7_mouse.h"
#include "ui/display/surface.h"
#include "ui/text/name_entry.h"
#include "ui/text/text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

// Records what is written and where: a run per place the pen was set to.
class ShipListTextRecorder final : public CTextArea {
public:
    struct SRun {
        SPoint pen;
        std::string text;
        SPoint end;
    };
    std::vector<SRun> runs;

    ShipListTextRecorder() { SetRect({0, 0, 640, 480}); }
    int CanDraw() override { return 1; }
    SSize GetCharSize() override { return {8, 16}; }
    void DrawString(SPoint pen, std::string_view text) override {
        if (runs.empty() || runs.back().end.x != pen.x || runs.back().end.y != pen.y)
            runs.push_back({pen, {}, pen});
        runs.back().text += text;
        runs.back().end = {pen.x + 8 * static_cast<int>(text.size()), pen.y};
    }
    // The text written from a pen position, or empty.
    std::string At(SPoint pen) const {
        for (const SRun& run : runs)
            if (run.pen.x == pen.x && run.pen.y == pen.y) return run.text;
        return {};
    }
    std::string All() const {
        std::string all;
        for (const SRun& run : runs)
            all += run.text + "|";
        return all;
    }
};

class ShipListTest : public test::ScreenWorldTest {
protected:
    // A second fleet of the hero's force led by person 5.
    static CFleet& OtherFleet() {
        CFleet& fleet = GetFleetTable().GetFleet(1);
        fleet.SetInUse(true);
        fleet.SetCommander(5);
        return fleet;
    }
    static CTown& Town(int condition) {
        CTown& town = *GetTownTable().GetTownRecord(kHomeTown);
        town.SetCondition(condition, 0);
        return town;
    }
    // A request over ships 0-2 in the hero's fleet.
    ShipListRequest Request() {
        AddShip(1, 1, 8);
        AddShip(2, 2, 8);
        ShipListRequest request;
        request.ships = ships_;
        return request;
    }

    const std::vector<int> ships_{0, 1, 2};
};

TEST_F(ShipListTest, RowFiguresComeFromTheBattleUnitAndSaleRowsCarryNoSailors) {
    CShip& ship = GetShipTable().GetShip(0);
    ship.SetSailors(30);
    EXPECT_EQ(GetShipRowFigures(ship, 0).sailors, 30);
    EXPECT_EQ(GetShipRowFigures(ship, 2).sailors, 0);
    CMobileShip* unit = GetMobileShipTable().GetMobileShip(7);
    ASSERT_NE(unit, nullptr);
    unit->Place(0, {}, 0, 11, 12);
    const SShipRowFigures live = GetShipRowFigures(ship, 1);
    EXPECT_EQ(live.durability, 11);
    EXPECT_EQ(live.sailors, 12);
    unit->Clear();
    EXPECT_EQ(GetShipRowFigures(ship, 1).durability, ship.GetDurability());
}

TEST_F(ShipListTest, TheSalePriceIsDoubledBeforeTheTownsCondition) {
    const CShip& ship = GetShipTable().GetShip(0);
    for (const int condition : {0, 3, 4}) {
        const CTown& town = Town(condition);
        std::uint32_t sale = ship.GetShipValue() * 2;
        town.ApplyConditionToPrice(sale);
        std::uint32_t value = ship.GetShipValue();
        town.ApplyConditionToPrice(value);
        EXPECT_EQ(GetShipRowPrice(ship, town, 2), sale) << condition;
        EXPECT_EQ(GetShipRowPrice(ship, town, 1), value) << condition;
    }
}

TEST_F(ShipListTest, OnlyTheOtherFleetsFlagshipRowNamesItsCommander) {
    CFleet& other = OtherFleet();
    AddShip(1, 1, 8);
    other.GetFleetShip(0).SetShip(1);
    CTagButtonManager tabs;
    ShipListRequest request;
    request.fleet = 1;
    EXPECT_EQ(CSelectShipDrawLine(tabs, request).GetFlagship(), 1);
    request.fleet = 0;
    EXPECT_EQ(CSelectShipDrawLine(tabs, request).GetFlagship(), edition::kShipNone)
        << "the hero's own fleet names nobody";
    request.fleet = -1;
    EXPECT_EQ(CSelectShipDrawLine(tabs, request).GetFlagship(), edition::kShipNone);
}

TEST_F(ShipListTest, DamagedBytesDrawNothingAndTheCardShowsFiveHolds) {
    CShip& ship = GetShipTable().GetShip(0);
    // Seven holds, all empty: the sixth and seventh have no cell on the card.
    for (int p = 10; p < 17; ++p)
        ship.SetCabinKind(p, 10);
    ASSERT_GE(ship.CountCabins(10), 7);
    ship.SetFigurehead(200);
    ship.SetGunType(9);
    CTagButtonManager tabs;
    const ShipListRequest request;
    CSelectShipDrawLine drawer(tabs, request);
    CSurface surface;
    ASSERT_TRUE(surface.Create({528, 88}));
    surface.FillRect(nullptr, 0);
    ShipListTextRecorder text;
    drawer.DrawLine(&ship, text, surface, {0, 0, 496, 88});
    // Only the row background and the empty-hold icon were loaded; nothing for gun 9.
    EXPECT_EQ(drawer.CountLoadedPictures(), 2);
    // The card ends at 496: the sixth cell (484-508) is never drawn past it.
    const std::uint32_t black = surface.MatchColor({520, 80}, -1);
    EXPECT_NE(surface.MatchColor({304 + 8, 66}, -1), black) << "the first cell";
    EXPECT_EQ(surface.MatchColor({500, 66}, -1), black);
    EXPECT_EQ(text.At({300, 35}), "") << "no gun line for a damaged gun byte";
}

TEST_F(ShipListTest, ChoosingClosingAndTheTabHandedBack) {
    ShipListRequest request = Request();
    // The first row chosen.
    ClickSoon({16 + 100, 24 + 40});
    EXPECT_EQ(ChooseShip(request), 0);
    // The exterior tab, then the close button: -1, the tab written back.
    ClickSoon({24 + 300, 16});
    ClickSoon({590, 448}, 400);
    EXPECT_EQ(ChooseShip(request), -1);
    EXPECT_EQ(request.tab, 1);
    // Show-only: a row click does nothing, only closing ends the list.
    ClickSoon({16 + 100, 24 + 40});
    ClickSoon({24 + 100, 16}, 400);
    ClickSoon({590, 448}, 700);
    ShowShipList(request);
    EXPECT_EQ(request.tab, 0);
}

TEST_F(ShipListTest, FleetShipChooserSkipsTheFlagshipOnRequestAndAnswersTheShipNumber) {
    EXPECT_EQ(ChooseFleetShip(0, true), edition::kShipNone) << "no ship but the flagship";
    AddShip(3, 4, 8);
    ClickSoon({16 + 100, 24 + 40});
    EXPECT_EQ(ChooseFleetShip(0, true), 4);
    ClickSoon({590, 448});
    EXPECT_EQ(ChooseFleetShip(1, false), edition::kShipNone);
}

// --- The town, force and fleet pickers -----------------------------------------------------

TEST_F(ShipListTest, FleetRowsByOrderAndTarget) {
    CFleet& other = OtherFleet();
    GetPersonTable().GetPersonRecord(5)->SetForce(GetPersonTable().GetPlayerPerson().GetForce());
    ASSERT_TRUE(other.IsHeroForceFleet());
    const std::string town = GetTownTable().GetTownRecord(3)->GetName();
    const std::string name = GetPersonTable().GetPersonRecord(5)->GetFirstName();
    struct SCase {
        int order;
        int target;
        std::string text;
    };
    const SCase cases[] = {
        {kOrderTrade, 3, "（海域委任"},
        {kOrderContract, 3, "（合約）"},
        {kOrderContract, 98, "（合約）"},
        {kOrderEnterPort, 98, "（進港）"},
        {kOrderPatrol, 3, "（警戒"},
        {kOrderAttackTown, 3, "（攻擊城市"},
        {kOrderRetreat, 3, "（敗走）"},
        {kOrderFlee, 3, "（逃亡）"},
        {kOrderWander, 3, ""},
        {kOrderNone, 3, ""},
    };
    CSelectFleetDrawLine drawer;
    CSurface surface;
    for (const SCase& c : cases) {
        other.SetOrder(c.order, c.target);
        ShipListTextRecorder text;
        drawer.DrawLine(&other, text, surface, {0, 0, 400, 16});
        EXPECT_EQ(text.At({8, 2}), name + "艦隊") << c.order;
        const std::string order = text.At({168, 2});
        EXPECT_EQ(order, c.text) << c.order;
        if (c.text.empty() || c.text.ends_with("）")) continue;
        // The target 12 pixels after the text, then the closing bracket.
        const int gap = 168 + static_cast<int>(c.text.size()) * 8 + 12;
        EXPECT_EQ(text.At({gap, 2}), town + "）") << c.order;
    }
    // The hero's own fleet and other forces' fleets show only their names.
    other.SetOrder(kOrderAttackTown, 3);
    GetPersonTable().GetPersonRecord(5)->SetForce(3);
    ASSERT_FALSE(other.IsHeroForceFleet());
    ShipListTextRecorder foreign;
    drawer.DrawLine(&other, foreign, surface, {0, 0, 400, 16});
    EXPECT_EQ(foreign.All(), name + "艦隊|");
    Fleet().SetOrder(kOrderAttackTown, 3);
    ShipListTextRecorder own;
    drawer.DrawLine(&Fleet(), own, surface, {0, 0, 400, 16});
    EXPECT_EQ(own.runs.size(), 1u);
    // A fleet without a commander writes no name.
    other.SetCommander(edition::kPersonNone);
    ShipListTextRecorder nameless;
    drawer.DrawLine(&other, nameless, surface, {0, 0, 400, 16});
    EXPECT_EQ(nameless.At({8, 2}), "艦隊");
}

TEST_F(ShipListTest, PickersAnswerThePositionOrMinusOneAndCutLongLists) {
    const std::vector<int> towns{4, 7, 9};
    const SPoint box{96, 120};
    ClickSoon({box.x + 40, box.y + 16 + 8});
    EXPECT_EQ(ChooseTown(towns, 401), 0);
    ClickSoon({box.x + 224, box.y + 224});
    EXPECT_EQ(ChooseForce(std::vector<int>{0, 1}, 401), -1);
    ClickSoon({box.x + 40, box.y + 16 + 16 + 8});
    EXPECT_EQ(ChooseFleet(std::vector<int>{0, 1}, 401), 1);

    std::vector<int> many(300, 0);
    CSelectTownView view;
    view.SetObjects(static_cast<int>(ClassCode::Town), many);
    EXPECT_EQ(view.GetCount(), 207);
    const int invalid[] = {500};
    view.SetObjects(static_cast<int>(ClassCode::Town), invalid);
    EXPECT_EQ(view.GetObject(0), -1) << "a reference to nothing draws no row";
}

TEST_F(ShipListTest, OrderNamesOfEveryCode) {
    const char* names[] = {"攻擊", "委任", "合約", "進港", "警戒", "攻擊",
                           "敗走", "逃亡", "徘徊", "海盜", "",     ""};
    for (int code = 0; code < 12; ++code) {
        Fleet().SetOrder(code, edition::kTownNone);
        EXPECT_EQ(Fleet().GetOrderName(), names[code]) << code;
    }
}

// The renaming talk asks the ship list for a ship of the hero's fleet.
class ShipListRenameScreens final : public ManagementScreens {
public:
    int ChooseFleetShip(int, bool leaveOutFlagship) override {
        ++asked;
        flagshipLeftOut = leaveOutFlagship;
        return edition::kShipNone;
    }
    int asked = 0;
    bool flagshipLeftOut = true;
};

TEST_F(ShipListTest, TheRenamingTalkChoosesFromTheFleetsShips) {
    ManagementScreens* previous = BindManagementScreens(nullptr);
    BindProgramManagementScreens();
    ShipListRenameScreens screens;
    BindManagementScreens(&screens);
    // The keeper's line waits for a click.
    ClickSoon({320, 400}, 300);
    EXPECT_EQ(RenameFleetShip(nullptr, 401), 0) << "nothing chosen, nothing renamed";
    EXPECT_EQ(screens.asked, 1);
    EXPECT_FALSE(screens.flagshipLeftOut);
    SetFleetShipChooser(nullptr);
    BindManagementScreens(previous);
}

// --- Captures ------------------------------------------------------------------------------

class ShipListCaptureTest : public ShipListTest {
protected:
    void SetUp() override {
        ShipListTest::SetUp();
        GetDisplay().GetMouse()->visible = 0;
    }
    ::testing::AssertionResult Matches(const char* name) {
        RunUntil(Now() + 100);
        const SRect all{0, 0, 640, 480};
        return test::MatchesGolden(name, test::CaptureFrame(sink, &all));
    }
};

TEST_F(ShipListCaptureTest, ShipListInBothTabs) {
    SKIP_WITHOUT_TYPEFACE();
    ShipListRequest request = Request();
    GetShipTable().GetShip(1).SetLoad(0, 4, 1, 20);
    CSelectShipView view(false);
    ASSERT_EQ(view.Create(request, 401), 1);
    view.ActivateView();
    EXPECT_TRUE(Matches("ship_list_interior"));
    view.SelectTab(1);
    EXPECT_TRUE(Matches("ship_list_exterior"));
    view.Release();
}

// The rows' texts, white, stand out from the demo folder's row picture of either tab under them.
TEST_F(ShipListCaptureTest, EveryRowTextStandsOutFromTheDemoRowUnderIt) {
    SKIP_WITHOUT_TYPEFACE();
    ShipListRequest request = Request();
    CSelectShipView view(false);
    ASSERT_EQ(view.Create(request, 401), 1);
    view.ActivateView();
    for (const int tab : {0, 1}) {
        view.SelectTab(tab);
        RunUntil(Now() + 100);
        const test::Picture565 shot = test::CaptureFrame(sink);
        CBitmap picture;
        ASSERT_TRUE(picture.LoadIndexedBitmap("infobox2.nv7", 11 + tab, 11 + tab));
        CSurface row;
        ASSERT_EQ(row.Create({picture.GetSize().width, picture.GetSize().height}), 1);
        row.DrawBitmap(&picture, nullptr, nullptr);
        const test::Picture565 face = test::CaptureSurface(*row.GetVideoSurface());
        // The frame with the bare row picture in each row's place.
        test::Picture565 bare = shot;
        for (int n = 0; n < static_cast<int>(ships_.size()); ++n)
            for (int y = 0; y < face.height; ++y)
                for (int x = 0; x < face.width; ++x)
                    bare.pixels[static_cast<std::size_t>((24 + 88 * n + y) * bare.width + 16 + x)] =
                        face.At(x, y);
        const test::STextGround text = test::TextGround(shot, bare, test::Pixel565(255, 255, 255));
        EXPECT_GT(text.glyphs, 300) << "tab " << tab;
        EXPECT_GE(text.contrast, test::kReadableContrast) << "tab " << tab;
    }
    view.Release();
}

TEST_F(ShipListCaptureTest, FleetPickerWithOrders) {
    SKIP_WITHOUT_TYPEFACE();
    CFleet& other = OtherFleet();
    GetPersonTable().GetPersonRecord(5)->SetForce(GetPersonTable().GetPlayerPerson().GetForce());
    other.SetOrder(kOrderAttackTown, 3);
    const std::vector<int> fleets{0, 1};
    CSelectFleetDrawLine drawer;
    CSelectFleetView view;
    view.SetObjects(static_cast<int>(ClassCode::Fleet), fleets);
    ASSERT_EQ(view.CreateList(&drawer, 401), 1);
    view.ActivateView();
    EXPECT_TRUE(Matches("fleet_picker_orders"));
    view.Release();
}

TEST_F(ShipListCaptureTest, FleetChangeScreen) {
    SKIP_WITHOUT_TYPEFACE();
    Fleet().SetTownByte(kHomeTown);
    GetShipTable().GetShip(0).SetDockTown(edition::kTownNone);
    for (int s = 10; s < 17; ++s)
        GetShipTable().GetShip(s).BuildFromType(8, kHomeTown);
    CShipChangeView view;
    ASSERT_EQ(view.Create(), 1);
    view.ActivateView();
    EXPECT_TRUE(Matches("fleet_change"));
    view.Release();
}

TEST_F(ShipListCaptureTest, FleetChangeMidSlide) {
    SKIP_WITHOUT_TYPEFACE();
    Fleet().SetTownByte(kHomeTown);
    GetShipTable().GetShip(0).SetDockTown(edition::kTownNone);
    for (int s = 10; s < 17; ++s)
        GetShipTable().GetShip(s).BuildFromType(8, kHomeTown);
    CShipChangeView view;
    ASSERT_EQ(view.Create(), 1);
    view.ActivateView();
    RunUntil(Now() + 100);
    // The second row's ship goes into the fleet: halfway through its slide (the fourth of eight
    // frames) it stands between the list and the fleet's second slot.
    const SPoint pointer = GetDisplay().GetMouse()->GetPosition();
    int frames = 0;
    test::Picture565 halfway;
    const SRect all{0, 0, 640, 480};
    GetDisplay().SetPointerSource([&] {
        if (++frames == kSlideFrames / 2 + 1) halfway = test::CaptureFrame(sink, &all);
        return pointer;
    });
    CShipMoveButton* row = view.RowButton(1);
    ASSERT_NE(row, nullptr);
    view.OnChildCommand(nullptr, CShipArrangeView::kFirstShipId + row->GetIndex(), {});
    GetDisplay().SetPointerSource(nullptr);
    ASSERT_GT(frames, kSlideFrames / 2);
    EXPECT_TRUE(test::MatchesGolden("fleet_change_mid_slide", halfway));
    view.Release();
}

}  // namespace
}  // namespace nv7
