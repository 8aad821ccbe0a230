// Title.nv7 for the demo folder: entry 0 is the 640 x 480 title picture, here a labelled
// placeholder (a sea-and-sky gradient with a frame and the word TITLE in block letters).
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

void DrawLabel(pack::RgbImage& image, std::string_view text, int scale, pack::Rgb color) {
    const int left = (image.width - BlockTextWidth(text, scale)) / 2;
    const int top = (image.height - 7 * scale) / 2;
    DrawBlockText(text, left, top, scale, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        image.pixels[static_cast<std::size_t>(y) * image.width + x] = color;
    });
}

pack::RgbImage TitlePicture() {
    pack::RgbImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pack::Rgb c;
            if (y < kHeight * 3 / 5) {  // sky, light towards the horizon
                c = {static_cast<std::uint8_t>(90 + y * 120 / kHeight),
                     static_cast<std::uint8_t>(140 + y * 100 / kHeight), 230};
            } else {  // sea, darker towards the bottom
                const int d = y - kHeight * 3 / 5;
                c = {10, static_cast<std::uint8_t>(80 - d * 60 / kHeight),
                     static_cast<std::uint8_t>(150 - d * 100 / kHeight)};
            }
            const bool frame = x < 8 || y < 8 || x >= kWidth - 8 || y >= kHeight - 8;
            if (frame) c = {120, 80, 30};
            image.pixels[static_cast<std::size_t>(y) * kWidth + x] = c;
        }
    }
    DrawLabel(image, "TITLE", 16, {255, 255, 255});
    return image;
}

}  // namespace

bool WriteTitlePack(const std::filesystem::path& folder) {
    const std::vector<pack::Bytes> entries = {pack::WriteBmp24(TitlePicture())};
    if (!pack::WriteLW2File(folder / "Title.nv7", entries)) {
        std::fprintf(stderr, "Title.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
