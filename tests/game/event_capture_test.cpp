// What the event screen shows, captured from the demo folder's pictures and films: a background
// with two anchored stills, a spiral halfway, a film frame with its caption, and the end of the
// story film.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "edition/edition.h"
#include "game/events/event.h"
#include "game/events/event_animation.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "support/golden_frame.h"
#include "support/test_paths.h"
#include "ui/display_fixture.h"
#include "ui/shell/app_activation.h"

namespace nv7 {
namespace {

const std::filesystem::path kDemo =
    edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
const std::string kPrefix = edition::kIsBase ? "base_" : "";

// Looks at the screen after a chosen frame.
template <class Base>
class Watched : public Base {
public:
    int frame = -1;
    std::function<void()> look;
    bool WaitFrames(int n) override {
        const bool going = Base::WaitFrames(n);
        if (n == frame && look) look();
        return going;
    }
};

class EventCaptureTest : public test::DisplayTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDemo / "EVA.NV7")) GTEST_SKIP() << "no demo folder";
        test::DisplayTest::SetUp();
        platform::SetGameFolder(kDemo);
        platform::UseFakeClock(30000);
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        event.GetScreen().Show();
        background = event.GetScreen().GetPicture();
        ASSERT_NE(background, nullptr);
    }
    void TearDown() override {
        event.ClearStills();
        event.GetScreen().Hide();
        AppActivation().SetTracking(false);
        platform::UseRealClock();
        test::DisplayTest::TearDown();
    }
    CEvent event;
    CSurfaceSprite* background = nullptr;
};

TEST_F(EventCaptureTest, ABackgroundWithTwoAnchoredStills) {
    event.ShowEventPicture(5, {});
    event.AddStill({kStillEventItem, 1, 1, 7, 0}, {});
    event.AddStill({kStillEventItem, 2, 1, 3, 0}, {2, 0, 0});
    Display().DisplayFrame();
    EXPECT_TRUE(test::MatchesGolden(kPrefix + "event_two_stills", test::CaptureFrame(sink)));
}

TEST_F(EventCaptureTest, ASpiralHalfway) {
    event.ShowEventPicture(5, {});
    CSurface next;
    ASSERT_TRUE(next.Create({background->GetWidth(), background->GetHeight()}));
    DrawEventPicture(next, 6);
    Watched<CEventBackEffect> effect;
    effect.SetTarget(background);
    effect.SetPicture(&next);
    bool looked = false;
    effect.frame = 10;
    effect.look = [&] {
        looked = true;
        EXPECT_TRUE(
            test::MatchesGolden(kPrefix + "event_spiral_halfway", test::CaptureFrame(sink)));
    };
    effect.RunTransition({8, 0, 0});
    EXPECT_TRUE(looked);
}

TEST_F(EventCaptureTest, AFilmFrameWithItsCaption) {
    Watched<CEventAnimation> film;
    bool looked = false;
    film.frame = 25;  // the opening's caption has come in while its picture dissolves in
    film.look = [&] {
        if (looked) return;
        looked = true;
        EXPECT_TRUE(test::MatchesGolden(kPrefix + "event_film_caption", test::CaptureFrame(sink)));
    };
    ASSERT_TRUE(film.Open(background, 9));
    film.Run();
    film.Close();
    EXPECT_TRUE(looked);
}

// The story film of the demonstration ends on one whole picture, which the event's windows then
// come up over: nothing of the pictures before it is left at an edge.
TEST_F(EventCaptureTest, TheStoryFilmEndsOnAWholePicture) {
    CEventAnimation film;
    ASSERT_TRUE(film.Open(background, 0));
    film.Run();
    film.Close();
    Display().DisplayFrame();
    const test::Picture565 ended = test::CaptureFrame(sink);
    event.ShowEventPicture(7, {});
    Display().DisplayFrame();
    const test::Picture565 whole = test::CaptureFrame(sink);
    ASSERT_EQ(ended.pixels.size(), whole.pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < whole.pixels.size(); ++i)
        differ += ended.pixels[i] != whole.pixels[i] ? 1 : 0;
    EXPECT_EQ(differ, 0) << "pixels of the film's end that are not picture 7's";
}

}  // namespace
}  // namespace nv7
