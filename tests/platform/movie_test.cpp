// The movie service on the headless window and audio with a fake clock: pictures presented on
// time into their rectangle, the sound on a voice of its own, the end reported through the pump,
// and files that are no movie, or damaged ones, never kept waiting for.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/movie.h"
#include "platform/window.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "support/test_movie.h"

namespace nv7::platform {
namespace {

using test::TestMovie;

// Counts the movie notices the window delivers, so a test can tell an event that came through the
// pump from one merely waiting in NextMovieEvent.
class MovieEvents final : public WindowEvents {
public:
    void OnMovieEvent() override { ++notices; }
    int notices = 0;
};

// SetUp and TearDown bracket each test with the fake clock, the window and the movie service. The
// window holds a pointer to `events`, and TearDown destroys it before the fixture's members go.
class MovieService : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake clock comes first, so that window and service start on it. A failed ASSERT here
        // skips the test body, but TearDown still runs.
        UseFakeClock(1000);
        ASSERT_TRUE(CreateMainWindow("movie", false, &events));
        ASSERT_TRUE(MovieServiceStart());
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: service, window, clock.
        MovieServiceStop();
        DestroyMainWindow();
        UseRealClock();
    }
    // Each call writes to the same path, so a later movie replaces the earlier one's file.
    std::filesystem::path Movie(const TestMovie& movie = {}) const {
        const auto path = folder.Game() / "movie";
        test::WriteTestMovie(path, movie);
        return path;
    }
    // Moves the clock on and pumps once; the movie's event when one was reported.
    std::optional<int> Pump(std::uint32_t ms) {
        // Time moves before the pump, so the pump sees the new time; Pump(0) handles what is
        // already due. At most one event is taken per call.
        AdvanceFakeClock(ms);
        PumpEvents();
        int event = 0;
        if (NextMovieEvent(event)) return event;
        return std::nullopt;
    }
    // Pumps a frame's time at a time until the movie reports; the time it took.
    std::uint32_t RunToTheEnd(int& event, std::uint32_t limit = 10000) {
        const std::uint32_t start = TickCount();
        // The unsigned difference stays right even if the tick count wraps.
        while (TickCount() - start < limit) {
            if (auto e = Pump(34)) {
                event = *e;
                break;
            }
        }
        return TickCount() - start;
    }
    static std::uint16_t Shown(int x, int y) {
        // The pixels lie row by row, kClientWidth to a row; x and y must be inside the client
        // area, as nothing checks them here.
        return LastPresentedFrame().pixels[static_cast<std::size_t>(y) * kClientWidth + x];
    }
    // The movie's voice: the only one on the wave line.
    static std::optional<VoiceState> MovieVoice() {
        std::optional<VoiceState> found;
        for (const VoiceState& v : MixerVoices()) {
            if (v.line != MixerLine::WaveOut) continue;
            // A second voice on the line fails the test here, but the loop goes on and the last
            // one found is returned.
            EXPECT_FALSE(found) << "one voice";
            found = v;
        }
        return found;
    }

    test::HeadlessPlatform headless;
    test::TempFolder folder;
    MovieEvents events;
};

TEST_F(MovieService, PlaysPicturesOnTimeAndItsSoundOnAVoiceThenReportsTheEndThroughThePump) {
    const TestMovie movie;
    ASSERT_TRUE(OpenMovie(Movie(movie), {0, 0, kClientWidth, kClientHeight}));
    ASSERT_TRUE(RunMovie());
    EXPECT_EQ(Shown(320, 240), 0) << "black until the first picture";
    EXPECT_EQ(Pump(0), std::nullopt);
    EXPECT_TRUE(test::IsRedPixel(Shown(320, 240)));
    EXPECT_TRUE(test::IsRedPixel(Shown(2, 2))) << "scaled over the whole client area";

    // No time has passed since RunMovie, so the queue checked below, at least 8820 frames, was
    // filled ahead of playing.
    const MovieProgress progress = CurrentMovieProgress();
    EXPECT_TRUE(progress.hasPicture && progress.hasSound);
    // The sound is fed ahead of the clock on a wave-line voice of its own.
    EXPECT_GE(progress.soundFramesQueued, 44100u / 5);
    ASSERT_TRUE(MovieVoice());
    EXPECT_TRUE(MovieVoice()->playing);

    EXPECT_EQ(Pump(300), std::nullopt);
    // Taken at 300 ms, to compare with the position at 500 ms.
    const std::uint64_t played = MovieVoice()->position;
    EXPECT_EQ(Pump(200), std::nullopt);
    EXPECT_TRUE(test::IsBluePixel(Shown(320, 240))) << "picture 12 is due at 480 ms";
    EXPECT_GT(MovieVoice()->position, played) << "the sound plays on the clock";
    EXPECT_EQ(events.notices, 0);

    int event = 0;
    const std::uint32_t rest = RunToTheEnd(event);
    EXPECT_EQ(event, kMovieComplete);
    EXPECT_EQ(events.notices, 1) << "the window heard of it through the pump";
    // The pumps above used 500 ms; the tolerance leaves room for the 34 ms steps.
    EXPECT_NEAR(500.0 + rest, test::TestMovieMs(movie), 80.0);
    EXPECT_TRUE(CurrentMovieProgress().ended);

    CloseMovie();
    EXPECT_FALSE(MovieIsOpen());
    EXPECT_TRUE(MixerVoices().empty()) << "its voice went with it";
    // Counted after CloseMovie, so a frame presented by the closing itself does not matter.
    const int presented = PresentedFrameCount();
    Pump(100);
    EXPECT_EQ(PresentedFrameCount(), presented) << "nothing more is presented";
}

