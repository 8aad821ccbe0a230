// The ocean grid is read whole at each set-up of the ocean screen and asked about positions on
// every step: loading against a plain read of the same file, and the queries.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/file.h"
#include "platform/folders.h"
#include "sea/view/ocean_map_data.h"
#include "tools/nv7pack/lib/world_map_writer.h"

namespace {

namespace fs = std::filesystem;
using nv7::ocean_map::kHeight;
using nv7::ocean_map::kWidth;

// A game folder holding a World.dat of blobs of land, made once.
const fs::path& BenchFolder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / "nv7_ocean_map_bench";
        fs::create_directories(path);
        std::vector<std::uint8_t> land(nv7::ocean_map::kCellCount, 0);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                land[static_cast<std::size_t>(y) * kWidth + x] = ((x / 40 + y / 30) % 3 == 0);
            }
        }
        const auto bytes = nv7::pack::WriteWorldMap(nv7::pack::ClassifyWorldCells(land));
        nv7::platform::WriteWholeFile(path / "World.dat", bytes.data(), bytes.size());
        return path;
    }();
    nv7::platform::SetGameFolder(folder);
    nv7::platform::SetUserDataFolder(folder / "user");
    return folder;
}

void BM_OceanMapLoad(benchmark::State& state) {
    BenchFolder();
    nv7::COceanMapData map;
    for (auto _ : state)
        benchmark::DoNotOptimize(map.Load());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(nv7::ocean_map::kFileSize));
}
BENCHMARK(BM_OceanMapLoad)->Unit(benchmark::kMillisecond);

// The peer: the same file read into memory with nothing else done.
void BM_PlainReadOfTheSameFile(benchmark::State& state) {
    const fs::path path = BenchFolder() / "World.dat";
    std::string text;
    for (auto _ : state)
        benchmark::DoNotOptimize(nv7::platform::ReadWholeFile(path, text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(nv7::ocean_map::kFileSize));
}
BENCHMARK(BM_PlainReadOfTheSameFile)->Unit(benchmark::kMillisecond);

void BM_OceanMapQueries(benchmark::State& state) {
    BenchFolder();
    nv7::COceanMapData map;
    map.Load();
    std::uint32_t seed = 12345;
    for (auto _ : state) {
        seed = seed * 214013 + 2531011;
        const int x = static_cast<int>(seed % 40000);
        const int y = static_cast<int>((seed >> 8) % 20000);
        benchmark::DoNotOptimize(map.IsBlocked(x, y) + map.IsNearCoast(x, y));
    }
}
BENCHMARK(BM_OceanMapQueries);

void BM_OceanMapClearOfLand(benchmark::State& state) {
    BenchFolder();
    nv7::COceanMapData map;
    map.Load();
    std::uint32_t seed = 777;
    for (auto _ : state) {
        seed = seed * 214013 + 2531011;
        benchmark::DoNotOptimize(map.IsClearOfLand(static_cast<int>(seed % 40000),
                                                   static_cast<int>((seed >> 8) % 20000)));
    }
}
BENCHMARK(BM_OceanMapClearOfLand);

}  // namespace
