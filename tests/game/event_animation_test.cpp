// Event animations from entries built here: the checks Open makes, the prelude, the command
// clock, the lists of music records and captions, a late pan-and-zoom and the films' skip.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "edition/edition.h"
#include "game/events/event_animation.h"
#include "game/events/text_anime_sprite.h"
#include "game/title/event_title_shows.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/window.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/film_writer.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display_fixture.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/main_window.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/input_manager.h"

namespace nv7 {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, std::size_t at, int v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Entries in the edition's own form, each command padded to its opcode's size.
class SFilm : public pack::FilmWriter {
public:
    SFilm() : pack::FilmWriter(edition::kIsBase) {}
    void Command(int opcode, int start, int end, const std::vector<std::int64_t>& args = {}) {
        pack::FilmWriter::Command(opcode, start, end, args, EventAnimationCommandSize(opcode));
    }
    void Caption(int first, int last, int showKind, int showLength, int hideKind, int hideLength,
                 std::string_view text) {
        pack::FilmWriter::Caption(first, last, 40, 400, 24, showKind, showLength, hideKind,
                                  hideLength, text);
    }
    // Waits from frame `start` to `end` in both editions: a dissolve of one pixel (the base
    // edition has no wait command).
    void Wait(int start, int end) { Command(4, start, end - 1, {5, 0, 0, 1, 1}); }
};

// Records when tracks were asked for, in frames since the film started.
class RecordingAnimation : public CEventAnimation {
public:
    std::vector<std::pair<int, std::uint32_t>> tracks;
    void PlayTrack(int track) override {
        tracks.emplace_back(track, platform::TickCount());
        CEventAnimation::PlayTrack(track);
    }
    std::uint32_t Start() const { return m_animationStart; }
};

class EventAnimationTest : public test::DisplayTest {
protected:
    void SetUp() override {
        test::DisplayTest::SetUp();
        platform::UseFakeClock(90000);
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        target.Create({640, 480});
        target.FillRect(nullptr, 0);
        target.Show({}, 1);
    }
    void TearDown() override {
        InputManager().ClearState();
        SoundManager().StopMusic(0);
        AppActivation().SetTracking(false);
        platform::UseRealClock();
        test::DisplayTest::TearDown();
    }
    std::uint32_t At(int x, int y) { return target.MatchColor({x, y}, -1); }

