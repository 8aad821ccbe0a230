// The harbour's menu as the player sees it on arriving at the quay: the four entries over the
// town screen (frame, panorama, panel and command bar stay drawn around and beneath it), drawn
// by the program's own presenter on the demo folder's pictures and compared with its golden
// picture. Skipped where the demo folder has not been built or no typeface is installed.
#include <gtest/gtest.h>

#include "core/game_state.h"
#include "game/management_screens.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/text_face.h"
#include "support/golden_frame.h"
#include "town/dock.h"
#include "town/harbour.h"
#include "town/town_screen_fixture.h"
#include "ui/shell/app_activation.h"
#include "ui/text/window_presenter.h"
#include "ui/view_fixture.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

class HarbourMenuCaptureTest : public test::TownScreenFixture {
protected:
    static constexpr std::uint32_t kStart = 100000;

    void SetUp() override {
        test::TownScreenFixture::SetUp();
        if (IsSkipped()) return;
        if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
        platform::UseFakeClock(kStart);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        ASSERT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Reset();
        ViewManager().Start();
        GetDisplay().GetMouse()->visible = 0;
        SetGameState(GameState::Playing);
        started_ = true;
    }
    void TearDown() override {
        if (started_) {
            SetGameState(GameState::Title);
            ViewManager().Reset();
            InputManager().Release();
            AppActivation().SetTracking(false);
            platform::ResetHeadlessInput();
        }
        test::TownScreenFixture::TearDown();
    }
    static std::uint32_t Now() { return platform::TickCount() - kStart; }
    static void Tap(std::uint32_t t, platform::Key key) {
        using K = platform::ScriptedInputKind;
        platform::ScriptInput({kStart + t, K::KeyDown, key, 0, 0, 0});
        platform::ScriptInput({kStart + t + 50, K::KeyUp, key, 0, 0, 0});
    }
    static void TapEscape(std::uint32_t t) { Tap(t, platform::Key::Escape); }

    bool started_ = false;
};

TEST_F(HarbourMenuCaptureTest, TheHarbourMenuStandsOverTheTownScreen) {
    scene.emplace();
    ASSERT_EQ(scene->BuildScreen(), 1);
    // As a stay shows it once the harbour's point was chosen: the map's controls hidden, the
    // panorama of the harbour's side.
    scene->HideMapControls();
    scene->ShowTownPicture(kFacilityHarbour);
    const test::Picture565 town = Frame();

    CWindowPresenter window;
    const ScopedWorldServices bound({&window, &upCalls_, &context_, nullptr, nullptr});
    test::Picture565 shot;
    test::FrameScript camera([&] {
        if (Now() >= 300 && shot.width == 0) shot = test::CaptureFrame(sink);
    });
    TapEscape(500);
    // The cancel key chooses the last entry, leaving the quay.
    EXPECT_EQ(ChooseHarbourCommand(), 3);
    ASSERT_EQ(shot.width, 640);

    // The entries stand in the middle of the screen; the panel and the frame's wood beside the
    // panorama are the town screen's, unchanged.
    int changed = 0;
    for (int y = 150; y < 330; ++y)
        for (int x = 200; x < 440; ++x)
            changed += shot.At(x, y) != town.At(x, y) ? 1 : 0;
    EXPECT_GT(changed, 1000);
    for (int y = 14; y < 200; y += 3)
        for (int x = 500; x < 640; x += 3)
            ASSERT_EQ(shot.At(x, y), town.At(x, y)) << x << " " << y;
    EXPECT_EQ(shot.At(8, 240), town.At(8, 240));
    EXPECT_TRUE(test::MatchesGolden("harbour_menu_over_town", shot));
    scene->TearDownScreen();
}

// At the quay the panel lists the fleet's ships in their order. A new order set at the dock shows
// there as soon as the dock's menu is back, not only after the quay is left and entered again.
TEST_F(HarbourMenuCaptureTest, ANewOrderSetAtTheDockShowsInThePanelAtOnce) {
    GetShipTable().GetShip(0).SetName("先鋒號");
    AddShip(1, 1, 5).SetName("後衛號");
    GetTownTable().GetTown(kHomeTown).SetDiscovered(true);
    context_.place = SSceneDesc::ForTown(kHomeTown, kFacilityHarbour);
    scene.emplace();
    ASSERT_EQ(scene->BuildScreen(), 1);
    scene->HideMapControls();
    scene->ShowTownPicture(kFacilityHarbour);
    scene->RefreshTownHeader();
    const test::Picture565 before = Frame();

    // The order screen as the player uses it: the second ship becomes the flagship.
    struct CSwapScreens final : ManagementScreens {
        int RunChangeFormationView() override {
            Fleet().GetFleetShip(0).SetShip(1);
            Fleet().GetFleetShip(1).SetShip(0);
            return 1;
        }
    } screens;
    ManagementScreens* const previous = BindManagementScreens(&screens);
    CWindowPresenter window;
    const ScopedWorldServices bound({&window, &upCalls_, &context_, nullptr, nullptr});
    // "變更隊列" is the third entry; the cancel key leaves the dock afterwards.
    Tap(300, platform::Key::Down);
    Tap(500, platform::Key::Down);
    Tap(700, platform::Key::Enter);
    TapEscape(1500);
    CMpDock dock;
    dock.Run(*scene);
    BindManagementScreens(previous);
    ASSERT_GE(Now(), 1500u);
    ASSERT_EQ(Fleet().GetShipIndex(0), 1);
    const test::Picture565 after = Frame();
    scene->RefreshTownHeader();
    const test::Picture565 fresh = Frame();

    int changed = 0;
    for (int y = 300; y < 480; ++y)
        for (int x = 496; x < 640; ++x) {
            ASSERT_EQ(after.At(x, y), fresh.At(x, y)) << x << " " << y;
            changed += after.At(x, y) != before.At(x, y) ? 1 : 0;
        }
    EXPECT_GT(changed, 50);
    scene->TearDownScreen();
}

}  // namespace
}  // namespace nv7
