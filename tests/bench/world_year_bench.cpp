// One simulated year (17,520 ticks) of each hero's whole world through the world clock: the
// fleets sailing, meeting and trading, the forces, towns, persons and schemes at their phases.
// The goal is a year in under 40 ms on one core, in both editions.
#include "tests/bench/world_year_run.h"

#include "edition/edition.h"

namespace {

void BM_WorldYear(benchmark::State& state) {
    nv7::bench::RunWorldYears(state);
}
BENCHMARK(BM_WorldYear)
    ->DenseRange(0, nv7::edition::kHeroCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
