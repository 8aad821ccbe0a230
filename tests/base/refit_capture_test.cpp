// The refit screens on the demo folder's pictures: the ship list window shows its window
// picture, the row grounds, the money box and the green marks of a multiple choice; the mast
// screen shows the town frame around the deck, its panel on the right and the ship's deck. And
// as golden frames: the refit menu, each list window, the hold, room and mast screens and both
// steps of the cabin copy.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/modal_capture.h"
#include "base_edition/deck/cabin_copy.h"
#include "base_edition/refit/refit_lists.h"
#include "base_edition/refit/remodel_menu.h"
#include "base_edition/refit/remodel_screens.h"
#include "screens/panel_fixture.h"
#include "ui/effects_fixture.h"
#include "ui/text/window_presenter.h"
#include "world/force/force_element.h"
#include "world/ship/ship_element.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The demo folder's colour of a pack entry, as the frame shows it.
std::uint16_t EntryColour565(int entry) {
    const auto channel = [entry](int step) { return 70 + (entry * step) % 120; };
    return static_cast<std::uint16_t>(((channel(37) >> 3) << 11) | ((channel(71) >> 2) << 5) |
                                      (channel(113) >> 3));
}

class BaseRefitCaptureTest : public test::PanelFixture {
protected:
    static constexpr std::uint16_t kGreen = 0x07E0;

    void SetUp() override {
        test::PanelFixture::SetUp();
        if (IsSkipped()) return;
        SetGameState(GameState::Playing);
    }
    void TearDown() override {
        SetGameState(GameState::Playing);
        test::PanelFixture::TearDown();
    }
    // The hero's fleet of the flagship and two more ships, one of them with guns; money to show.
    static std::vector<int> FleetShips() {
        GetForceTable().GetForce(kHeroForce).AddMoney(123456);
        AddShip(1, 30, 40);
        AddShip(2, 31, 41).SetGunType(2);
        return {0, 30, 31};
    }
    static std::vector<ObjectRef> Refs(const std::vector<int>& ships) {
        std::vector<ObjectRef> ids;
        for (const int s : ships)
            ids.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), s));
        return ids;
    }
    // The window made, shown and captured, then released.
    template <class View, class Make>
    test::Picture565 Shown(View& view, Make make) {
        GetDisplay().Fill(nullptr, 0);
        if (!make(view)) {
            ADD_FAILURE() << "the window was not made";
            return {};
        }
        view.ActivateView();
        test::Picture565 shot = Frame();
        view.Release();
        return shot;
    }
};

TEST_F(BaseRefitCaptureTest, TheShipListShowsWindowRowsMoneyAndMarks) {
    AddShip(1, 30, 40);
    AddShip(2, 31, 41);
    std::vector<ObjectRef> ids;
    for (const int s : {0, 30, 31})
        ids.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), s));
    std::array<int, base::kMarkedRowsSize> marked{};
    marked.fill(-1);
    marked[0] = 1;
    base::CSelectShipView view;
    ASSERT_EQ(view.Create(ids, true, true, marked, 3, false, true, 401), 1);
    view.ActivateView();
    const auto shot = Frame();
    // The window picture (Dock_Win.NV7 0) beside the rows, the money box (10) under its text.
    EXPECT_GT(Count(shot, {470, 40, 600, 80}, EntryColour565(0)), 1000);
    EXPECT_GT(Count(shot, {482, 314, 600, 320}, EntryColour565(10)), 100);
    // Three row grounds (DockList.NV7 0, dark in the demo folder) and no fourth.
    constexpr std::uint16_t kRowGround = (5 << 11) | (10 << 5) | 7;
    EXPECT_GT(Count(shot, {200, 24 + 88 * 2, 400, 24 + 88 * 2 + 8}, kRowGround), 0);
    EXPECT_EQ(Count(shot, {200, 24 + 88 * 3, 400, 24 + 88 * 3 + 8}, kRowGround), 0);
    EXPECT_GT(Count(shot, {40, 32 + 88, 88, 80 + 88}, kGreen), 100) << "the second row's mark";
    EXPECT_EQ(Count(shot, {40, 32, 88, 80}, kGreen), 0) << "the first row is not marked";
    view.Release();
}

