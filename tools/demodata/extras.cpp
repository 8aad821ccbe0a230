// The title menu's extras for the demo folders (the enhanced edition's unless said):
// - Extra.nv7: 0 the extra hall's frame, 328 x 288, keyed on its top-left pixel, with the places
//   of its four hot spots drawn (previous, next, view, close); 1-13 the extra pictures, 640 x 480
//   panels labelled "ART n";
// - Portrait.nv7: 0-69 the salon's portraits ("SITTER n") and 70-83 their extra photos ("SHOT
//   n"), 288 x 400 labelled panels;
// - Portrait.nv7 of the base folder: 0-28, the portraits of the base photo studio's slideshow,
//   the same panels.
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

enum : std::uint8_t { kKey, kWood, kDarkWood, kWindow, kInk };

// Where the hall's hot spots lie on the frame (the hall shows it at (156, 80)).
struct SSpot {
    int left, top, right, bottom;
    const char* label;
};
constexpr SSpot kSpots[] = {{100, 232, 124, 248, "<"},
                            {204, 232, 228, 248, ">"},
                            {141, 209, 187, 223, "LOOK"},
                            {141, 257, 187, 271, "CLOSE"}};

pack::Bytes HallFrame() {
    Canvas c(328, 288, {{255, 0, 255}, {150, 100, 50}, {90, 55, 25}, {20, 30, 60}, {250, 230, 170}},
             kKey);
    c.Fill(8, 8, 320, 280, kDarkWood);
    c.Fill(12, 12, 316, 276, kWood);
    c.Fill(24, 40, 304, 180, kWindow);
    c.Text("THE HALL", 164, 26, 2, kInk);
    for (const SSpot& spot : kSpots) {
        c.Fill(spot.left, spot.top, spot.right, spot.bottom, kDarkWood);
        c.Text(spot.label, (spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2, 1, kInk);
    }
    return pack::WriteBmp8(c.Image());
}

pack::Bytes Panel(int width, int height, const std::string& label, int entry, int scale) {
    Canvas c(width, height, {EntryColour(entry), {255, 255, 255}, {30, 30, 30}});
    c.Frame(6, 2);
    c.Text(label, width / 2, height / 2, scale, 1);
    return pack::WriteBmp8(c.Image());
}

bool WritePack(const std::filesystem::path& path, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(path, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
    return false;
}

}  // namespace

bool WriteExtraPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries = {HallFrame()};
    for (int picture = 1; picture <= 13; ++picture)
        entries.push_back(Panel(640, 480, "ART " + std::to_string(picture), picture, 8));
    return WritePack(folder / "Extra.nv7", entries);
}

bool WritePortraitPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int portrait = 0; portrait < 70; ++portrait)
        entries.push_back(Panel(288, 400, "SITTER " + std::to_string(portrait), portrait, 3));
    for (int photo = 0; photo < 14; ++photo)
        entries.push_back(Panel(288, 400, "SHOT " + std::to_string(photo), 70 + photo, 4));
    return WritePack(folder / "Portrait.nv7", entries);
}

bool WriteBasePortraitPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int portrait = 0; portrait < 29; ++portrait)
        entries.push_back(Panel(288, 400, "SITTER " + std::to_string(portrait), portrait, 3));
    return WritePack(folder / "Portrait.nv7", entries);
}

}  // namespace nv7::demodata
