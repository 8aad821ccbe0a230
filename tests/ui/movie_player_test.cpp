// The movie player on the headless platform: a movie plays to its end with the display and the
// music paused meanwhile, its pictures its own whether its sound plays or not and whatever the
// window's focus does, skips on held input when it may, ends with the program's quit, and
// anything that cannot be played ends PlayMovie at once. The same cases run on a small movie made
// here and on the demo folder's logo movie (when the demo folder was built).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edition/edition.h"
#include "platform/audio/audio.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "platform/movie.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "support/test_movie.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "tools/nv7pack/lib/wave_writer.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/title_screen.h"
#include "ui/sound/movie_player.h"
#include "ui/sound/sound_manager.h"
#include "view_fixture.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

using platform::ScriptedInputKind;

constexpr const char* kLogoMovie = "Data\\vant";

struct MovieSource {
    const char* name;
    bool demo;  // the demo folder's logo movie, else a test movie
    int lengthMs;
    // Whether a captured frame shows the movie's last picture.
    std::function<bool(const platform::CapturedFrame&)> isLastPicture;
};

std::uint16_t At(const platform::CapturedFrame& f, int x, int y) {
    return f.pixels[static_cast<std::size_t>(y) * f.width + x];
}

const MovieSource kSources[] = {
    {"TestMovie", false, test::TestMovieMs({}),
     [](const platform::CapturedFrame& f) { return test::IsBluePixel(At(f, 320, 240)); }},
    // The logo's bar has swept to the right edge: yellow there, the dark panel at the left.
    {"DemoLogoMovie", true, 3000,
     [](const platform::CapturedFrame& f) {
         const std::uint16_t right = At(f, 600, 400);
         const std::uint16_t left = At(f, 40, 400);
         return (right >> 11) > 24 && ((right >> 5) & 0x3F) > 40 && (left >> 11) < 8;
     }},
};

// What the window showed at each frame step, drawn or not (the display's frame hook runs on
// every step): a hash of its picture.
std::vector<std::size_t>& FramesShown() {
    static std::vector<std::size_t> frames;
    return frames;
}
void NoteFrameShown() {
    const std::vector<std::uint16_t>& pixels = platform::LastPresentedFrame().pixels;
    FramesShown().push_back(std::hash<std::string_view>{}(std::string_view(
        reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(std::uint16_t))));
}
// How many times the picture changed.
int PictureChanges(const std::vector<std::size_t>& frames) {
    int changes = 0;
    for (std::size_t i = 1; i < frames.size(); ++i)
        changes += frames[i] != frames[i - 1] ? 1 : 0;
    return changes;
}

std::string SourceName(const ::testing::TestParamInfo<MovieSource>& source) {
    return source.param.name;
}

class PlayMovieTest : public test::ViewTest, public ::testing::WithParamInterface<MovieSource> {
protected:
    void SetUp() override {
        test::ViewTest::SetUp();
        GetSystemData().SetDefaults();
        if (GetParam().demo) {
            const std::filesystem::path demo = nv7::test::DemoDataDir();
            if (!platform::FindFileIn(demo, kLogoMovie)) GTEST_SKIP() << "no demo folder";
            platform::SetGameFolder(demo);
        } else {
            test::WriteTestMovie(folder.Game() / "Data" / "vant");
            pack::PcmSound tune;
            tune.rate = 1000;
            pack::AppendTone(tune, 50, 10.0, 8000);
            pack::LW2PackOptions options;
            options.raw = true;
            const std::vector<pack::Bytes> entries = {pack::WriteWav(tune)};
            ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "BGM.nv7", entries, options));
        }
        ASSERT_EQ(MainWindow().Create(false), 1);
        SMainWindowHooks hooks;
        BindMovieHooks(hooks);
        MainWindow().SetHooks(hooks);
        SoundManager().Start(0, edition::kCdLabel);
        ASSERT_EQ(SoundManager().PlayMusic(1, 1, 1), 1);
        ASSERT_EQ(MoviePlayer().Init(&MainWindow()), 1);
        started_ = true;
    }
    void TearDown() override {
        if (started_) {
            MoviePlayer().Release();
            SoundManager().Stop();
            MainWindow().SetHooks({});
            platform::DestroyMainWindow();
            platform::ClearQuit();
        }
        GetSystemData().SetDefaults();
        test::ViewTest::TearDown();
    }

    // Plays the logo movie; the milliseconds it took.
    std::uint32_t Play(bool skippable, std::string_view name = kLogoMovie) {
        const std::uint32_t start = platform::TickCount();
        PlayMovie(name, skippable);
        return platform::TickCount() - start;
    }
    static std::optional<platform::VoiceState> Music() {
        for (const platform::VoiceState& v : platform::MixerVoices()) {
            if (v.line == platform::MixerLine::CompactDisc) return v;
        }
        return std::nullopt;
    }
    // Everything is as before the movie: display presenting, music playing, no movie.
    void ExpectResumed(int pauses = 0) const {
        EXPECT_FALSE(MoviePlayer().IsPlaying());
        EXPECT_FALSE(platform::MovieIsOpen());
        EXPECT_EQ(GetDisplay().IsPaused(), 0);
        EXPECT_EQ(SoundManager().GetPauseCount(), pauses);
        ASSERT_TRUE(Music());
        EXPECT_EQ(Music()->paused, pauses > 0);
    }

    test::HeadlessPlatform headless;
    test::TempFolder folder;
    bool started_ = false;
};

