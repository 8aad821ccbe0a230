// The base program's ending on a fixture folder whose pictures are solid colours: each picture of
// Title.nv7 a card of its own colour in the middle of a transparent ground, each background a
// colour of its own. Every presented frame is sampled at the card's centre (the stage) and at a
// corner (the background showing through), with the music's position, on the fake clock.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/base_hooks.h"
#include "base_edition/title/ending_sequence.h"
#include "base_edition/title/title_bindings.h"
#include "game/demo_screen_fixture.h"
#include "game/events/event_data.h"
#include "game/events/event_engine.h"
#include "game/events/event_still.h"
#include "game/nv7_game.h"
#include "game/scene_manager.h"
#include "game/scene_test_fixture.h"
#include "support/golden_frame.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "tools/nv7pack/lib/wave_writer.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "ui/view_fixture.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save/system_data.h"
#include "world/world_services.h"

namespace nv7 {
namespace ending_sequence_test {

constexpr std::uint16_t Pixel565(pack::Rgb c) {
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

// The transparent ground of every picture, each picture's card and the three backgrounds.
constexpr pack::Rgb kKey{248, 0, 248};
constexpr pack::Rgb CardColour(int picture) {
    return {static_cast<std::uint8_t>(8 * picture), static_cast<std::uint8_t>(252 - 8 * picture),
            64};
}
const std::map<int, pack::Rgb> kBackgrounds = {
    {8, {0, 252, 0}}, {97, {0, 0, 248}}, {107, {248, 252, 0}}};
constexpr int kPictureFrames[] = {182, 196, 252, 252, 196, 196, 196, 210, 196, 189, 189, 182};
constexpr int kWipeFrames = 32;

pack::Bytes Picture(int width, int height, pack::Rgb ground, std::optional<pack::Rgb> card) {
    pack::RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height, ground);
    for (int y = height / 4; card && y < height * 3 / 4; ++y) {
        for (int x = width / 4; x < width * 3 / 4; ++x)
            image.pixels[static_cast<std::size_t>(y) * width + x] = *card;
    }
    return pack::WriteBmp24(image);
}

struct Sample {
    std::uint32_t t;      // ms since the test's start
    int music;            // the ending's reading of the music position
    std::uint16_t stage;  // the middle of the screen
    std::uint16_t ground;
};

class BaseEndingTest : public test::ViewTest {
protected:
    static constexpr std::uint32_t kGiveUp = 400000;

    void SetUp() override {
        ViewTest::SetUp();
        ScreenEffect().Setup();
        GetDisplay().GetMouse()->visible = 0;
        GetSystemData().SetDefaults();
        WritePictures();
    }
    void TearDown() override {
        ScreenEffect().Teardown();
        ViewTest::TearDown();
    }

    void WritePictures() const {
        std::vector<pack::Bytes> title;
        for (int entry = 0; entry <= 16; ++entry)
            title.push_back(entry < 4 ? Picture(64, 48, {0, 0, 0}, std::nullopt)
                                      : Picture(640, 480, kKey, CardColour(entry)));
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "Title.nv7", title));
        std::map<std::string, std::vector<pack::Bytes>> packs;
        for (const auto& [picture, colour] : kBackgrounds) {
            const auto [file, entry] = EventPictureEntry(picture);
            ASSERT_NE(file, nullptr);
            auto& entries = packs[file];
            entries.resize(kEventPicturesPerFile, Picture(64, 48, {0, 0, 0}, std::nullopt));
            entries[static_cast<std::size_t>(entry)] = Picture(64, 48, colour, std::nullopt);
        }
        for (const auto& [file, entries] : packs)
            ASSERT_TRUE(pack::WriteLW2File(folder.Game() / file, entries));
    }
    // Music track 3 lasting `seconds` (none: no music pack at all).
    void StartSound(std::optional<double> seconds) const {
        if (seconds) {
            pack::PcmSound tone;
            tone.rate = 1000;
            tone.bits = 8;
            pack::AppendTone(tone, 50, *seconds, 8000);
            std::vector<pack::Bytes> tracks(4, pack::WriteWav(tone));
            pack::LW2PackOptions options;
            options.raw = true;
            ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "BGM.nv7", tracks, options));
        }
        ASSERT_EQ(SoundManager().Start(0, edition::kCdLabel), CSoundManager::kStarted);
    }

    // Plays the ending, sampling every frame; `each` runs at every frame too.
    void Play(const std::function<void()>& each = {}) {
        test::FrameScript sampler([this, each] {
            if (Now() > kGiveUp) SetGameState(GameState::Quit);
            if (each) each();
            if (sink.FrameCount() == 0) return;
            samples.push_back(
                {Now(), base::GetCdPlaySeconds(), sink.PixelAt(320, 240), sink.PixelAt(20, 20)});
        });
        base::PlayEndingSequence();
    }
    // The first sample at or after `from` whose pixel has the colour.
    std::optional<Sample> First(std::uint16_t Sample::*pixel, pack::Rgb colour,
                                std::size_t from = 0) const {
        for (std::size_t i = from; i < samples.size(); ++i) {
            if (samples[i].*pixel == Pixel565(colour)) return samples[i];
        }
        return std::nullopt;
    }
    // Runs of frames in which the stage showed one picture's card: (picture, frames).
    std::vector<std::pair<int, int>> PictureRuns() const {
        std::vector<std::pair<int, int>> runs;
        for (const Sample& s : samples) {
            int picture = -1;
            for (int p = 4; p <= 16; ++p) {
                if (s.stage == Pixel565(CardColour(p))) picture = p;
            }
            if (picture < 0) continue;
            if (!runs.empty() && runs.back().first == picture)
                ++runs.back().second;
            else
                runs.push_back({picture, 1});
        }
        return runs;
    }

    test::HeadlessPlatform headless;
    test::TempFolder folder;
    std::vector<Sample> samples;
};

