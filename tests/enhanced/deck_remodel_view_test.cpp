// The remodel screen on the demo folder: boxes over the places that change, a click that
// changes the working copy and the cost and days panels but not the record, the gun list's
// frame only over a button that exists, "確定" paying and passing the days, and the screen drawn;
// a cancelled remodel leaves the whole game as it was, a confirmed one writes exactly the
// changes made.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "screens/deck_remodel_view.h"
#include "screens/panel_fixture.h"
#include "screens/screen_colours.h"
#include "support/golden_frame.h"
#include "support/typeface.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/sprite.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/force/force_element.h"
#include "world/save/game_image.h"
#include "world/ship/ship_element.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

class DeckRemodelViewTest : public test::PanelFixture {
protected:
    static CShip& Flagship() { return GetShipTable().GetShip(0); }
    static std::int64_t Money() { return GetForceTable().GetForce(kHeroForce).GetMoney(); }
    static void Press(CDeckRemodelView& view, int id) { view.OnChildCommand(nullptr, id, {}); }
};

TEST_F(DeckRemodelViewTest, AClickChangesTheCopyAndTheFiguresAndConfirmPays) {
    GetForceTable().GetForce(kHeroForce).AddMoney(1000000);
    CDeckRemodelView view;
    ASSERT_EQ(view.Create(0, 1), 1);
    view.ActivateView();
    // The fixed rooms carry no box; the stores room at 20 does.
    EXPECT_FALSE(view.IsBoxShown(4));
    EXPECT_TRUE(view.IsBoxShown(20) || view.Remodel().GetLastStoresPosition() == 20);
    const int type = Flagship().GetTypeNumber();
    Press(view, kFirstSquareSailId + 0);
    EXPECT_TRUE(view.Remodel().Working().HasExtraSquareSail(0));
    EXPECT_FALSE(Flagship().HasExtraSquareSail(0)) << "the record waits for the commit";
    EXPECT_GT(view.Remodel().GetCost(), 0);
    EXPECT_EQ(view.Remodel().GetDays(), 2);
    const test::Picture565 shot = Frame();
    // The money and cost panels carry white digits, the buttons their captions.
    EXPECT_GT(Count(shot, {16 + 17, 440 + 18, 16 + 140, 440 + 30}, kWhite), 5);
    EXPECT_GT(Count(shot, {160 + 17, 440 + 18, 160 + 140, 440 + 30}, kWhite), 5);
    const std::int64_t before = Money();
    const int cost = view.Remodel().GetCost();
    presenter_.answers = {1};
    Press(view, CDeckRemodelView::kConfirmId);
    EXPECT_EQ(before - Money(), cost);
    EXPECT_TRUE(Flagship().HasExtraSquareSail(0));
    EXPECT_EQ(Flagship().GetTypeNumber(), type);
    bool played = false;
    for (const PresenterCall& c : presenter_.calls)
        played = played || (c.kind == PresenterCall::Kind::Effect && c.id == 39);
    EXPECT_TRUE(played);
    view.Detach();
}

TEST_F(DeckRemodelViewTest, TheGunListFramesOnlyATypeItOffers) {
    const struct {
        int gunType;
        int offered;
        bool frame;
    } cases[] = {{1, 3, true}, {0, 0, false}, {7, 6, false}, {4, 2, false}};
    for (const auto& c : cases) {
        Flagship().SetGunType(c.gunType);
        CSelectGunTypeView list;
        ASSERT_EQ(list.Create(Flagship(), c.offered, 401), 1);
        EXPECT_EQ(list.HasFrame(), c.frame) << c.gunType << " of " << c.offered;
        EXPECT_EQ(list.GetRect().bottom - list.GetRect().top, 40 * c.offered + 44);
        // Every row shows its gun's name and power in white: the buttons over the rows hide
        // nothing.
        list.ActivateView();
        const test::Picture565 shot = Frame();
        for (int j = 0; j < c.offered; ++j) {
            const int y = list.GetScreenRect().top + 16 + 40 * j;
            EXPECT_GT(Count(shot, {240 + 56, y + 4, 240 + 144, y + 36}, kWhite), 20) << j;
        }
        list.DeactivateView();
        const STriggerState trigger{};
        list.OnChildCommand(nullptr, CSelectGunTypeView::kFirstTypeId + 2, trigger);
        EXPECT_EQ(list.GetModalResult(), 2);
        list.OnChildCommand(nullptr, CSelectGunTypeView::kCloseId, trigger);
        EXPECT_EQ(list.GetModalResult(), 7);
        list.Release();
    }
}

// Closing the screen takes every sprite of it away, its buttons too: nothing of it is left on
// the sprite screen, where the town would go on drawing it.
TEST_F(DeckRemodelViewTest, ClosingTheScreenLeavesNoSpriteBehind) {
    const auto sprites = [] {
        int n = 0;
        if (const CSpriteManager* list = CurrentSpriteList(SpriteListKind::BackFlat))
            for (CSprite* s = list->FirstSprite(); s != nullptr; s = CSpriteManager::Above(s))
                ++n;
        return n;
    };
    const int before = sprites();
    {
        CDeckRemodelView view;
        ASSERT_EQ(view.Create(0, 1), 1);
        view.ActivateView();
        EXPECT_GT(sprites(), before);
        view.Detach();
    }
    EXPECT_EQ(sprites(), before);
}