TEST_P(PlayMovieTest, PlaysToItsEndWithTheDisplayAndTheMusicPausedMeanwhile) {
    const MovieSource& source = GetParam();
    const int displayFrames = sink.FrameCount();
    const std::uint64_t musicAt = Music()->position;
    const std::uint32_t took = Play(false);

    EXPECT_NEAR(took, source.lengthMs, 120.0);
    EXPECT_TRUE(source.isLastPicture(platform::LastPresentedFrame()));
    EXPECT_GT(platform::PresentedFrameCount(), source.lengthMs / 80) << "pictures were shown";
    EXPECT_EQ(sink.FrameCount(), displayFrames) << "the display drew nothing meanwhile";
    EXPECT_LE(Music()->position - musicAt, 1000u / 10) << "the music stood still meanwhile";
    ExpectResumed();
}

// The film's pictures and their pace are its own, whatever its sound and the window do: without
// a sound device (the start-up asked whether to go on, and the question's box took the window's
// focus and gave it back as the film began), and with the player away from the window and back,
// or the window minimised and restored, in the middle of it. Each time the pictures change as
// they do with the sound playing, the display draws nothing over them (the activation's return
// is not the film's end), the film ends in its own time, and a skip still skips.
TEST_P(PlayMovieTest, ItsPicturesShowWhateverItsSoundAndTheWindowDo) {
    using E = platform::ScriptedEventKind;
    const MovieSource& source = GetParam();
    ConnectDisplayToWindow();
    struct Case {
        const char* name;
        bool soundFails;
        int pumpsBefore;  // the window's events come after this many pumps of the film
        std::vector<E> events;
        bool skip;  // a key held from 300 ms on a skippable film
    };
    const Case cases[] = {
        {"with sound", false, 0, {}, false},
        {"without a sound device", true, 0, {}, false},
        {"without a sound device, after the question's box",
         true,
         0,
         {E::FocusLost, E::FocusGained},
         false},
        {"without a sound device, skipped", true, 0, {E::FocusLost, E::FocusGained}, true},
        {"the player away and back",
         false,
         20,
         {E::FocusLost, E::EndOfPump, E::FocusGained},
         false},
        {"without a sound device, minimised and restored",
         true,
         20,
         {E::Minimized, E::EndOfPump, E::Restored},
         false},
    };
    int changesWithSound = 0;
    for (const Case& c : cases) {
        SoundManager().Stop();
        if (c.soundFails) platform::ScriptAudioDeviceFailure();
        ASSERT_EQ(SoundManager().Start(0, edition::kCdLabel),
                  c.soundFails ? CSoundManager::kNoSoundDevice : CSoundManager::kStarted)
            << c.name;
        for (int i = 0; i < c.pumpsBefore; ++i)
            platform::ScriptWindowEvent({E::EndOfPump});
        for (const E kind : c.events)
            platform::ScriptWindowEvent({kind});
        if (c.skip) At(Now() + 300, ScriptedInputKind::KeyDown, platform::Key::Escape);

        FramesShown().clear();
        const int displayFrames = sink.FrameCount();
        GetDisplay().SetFrameHook(NoteFrameShown);
        const std::uint32_t took = Play(c.skip);
        GetDisplay().SetFrameHook(nullptr);

        EXPECT_EQ(sink.FrameCount(), displayFrames) << c.name << ": the display drew nothing";
        if (c.skip) {
            EXPECT_LT(took, 300u + 120u) << c.name;
            At(Now(), ScriptedInputKind::KeyUp, platform::Key::Escape);
        } else {
            EXPECT_NEAR(took, source.lengthMs, 120.0) << c.name;
            EXPECT_TRUE(source.isLastPicture(platform::LastPresentedFrame())) << c.name;
            const int changes = PictureChanges(FramesShown());
            if (changesWithSound == 0) changesWithSound = changes;
            // Frames are not stepped while the program is away: those pictures are not seen.
            EXPECT_GE(changes, c.events.empty() ? changesWithSound : changesWithSound / 2)
                << c.name;
        }
        EXPECT_FALSE(MoviePlayer().IsPlaying()) << c.name;
        EXPECT_EQ(GetDisplay().IsPaused(), 0) << c.name;
        EXPECT_EQ(SoundManager().GetPauseCount(), 0) << c.name;
        ViewManager().StepFrame();
        EXPECT_EQ(sink.FrameCount(), displayFrames + 1) << c.name << ": then it draws again";
    }
    EXPECT_GT(changesWithSound, 0);
    AppActivation().SetHooks({});
}