    CSurfaceSprite target;
};

TEST_F(EventAnimationTest, OpenRefusesEntriesThatDoNotCheckOut) {
    SFilm film;
    film.Command(1, -1, -1, {0xFF});
    film.Music(0x31, 0, 3);
    const Bytes good = film.Entry();
    struct Case {
        const char* what;
        Bytes entry;
    };
    std::vector<Case> cases = {{"empty", {}},
                               {"short header", Bytes(good.begin(), good.begin() + 20)}};
    Bytes magic = good;
    magic[0] ^= 1;
    cases.push_back({"wrong magic", magic});
    Bytes past = good;
    Put16(past, 12, 5);  // five music records where one is
    cases.push_back({"records past the entry", past});
    Bytes zero = good;
    Put16(zero, 32, 0);  // the command's length
    cases.push_back({"a record of no length", zero});
    Bytes shortCommand = good;
    Put16(shortCommand, 34, 7);  // a fill record is too short for a pan-and-zoom
    cases.push_back({"a command shorter than its opcode", shortCommand});
    Bytes offset = good;
    Put16(offset, 18, 0x7FFF);
    cases.push_back({"an offset outside", offset});
    for (const Case& c : cases) {
        CEventAnimation animation;
        EXPECT_FALSE(animation.OpenData(&target, c.entry)) << c.what;
    }
    SFilm text;
    text.Caption(0, 5, 0, 0, 0, 0, "abc");
    Bytes unterminated = text.Entry();
    unterminated.back() = 'x';
    unterminated[unterminated.size() - 2] = 'x';
    unterminated[unterminated.size() - 3] = 'x';
    unterminated[unterminated.size() - 4] = 'x';
    CEventAnimation animation;
    // An enhanced caption whose text runs past its record refuses the entry; the base edition's
    // caption list simply ends there.
    EXPECT_EQ(animation.OpenData(&target, unterminated), edition::kIsBase);
    CEventAnimation fine;
    EXPECT_TRUE(fine.OpenData(&target, good));
}

TEST_F(EventAnimationTest, ThePreludeRunsAsTheFilmOpensAndMusicRecordsRunOnePerPoll) {
    SFilm film;
    film.Command(1, -1, -1, {0x0000FF});           // red fill, in the prelude
    film.Command(4, -1, -1, {0, 0, 0, 640, 480});  // type 0 copies at once
    film.Wait(0, 10);
    film.Music(0x31, 2, 5);
    film.Music(0x31, 2, 6);
    RecordingAnimation animation;
    ASSERT_TRUE(animation.OpenData(&target, film.Entry()));
    EXPECT_EQ(animation.GetCommandsDone(), 2u);
    EXPECT_EQ(animation.GetFillColour(), 0x0000FFu);
    EXPECT_EQ(At(320, 240), test::kRed565);
    animation.Run();
    ASSERT_EQ(animation.tracks.size(), 2u);
    EXPECT_EQ(animation.tracks[0].first, 5);
    EXPECT_EQ(animation.tracks[1].first, 6);
    // Both about frame 2, the second in a later poll.
    EXPECT_EQ((animation.tracks[0].second - animation.Start()) / 33, 2u);
    EXPECT_EQ((animation.tracks[1].second - animation.Start()) / 33, 2u);
    EXPECT_GE(animation.tracks[1].second, animation.tracks[0].second);
    EXPECT_EQ(platform::TickCount() - animation.Start(), 10u * 33u);
}

TEST_F(EventAnimationTest, APanAndZoomReachedLateDrawsItsEndState) {
    test::TempFolder folder;
    pack::IndexedImage picture{64, 64, std::vector<std::uint8_t>(64 * 64, 0), {{0, 255, 0}}};
    for (int y = 32; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.pixels[static_cast<std::size_t>(y * 64 + x)] = 1;
    picture.palette.push_back({0, 0, 255});
    const std::vector<pack::Bytes> pictures = {pack::WriteBmp8(picture)};
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "EVENTBG1.NV7", pictures));
    SFilm film;
    film.Command(2, -1, 0);  // picture 0 into slot 0
    film.Wait(0, 60);
    // From the green top half at the top-left to the blue bottom half at (300, 200).
    film.Command(7, 10, 20, {0, 0, 64, 32, 0, 0, 64, 32, 0, 32, 64, 32, 300, 200, 128, 64});
    CEventAnimation animation;
    ASSERT_TRUE(animation.OpenData(&target, film.Entry()));
    const std::uint32_t start = platform::TickCount();
    animation.Run();
    // No frames were spent on it: the wait ended at frame 60 and the end state came at once.
    EXPECT_EQ(platform::TickCount() - start, 60u * 33u);
    EXPECT_EQ(At(300, 200), test::kBlue565);
    EXPECT_EQ(At(427, 263), test::kBlue565);
    EXPECT_EQ(At(10, 10), 0u);  // the start rectangle filled with the fill colour
}

TEST_F(EventAnimationTest, CaptionsComeAndGoByTheirEffects) {
    SFilm film;
    film.Wait(0, 40);
    film.Caption(5, 30, 3, 10, 0, 0, "AB");
    CEventAnimation animation;
    ASSERT_TRUE(animation.OpenData(&target, film.Entry()));
    if constexpr (edition::kIsBase) {
        animation.Run();
        SUCCEED();
        return;
    }
    CTextAnimeSprite* caption = animation.GetCaptionSprite();
    ASSERT_NE(caption, nullptr);
    std::vector<int> lefts;
    std::vector<int> visible;
    // Watch the sprite after each presented frame.
    struct Watcher : CSylphid {
        std::function<void()> look;
        void OnFrame() override { look(); }
    } watcher;
    watcher.look = [&] {
        lefts.push_back(caption->GetScreenRect().left);
        visible.push_back(caption->IsVisible());
    };
    watcher.Start();
    animation.Run();
    watcher.Stop();
    // The wait presents frames 1 to 40: look k is frame k + 1.
    ASSERT_EQ(lefts.size(), 40u);
    EXPECT_EQ(visible[3], 0);
    EXPECT_EQ(visible[4], 1);
    EXPECT_EQ(lefts[4], -640);
    EXPECT_EQ(lefts[5], 64 - 640);  // one frame into the slide from the left
    EXPECT_EQ(lefts[6], 128 - 640);
    EXPECT_EQ(lefts[14], 0);  // standing from frame 10 of its phase
    EXPECT_EQ(visible[29], 1);
    EXPECT_EQ(visible[30], 0);  // gone right after its last frame
}

