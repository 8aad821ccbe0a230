// The maker's logo movie for the demo folder, under the name the game plays it by ("Data\vant"):
// three seconds of 320 x 240 pictures, a labelled panel with a bar that sweeps across it so that
// every picture differs, and a tone that falls in pitch. It lies in the game folder itself, not
// in a disc folder: a disc folder would make the music play from disc tracks. The base folder
// also holds the ruins' movies "Data\m01" to "Data\m19": a second each, each saying which of
// them it is, silent.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/movie_encoder.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/wave_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr int kRate = 25;
constexpr int kSeconds = 3;
constexpr int kSoundRate = 44100;

// A labelled panel with a bar sweeping across it over `frames` pictures.
void DrawLabelledPicture(const std::string& text, int frames, int n,
                         std::vector<std::uint8_t>& rgb) {
    const auto set = [&](int x, int y, pack::Rgb c) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        std::uint8_t* p = rgb.data() + (static_cast<std::size_t>(y) * kWidth + x) * 3;
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x)
            set(x, y, {20, 30, static_cast<std::uint8_t>(60 + y * 80 / kHeight)});
    }
    const int size = LabelWidth(text, 2 * kHugeLabel) <= kWidth - 16 ? 2 * kHugeLabel : kHugeLabel;
    DrawLabel(text, kWidth / 2, 88, size, [&](int x, int y) { set(x, y, {255, 255, 255}); });
    // The bar sweeps from the left edge to the right over the movie.
    const int barX = n * (kWidth - 40) / (frames - 1);
    for (int y = 190; y < 210; ++y) {
        for (int x = barX; x < barX + 40; ++x)
            set(x, y, {250, 200, 40});
    }
}

bool Encode(const std::filesystem::path& folder, const char* name, platform::MovieEncoding movie) {
    std::error_code ec;
    std::filesystem::create_directories(folder / "Data", ec);
    std::string error;
    if (ec || !platform::EncodeMovie(folder / "Data" / name, movie, error)) {
        std::fprintf(stderr, "Data/%s: %s\n", name, ec ? ec.message().c_str() : error.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteLogoMovie(const std::filesystem::path& folder) {
    pack::PcmSound tone;
    tone.rate = kSoundRate;
    tone.channels = 2;
    pack::AppendTone(tone, 660.0, 1.0, 6000);
    pack::AppendTone(tone, 550.0, 1.0, 6000);
    pack::AppendTone(tone, 440.0, 1.0, 6000);

    platform::MovieEncoding movie;
    movie.width = kWidth;
    movie.height = kHeight;
    movie.framesPerSecond = kRate;
    movie.frameCount = kRate * kSeconds;
    movie.drawPicture = [](int n, std::vector<std::uint8_t>& rgb) {
        DrawLabelledPicture("出品", kRate * kSeconds, n, rgb);
    };
    movie.soundRate = kSoundRate;
    movie.sound = std::move(tone.samples);
    return Encode(folder, "vant", std::move(movie));
}

bool WriteRuinsMovies(const std::filesystem::path& folder) {
    for (int n = 1; n <= 19; ++n) {
        platform::MovieEncoding movie;
        movie.width = kWidth;
        movie.height = kHeight;
        movie.framesPerSecond = kRate;
        movie.frameCount = kRate;
        const std::string label = "遺跡之" + ChineseNumeral(n);
        movie.drawPicture = [label](int i, std::vector<std::uint8_t>& rgb) {
            DrawLabelledPicture(label, kRate, i, rgb);
        };
        const std::string name = (n < 10 ? "m0" : "m") + std::to_string(n);
        if (!Encode(folder, name.c_str(), std::move(movie))) return false;
    }
    return true;
}

}  // namespace nv7::demodata