TEST_P(PlayMovieTest, TheMusicsPauseNests) {
    SoundManager().PauseMusic();
    Play(false);
    ExpectResumed(1);
    SoundManager().ResumeMusic();
    ExpectResumed();
}

TEST_P(PlayMovieTest, HeldInputSkipsOnlyASkippableMovie) {
    const struct {
        bool skippable;
        ScriptedInputKind kind;
        platform::Key key;
        int button;
        bool skipped;
    } cases[] = {
        {true, ScriptedInputKind::KeyDown, platform::Key::Escape, 0, true},
        {true, ScriptedInputKind::KeyDown, platform::Key::Up, 0, true},
        {true, ScriptedInputKind::MouseDown, platform::Key::Space, 0, true},
        {true, ScriptedInputKind::MouseDown, platform::Key::Space, 1, true},
        {false, ScriptedInputKind::KeyDown, platform::Key::Escape, 0, false},
        {false, ScriptedInputKind::MouseDown, platform::Key::Space, 0, false},
    };
    for (const auto& c : cases) {
        const std::uint32_t at = Now() + 300;
        At(at, c.kind, c.key, 0, 0, c.button);
        const std::uint32_t took = Play(c.skippable);
        if (c.skipped) {
            EXPECT_LT(took, 300u + 120u);
        } else {
            EXPECT_NEAR(took, GetParam().lengthMs, 120.0);
        }
        ExpectResumed();
        // Let go before the next case.
        At(Now(),
           c.kind == ScriptedInputKind::KeyDown ? ScriptedInputKind::KeyUp
                                                : ScriptedInputKind::MouseUp,
           c.key, 0, 0, c.button);
        ViewManager().StepFrame();
    }
}

TEST_P(PlayMovieTest, TheSystemsQuitEndsTheMovieAndTheProgram) {
    platform::ScriptWindowEvent({platform::ScriptedEventKind::Quit});
    EXPECT_LT(Play(false), 100u);
    EXPECT_EQ(GetGameState(), GameState::Quit);
    EXPECT_FALSE(MainWindow().IsAlive());
    EXPECT_FALSE(MoviePlayer().IsPlaying());
    EXPECT_EQ(GetDisplay().IsPaused(), 0);
}

