// One simulated year (17,520 ticks) of each hero's whole world through the world clock: the
// fleets sailing, meeting and trading, the forces, towns, persons and schemes at their phases.
// The goal is a year in under 40 ms on one core, in both editions.
#include <benchmark/benchmark.h>

#include "core/random.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/world.h"
#include "world/world_services.h"

namespace {

void BM_WorldYear(benchmark::State& state) {
    const int hero = static_cast<int>(state.range(0));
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
BENCHMARK(BM_WorldYear)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
