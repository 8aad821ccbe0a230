#include "ui/shell/program_main.h"

#include <cstdio>
#include <string>

#include "core/game_state.h"
#include "core/settings.h"
#include "edition/edition.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "platform/stop.h"
#include "platform/window.h"
#include "ui/display/ddraw_manager.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/command_line.h"
#include "ui/shell/main_window.h"
#include "ui/shell/program_upcalls.h"
#include "ui/shell/session.h"
#include "ui/shell/settings_dialog.h"
#include "ui/shell/settings_program.h"
#include "ui/shell/start_checks.h"
#include "ui/shell/title_screen.h"
#include "ui/sound/movie_player.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "ui/text/window_presenter.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/data/dll_manager.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/save/save_game.h"
#include "world/save/system_data.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kExitStartFailed = 1;
constexpr std::string_view kInputFailedText =
    "輸入處理類的初始化失敗。\n請結束正在處理鍵盤和滑鼠的應用程式後再執行。";

SProgramHooks& Hooks() {
    static SProgramHooks hooks;
    return hooks;
}

// A desktop no larger than the game's screen cannot hold a window with its frame around it.
void ForceFullScreenOnSmallDesktop() {
    const platform::WindowSize desktop = platform::DesktopSize();
    if (desktop.width <= platform::kClientWidth || desktop.height <= platform::kClientHeight) {
        Settings().fullScreen = 1;
    }
}

// Lets go of the single instance on every way out of the run.
struct InstanceRelease {
    InstanceRelease() = default;
    InstanceRelease(const InstanceRelease&) = delete;
    InstanceRelease& operator=(const InstanceRelease&) = delete;
    ~InstanceRelease() { platform::ReleaseSingleInstance(); }
};

}  // namespace

bool ClaimProgramInstance(int& status) {
    std::string why;
    switch (platform::ClaimSingleInstance(edition::kMutexName, &why)) {
        case platform::InstanceClaim::RaisedOther:
            status = 0;
            return false;
        case platform::InstanceClaim::NoAnswer:
            // The lock's holder does not answer (stopped, or hanging): this start says that the
            // last run ended abnormally and ends as a start that raised the other does.
            platform::ShowMessageBox(edition::kAbnormalEndText, edition::kAbnormalEndCaption,
                                     platform::MessageBoxButtons::Ok,
                                     platform::MessageBoxIcon::Exclamation);
            status = 0;
            return false;
        case platform::InstanceClaim::Unavailable: {
            // Nothing keeps another start away. The game still runs, but the user is told, and
            // RunProgram leaves alone the files another run might be writing.
            const std::string program(edition::kProgramName);
            std::fprintf(stderr,
                         "%s: the lock that keeps %s to one run for this user cannot be taken "
                         "(%s): this run goes on, but another %s started now would run beside "
                         "it on the same saves and settings\n",
                         program.c_str(), program.c_str(), why.c_str(), program.c_str());
            break;
        }
        case platform::InstanceClaim::First:
            break;
    }
    return true;
}

void SetProgramHooks(const SProgramHooks& hooks) {
    Hooks() = hooks;
}

const SProgramHooks& ProgramHooks() {
    return Hooks();
}

bool CheckWorldLibraries() {
    if constexpr (edition::kIsBase) return true;
    for (const int world : {0, 1}) {
        // Tried where a crash cannot take the program down, loaded and freed again: a new game
        // loads it for real.
        const std::string problem = TryWorldLibrary(world);
        if (problem.empty()) continue;
        // The game's one text serves a missing library and one that cannot be loaded alike;
        // the line on standard error tells them apart.
        ReportStartProblem(problem);
        const std::string text = "沒有" + WorldLibraryName(world) + "。";
        platform::ShowMessageBox(text, edition::kWindowTitle, platform::MessageBoxButtons::Ok,
                                 platform::MessageBoxIcon::None);
        return false;
    }
    return true;
}

bool AcceptDisplayServices(std::uint32_t version) {
    if (version >= edition::kDirectXRequired) return true;
    platform::ShowMessageBox(edition::kDirectXTooOldText, edition::kDirectXTooOldCaption,
                             platform::MessageBoxButtons::Ok, platform::MessageBoxIcon::None);
    return false;
}

namespace {

// One pass of the outer loop: the display and input started, the game object run, and all of
// it taken down again. True when another pass is wanted (the settings were changed).
bool RunPass(bool firstPass, int& status) {
    CMainWindow& window = MainWindow();
    window.SetScreenMode(Settings().fullScreen != 0);
    if (!StartProgramDisplay()) {
        ReportStartProblem("the display could not start");
        // New settings are tried when the player confirms the dialog; else (cancelled, or no
        // display for it either) the program ends.
        const int answer = Hooks().runSettingsDialog != nullptr ? Hooks().runSettingsDialog()
                                                                : kSettingsDialogCancelled;
        const bool retry = answer == kSettingsDialogSaved || answer == kSettingsDialogNotSaved;
        if (!retry) status = kExitStartFailed;
        StopProgramDisplay();
        return retry;
    }
    GetDisplay().SetForceAllUpdate(Settings().forceAllUpdate != 0);
    if (!InputManager().Initialize(Settings().fullScreen != 0)) {
        platform::ShowMessageBox(kInputFailedText, edition::kWindowTitle,
                                 platform::MessageBoxButtons::Ok,
                                 platform::MessageBoxIcon::Exclamation);
        InputManager().Release();
        StopProgramDisplay();
        status = kExitStartFailed;
        return false;
    }
    AppActivation().Reset();
    AppActivation().SetTracking(true);
    ReadSystemData();
    // From here to its end the pass holds the system data that its end writes: a display lost
    // in between ends the program at once, and the system data is written as the end would
    // (a failure is told on standard error only; nothing can be shown any more).
    platform::SetDisplayLossWork([] { WriteSystemData(); });
    GetSystemData().InitVolumesFromMixer(SoundManager().ScaleByMusicLevel(7),
                                         SoundManager().ScaleByEffectLevel(7));
    SoundManager().ApplyMusicVolume();
    SoundManager().ApplyEffectVolume();
    ScreenEffect().Setup();
    ViewManager().Start();
    WaitInputRelease();
    WaitInputRelease();
    if (firstPass) {
        if (Hooks().playOpening != nullptr) Hooks().playOpening();
        InitJunctionPositions();
        BuildRouteSegments();
    }
    bool restart = false;
    if (window.IsAlive() && Hooks().runGame != nullptr) restart = Hooks().runGame() != 0;
    WriteSystemData();
    platform::SetDisplayLossWork(nullptr);
    ViewManager().Stop();
    ScreenEffect().Teardown();
    AppActivation().SetTracking(false);
    InputManager().Release();
    StopProgramDisplay();
    return restart;
}

}  // namespace

