// Hero 0's opening event on the demo folder as the program shows it: the event screen's borders
// around the background and the talk window waiting for the player.
#include <gtest/gtest.h>

#include <string>

#include "core/game_state.h"
#include "core/random.h"
#include "game/demo_screen_fixture.h"
#include "game/events/event.h"
#include "game/events/event_data.h"
#include "game/events/event_occasion.h"
#include "support/golden_frame.h"
#include "ui/text/window_presenter.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

class EventOpeningCaptureTest : public test::DemoScreenTest {
protected:
    void SetUp() override {
        test::DemoScreenTest::SetUp();
        if (IsSkipped()) return;
        CacheEventFileRevisions();
    }
    void TearDown() override {
        event.EndPlay();
        test::DemoScreenTest::TearDown();
    }
    CWindowPresenter presenter;
    HeadlessUpCalls upCalls;
    HeadlessGameContext context;
    CEvent event;
};

TEST_F(EventOpeningCaptureTest, HeroZerosOpeningTalksInsideTheEventScreen) {
    const ScopedWorldServices services({&presenter, &upCalls, &context, &event});
    SetGameState(GameState::Playing);
    SetRandomState(7);
    GetWorld().NewGame(SGameSeed(0));
    event.NewGame(SGameSeed(0));
    const int town = GetHeroFleet()->GetTownByte();

    // The talk has come in and waits for a click by then; the game then ends, which ends the walk.
    constexpr std::uint32_t kLook = 6000;
    test::Picture565 shot;
    bool looked = false;
    test::FrameScript script([&] {
        if (!looked && Now() >= kLook) {
            looked = true;
            shot = test::CaptureFrame(sink);
        }
        if (Now() >= kLook + 100) SetGameState(GameState::Quit);
    });
    event.RunEvents(SEventOccasion::InTown(town), SSceneDesc::ForTown(town, kTownArrivalMode));
    ASSERT_TRUE(looked);

    // The script's background colour fills the inside of the frame above the talk window; the
    // borders around it are the frame picture's; the talk's text stands on its white field.
    const std::uint16_t background = shot.At(320, 100);
    int same = 0;
    for (int y = 16; y < 256; ++y)
        for (int x = 176; x < 624; ++x)
            same += shot.At(x, y) == background ? 1 : 0;
    EXPECT_EQ(same, 448 * 240);
    for (const SPoint border : {SPoint{320, 8}, SPoint{8, 200}, SPoint{632, 200}, SPoint{632, 470}})
        EXPECT_NE(shot.At(border.x, border.y), background) << border.x << "," << border.y;
    EXPECT_EQ(shot.At(600, 440), 0xFFFF) << "the talk's text field";
    EXPECT_TRUE(test::MatchesGolden(test::kEditionPrefix + "event_opening_talk", shot));
}

}  // namespace
}  // namespace nv7
