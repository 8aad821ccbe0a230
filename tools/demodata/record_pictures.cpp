// The pictures of the world's records for the demo folder, each a labelled panel of the exact
// size the program shows it at:
// - Item56.nv7 and Item32.nv7: one 56 x 56 and one 32 x 32 picture per item (208);
// - Zodiac.nv7: one 15 x 15 icon per zodiac sign (12);
// - Remains.nv7: one 640 x 480 picture per ruin (25);
// - bustup.nv7: one 160 x 208 bust picture per portrait byte (0-255, so that every byte a
//   person or a client template holds finds a picture). The head sits where every crop of the
//   small 80 x 96 portrait shows it, with the number on the face.
// All are LW2 packs of 8-bit BMP entries.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kItems = 208;
constexpr int kZodiacSigns = 12;
constexpr int kRuins = 25;
constexpr int kBustPictures = 256;

constexpr int kBustWidth = 160;
constexpr int kBustHeight = 208;

// Palette indexes of every panel.
enum : std::uint8_t { kBlack, kBackground, kShade, kWhite };

std::vector<pack::Rgb> PanelPalette(int entry) {
    const pack::Rgb bg = EntryColour(entry);
    const pack::Rgb shade{static_cast<std::uint8_t>(bg.r / 2), static_cast<std::uint8_t>(bg.g / 2),
                          static_cast<std::uint8_t>(bg.b / 2)};
    return {{0, 0, 0}, bg, shade, {255, 255, 255}};
}

pack::Bytes ItemPicture(int item, int size) {
    Canvas c(size, size, PanelPalette(item), kBackground);
    c.Frame(size / 28 + 1, kShade);
    if (size >= 56) {
        c.Text("ITEM", size / 2, 12, 1, kWhite);
        c.Text(std::to_string(item), size / 2, size * 5 / 8, 2, kWhite);
    } else {
        c.Text(std::to_string(item), size / 2, size / 2, 1, kWhite);
    }
    return pack::WriteBmp8(c.Image());
}

pack::Bytes ZodiacIcon(int sign) {
    Canvas c(15, 15, PanelPalette(sign), kShade);
    c.Disc(7, 7, 7, kBackground);
    c.Text(std::to_string(sign), 7, 7, 1, kWhite);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes RuinsPicture(int ruin) {
    Canvas c(640, 480, PanelPalette(ruin), kBackground);
    c.Frame(16, kShade);
    c.Text("RUIN", 320, 180, 10, kWhite);
    c.Text(std::to_string(ruin), 320, 300, 10, kWhite);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes BustPicture(int entry) {
    Canvas c(kBustWidth, kBustHeight, PanelPalette(entry), kBackground);
    // Shoulders, neck and head.
    c.Disc(80, 208, 72, kShade);
    c.Fill(68, 90, 92, 140, kShade);
    c.Disc(80, 58, 38, kShade);
    c.Text(std::to_string(entry), 80, 58, 2, kWhite);
    c.Text("BUST", 80, 180, 2, kWhite);
    return pack::WriteBmp8(c.Image());
}

bool WritePicturePack(const std::filesystem::path& path, int count,
                      const std::function<pack::Bytes(int)>& picture) {
    std::vector<pack::Bytes> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        entries.push_back(picture(i));
    if (!pack::WriteLW2File(path, entries)) {
        std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteItemPictures(const std::filesystem::path& folder) {
    return WritePicturePack(folder / "Item56.nv7", kItems,
                            [](int item) { return ItemPicture(item, 56); }) &&
           WritePicturePack(folder / "Item32.nv7", kItems,
                            [](int item) { return ItemPicture(item, 32); });
}

bool WriteZodiacIcons(const std::filesystem::path& folder) {
    return WritePicturePack(folder / "Zodiac.nv7", kZodiacSigns, ZodiacIcon);
}

bool WriteRuinsPictures(const std::filesystem::path& folder) {
    return WritePicturePack(folder / "Remains.nv7", kRuins, RuinsPicture);
}

bool WriteBustPictures(const std::filesystem::path& folder) {
    return WritePicturePack(folder / "bustup.nv7", kBustPictures, BustPicture);
}

}  // namespace nv7::demodata
