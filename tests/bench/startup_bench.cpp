// Start-up to the title menu on the demo folder, headless: the program entry's checks, the font,
// the window, movies and sound, the display and input of the first pass, the system data, the
// game object and the title's backdrop (the opening show left out), until the title menu is
// about to be shown; the menu answers by ending the program, which then takes everything down
// again.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/game_state.h"
#include "game/game_program.h"
#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/text_face.h"
#include "platform/window.h"
#include "ui/shell/program_main.h"
#include "ui/views/menu.h"

namespace {

namespace fs = std::filesystem;

int g_menus = 0;

int QuitAtTheTitleMenu(nv7::CMenuData&) {
    ++g_menus;
    nv7::SetGameState(nv7::GameState::Quit);
    return -1;
}

void BM_StartUpToTheTitleMenu(benchmark::State& state) {
    const fs::path demo = NV7_DEMO_DATA_DIR;
    if (!fs::exists(demo / "startup.nv7") || !nv7::platform::TextFaceAvailable()) {
        state.SkipWithError("needs the demo folder (cmake --build build --target demodata)");
        return;
    }
    const fs::path user = fs::temp_directory_path() / "nv7_bench_startup";
    fs::create_directories(user);
    setenv("XDG_DATA_HOME", user.c_str(), 1);
    setenv("XDG_CONFIG_HOME", user.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", user.c_str(), 1);
    nv7::platform::UseHeadlessWindow();
    nv7::platform::UseHeadlessMessageBoxes();
    nv7::platform::UseHeadlessAudio();
    nv7::platform::UseHeadlessInput();
    nv7::platform::UseFakeClock(1000);
    nv7::BindGameToProgram();
    // The opening is a show of its own length that waits for the player: not start-up work.
    nv7::SProgramHooks hooks = nv7::ProgramHooks();
    hooks.playOpening = nullptr;
    nv7::SetProgramHooks(hooks);
    nv7::BindMenuRunner(QuitAtTheTitleMenu);
    const std::string dir = demo.string();
    const char* argv[] = {"nv7zt", "--data-dir", dir.c_str()};
    for (auto _ : state) {
        nv7::platform::ResetHeadlessWindow();
        benchmark::DoNotOptimize(nv7::ProgramMain(3, argv));
    }
    if (g_menus < static_cast<int>(state.iterations()))
        state.SkipWithError("the title menu was not reached");
    nv7::BindMenuRunner(nullptr);
    fs::remove_all(user);
}
BENCHMARK(BM_StartUpToTheTitleMenu)->Unit(benchmark::kMillisecond);

}  // namespace
