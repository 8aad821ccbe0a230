// Saving and loading a slot image in memory, the whole world through its typed fields.
#include <benchmark/benchmark.h>

#include "world/game_seed.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/world.h"
#include "world/world_services.h"

namespace {

// Times turning a newly started world into bytes in memory and reading such bytes back. Each
// benchmark binds its services and starts the game before the loop, so neither is timed.
void BM_SaveWorld(benchmark::State& state) {
    nv7::ScopedWorldServices quiet({});
    nv7::GetWorld().NewGame(nv7::SGameSeed(0));
    for (auto _ : state) {
        auto bytes = nv7::SaveWorldToBytes({}, false);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_SaveWorld);

void BM_LoadWorld(benchmark::State& state) {
    nv7::ScopedWorldServices quiet({});
    nv7::GetWorld().NewGame(nv7::SGameSeed(0));
    const auto bytes = nv7::SaveWorldToBytes({}, false);
    for (auto _ : state) {
        // A new file object for each load, opened on the same bytes; the opening is part of the
        // measured time.
        nv7::CSaveDataFile file;
        file.OpenReadBytes(bytes, false);
        benchmark::DoNotOptimize(nv7::LoadWorldBody(file, false));
    }
}
BENCHMARK(BM_LoadWorld);

}  // namespace
