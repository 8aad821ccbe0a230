// One movie picture decoded and scaled into the 640 x 480 client area, against the 33 ms a
// picture may take at the frame step's pace: "share_of_33ms" is the part of that budget one
// picture uses. The movie is as the logo movie is made: 320 x 240 at 25 pictures a second, here
// with pictures that change all over, so that every picture carries data to decode.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/movie.h"
#include "platform/movie_encoder.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchMovie() {
    const fs::path path = fs::temp_directory_path() / "nv7_bench_movie";
    nv7::platform::MovieEncoding movie;
    movie.width = 320;
    movie.height = 240;
    movie.framesPerSecond = 25;
    movie.frameCount = 50;
    movie.drawPicture = [](int n, std::vector<std::uint8_t>& rgb) {
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * 320 + x) * 3;
                p[0] = static_cast<std::uint8_t>(x * 3 + n * 5);
                p[1] = static_cast<std::uint8_t>(y * 2 + (x ^ y) + n * 3);
                p[2] = static_cast<std::uint8_t>((x * y) / 64 + n * 7);
            }
        }
    };
    std::string error;
    if (!nv7::platform::EncodeMovie(path, movie, error)) return {};
    return path;
}

void BM_MoviePictureDecodedAndScaled(benchmark::State& state) {
    const fs::path path = BenchMovie();
    const nv7::platform::MovieRect client{0, 0, 640, 480};
    if (path.empty() || !nv7::platform::MovieServiceStart() ||
        !nv7::platform::OpenMovie(path, client)) {
        state.SkipWithError("the movie could not be made or opened");
        return;
    }
    for (auto _ : state) {
        if (!nv7::platform::DecodeNextMoviePicture()) {
            state.PauseTiming();
            nv7::platform::OpenMovie(path, client);
            state.ResumeTiming();
            nv7::platform::DecodeNextMoviePicture();
        }
    }
    nv7::platform::MovieServiceStop();
    fs::remove(path);
    state.SetItemsProcessed(state.iterations());
    state.counters["share_of_33ms"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 0.033,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MoviePictureDecodedAndScaled)->Unit(benchmark::kMillisecond);

}  // namespace
