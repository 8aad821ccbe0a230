// The base deck on the demo folder, as captured frames: the whole deck screen with officers at
// their posts, the cheer after a victory halfway through its transition and with its banner
// sliding in, the rat hunt's countdown and then its clock and counter, and the look at the whole
// ship with its sails and parts; and the melee's deck zooming in over the ocean. Each is run whole
// through the program's binding and captured at a frame number.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/base_hooks.h"
#include "base/modal_capture.h"
#include "base_edition/deck/deck_bindings.h"
#include "base_edition/deck/deck_close_combat.h"
#include "base_edition/deck/deck_look_view.h"
#include "game/management_screens.h"
#include "game/nv7_game.h"
#include "game/scene_test_fixture.h"
#include "screens/management_screens.h"
#include "screens/panel_fixture.h"
#include "support/written_label.h"
#include "tools/demodata/world_names.h"
#include "ui/effects_fixture.h"
#include "ui/shell/program_upcalls.h"
#include "ui/views/input_manager.h"
#include "world/fleet/fleet_test_fixture.h"

namespace nv7 {
namespace {

class BaseDeckCaptureTest : public test::PanelFixture {
protected:
    void SetUp() override {
        test::PanelFixture::SetUp();
        if (IsSkipped()) return;
        SetGameState(GameState::Playing);
        // No pointer over the deck: a test before may have left the input's pointer on a room,
        // whose tip the capture would show.
        InputManager().x = -100;
        InputManager().y = -100;
        // Officers at the lookout, the deck and the kitchen; one more waiting in the list.
        for (const int p : {5, 6, 7, 8})
            Officer(p);
        Seat(3, 5);
        Seat(4, 6);
        Seat(12, 7);
        previous_ = BindManagementScreens(nullptr);
        BindProgramManagementScreens();
        base::BindDeckScreens();
    }
    void TearDown() override {
        BindManagementScreens(previous_);
        SetGameState(GameState::Playing);
        test::PanelFixture::TearDown();
    }

    ManagementScreens* previous_ = nullptr;
    test::ScopedBaseHooks hooks_;
    // The iris opening over the deck, and the banner's letters coming in from the right.
    static constexpr int kTransitionFrame = 3;
    static constexpr int kBannerFrame = 28;
    // The hunt's countdown ("2"), and a few seconds into it with rats about.
    static constexpr int kCountdownFrame = 49;
    static constexpr int kHuntFrame = 160;
    // Halfway through the melee's zoom (15 frames), and its line-up standing after it.
    static constexpr int kZoomFrame = 8;
    static constexpr int kLineUpFrame = 20;
};

TEST_F(BaseDeckCaptureTest, TheDeckScreen) {
    SKIP_WITHOUT_TYPEFACE();
    const test::Picture565 shot =
        test::CaptureModalFrame(sink, 4, [] { GetManagementScreens().RunDeckPersonnelView(); });
    EXPECT_TRUE(test::MatchesGolden("base_deck_screen", shot));
    // The person waiting in the list, whose figure the list shows smaller than the deck, carries
    // his name whole over his head, in the label's white.
    constexpr SRect kList{496, 280, 640, 480};
    constexpr std::uint16_t kLabelWhite = 0xFFFF;
    const auto ink = [&](int x, int y) {
        return x >= kList.left && y >= kList.top && x < kList.right && y < kList.bottom &&
               shot.At(x, y) == kLabelWhite;
    };
    const std::string name = demodata::NameOr(demodata::Names().basePersons, 8, "");
    EXPECT_TRUE(test::WritesLabel(ink, shot.width, shot.height, name));
}

// The deck window only: outside it the scene below (the battle's ocean) shows in the program.
TEST_F(BaseDeckCaptureTest, TheCheerOpensByItsTransitionAndSlidesItsBannerIn) {
    SKIP_WITHOUT_TYPEFACE();
    auto shots = test::CaptureModalFrames(sink, {kTransitionFrame, kBannerFrame},
                                          [] { GetManagementScreens().RunDeckCharaAnime(); });
    ASSERT_EQ(shots.size(), 2U);
    const SRect window{16, 32, 480, 464};
    EXPECT_TRUE(test::MatchesGolden("base_cheer_transition",
                                    test::CropPicture(shots[kTransitionFrame], window)));
    EXPECT_TRUE(
        test::MatchesGolden("base_cheer_banner", test::CropPicture(shots[kBannerFrame], window)));
}

TEST_F(BaseDeckCaptureTest, TheRatHuntCountsDownThenShowsItsClockAndCounter) {
    SKIP_WITHOUT_TYPEFACE();
    auto shots = test::CaptureModalFrames(sink, {kCountdownFrame, kHuntFrame},
                                          [] { ProgramUpCalls().RunRatGame(); });
    ASSERT_EQ(shots.size(), 2U);
    EXPECT_TRUE(test::MatchesGolden("base_rat_hunt_countdown", shots[kCountdownFrame]));
    EXPECT_TRUE(test::MatchesGolden("base_rat_hunt_counter", shots[kHuntFrame]));
}

TEST_F(BaseDeckCaptureTest, TheLookAtTheShipWithSailsExtraSailsAndParts) {
    SKIP_WITHOUT_TYPEFACE();
    // Mast 0 square with its extra square sail, an extra lateen sail on mast 1, the bow sail and
    // the ram on one square, no figurehead.
    CShip& ship = GetShipTable().GetShip(0);
    ship.SetSquareRig(0, true);
    ship.SetExtraSquareSail(0, true);
    ship.SetExtraLateenSail(1, true);
    ship.SetFitting(0, true);
    ship.SetFitting(8, true);
    ship.SetFigurehead(kNoFigurehead);
    EXPECT_TRUE(test::MatchesGolden(
        "base_deck_look", test::CaptureModalFrame(sink, 4, [] { base::RunDeckLookView(0, 401); })));
}

// The melee's deck grows out of the screen's middle, which it does only over the ocean: the game's
// running scene is a plain ocean scene here, in which the melee is run.
TEST_F(BaseDeckCaptureTest, TheMeleesDeckZoomsInOverTheOcean) {
    SKIP_WITHOUT_TYPEFACE();
    test::TestSceneFactory factory;
    CSceneFactory* previous = BindSceneFactory(&factory);
    Fleet().SetTownByte(kNoTown);
    Fleet().PlaceInOcean(0);
    ASSERT_EQ(GetFleetTable().SetOceanSlot(0, 0, 0), 1);
    ASSERT_EQ(TheGame().CreateScenes(), 1);
    ASSERT_EQ(TheGame().CurrentSceneDesc().kind, SceneKind::Ocean);
    std::map<int, test::Picture565> shots;
    factory.made[SceneKind::Ocean]->script = [&](test::TestScene&) {
        shots = test::CaptureModalFrames(sink, {kZoomFrame, kLineUpFrame}, [] {
            int wins = 0;
            int losses = 0;
            base::RunDeckCloseCombat(62, false, wins, losses);
        });
    };
    TheGame().RunScene(1);
    TheGame().DeleteScenes();
    BindSceneFactory(previous);
    ASSERT_EQ(shots.size(), 2U);
    EXPECT_TRUE(test::MatchesGolden("base_melee_zoom", shots[kZoomFrame]));
    EXPECT_TRUE(test::MatchesGolden("base_melee_line_up", shots[kLineUpFrame]));
}

}  // namespace
}  // namespace nv7