TEST_F(EventAnimationTest, TheFilmsSkipOnAButtonAndStopTheMusic) {
    SFilm film;
    film.Wait(0, 100);
    film.Music(0x31, 0, 7);
    film.Music(0x30, 90, 0);
    // The films run while the main window lives.
    ASSERT_EQ(MainWindow().Create(false), 1);
    CEventAnimOP animation;
    ASSERT_TRUE(animation.OpenData(&target, film.Entry()));
    struct Clicker : CSylphid {
        int frames = 0;
        void OnFrame() override {
            if (++frames == 10) InputManager().leftButton = 1;
        }
    } clicker;
    clicker.Start();
    const std::uint32_t start = platform::TickCount();
    animation.Run();
    clicker.Stop();
    platform::DestroyMainWindow();
    platform::ClearQuit();
    EXPECT_FALSE(animation.running);
    EXPECT_EQ(clicker.frames, 10);
    EXPECT_LT(platform::TickCount() - start, 20u * 33u);
    EXPECT_NE(SoundManager().GetCurrentTrack(), 7);
}

TEST_F(EventAnimationTest, AFilmSkippedUnderItsCaptionTakesTheCaptionDown) {
    SFilm film;
    film.Wait(0, 100);
    film.Caption(5, 90, 3, 0, 3, 0, "CAPTION");
    ASSERT_EQ(ScreenEffect().Setup(), 1);
    ASSERT_EQ(MainWindow().Create(false), 1);
    const std::size_t sprites = Display().GetTopScreen()->Count();
    {
        CEventAnimOP animation;
        animation.running = true;
        animation.skippable = true;
        ASSERT_TRUE(animation.OpenData(&target, film.Entry()));
        struct Clicker : CSylphid {
            int frames = 0;
            void OnFrame() override {
                if (++frames == 20) InputManager().leftButton = 1;
            }
        } clicker;
        clicker.Start();
        animation.Run();
        clicker.Stop();
        EXPECT_FALSE(animation.running);
        animation.Close();
    }
    // Nothing of the film stays on the screen: the enhanced caption sprite nor the base strip.
    EXPECT_EQ(Display().GetTopScreen()->Count(), sprites);
    EXPECT_EQ(ScreenEffect().GetCaption()->IsShown(), 0);
    ScreenEffect().Teardown();
    platform::DestroyMainWindow();
    platform::ClearQuit();
}

TEST_F(EventAnimationTest, EveryDemoFilmOpens) {
    const std::filesystem::path demo =
        edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
    if (!std::filesystem::exists(demo / CEventAnimation::kPackName))
        GTEST_SKIP() << "no demo folder";
    platform::SetGameFolder(demo);
    for (int n = 0; n < 17; ++n) {
        CEventAnimation animation;
        EXPECT_TRUE(animation.Open(&target, n)) << n;
    }
}

TEST_F(EventAnimationTest, TheOpeningAndEndingsPlayFullScreen) {
    const std::filesystem::path demo =
        edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
    if (!std::filesystem::exists(demo / CEventAnimation::kPackName))
        GTEST_SKIP() << "no demo folder";
    platform::SetGameFolder(demo);
    ASSERT_EQ(MainWindow().Create(false), 1);
    const CSpriteScreen* screen = Display().GetTopScreen();
    const std::size_t sprites = screen->Count();
    EXPECT_TRUE(EventTitleFilms().PlayFullScreenAnimation(9));
    EXPECT_TRUE(EventTitleFilms().PlayFullScreenAnimation(16));
    EXPECT_FALSE(EventTitleFilms().PlayFullScreenAnimation(99));
    // The black screen and the caption are gone again.
    EXPECT_EQ(screen->Count(), sprites);
    platform::DestroyMainWindow();
    platform::ClearQuit();
}

}  // namespace
}  // namespace nv7