TEST_F(MovieService, PicturesGoIntoTheirRectangleAndMoveWithIt) {
    ASSERT_TRUE(OpenMovie(Movie({20, true, false}), {100, 50, 64, 48}));
    ASSERT_TRUE(RunMovie());
    Pump(0);
    // The rectangle covers x 100 to 163 and y 50 to 97: this is its middle, and 99 and 164 are the
    // first columns outside.
    EXPECT_TRUE(test::IsRedPixel(Shown(132, 74)));
    EXPECT_EQ(Shown(99, 74), 0);
    EXPECT_EQ(Shown(164, 74), 0);
    // Moved partly off the client area: clipped, and the old place turns black.
    SetMovieRect({600, 440, 64, 48});
    // One picture's time, 40 ms, passes before the new place is looked at.
    Pump(40);
    EXPECT_EQ(Shown(132, 74), 0);
    EXPECT_TRUE(test::IsRedPixel(Shown(620, 460)));
}

TEST_F(MovieService, MoviesOfPicturesOnlyOrSoundOnlyEndWithTheirLength) {
    // The second movie is opened without closing the first, which has ended but was not closed.
    for (const TestMovie movie : {TestMovie{20, true, false}, TestMovie{20, false, true}}) {
        ASSERT_TRUE(OpenMovie(Movie(movie), {0, 0, kClientWidth, kClientHeight}));
        ASSERT_TRUE(RunMovie());
        EXPECT_EQ(CurrentMovieProgress().hasPicture, movie.shown);
        EXPECT_EQ(CurrentMovieProgress().hasSound, movie.sound);
        int event = 0;
        // Twenty pictures of 40 ms make 800 ms; in steps of 34 the first pump past that is at 816.
        EXPECT_NEAR(RunToTheEnd(event), 800.0, 80.0) << movie.shown;
        EXPECT_EQ(event, kMovieComplete);
    }
}

TEST_F(MovieService, WhatIsNoMovieIsRefusedAtOnce) {
    const auto write = [&](const std::string& bytes) {
        const auto path = folder.Game() / "not-a-movie";
        EXPECT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
        return path;
    };
    std::string noise(64 * 1024, '\0');
    // The bytes depend only on their index, so each run gets the same noise.
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::filesystem::path cases[] = {
        folder.Game() / "missing",
        write(""),
        write("This is a text, not a movie.\n"),
        write(noise),
        folder.Game(),  // a folder
    };
    for (const auto& path : cases) {
        EXPECT_FALSE(OpenMovie(path, {0, 0, 640, 480})) << path;
        EXPECT_FALSE(MovieIsOpen());
        EXPECT_FALSE(RunMovie());
    }
    // The movie is a good one, so the refusal comes from the stopped service. TearDown stops it a
    // second time.
    MovieServiceStop();
    EXPECT_FALSE(OpenMovie(Movie(), {0, 0, 640, 480})) << "the service is not started";
}

TEST_F(MovieService, DamagedMoviesEndWhereTheirDataEnds) {
    struct Case {
        const char* name;
        TestMovie movie;  // two seconds
        std::function<void(std::string&)> damage;
        // For the sound cut to 40%, about 800 of 2000 ms remain, inside 500 to 1100.
        std::uint32_t atLeast, atMost;  // the end comes within these milliseconds
    };
    const Case cases[] = {
        // MPEG audio has a constant rate: 40% of the bytes hold about 40% of the sound.
        {"sound cut short at 40%",
         {50, false, true},
         [](std::string& b) { b.resize(b.size() * 2 / 5); },
         500,
         1100},
        {"pictures cut short after the first few",
         {50, true, false},
         [](std::string& b) { b.resize(500); },
         100,
         1200},
        {"the middle half garbled",
         {50, true, true},
         [](std::string& b) {
             // Only the second and third quarters change, so the start and the length stay: of
             // 1000 bytes, 250 to 749.
             for (std::size_t i = b.size() / 4; i < b.size() * 3 / 4; ++i)
                 b[i] = static_cast<char>(i * 7);
         },
         0,
         2100},
    };
    for (const Case& c : cases) {
        // Written afresh each round, so one case's damage does not reach the next.
        const auto path = Movie(c.movie);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        c.damage(bytes);
        ASSERT_TRUE(WriteWholeFile(path, bytes.data(), bytes.size()));
        ASSERT_TRUE(OpenMovie(path, {0, 0, 640, 480})) << c.name;
        ASSERT_TRUE(RunMovie());
        int event = 0;
        const std::uint32_t took = RunToTheEnd(event);
        EXPECT_GE(took, c.atLeast) << c.name << ": what is there is played";
        // A movie that never reports also fails here, since RunToTheEnd then returns more than any
        // of these limits.
        EXPECT_LE(took, c.atMost) << c.name;
        EXPECT_TRUE(event == kMovieComplete || event == kMovieErrorAbort) << c.name;
    }
}

// Uses no fixture, so no service has been started by SetUp. The scripted failure is used up by one
// start: the second succeeds.
TEST(MovieServiceStart, FailsWhenTheTestSaysSo) {
    ScriptMovieServiceFailure();
    EXPECT_FALSE(MovieServiceStart());
    EXPECT_FALSE(MovieServiceStarted());
    EXPECT_TRUE(MovieServiceStart());
    MovieServiceStop();
    EXPECT_FALSE(MovieServiceStarted());
}

}  // namespace
}  // namespace nv7::platform
