#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/settings.h"
#include "edition/edition.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/movie.h"
#include "platform/text_face.h"
#include "support/headless_platform.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/main_window.h"
#include "ui/shell/program_main.h"
#include "ui/sound/movie_player.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/save/system_data.h"

namespace nv7 {
namespace {

using platform::ScriptedEvent;
using platform::ScriptedEventKind;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::TextFaceAvailable()) GTEST_SKIP() << "the program needs its typeface";
        platform::UseFakeClock(kStart);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        for (const char* library : {"World0.DLL", "World1.DLL"}) {
            std::filesystem::copy_file(
                std::filesystem::path(nv7::test::WorldLibraryDir()) / library,
                folder.Game() / library);
        }
    }
    void TearDown() override {
        SetProgramHooks({});
        platform::ResetHeadlessInput();
        // A run ends with every loop told to quit: the tests after it step frames.
        SetGameState(GameState::Title);
        platform::UseRealClock();
    }
    // In place of the game object: frames until the program quits.
    static int StepUntilQuit() {
        while (!IsQuitting())
            ViewManager().StepFrame();
        return 0;
    }
    static void BindStepUntilQuit() {
        SProgramHooks hooks;
        hooks.runGame = StepUntilQuit;
        SetProgramHooks(hooks);
    }
    // The first frame comes one frame's time after the start: the pumps until then see these.
    static void ScriptPumpsOfOneFrame() {
        platform::ScriptWindowEvent({ScriptedEventKind::EndOfPump});
        platform::ScriptWindowEvent({ScriptedEventKind::EndOfPump});
    }
    static constexpr std::uint32_t kStart = 1000;
    // Stores the windowed setting, so that the menu keys work.
    void StoreWindowed() {
        LoadDefaultSettings();
        Settings().fullScreen = 0;
        ASSERT_EQ(WriteSettings(), 1);
    }
    test::TempFolder folder;
    test::HeadlessPlatform headless;
};

TEST_F(ProgramTest, EndsWhenTheWindowIsClosed) {
    StoreWindowed();
    BindStepUntilQuit();
    struct Case {
        ScriptedEvent ending;
        bool closes;  // the window goes before the system's quit arrives
    };
    const Case cases[] = {
        {{ScriptedEventKind::CloseRequested}, !edition::kIsBase},
        {{ScriptedEventKind::MenuKey, 'x'}, true},
        {{ScriptedEventKind::Quit}, false},
    };
    for (const Case& c : cases) {
        platform::ResetHeadlessWindow();
        platform::ScriptWindowEvent({ScriptedEventKind::FocusLost});
        platform::ScriptWindowEvent({ScriptedEventKind::FocusGained});
        platform::ScriptWindowEvent(c.ending);
        // The system's quit always follows, so that a case that fails still ends.
        platform::ScriptWindowEvent({ScriptedEventKind::Quit});
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_FALSE(platform::MainWindowExists());
        EXPECT_FALSE(platform::IsWindowFullScreen());
        EXPECT_FALSE(MainWindow().IsAlive());
    }
}

TEST_F(ProgramTest, ThePassStartsBlackWithTheCursorAtTheMouse) {
    BindStepUntilQuit();
    // In full screen the game's pointer follows the mouse's movement, not the system pointer,
    // which is left elsewhere on purpose.
    platform::ScriptMouse({300, 300, 0, true});
    platform::ScriptInput(
        {0, platform::ScriptedInputKind::MouseMove, platform::Key::Space, 100, 50});
    ScriptPumpsOfOneFrame();
    ScriptPumpsOfOneFrame();
    platform::ScriptWindowEvent({ScriptedEventKind::Quit});
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(platform::IsWindowFullScreen()) << "the default setting";
    const auto& frame = platform::LastPresentedFrame();
    ASSERT_EQ(frame.pixels.size(), 640u * 480u);
    EXPECT_EQ(frame.pixels[0], 0x0000);
    EXPECT_EQ(frame.pixels[239 * 640 + 319], 0x0000);
    int cursorPixels = 0;
    for (int y = 50; y < 50 + 32; ++y) {
        for (int x = 100; x < 100 + 32; ++x)
            cursorPixels += frame.pixels[y * 640 + x] != 0x0000;
    }
    EXPECT_GT(cursorPixels, 0) << "the cursor is drawn at the mouse";
    EXPECT_EQ(frame.pixels[49 * 640 + 99], 0x0000) << "and not before it";
}

