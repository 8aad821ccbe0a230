// One simulated year (17,520 ticks) of each of the base edition's heroes' whole world, from the
// same start as the enhanced edition's year benchmark and the year pin test. The goal is a year
// in under 40 ms on one core.
#include "edition/edition.h"
#include "tests/bench/base/bench_folder.h"
#include "tests/bench/world_year_run.h"

namespace {

void BM_BaseWorldYear(benchmark::State& state) {
    nv7::bench::BenchFolder folder("nv7_world_year_bench");
    nv7::bench::RunWorldYears(state);
}
BENCHMARK(BM_BaseWorldYear)
    ->DenseRange(0, nv7::edition::kHeroCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
