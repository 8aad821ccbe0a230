// startup.nv7 for the demo folder: the title menu's backdrop, a plain 640 x 480 BMP file (not a
// pack), here a dusk sea with a harbour line and the word 出航 ("set sail") over it.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kHorizon = kHeight / 2;

pack::RgbImage StartupPicture() {
    pack::RgbImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pack::Rgb c;
            if (y < kHorizon) {  // evening sky, warm at the horizon
                c = {static_cast<std::uint8_t>(40 + y * 180 / kHorizon),
                     static_cast<std::uint8_t>(30 + y * 80 / kHorizon),
                     static_cast<std::uint8_t>(90 - y * 40 / kHorizon)};
            } else {  // the sea, darker towards the bottom
                const int d = y - kHorizon;
                c = {8, static_cast<std::uint8_t>(50 - d * 40 / kHorizon),
                     static_cast<std::uint8_t>(100 - d * 70 / kHorizon)};
            }
            image.pixels[static_cast<std::size_t>(y) * kWidth + x] = c;
        }
    }
    DrawLabel("出航", kWidth / 2, 92, kHugeLabel * 2, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
        image.pixels[static_cast<std::size_t>(y) * kWidth + x] = {250, 230, 170};
    });
    return image;
}

}  // namespace

bool WriteStartupPicture(const std::filesystem::path& folder) {
    const pack::Bytes bmp = pack::WriteBmp24(StartupPicture());
    std::ofstream out(folder / "startup.nv7", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "startup.nv7: cannot write the picture\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