TEST_F(BaseEndingTest, BackgroundsChangeTwoSecondsBeforeTheirGroupsOnTheMusic) {
    StartSound(135.0);
    Play();
    ASSERT_FALSE(IsQuitting());
    const auto second = First(&Sample::ground, kBackgrounds.at(97));
    const auto third = First(&Sample::ground, kBackgrounds.at(107));
    ASSERT_TRUE(second && third);
    EXPECT_GE(second->music, 47);
    EXPECT_LE(second->music, 48);
    EXPECT_GE(third->music, 89);
    EXPECT_LE(third->music, 90);
    // Each group's first picture waits for its own time.
    EXPECT_GE(First(&Sample::stage, CardColour(8))->music, 49);
    EXPECT_GE(First(&Sample::stage, CardColour(12))->music, 91);
    // The closing picture comes after the 127th second.
    const auto closing = First(&Sample::stage, CardColour(16));
    ASSERT_TRUE(closing);
    EXPECT_TRUE(closing->music >= 127 || closing->music == INT_MAX);
    // The pictures came in order, each once.
    std::vector<int> order;
    for (const auto& [picture, frames] : PictureRuns())
        order.push_back(picture);
    EXPECT_EQ(order, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

// The music ends after two seconds: without a position every picture still stays for its own
// count, and picture 15 is never wiped away: picture 16 replaces it directly.
TEST_F(BaseEndingTest, WithoutAPositionEveryPictureStaysItsCount) {
    StartSound(2.0);
    Play();
    ASSERT_FALSE(IsQuitting());
    const auto runs = PictureRuns();
    ASSERT_EQ(runs.size(), 13u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(runs[i].first, 4 + i);
        // Shown from the end of the wipe bringing it in until the wipe taking it away is done.
        EXPECT_GE(runs[i].second, kPictureFrames[i]) << runs[i].first;
        EXPECT_LE(runs[i].second, kPictureFrames[i] + 2 * kWipeFrames + 5) << runs[i].first;
    }
    EXPECT_EQ(runs.back().first, 16);
    // After 14 the stage was emptied (the background showed in the middle); after 15 never.
    std::size_t at14 = 0;
    std::size_t at15 = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (at14 == 0 && samples[i].stage == Pixel565(CardColour(14))) at14 = i;
        if (at15 == 0 && samples[i].stage == Pixel565(CardColour(15))) at15 = i;
    }
    ASSERT_GT(at15, at14);
    EXPECT_TRUE(First(&Sample::stage, kBackgrounds.at(107), at14).has_value());
    EXPECT_GT(First(&Sample::stage, kBackgrounds.at(107), at14)->t, samples[at14].t);
    EXPECT_FALSE(First(&Sample::stage, kBackgrounds.at(107), at15).has_value());
    // The backgrounds still changed, once each group was over.
    EXPECT_TRUE(First(&Sample::ground, kBackgrounds.at(97)).has_value());
    EXPECT_TRUE(First(&Sample::ground, kBackgrounds.at(107)).has_value());
}

// A position that keeps going back (the track restarted every 30 seconds) never reaches the
// targets: each wait ends at its timeline's ceiling and the ending finishes in its own time.
TEST_F(BaseEndingTest, APositionThatGoesBackCannotHoldTheEnding) {
    StartSound(135.0);
    int restarts = 0;
    Play([&restarts] {
        const int at = base::GetCdPlaySeconds();
        if (at != INT_MAX && at >= 30) {
            SoundManager().PlayMusic(base::kEndingTrack, 1, 0);
            ++restarts;
        }
    });
    ASSERT_FALSE(IsQuitting()) << "the ending did not end";
    EXPECT_GE(restarts, 4);
    ASSERT_TRUE(First(&Sample::stage, CardColour(16)).has_value());
    // 127 seconds of timeline at 30 frames a second, a margin, the fades and the closing.
    EXPECT_LT(Now(), 160000u);
    EXPECT_EQ(PictureRuns().size(), 13u);
}

TEST_F(BaseEndingTest, QuittingEndsItAtOnceAndTakesItsScreenDown) {
    StartSound(135.0);
    CSpriteScreen* screen = GetDisplay().GetTopScreen();
    std::uint32_t quitAt = 0;
    Play([&quitAt] {
        if (quitAt == 0 && Now() > 20000) {
            quitAt = Now();
            SetGameState(GameState::Quit);
        }
    });
    EXPECT_LT(Now() - quitAt, 1500u);
    EXPECT_EQ(GetDisplay().GetTopScreen(), screen);
}

// The play loop's ending: the sequence's pictures, then the hero's cleared and fair-clear bits
// in the system data file.
TEST_F(BaseEndingTest, ThePlayLoopsEndingWritesTheClearedBits) {
    StartSound(2.0);
    HeadlessPresenter presenter;
    HeadlessUpCalls upCalls;
    ScopedWorldServices bound({&presenter, &upCalls, &TheGame().Context(), nullptr});
    const test::ScopedBaseHooks hooks;
    base::BindTitleScreens();
    CacheEventFileRevisions();
    test::TestEventEngine events;
    EventEngine* previousEngine = BindEventEngine(&events);
    test::TestSceneFactory scenes;
    CSceneFactory* previousScenes = BindSceneFactory(&scenes);
    SGameSeed seed(2);
    seed.flag = 1;
    TheGame().StartFromSeed(seed);
    SetGameState(GameState::Playing);
    ASSERT_EQ(TheGame().CreateScenes(), 1);
    for (auto& [kind, scene] : scenes.made)
        scene->script = [](test::TestScene&) { SetGameState(GameState::StoryComplete); };
    test::FrameScript sampler([this] {
        if (sink.FrameCount() > 0)
            samples.push_back({Now(), 0, sink.PixelAt(320, 240), sink.PixelAt(20, 20)});
    });
    TheGame().PlayLoop(0);
    TheGame().EndPlay();
    BindSceneFactory(previousScenes);
    BindEventEngine(previousEngine);

    EXPECT_EQ(PictureRuns().size(), 13u);
    EXPECT_EQ(GetGameState(), GameState::Title);
    EXPECT_EQ(GetSystemData().ClearedHeroes(), 1u << 2);
    EXPECT_EQ(GetSystemData().FairClearedHeroes(), 1u << 2);
    GetSystemData().SetDefaults();
    ReadSystemData();
    EXPECT_EQ(GetSystemData().ClearedHeroes(), 1u << 2);
    EXPECT_EQ(GetSystemData().FairClearedHeroes(), 1u << 2);
}

// On the demo folder: picture 9 over its background, event picture 97.
class BaseEndingCaptureTest : public test::DemoScreenTest {};

TEST_F(BaseEndingCaptureTest, APictureOverItsBackground) {
    // Without music the timeline is the frames alone; by then picture 9 is in place.
    constexpr std::uint32_t kPicture9 = 60000;
    std::optional<test::Picture565> shot;
    test::FrameScript capture([this, &shot] {
        if (!shot && Now() >= kPicture9) shot = test::CaptureFrame(sink);
        if (shot) SetGameState(GameState::Quit);
    });
    base::PlayEndingSequence();
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(test::MatchesGolden(test::kEditionPrefix + "ending_picture", *shot));
}

}  // namespace ending_sequence_test
}  // namespace nv7