TEST_F(BaseRefitCaptureTest, TheMastScreenFramesTheDeckAndShowsItsPanel) {
    base::CDeckRemodalSailView view;
    ASSERT_EQ(view.Create(0, 4, 401), 1);
    ASSERT_EQ(view.Build(), 1);
    view.GetShipView()->DrawCabins();
    view.ActivateView();
    const auto shot = Frame();
    // The town frame (TownWin.NV7 2, wood in the demo folder) left of and above the deck window.
    constexpr std::uint16_t kFrameWood = (140 >> 3 << 11) | (90 >> 2 << 5) | (40 >> 3);
    EXPECT_GT(Count(shot, {0, 100, 16, 300}, kFrameWood), 2000);
    EXPECT_GT(Count(shot, {100, 0, 400, 16}, kFrameWood), 3000);
    // The panel (deckscrn.nv7 4) on the right.
    EXPECT_GT(Count(shot, {500, 20, 630, 300}, EntryColour565(4)), 1000);
    // Inside the window the deck shows, not the frame.
    EXPECT_EQ(Count(shot, {40, 40, 460, 420}, kFrameWood), 0);
    // Cancel writes nothing back that was not changed, and leaves the ship as it came.
    const int rig = GetShipTable().GetShip(0).GetRig(0);
    view.OnChildCommand(nullptr, base::kRemodelCancelId, NoTrigger());
    EXPECT_EQ(GetShipTable().GetShip(0).GetRig(0), rig);
    view.DeactivateView();
    view.Detach();
}

TEST_F(BaseRefitCaptureTest, TheRefitMenu) {
    SKIP_WITHOUT_TYPEFACE();
    // The program's presenter shows the menu in its window.
    CWindowPresenter presenter;
    WorldServices services = BindWorldServices({});
    const WorldServices headless = services;
    services.presenter = &presenter;
    BindWorldServices(services);
    const test::Picture565 shot =
        test::CaptureModalFrame(sink, 4, [] { base::ChooseRemodelCommand(); });
    BindWorldServices(headless);
    EXPECT_TRUE(test::MatchesGolden("base_refit_menu", shot));
}

TEST_F(BaseRefitCaptureTest, EachListWindowWithItsMoneyRowsAndMarks) {
    SKIP_WITHOUT_TYPEFACE();
    const std::vector<int> ships = FleetShips();
    const std::vector<ObjectRef> ids = Refs(ships);
    std::array<int, base::kMarkedRowsSize> marked{};
    marked.fill(-1);
    marked[0] = 2;
    base::CSelectShipView select;
    EXPECT_TRUE(test::MatchesGolden("base_refit_ship_choice", Shown(select, [&](auto& v) {
                                        return v.Create(ids, true, true, marked, 3, false, true,
                                                        401);
                                    })));
    const auto choice = [&](auto& v) { return v.Create(ids, 401); };
    base::CBuyCannonView cannons;
    EXPECT_TRUE(test::MatchesGolden("base_refit_cannons", Shown(cannons, choice)));
    base::CAddEquipView equipment;
    EXPECT_TRUE(test::MatchesGolden("base_refit_equipment", Shown(equipment, choice)));
    base::CCabinCopyView copy;
    EXPECT_TRUE(test::MatchesGolden("base_refit_copy_ships", Shown(copy, choice)));
    base::CSelectMastRemodelFleetShipView masts;
    EXPECT_TRUE(test::MatchesGolden("base_refit_mast_ships", Shown(masts, choice)));
    base::CSelectRemodelHoldCabinFleetShipView holds;
    EXPECT_TRUE(test::MatchesGolden("base_refit_hold_ships",
                                    Shown(holds, [](auto& v) { return v.Create(401); })));
    base::CDrawFleetMemberShipView members;
    EXPECT_TRUE(test::MatchesGolden("base_refit_fleet_members",
                                    Shown(members, [&](auto& v) { return v.Create(ships, 401); })));
    // The repair window with the second row marked by its click.
    GetShipTable().GetShip(30).SetDurability(GetShipTable().GetShip(30).GetMaxDurability() / 2);
    std::array<int, 5> marks{};
    base::CFleetShipRepairView repair;
    EXPECT_TRUE(test::MatchesGolden("base_refit_repair", Shown(repair, [&](auto& v) {
                                        if (!v.Create(ships, marks, 401)) return 0;
                                        v.OnChildCommand(nullptr, 1, NoTrigger());
                                        return 1;
                                    })));
}

