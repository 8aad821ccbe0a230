#pragma once
// One simulated year (17,520 ticks) of a hero's whole world through the world clock, from the
// start the year pin test holds (tests/support/year_start.h): the hero's new game from a fixed
// random state, in his first port. Each edition's year benchmark runs it for its heroes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "core/random.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/world.h"
#include "world/world_services.h"

#include "tests/support/year_start.h"

namespace nv7::bench {

inline void RunWorldYears(benchmark::State& state) {
    const int hero = static_cast<int>(state.range(0));
    HeadlessPresenter presenter;
    HeadlessUpCalls upCalls;
    HeadlessGameContext context;
    context.hero = hero;
    ScopedWorldServices bound({&presenter, &upCalls, &context, nullptr});
    InitJunctionPositions();
    BuildRouteSegments();
    for (auto _ : state) {
        state.PauseTiming();
        test::StartHerosYear(context, hero);
        state.ResumeTiming();
        for (std::uint32_t tick = 0; tick < kTicksPerYear; ++tick) {
            TickWorld();
            // The recorded talk of a year would otherwise be part of what is measured.
            if (tick % kTicksPerDay == 0) presenter.calls.clear();
        }
    }
    state.SetLabel("hero " + std::to_string(hero));
}

}  // namespace nv7::bench