// What the passes of the outer loop call, in order.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}
// The answer the settings dialog gives in the failure cases.
int& DialogAnswer() {
    static int answer = 0;
    return answer;
}

TEST_F(ProgramTest, APassRunsTheGameAndARestartSkipsTheOpening) {
    Trace().clear();
    SProgramHooks hooks;
    hooks.playOpening = [] { Trace().push_back("opening"); };
    // The first run asks for another pass (the settings changed), the second quits.
    hooks.runGame = [] {
        Trace().push_back("game");
        if (Trace().size() == 2) return 1;
        SetGameState(GameState::Quit);
        return 0;
    };
    SetProgramHooks(hooks);
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"opening", "game", "game"}));
    // The system data is written at the end of every pass.
    EXPECT_TRUE(std::filesystem::exists(folder.UserData() / "savedata.nv7"));
}

// What of the start-up stands at a moment of the run.
struct SStartState {
    bool font, window, movies, sound;
    bool display, input, tracking, effects, views;
    bool systemData;  // the saved system data has been read
    bool tables;      // the first pass's static tables are unpacked
    bool operator==(const SStartState&) const = default;
};

constexpr int kSavedPoints = 77;
constexpr SWorldPoint kNoPlace{0, 0};

SStartState StartStateNow() {
    const SJunction* junction = GetJunction(0);
    const SRouteSegment* segment = GetRouteSegment(0);
    return {ProgramFont().IsCreated() != 0,
            platform::MainWindowExists(),
            MoviePlayer().IsReady(),
            SoundManager().HasSoundDevice(),
            GetDisplay().IsInitialized() != 0,
            InputManager().IsActive(),
            AppActivation().IsTracking(),
            ScreenEffect().IsSetUp() != 0,
            ViewManager().IsActive() != 0,
            GetSystemData().GetPortraitPoints() >= kSavedPoints,
            !(junction->position == kNoPlace) && segment->waypoints[0] != kNoLocator};
}

std::vector<std::pair<std::string, SStartState>>& StartTrace() {
    static std::vector<std::pair<std::string, SStartState>> trace;
    return trace;
}

void RecordStart(const char* moment) {
    StartTrace().emplace_back(moment, StartStateNow());
}

