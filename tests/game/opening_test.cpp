// The opening as a trace of what the screen shows frame by frame (each picture of Title.nv7 one
// plain colour), the waits and their triggers, the film it asks for, and the blinking prompt.
#include "game/title/opening.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/title/title_shows.h"
#include "support/golden_frame.h"
#include "ui/effects_fixture.h"
#include "ui/shell/main_window.h"
#include "support/demo_packs.h"

namespace nv7::demodata {
bool WriteTitlePack(const std::filesystem::path& folder);
}  // namespace nv7::demodata

namespace nv7 {
namespace {

constexpr pack::Rgb kColours[] = {{10, 10, 10},  {200, 0, 0},     {0, 200, 0},   {0, 0, 200},
                                  {200, 200, 0}, {255, 255, 255}, {0, 200, 200}, {90, 90, 90}};

pack::Bytes Plain(int width, int height, int entry) {
    pack::IndexedImage image;
    image.width = width;
    image.height = height;
    image.palette = {kColours[entry]};
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    return pack::WriteBmp8(image);
}

class FilmRecorder final : public TitleFilms {
public:
    bool PlayFullScreenAnimation(int number) override {
        films.push_back(number);
        return true;
    }
    std::vector<int> films;
};

// A run of frames showing one picture of the pack whole (no fade over it).
struct PictureRun {
    int entry;
    int frames;
};

class OpeningTest : public test::EffectsTest {
protected:
    void SetUp() override {
        std::vector<pack::Bytes> entries;
        for (int e = 0; e < 8; ++e) {
            if (e == kTitlePrompt)
                entries.push_back(Plain(200, 24, e));
            else
                entries.push_back(Plain(640, 480, e));
        }
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "Title.nv7", entries));
        EffectsTest::SetUp();
        ASSERT_EQ(MainWindow().Create(false), 1);
        previous_ = BindTitleFilms(&films);
    }
    void TearDown() override {
        BindTitleFilms(previous_);
        MainWindow().MarkClosed();
        EffectsTest::TearDown();
    }

    // Plays the opening until it ends, or closes the window after `frames` frames; returns the
    // runs of whole pictures at the top-left pixel.
    std::vector<PictureRun> Play(int frames) {
        std::vector<PictureRun> runs;
        int count = 0;
        const test::FrameScript trace([&] {
            if (++count > frames) MainWindow().MarkClosed();
            if (count < 2) return;  // nothing presented yet
            int entry = -1;
            for (int e = 1; e < 8; ++e)
                if (Shown(600, 100) == test::To565(kColours[e])) entry = e;
            if (entry < 0) return;
            if (!runs.empty() && runs.back().entry == entry)
                ++runs.back().frames;
            else
                runs.push_back({entry, 1});
        });
        PlayOpeningSequence();
        return runs;
    }
    static bool Near(int frames, int wait) { return frames >= wait && frames <= wait + 3; }

    FilmRecorder films;
    TitleFilms* previous_ = nullptr;
};

TEST_F(OpeningTest, WithoutInputTheLogosFilmAndTitleLoop) {
    const std::vector<PictureRun> runs = Play(2 * (30 + 60 + 900 + 8 * 25) + 50);
    ASSERT_GE(runs.size(), 4u);
    const int order[] = {kTitleFirstLogo, kTitleSecondLogo, kTitlePicture, kTitleFirstLogo};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(runs[i].entry, order[i]) << "run " << i;
    EXPECT_TRUE(Near(runs[0].frames, 30)) << runs[0].frames;
    EXPECT_TRUE(Near(runs[1].frames, 60)) << runs[1].frames;
    EXPECT_TRUE(Near(runs[2].frames, 900)) << runs[2].frames;
    EXPECT_EQ(films.films, (std::vector<int>{9, 9})) << "the opening film once a round";
}

struct TriggerCase {
    const char* what;
    bool clickFirst;   // a click ends the first picture's wait early
    bool clickSecond;  // a click during the second picture, else the cancel key
    bool secondShort;
};

class OpeningTriggerTest : public OpeningTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(OpeningTriggerTest, TheFirstLogosTriggerDecidesTheSecondWait) {
    const TriggerCase& c = GetParam();
    // The movie is missing and ends at once; each fade takes about 825 ms, so the first logo is
    // whole from about 1.65 s for 30 frames, the second from about 3.7 s (or 4.3 s after a
    // first wait that ran out) for 60.
    if (c.clickFirst) Click(2000, 600, 300);
    const std::uint32_t second = c.clickFirst ? 4200 : 5000;
    if (c.clickSecond)
        Click(second, 600, 300);
    else
        Tap(second, platform::Key::Escape);
    const std::vector<PictureRun> runs = Play(250);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_EQ(runs[0].frames < 30, c.clickFirst) << runs[0].frames;
    EXPECT_EQ(runs[1].frames < 60, c.secondShort) << runs[1].frames;
}

INSTANTIATE_TEST_SUITE_P(Opening, OpeningTriggerTest,
                         ::testing::Values(TriggerCase{"click, then click", true, true, true},
                                           TriggerCase{"click, then cancel", true, false, false},
                                           TriggerCase{"timed out, then click", false, true,
                                                       false}));

TEST_F(OpeningTest, AKeyEndsTheTitleAndTheOpening) {
    SKIP_WITHOUT_TYPEFACE();
    // The title is up after the logos: about 0.9 + 1 + 0.8 + 2 + 0.8 + 0.1 s.
    test::Picture565 title;
    const test::FrameScript capture([&] {
        if (Now() > 7000 && title.width == 0 && Shown(221, 370) == test::To565(kColours[5]))
            title = test::CaptureFrame(sink);
    });
    Tap(9000, platform::Key::Space);
    const std::vector<PictureRun> runs = Play(5000);
    ASSERT_EQ(runs.size(), 3u) << "the opening ended at the title";
    EXPECT_EQ(runs[2].entry, kTitlePicture);
    EXPECT_LT(runs[2].frames, 900);
    EXPECT_TRUE(MainWindow().IsAlive());
    ASSERT_GT(title.width, 0) << "the prompt showed";
    EXPECT_EQ(title.At(221 + 199, 370 + 23), test::To565(kColours[5]));
    EXPECT_EQ(title.At(220, 370), test::To565(kColours[kTitlePicture]));
}

TEST_F(OpeningTest, TheDemoTitleWithItsPromptCaptured) {
    ASSERT_TRUE(test::WriteDemoPack(demodata::WriteTitlePack, folder.Game()));
    test::Picture565 title;
    const test::FrameScript capture([&] {
        if (Now() > 7500 && title.width == 0) title = test::CaptureFrame(sink);
    });
    Tap(8000, platform::Key::Enter);
    Play(5000);
    ASSERT_GT(title.width, 0);
    EXPECT_TRUE(test::MatchesGolden("opening_title", title));
}

TEST(HitAnyKey, ShowsSixteenFramesAndHidesSixteen) {
    CHitAnyKey prompt;
    std::vector<int> visible;
    for (int frame = 0; frame < 64; ++frame) {
        visible.push_back(prompt.IsVisible());
        prompt.Update();
    }
    for (int frame = 0; frame < 64; ++frame)
        EXPECT_EQ(visible[frame], (frame / 16) % 2 == 0 ? 1 : 0) << "frame " << frame;
}

}  // namespace
}  // namespace nv7