int RunProgram() {
    const bool replay = SessionReplays();
    // A program stopped while it wrote a file (a save, the settings, ...) left its temporary file
    // beside it; a run that holds the single instance (ProgramMain) knows that no other writes
    // them now. A run that could not take it leaves them: another may be writing them. A replay
    // holds no instance and keeps to a user data folder of its own: the user's folders are not
    // its to clear.
    if (!replay && platform::HoldsSingleInstance()) RemoveWriteLeftovers();
    if constexpr (edition::kIsBase) {
        // Settings never saved: the settings program runs in the game's place (a replay has
        // the recording's settings).
        if (!replay && StartSettingsProgramInstead(platform::StartProgramBeside)) return 0;
    }
    // A run starts at the title, whatever an earlier run in this process ended with.
    SetGameState(GameState::Title);
    LoadDefaultSettings();
    if (SettingsKeyExists()) ReadSettings();
    ForceFullScreenOnSmallDesktop();
    SettleSessionSettings();
    std::uint32_t version = 0;
    ProbeDirectXVersion(&version, nullptr);
    if (!AcceptDisplayServices(version)) return kExitStartFailed;
    if (!CheckWorldLibraries()) return kExitStartFailed;
    if (Hooks().checkDataFiles != nullptr && !Hooks().checkDataFiles()) return kExitStartFailed;
    if (!CreateProgramFont()) return kExitStartFailed;

    // The world speaks through the program's windows and reaches its screens from here on.
    // (the game context and the state saved after the world stay as the program bound them).
    CWindowPresenter presenter;
    WorldServices bound = BindWorldServices({});
    BindWorldServices(bound);
    bound.presenter = &presenter;
    bound.upCalls = &ProgramUpCalls();
    const ScopedWorldServices services(bound);

    CMainWindow& window = MainWindow();
    ConnectDisplayToWindow();
    SMainWindowHooks windowHooks = window.GetHooks();
    windowHooks.confirmQuit = Hooks().confirmQuit;
    window.SetHooks(windowHooks);
    if (!window.Create(Settings().fullScreen != 0)) return kExitStartFailed;

    int status = 0;
    // Declining to go on without movies ends the program before sound starts; declining to go
    // on without sound effects, or no CD audio, ends it here.
    const bool movies = StartProgramMovies();
    bool run = movies && StartProgramSound();
    if (!run) status = kExitStartFailed;
    if (run && Hooks().cacheEventFileRevisions != nullptr) Hooks().cacheEventFileRevisions();
    SetViewEffectPlayer([](int effect) { SoundManager().PlayEffect(effect, 2, 1); });
    // A restart keeps the window, the font, sound and movies; the opening and the tables of the
    // first pass are not repeated.
    for (bool firstPass = true; run; firstPass = false)
        run = RunPass(firstPass, status);
    // Puts the mixer lines back as the start found them.
    if (movies) SoundManager().Stop();
    MoviePlayer().Release();
    SetViewEffectPlayer(nullptr);

    if (platform::MainWindowExists()) platform::DestroyMainWindow();
    ProgramFont().Delete();
    return status;
}

int ProgramMain(int argc, const char* const* argv) {
    platform::InstallStopHandlers(edition::kProgramName);
    CommandLine options = ParseCommandLine(argc, argv);
    const std::string program(edition::kProgramName);
    if (!options.ok) return RefuseCommandLine(options, program, kCommandLineUsage);
    ApplyCommandLine(options);
    if (!CheckGameFolder()) return kExitStartFailed;
    // A replay is no user's instance: it keeps to its own folders, and any number may run. Any
    // other start settles the single instance before its session touches a file: a second start
    // leaves the file it was to record into as it was.
    const bool replay = !options.session.replay.empty();
    if (int status = 0; !replay && !ClaimProgramInstance(status)) {
        if (!options.session.record.empty()) {
            std::fprintf(stderr, "%s: nothing was recorded into %s: %s already runs\n",
                         program.c_str(), options.session.record.c_str(), program.c_str());
        }
        return status;
    }
    // Held until the recording is written to its end.
    const InstanceRelease instance;
    if (!BeginSession(options.session)) return kSessionRefused;
    return EndSession(RunProgram());
}

}  // namespace nv7
