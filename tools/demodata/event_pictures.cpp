// The event screen's pictures for the demo folder:
// - EvFrame.nv7: the frame around the event background, left and right borders of 16 x 480,
//   top and bottom borders of 640 x 16 (BMP entries 0-3);
// - infobox2.nv7: information boxes, raw 8-bit images in the palette of entry 0. Its entries are
//   a table that the screens using the pack extend; an entry no screen has claimed yet is a small
//   labelled panel, so that the numbers of the claimed ones hold.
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

// The entries of infobox2.nv7 a screen shows: number, size and what it is.
struct InfoBox {
    int entry;
    int width;
    int height;
};
// 41: the gold box of the event screen; the hero's money is written in (64, 2)-(160, 14).
constexpr std::array<InfoBox, 1> kInfoBoxes = {{{41, 176, 16}}};
constexpr int kGoldBoxEntry = 41;

pack::IndexedImage GoldBox(int width, int height) {
    Canvas c(width, height, FramePalette(), kGold);
    c.Frame(1, kDarkGold);
    for (int x = 12; x < 60; x += 16)
        c.Disc(x, height / 2, 5, kDarkGold);
    c.Fill(64, 2, 160, 14, kBlack);
    return c.Image();
}

pack::IndexedImage Panel(int entry, int width, int height) {
    Canvas c(width, height, FramePalette(), kPanel);
    c.Frame(1, kWhite);
    c.Text(std::to_string(entry), width / 2, height / 2, 1, kWhite);
    return c.Image();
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

bool WriteInfoBox2(const std::filesystem::path& folder) {
    int count = 0;
    for (const InfoBox& box : kInfoBoxes)
        count = std::max(count, box.entry + 1);
    std::vector<pack::Bytes> entries;
    for (int entry = 0; entry < count; ++entry) {
        pack::IndexedImage image = Panel(entry, 24, 16);
        for (const InfoBox& box : kInfoBoxes) {
            if (box.entry != entry) continue;
            image = entry == kGoldBoxEntry ? GoldBox(box.width, box.height)
                                           : Panel(entry, box.width, box.height);
        }
        entries.push_back(pack::WriteRawImage(image));
    }
    if (!pack::WriteLW2File(folder / "infobox2.nv7", entries)) {
        std::fprintf(stderr, "infobox2.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
