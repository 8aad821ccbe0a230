// The dock's windows for the base demo folder, 8-bit BMP entries of LW2 packs:
// - Dock_Win.NV7: 0 the refit's window 608 x 464; 1 the local fleet organising window
//   608 x 448; 2 the local fleet panel 616 x 344; 9 the fleet slot chooser 288 x 384; the
//   entries between are small unused panels.
// - DockList.NV7: 1 the dock row 176 x 80; 2 the ship row 416 x 64 (the local fleet panel draws
//   it in 400-wide bands); 9 the ship face 256 x 64; the others small unused panels.
// Each panel is labelled in its bottom-right corner, clear of the texts the windows write.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kBlack, kWood, kDarkWood, kWhite, kSea, kDeepSea };

const std::vector<pack::Rgb> kPalette = {{0, 0, 0},       {120, 80, 40}, {70, 45, 20},
                                         {255, 255, 255}, {30, 60, 100}, {15, 30, 60}};

pack::Bytes Panel(int width, int height, std::string_view label, std::uint8_t face) {
    Canvas c(width, height, kPalette, face);
    c.Frame(width > 100 ? 3 : 1, kDarkWood);
    if (!label.empty())
        c.Text(label, width - 8 - BlockTextWidth(label, 1) / 2, height - 8, 1, kWood);
    return pack::WriteBmp8(c.Image());
}

std::vector<pack::Bytes> Entries(int count, const std::vector<std::pair<int, pack::Bytes>>& set) {
    std::vector<pack::Bytes> entries;
    for (int entry = 0; entry < count; ++entry)
        entries.push_back(Panel(16, 16, "", kWood));
    for (const auto& [entry, bytes] : set)
        entries[static_cast<std::size_t>(entry)] = bytes;
    return entries;
}

bool Write(const std::filesystem::path& file, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(file, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", file.filename().c_str());
    return false;
}

}  // namespace

bool WriteDockPictures(const std::filesystem::path& folder) {
    const std::vector<pack::Bytes> windows = Entries(10, {{0, Panel(608, 464, "REFIT", kSea)},
                                                          {1, Panel(608, 448, "ORGANISE", kSea)},
                                                          {2, Panel(616, 344, "LOCAL FLEET", kSea)},
                                                          {9, Panel(288, 384, "SLOTS", kSea)}});
    const std::vector<pack::Bytes> rows = Entries(10, {{1, Panel(176, 80, "DOCK", kDeepSea)},
                                                       {2, Panel(416, 64, "SHIP", kDeepSea)},
                                                       {9, Panel(256, 64, "FACE", kDeepSea)}});
    return Write(folder / "Dock_Win.NV7", windows) && Write(folder / "DockList.NV7", rows);
}

}  // namespace nv7::demodata
