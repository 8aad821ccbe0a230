// A 30-night stay at the inn (1,440 world ticks, with the town header redrawn and a frame shown
// each day, and each night's rest and hearsay) beside the same 1,440 ticks bare, so that what
// the stay adds to the world's own time shows. The town screen is built on the demo folder's
// pictures when it is there.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/random.h"
#include "core/settings.h"
#include "platform/folders.h"
#include "platform/video_surface.h"
#include "town/inn.h"
#include "town/town_scene.h"
#include "ui/display/display_manager.h"
#include "ui/text/font.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/world.h"
#include "world/world_services.h"

namespace {

constexpr int kNights = 30;

struct InnWorld {
    InnWorld() : bound({&presenter, &upCalls, &context, nullptr}) {
        nv7::InitJunctionPositions();
        nv7::BuildRouteSegments();
    }
    void NewGame() {
        nv7::SetRandomState(7);
        nv7::GetTownRoute().Reset();
        nv7::GetWorld().NewGame(nv7::SGameSeed(0));
        context.place = nv7::SSceneDesc::ForTown(nv7::GetHeroFleet()->GetTownByte(), 8);
        nv7::GetWorld().UpdateIfFirstTick();
    }
    nv7::HeadlessPresenter presenter;
    nv7::HeadlessUpCalls upCalls;
    nv7::HeadlessGameContext context;
    nv7::ScopedWorldServices bound;
};

void BM_InnStay(benchmark::State& state) {
    InnWorld world;
    nv7::platform::CapturedFrameSink sink;
    const std::filesystem::path demo = NV7_DEMO_DATA_DIR;
    const bool screen = std::filesystem::exists(demo / "TownGrp.NV7");
    if (screen) {
        nv7::platform::SetGameFolder(demo);
        nv7::LoadDefaultSettings();
        nv7::GetDisplay().Initialize(&sink, false, nullptr);
        nv7::ProgramFont().Create(nv7::kProgramFontCell);
    }
    for (auto _ : state) {
        state.PauseTiming();
        world.NewGame();
        nv7::CTownScene scene;
        if (screen) scene.BuildScreen();
        nv7::CInn inn;
        inn.SetScene(&scene);
        state.ResumeTiming();
        for (int night = 0; night < kNights; ++night) {
            inn.StayNight(0);
            world.presenter.calls.clear();
        }
        state.PauseTiming();
        scene.TearDownScreen();
        state.ResumeTiming();
    }
    if (screen) nv7::GetDisplay().Release();
    state.SetLabel(screen ? "with the town screen" : "without a screen");
}
BENCHMARK(BM_InnStay)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BareTicks(benchmark::State& state) {
    InnWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.NewGame();
        state.ResumeTiming();
        for (int tick = 0; tick < kNights * nv7::kTicksPerDay; ++tick) {
            nv7::TickWorld();
            if (tick % nv7::kTicksPerDay == 0) world.presenter.calls.clear();
        }
    }
}
BENCHMARK(BM_BareTicks)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