// Each step of the start-up is seen done or not yet done at the moments the program calls out
// (and at its end): the window, font, movies and sound before the event files; a pass's
// display, input, activation, system data, effects and views before the opening; the static
// tables after it, before the game; a restart without the opening; on a display failure the
// settings dialog with nothing of the pass standing; everything let go at the end.
TEST_F(ProgramTest, StartUpAndTeardownKeepTheirOrder) {
    {
        GetSystemData() = SSystemData{};
        GetSystemData().AddPortraitPoints(kSavedPoints);
        ASSERT_TRUE(WriteSystemData());
    }
    struct Row {
        const char* moment;
        SStartState state;
    };
    // font window movies sound | display input tracking effects views | data | tables
    const Row run[] = {
        {"event files", {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"opening", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}},
        {"game", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"game", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"end", {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}},
    };
    const Row failedDisplay[] = {
        {"event files", {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"settings dialog", {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
        {"end", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const bool displayFails : {false, true}) {
        GetSystemData() = SSystemData{};
        // The tables as a run that has not unpacked them finds them.
        GetJunction(0)->position = kNoPlace;
        GetRouteSegment(0)->waypoints[0] = kNoLocator;
        StartTrace().clear();
        SProgramHooks hooks;
        hooks.cacheEventFileRevisions = [] { RecordStart("event files"); };
        hooks.playOpening = [] { RecordStart("opening"); };
        hooks.runSettingsDialog = [] {
            RecordStart("settings dialog");
            return 0;
        };
        // The first run asks for another pass and leaves a point to be saved; the second quits.
        hooks.runGame = [] {
            RecordStart("game");
            if (StartTrace().size() == 3) {
                GetSystemData().AddPortraitPoints(1);
                return 1;
            }
            SetGameState(GameState::Quit);
            return 0;
        };
        SetProgramHooks(hooks);
        if (displayFails) platform::ScriptVideoDeviceFailure();
        EXPECT_EQ(RunProgram() == 0, !displayFails);
        RecordStart("end");
        const std::span<const Row> want =
            displayFails ? std::span<const Row>(failedDisplay) : std::span<const Row>(run);
        ASSERT_EQ(StartTrace().size(), want.size()) << displayFails;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(StartTrace()[i].first, want[i].moment) << displayFails << " " << i;
            EXPECT_TRUE(StartTrace()[i].second == want[i].state)
                << displayFails << " at " << want[i].moment;
        }
    }
    // Each pass wrote the system data at its end.
    GetSystemData() = SSystemData{};
    ReadSystemData();
    EXPECT_EQ(GetSystemData().GetPortraitPoints(), kSavedPoints + 1);
}

TEST_F(ProgramTest, TheGameRunsOnTheFrameStepUntilTheGameStateIsQuit) {
    BindStepUntilQuit();
    // The clock moves only when the program waits: a title that spun would never present.
    for (int i = 0; i < 5; ++i)
        ScriptPumpsOfOneFrame();
    platform::ScriptWindowEvent({ScriptedEventKind::Quit});
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(GetGameState(), GameState::Quit);
    const int frames = platform::PresentedFrameCount();
    EXPECT_EQ(frames, 5);
    EXPECT_GE(platform::TickCount() - kStart, 34u * static_cast<std::uint32_t>(frames));
}

TEST_F(ProgramTest, ASmallDesktopForcesFullScreen) {
    StoreWindowed();
    platform::ScriptDesktopSize({640, 480});
    platform::ScriptWindowEvent({ScriptedEventKind::Quit});
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_TRUE(platform::IsWindowFullScreen());
}

TEST_F(ProgramTest, DisplayServicesBelowTheEditionsLevelAreRefused) {
    EXPECT_TRUE(AcceptDisplayServices(0x700));
    EXPECT_EQ(AcceptDisplayServices(0x601), edition::kIsBase) << "6.1 is enough only for the base";
    EXPECT_FALSE(AcceptDisplayServices(0x500));
    const auto& shown = platform::ShownMessageBoxes();
    ASSERT_EQ(shown.size(), edition::kIsBase ? 1u : 2u);
    EXPECT_EQ(shown[0].text, edition::kDirectXTooOldText);
    EXPECT_EQ(shown[0].caption, edition::kDirectXTooOldCaption);
    EXPECT_EQ(shown[0].buttons, platform::MessageBoxButtons::Ok);
}

TEST_F(ProgramTest, AMissingWorldLibraryIsNamedAndEndsTheStart) {
    std::filesystem::remove(folder.Game() / "World1.DLL");
    if constexpr (edition::kIsBase) {
        EXPECT_TRUE(CheckWorldLibraries()) << "the base edition has no libraries";
        EXPECT_TRUE(platform::ShownMessageBoxes().empty());
        return;
    }
    EXPECT_NE(RunProgram(), 0);
    EXPECT_FALSE(platform::MainWindowExists()) << "nothing is opened";
    const auto& shown = platform::ShownMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "沒有World1.DLL。");
    EXPECT_EQ(shown[0].caption, edition::kWindowTitle);
    EXPECT_EQ(shown[0].icon, platform::MessageBoxIcon::None);
}

TEST_F(ProgramTest, WithoutMoviesTheStartAsksAndNoEndsItBeforeSoundStarts) {
    for (const auto answer : {platform::MessageBoxAnswer::No, platform::MessageBoxAnswer::Yes}) {
        platform::ResetHeadlessMessageBoxes();
        platform::ScriptMovieServiceFailure();
        platform::ScriptMessageBoxAnswer(answer);
        // Sound that starts would ask its own question.
        platform::ScriptAudioDeviceFailure();
        platform::ScriptMessageBoxAnswer(platform::MessageBoxAnswer::Yes);
        platform::ScriptWindowEvent({ScriptedEventKind::Quit});
        const bool goOn = answer == platform::MessageBoxAnswer::Yes;
        EXPECT_EQ(RunProgram() == 0, goOn);
        const auto& shown = platform::ShownMessageBoxes();
        ASSERT_EQ(shown.size(), goOn ? 2u : 1u);
        EXPECT_EQ(shown[0].text, "影像無法播放，要繼續嗎？");
    }
}

TEST_F(ProgramTest, AMissingTypefaceIsNamedAndEndsTheStart) {
    platform::SetTextFaceFile((folder.Path() / "no-such-font.ttc").string());
    EXPECT_NE(RunProgram(), 0);
    platform::SetTextFaceFile("");
    EXPECT_FALSE(platform::MainWindowExists()) << "nothing is opened";
    const auto& shown = platform::ShownMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(platform::kTextFaceName), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find(platform::kTextFacePackage), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].caption, edition::kWindowTitle);
    EXPECT_EQ(ProgramFont().IsCreated(), 0);
    // A run with the face makes the font and lets it go at the end.
    platform::ScriptWindowEvent({ScriptedEventKind::Quit});
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(ProgramFont().IsCreated(), 0);
}

