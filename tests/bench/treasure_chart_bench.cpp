// The treasure chart: 64 x 80 cells of the ocean grid written straight into a locked 5-6-5
// surface each time a chart or letter is used (goal: well under a millisecond), beside the
// same cells asked of the grid with nothing written.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/video_surface.h"
#include "screens/item_use.h"
#include "sea/view/ocean_map_data.h"
#include "ui/display/display_manager.h"
#include "ui/display/surface.h"

namespace {

using nv7::ocean_map::kCellCount;
using nv7::ocean_map::kHeight;
using nv7::ocean_map::kWidth;

// A grid of blobs of land, made once.
const nv7::COceanMapData& BenchGrid() {
    static const nv7::COceanMapData* grid = [] {
        auto* map = new nv7::COceanMapData();
        std::vector<std::uint16_t> cells(kCellCount, nv7::ocean_map::MakeCell(0, 0));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((x / 40 + y / 30) % 3 == 0)
                    cells[static_cast<std::size_t>(y) * kWidth + x] =
                        nv7::ocean_map::MakeCell(8, 15);
        map->LoadCells(cells);
        return map;
    }();
    return *grid;
}

void BM_TreasureChartIntoLockedSurface(benchmark::State& state) {
    const nv7::COceanMapData& grid = BenchGrid();
    // Surfaces live on the display.
    nv7::platform::CapturedFrameSink sink;
    nv7::GetDisplay().Initialize(&sink, false, nullptr);
    nv7::CSurface chart;
    if (!chart.Create({64, 80})) {
        state.SkipWithError("no surface");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(nv7::DrawTreasureChart(chart, grid, 20000, 10000));
    chart.Release();
    nv7::GetDisplay().Release();
}
BENCHMARK(BM_TreasureChartIntoLockedSurface)->Unit(benchmark::kMicrosecond);

// The peer: the 5,120 cells asked of the grid and nothing drawn.
void BM_TreasureChartCellsOnly(benchmark::State& state) {
    const nv7::COceanMapData& grid = BenchGrid();
    for (auto _ : state) {
        int land = 0;
        for (int i = 0; i < 80; ++i)
            for (int j = 0; j < 64; ++j)
                land += grid.IsLandCell(1250 - 32 + j, 625 - 40 + i);
        benchmark::DoNotOptimize(land);
    }
}
BENCHMARK(BM_TreasureChartCellsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
