// One simulated year (17,520 ticks) of each of the base edition's heroes' whole world through the
// world clock, from the same start as the enhanced edition's year benchmark and the year pin
// test. The goal is a year in under 40 ms on one core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "core/random.h"
#include "edition/edition.h"
#include "platform/folders.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/world.h"
#include "world/world_services.h"

namespace {

namespace fs = std::filesystem;

// The first new game writes the route cache into the user folder: a folder of the benchmark's
// own, removed at the end, keeps it out of the user's.
class YearBenchFolder {
public:
    YearBenchFolder() : path_(fs::temp_directory_path() / "nv7_world_year_bench") {
        fs::remove_all(path_);
        fs::create_directories(path_);
        nv7::platform::SetUserDataFolder(path_);
    }
    ~YearBenchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }

private:
    fs::path path_;
};

void BM_BaseWorldYear(benchmark::State& state) {
    const int hero = static_cast<int>(state.range(0));
    YearBenchFolder folder;
    nv7::HeadlessPresenter presenter;
    nv7::HeadlessUpCalls upCalls;
    nv7::HeadlessGameContext context;
    context.hero = hero;
    nv7::ScopedWorldServices bound({&presenter, &upCalls, &context, nullptr});
    nv7::InitJunctionPositions();
    nv7::BuildRouteSegments();
    for (auto _ : state) {
        state.PauseTiming();
        nv7::SetRandomState(100 + static_cast<std::uint32_t>(hero));
        nv7::GetTownRoute().Reset();
        nv7::GetWorld().NewGame(nv7::SGameSeed(hero));
        context.place = nv7::SSceneDesc::ForTown(nv7::GetHeroFleet()->GetTownByte(), 13);
        nv7::GetWorld().UpdateIfFirstTick();
        state.ResumeTiming();
        for (std::uint32_t tick = 0; tick < nv7::kTicksPerYear; ++tick) {
            nv7::TickWorld();
            // The recorded talk of a year would otherwise be part of what is measured.
            if (tick % nv7::kTicksPerDay == 0) presenter.calls.clear();
        }
    }
    state.SetLabel("hero " + std::to_string(hero));
}
BENCHMARK(BM_BaseWorldYear)
    ->DenseRange(0, nv7::edition::kHeroCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