// Changes on the screen touch only the working copy: after "取消" the game saves to the very
// bytes it saved to before the screen opened.
TEST_F(DeckRemodelViewTest, ACancelledRemodelLeavesTheGameByteIdentical) {
    GetForceTable().GetForce(kHeroForce).AddMoney(1000000);
    const std::vector<std::uint8_t> before = test::SaveGameImage();
    CDeckRemodelView view;
    ASSERT_EQ(view.Create(0, 1), 1);
    view.ActivateView();
    for (const int id : {kFirstSquareSailId + 0, kFirstLateenSailId + 1, kFirstCabinButtonId + 10,
                         kFirstCabinButtonId + 11, kFirstFittingId + 0, kFirstFittingId + 2})
        Press(view, id);
    ASSERT_GT(view.Remodel().GetDays(), 0) << "something was changed";
    Press(view, CDeckRemodelView::kCancelId);
    EXPECT_EQ(view.GetModalResult(), CDeckRemodelView::kCancelId);
    view.Detach();
    EXPECT_EQ(test::SaveGameImage(), before);
}

// "確定" writes the ship record as it was with exactly the changes made on the screen, and
// takes exactly the cost shown.
TEST_F(DeckRemodelViewTest, AConfirmedRemodelWritesExactlyTheChangesMade) {
    GetForceTable().GetForce(kHeroForce).AddMoney(1000000);
    // Few sailors and no supplies: nothing has to move when the rooms change.
    Flagship().SetSailors(1);
    Flagship().SetWater(0);
    Flagship().SetFood(0);
    const CShip original = Flagship();
    CDeckRemodelView view;
    ASSERT_EQ(view.Create(0, 1), 1);
    view.ActivateView();
    Press(view, kFirstSquareSailId + 0);
    Press(view, kFirstCabinButtonId + 10);
    const int room = view.Remodel().Working().GetCabinKind(10);
    ASSERT_NE(room, original.GetCabinKind(10));
    const std::int64_t money = Money();
    const int cost = view.Remodel().GetCost();
    presenter_.answers = {1};
    Press(view, CDeckRemodelView::kConfirmId);
    ASSERT_EQ(view.GetModalResult(), CDeckRemodelView::kConfirmId);
    view.Detach();
    EXPECT_EQ(money - Money(), cost);

    CShip expected = original;
    expected.SetExtraSquareSail(0, true);
    expected.SetCabinKind(10, room);
    const auto bytes = [](CShip& ship) {
        return test::SaveBody([&ship](CSaveDataFile& f) { ship.Save(f); });
    };
    EXPECT_EQ(bytes(Flagship()), bytes(expected));
}

// Each mast cell's tip names the rig of its own mast, pointed at as the player does it, and
// follows the working copy when a click changes the rig.
TEST_F(DeckRemodelViewTest, EachMastCellNamesItsOwnMastsRig) {
    SKIP_WITHOUT_TYPEFACE();
    using K = platform::ScriptedInputKind;
    // Masts square, lateen, square from the bow.
    Flagship().BuildFromType(2, kNoTown);
    Flagship().SetSquareRig(1, false);
    Flagship().SetSquareRig(2, true);
    ASSERT_EQ(Flagship().GetCabinKind(0) + Flagship().GetCabinKind(1) + Flagship().GetCabinKind(2),
              0);
    platform::UseHeadlessInput();
    platform::ResetHeadlessInput();
    ASSERT_EQ(InputManager().Initialize(false), 1);
    ViewManager().Start();
    CDeckRemodelView view;
    ASSERT_EQ(view.Create(0, 1), 1);
    view.ActivateView();
    const std::uint32_t start = platform::TickCount();
    std::uint32_t t = 0;
    const auto runUntil = [&](std::uint32_t until) {
        for (int frame = 0; frame < 100 && platform::TickCount() - start < until; ++frame)
            ViewManager().StepFrame();
    };
    const auto script = [&](K kind, SPoint at) {
        t += 200;
        platform::ScriptInput({start + t, kind, platform::Key::Space, at.x, at.y, 0});
        runUntil(t + 100);
    };
    // The tip balloon's picture against a label of the text.
    CBalloon& tip = ScreenEffect().GetTipBalloon();
    const auto tipSays = [&](const char* text) {
        if (tip.GetList() == nullptr) return false;
        CSurface expected;
        if (!expected.Create(CBalloon::kSurfaceSize)) return false;
        const SSize size = DrawTextLabel(expected, text, kTipColour);
        const SRect part{0, 0, size.cx, size.cy};
        auto* shown = dynamic_cast<CSurface*>(tip.GetSurface());
        return shown != nullptr &&
               test::CaptureSurface(*shown->GetVideoSurface(), &part).pixels ==
                   test::CaptureSurface(*expected.GetVideoSurface(), &part).pixels;
    };
    const struct {
        int mast;
        const char* tip;
    } cases[] = {{0, "四角帆"}, {1, "三角帆"}, {2, "四角帆"}};
    for (const auto& c : cases) {
        const SRect cell = DeckCellRect(c.mast);
        script(K::MouseMove, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        EXPECT_EQ(ViewManager().GetHover(), view.ShipView().GetCabinButton(c.mast)) << c.mast;
        EXPECT_TRUE(tipSays(c.tip)) << c.mast;
        EXPECT_FALSE(tipSays(std::string_view(c.tip) == "四角帆" ? "三角帆" : "四角帆")) << c.mast;
    }
    // A click on the lateen mast makes it square; its tip says so at once.
    const SRect cell = DeckCellRect(1);
    script(K::MouseMove, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
    script(K::MouseDown, {});
    script(K::MouseUp, {});
    EXPECT_TRUE(view.Remodel().Working().IsSquareRigged(1));
    EXPECT_TRUE(tipSays("四角帆"));
    view.Detach();
    ViewManager().Reset();
    InputManager().Release();
    platform::ResetHeadlessInput();
}

}  // namespace
}  // namespace nv7