TEST_P(PlayMovieTest, AltKeysAreDroppedWhileAMoviePlaysInTheEnhancedEdition) {
    platform::ScriptWindowEvent({platform::ScriptedEventKind::MenuKey, 'x'});
    Play(false);
    EXPECT_EQ(platform::MainWindowExists(), !edition::kIsBase);
    if constexpr (!edition::kIsBase) {
        // Afterwards the menu works again.
        platform::ScriptWindowEvent({platform::ScriptedEventKind::MenuKey, 'x'});
        platform::PumpEvents();
        EXPECT_FALSE(platform::MainWindowExists());
    }
}

INSTANTIATE_TEST_SUITE_P(Movies, PlayMovieTest, ::testing::ValuesIn(kSources), SourceName);

// The cases below need no particular movie.
using MoviePlayerTest = PlayMovieTest;

TEST_P(MoviePlayerTest, WhatCannotBePlayedEndsPlayMovieAtOnce) {
    const auto noise = folder.WriteGameFile("Data/noise", std::string(50000, '\x5A'));
    for (const char* name : {"Data\\missing", "Data\\noise", "..\\outside"}) {
        EXPECT_LT(Play(false, name), 100u) << name;
        ExpectResumed();
    }
    // No window to play into (and to hear of the end).
    platform::DestroyMainWindow();
    ASSERT_EQ(MoviePlayer().Init(&MainWindow()), 1);
    EXPECT_LT(Play(false), 100u);
    ExpectResumed();
    // Not ready: nothing happens at all.
    MoviePlayer().Release();
    const int pictures = platform::PresentedFrameCount();
    EXPECT_EQ(Play(false), 0u);
    EXPECT_EQ(platform::PresentedFrameCount(), pictures);
}

TEST_P(MoviePlayerTest, TheMoviesEndOrGivingUpStopsItOtherEventsDoNot) {
    for (const int event : {platform::kMovieComplete, platform::kMovieErrorAbort, 2}) {
        MoviePlayer().SetPlaying(true);
        ASSERT_EQ(MoviePlayer().Start(folder.Game() / "Data" / "vant"), 1);
        platform::ScriptMovieEvent(event);
        platform::PumpEvents();
        EXPECT_EQ(MoviePlayer().IsPlaying(), event == 2) << event;
        EXPECT_EQ(platform::MovieIsOpen(), event == 2) << event;
        MoviePlayer().Stop();
    }
}

TEST_P(MoviePlayerTest, MoviesAreLookedForOnTheDiscThenInTheGameFolder) {
    EXPECT_EQ(MoviePlayer().DiscRoot(), folder.Game());
    const auto disc = folder.Game() / std::string(edition::kCdLabel);
    test::WriteTestMovie(disc / "DATA" / "VANT", {10});
    ASSERT_EQ(MoviePlayer().Init(&MainWindow()), 1);
    EXPECT_EQ(MoviePlayer().DiscRoot(), disc);
    EXPECT_NEAR(Play(false), test::TestMovieMs({10}), 120.0) << "the disc's movie, not the other";
}

TEST_P(MoviePlayerTest, WithoutTheServiceTheStartAsksWhetherToGoOnWithoutMovies) {
    for (const auto answer : {platform::MessageBoxAnswer::Yes, platform::MessageBoxAnswer::No}) {
        platform::ScriptMovieServiceFailure();
        platform::ScriptMessageBoxAnswer(answer);
        EXPECT_EQ(StartProgramMovies(), answer == platform::MessageBoxAnswer::Yes);
        EXPECT_FALSE(MoviePlayer().IsReady());
        const auto& shown = platform::ShownMessageBoxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().text, "影像無法播放，要繼續嗎？");
        EXPECT_EQ(shown.back().buttons, platform::MessageBoxButtons::YesNo);
        EXPECT_EQ(shown.back().icon, platform::MessageBoxIcon::Exclamation);
    }
    EXPECT_TRUE(StartProgramMovies()) << "a service that starts asks nothing";
    EXPECT_TRUE(MoviePlayer().IsReady());
}

INSTANTIATE_TEST_SUITE_P(Movies, MoviePlayerTest, ::testing::Values(kSources[0]), SourceName);

}  // namespace
}  // namespace nv7
