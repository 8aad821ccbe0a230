// The enhanced edition's deck pictures for the demo folder, LW2 packs of 8-bit BMP entries whose
// top-left pixel is the magenta key:
// - DeckShip.nv7 0-16: the 640 x 480 cross-section of a hull (by size class, then the special
//   types), with the 31 cells outlined so that a room drawn out of place shows;
// - deckscrn.nv7 0-51: rooms 0-20, fittings 21-27, the extra room 28, masts 29 and 30, sails 31
//   and 32, the cabin box 44 (56 x 56); rig pictures 33-38 (48 x 48); panels 39-43; the filler
//   45; the posting bar 46 (608 x 48) and title 47 (96 x 32); the mode and no-post faces 48-51;
// - Gun.nv7 0-5: the 32 x 32 gun pictures.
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

enum : std::uint8_t { kKey, kFill, kInk, kWhite, kDark, kSky };

std::vector<pack::Rgb> Palette(int entry) {
    return {{255, 0, 255},   EntryColour(entry), {20, 20, 40},
            {255, 255, 255}, {60, 40, 20},       {90, 150, 210}};
}

// A labelled picture; a keyed one leaves a magenta border so that its corner is the key.
pack::Bytes Picture(int entry, int width, int height, const std::string& label, bool keyed) {
    Canvas c(width, height, Palette(entry), kKey);
    c.Fill(keyed ? 2 : 0, keyed ? 2 : 0, keyed ? width - 2 : width, keyed ? height - 2 : height,
           kFill);
    c.Plot(0, 0, kKey);
    c.Text(label, width / 2, height / 2, 1, kInk);
    return pack::WriteBmp8(c.Image());
}

// Where the cells of the deck lie (their top-left corners).
std::vector<std::array<int, 2>> Cells() {
    std::vector<std::array<int, 2>> cells{{160, 96}, {280, 96}, {400, 96}, {24, 48}};
    for (int n = 4; n <= 10; ++n)
        cells.push_back({80 * n - 304, 160});
    for (int n = 11; n <= 17; ++n)
        cells.push_back({80 * n - 864, 224});
    for (int n = 18; n <= 24; ++n)
        cells.push_back({80 * n - 1424, 288});
    for (int n = 25; n <= 30; ++n)
        cells.push_back({80 * n - 1928, 352});
    return cells;
}

pack::Bytes Hull(int variant) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    Canvas c(kWidth, kHeight, Palette(variant), kSky);
    c.Fill(8, 150, kWidth - 8, 420, kFill);
    c.Fill(40, 420, kWidth - 40, 440, kDark);
    for (const auto& cell : Cells()) {
        c.Fill(cell[0] - 1, cell[1] - 1, cell[0] + 57, cell[1] + 57, kDark);
        c.Fill(cell[0] + 1, cell[1] + 1, cell[0] + 55, cell[1] + 55, kFill);
    }
    c.Text("HULL " + std::to_string(variant), 320, 24, 2, kWhite);
    return pack::WriteBmp8(c.Image());
}

bool Write(const std::filesystem::path& file, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(file, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", file.filename().c_str());
    return false;
}

// Width and height of the deck pack's pictures past the 56 x 56 ones.
std::array<int, 2> DeckScreenSize(int entry) {
    if (entry >= 33 && entry <= 38) return {48, 48};
    if (entry == 39 || entry == 40) return {144, 40};
    if (entry == 41) return {72, 40};
    if (entry == 42 || entry == 43) return {160, 24};
    if (entry == 46) return {608, 48};
    if (entry == 47) return {96, 32};
    if (entry >= 48) return {48, 48};
    return {56, 56};
}

}  // namespace

bool WriteDeckScreenPictures(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> hulls;
    for (int v = 0; v <= 16; ++v)
        hulls.push_back(Hull(v));
    std::vector<pack::Bytes> deck;
    for (int entry = 0; entry <= 51; ++entry) {
        const auto size = DeckScreenSize(entry);
        // The room pictures fill their cell; the rest stand on the key colour.
        const bool keyed = entry >= 21 && entry != 46;
        deck.push_back(Picture(entry, size[0], size[1], std::to_string(entry), keyed));
    }
    std::vector<pack::Bytes> guns;
    for (int gun = 0; gun <= 5; ++gun)
        guns.push_back(Picture(gun, 32, 32, "G" + std::to_string(gun), false));
    return Write(folder / "DeckShip.nv7", hulls) && Write(folder / "deckscrn.nv7", deck) &&
           Write(folder / "Gun.nv7", guns);
}

}  // namespace nv7::demodata