TEST_F(ProgramTest, AWindowThatCannotBeMadeEndsWithAFailure) {
    platform::ScriptWindowCreationFailure();
    EXPECT_NE(RunProgram(), 0);
    EXPECT_TRUE(platform::ShownMessageBoxes().empty()) << "no message for a window failure";
}

// A display that cannot start offers the settings dialog: confirming it tries the next pass
// with the new settings, else the start fails. Input that cannot be had is said and ends it.
TEST_F(ProgramTest, DisplayAndInputFailuresAreToldAndEndTheStartUnlessSettingsChange) {
    struct Case {
        bool inputFails;
        int dialogAnswer;
        bool ends0;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {false, 0, false, {"dialog"}},
        {false, 1, true, {"dialog", "game"}},
        {true, 0, false, {}},
    };
    for (const Case& c : cases) {
        Trace().clear();
        platform::ResetHeadlessMessageBoxes();
        platform::ResetHeadlessInput();
        platform::ResetHeadlessWindow();
        SProgramHooks hooks;
        hooks.runSettingsDialog = [] {
            Trace().push_back("dialog");
            return Trace().size() == 1 && DialogAnswer() == 1 ? 1 : 0;
        };
        hooks.runGame = [] {
            Trace().push_back("game");
            SetGameState(GameState::Quit);
            return 0;
        };
        SetProgramHooks(hooks);
        DialogAnswer() = c.dialogAnswer;
        if (c.inputFails)
            platform::ScriptInputOpenFailure();
        else
            platform::ScriptVideoDeviceFailure();
        EXPECT_EQ(RunProgram() == 0, c.ends0) << c.inputFails << " " << c.dialogAnswer;
        EXPECT_EQ(Trace(), c.trace);
        const auto& shown = platform::ShownMessageBoxes();
        if (c.inputFails) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].icon, platform::MessageBoxIcon::Exclamation);
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_FALSE(platform::MainWindowExists());
    }
}

}  // namespace
}  // namespace nv7