// The shipyard's new ships: each type's row with its picture, its figures and its price, and
// the money box, whose picture names the figure beside it and never under it.
TEST_F(BaseRefitCaptureTest, TheShipTypeListWritesPricesAndMoneyOnClearGround) {
    SKIP_WITHOUT_TYPEFACE();
    GetForceTable().GetForce(kHeroForce).AddMoney(123456);
    std::vector<ObjectRef> ids;
    for (const int type : {0, 3, 8})
        ids.push_back(MakeObjectRef(static_cast<int>(ClassCode::ShipType), type));
    base::CSelectShipView types;
    const test::Picture565 shot =
        Shown(types, [&](auto& v) { return v.Create(ids, false, false, {}, 0, false, true, 401); });
    // The dark ink of the demo pictures' labels.
    constexpr std::uint16_t kLabelInk = (20 >> 3 << 11) | (20 >> 2 << 5) | (40 >> 3);
    // The money, written 16 cells wide at (481, 322) of the window (16, 8).
    const SRect money{497, 330, 497 + 96, 342};
    EXPECT_GT(Count(shot, money, kWhite), 20);
    EXPECT_EQ(Count(shot, money, kLabelInk), 0) << "the box's name lies clear of the money";
    // Each row's price at (304, 66) of the row, 16 cells wide, in white on the row's ground.
    for (int row = 0; row < 3; ++row) {
        const SRect price{32 + 304, 24 + 88 * row + 66, 32 + 304 + 96, 24 + 88 * row + 78};
        EXPECT_GT(Count(shot, price, kWhite), 20) << row;
        EXPECT_EQ(Count(shot, price, kLabelInk), 0) << row;
    }
    EXPECT_TRUE(test::MatchesGolden("base_refit_type_choice", shot));
}

TEST_F(BaseRefitCaptureTest, TheHoldRoomAndMastScreens) {
    SKIP_WITHOUT_TYPEFACE();
    FleetShips();
    EXPECT_TRUE(test::MatchesGolden("base_refit_hold_screen", test::CaptureModalFrame(sink, 4, [] {
                                        base::RunHoldRemodelScreen(31);
                                    })));
    EXPECT_TRUE(test::MatchesGolden("base_refit_room_screen", test::CaptureModalFrame(sink, 4, [] {
                                        base::RunPostRemodelScreen();
                                    })));
    EXPECT_TRUE(test::MatchesGolden("base_refit_mast_screen", test::CaptureModalFrame(sink, 4, [] {
                                        base::RunMastRemodelScreen(30);
                                    })));
}

TEST_F(BaseRefitCaptureTest, BothStepsOfTheCabinCopy) {
    SKIP_WITHOUT_TYPEFACE();
    FleetShips();
    EXPECT_TRUE(test::MatchesGolden("base_refit_copy_source", test::CaptureModalFrame(sink, 4, [] {
                                        base::RunDeckCopyScreen(30, false);
                                    })));
    EXPECT_TRUE(test::MatchesGolden("base_refit_copy_target", test::CaptureModalFrame(sink, 4, [] {
                                        base::RunDeckCopyScreen(31, true);
                                    })));
}

}  // namespace
}  // namespace nv7
