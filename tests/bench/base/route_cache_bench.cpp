// The base edition's first new game of a run builds its table of shortest routes: 3,655 route
// searches when Route.nv7 is missing, one read of the file when it is there.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "tests/bench/base/bench_folder.h"
#include "world/game_seed.h"
#include "world/routes/route_cache.h"
#include "world/routes/town_route.h"
#include "world/world.h"
#include "world/world_services.h"

namespace {

// A new game as the first of a run: the network and its cache built afresh.
void FirstNewGame() {
    nv7::GetTownRoute().Reset();
    nv7::GetWorld().NewGame(nv7::SGameSeed(0));
}

void BM_BaseNewGameComputingRoutes(benchmark::State& state) {
    nv7::ScopedWorldServices quiet({});
    nv7::bench::BenchFolder folder("nv7_route_cache_bench");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder.Path() / nv7::base::kRouteCacheFileName);
        state.ResumeTiming();
        FirstNewGame();
    }
    state.counters["searches"] = nv7::base::GetRouteCache().GetSearchCount();
}
BENCHMARK(BM_BaseNewGameComputingRoutes)->Unit(benchmark::kMillisecond);

void BM_BaseNewGameReadingRoutes(benchmark::State& state) {
    nv7::ScopedWorldServices quiet({});
    nv7::bench::BenchFolder folder("nv7_route_cache_bench");
    FirstNewGame();  // writes the file
    for (auto _ : state)
        FirstNewGame();
    state.counters["searches"] = nv7::base::GetRouteCache().GetSearchCount();
}
BENCHMARK(BM_BaseNewGameReadingRoutes)->Unit(benchmark::kMillisecond);

}  // namespace
