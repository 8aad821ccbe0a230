// The event screen's frame for the demo folder, EvFrame.nv7: the frame around the event
// background, left and right borders of 16 x 480, top and bottom borders of 640 x 16 (BMP
// entries 0-3). Its gold box is in infobox2.nv7 (widget_boxes.cpp).
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

// Palette indexes of the frame and the boxes; black (0) is the transparent colour of the boxes.
enum : std::uint8_t { kBlack, kWood, kDarkWood, kGold, kDarkGold, kWhite, kPanel };

std::vector<pack::Rgb> FramePalette() {
    return {{0, 0, 0},      {150, 100, 50},  {90, 56, 24}, {230, 190, 60},
            {150, 110, 20}, {255, 255, 255}, {70, 90, 120}};
}

pack::Bytes Border(int width, int height) {
    Canvas c(width, height, FramePalette(), kWood);
    // A carved line along the middle and studs every 64 pixels.
    const bool upright = height > width;
    for (int i = 0; i < (upright ? height : width); ++i) {
        const int x = upright ? width / 2 : i;
        const int y = upright ? i : height / 2;
        c.Plot(x, y, kDarkWood);
        if (i % 64 == 32) c.Disc(x, y, 4, kGold);
    }
    return pack::WriteBmp8(c.Image());
}

}  // namespace

bool WriteEventFrame(const std::filesystem::path& folder) {
    const std::vector<pack::Bytes> entries = {Border(16, 480), Border(16, 480), Border(640, 16),
                                              Border(640, 16)};
    if (!pack::WriteLW2File(folder / "EvFrame.nv7", entries)) {
        std::fprintf(stderr, "EvFrame.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
