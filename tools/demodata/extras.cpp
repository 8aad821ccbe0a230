// The title menu's extras for the demo folders (the enhanced edition's unless said):
// - Extra.nv7: 0 the extra hall's frame, 328 x 288, keyed on its top-left pixel, with the places
//   of its four hot spots drawn and named (previous, next, view, close); 1-13 the extra
//   pictures, 640 x 480 panels saying which they are;
// - Portrait.nv7: 0-69 the salon's portraits and 70-83 their extra photos, 288 x 400 panels with
//   the name of the person sitting;
// - Portrait.nv7 of the base folder: 0-28, the portraits of the base photo studio's slideshow,
//   panels saying which they are.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/demodata/world_names.h"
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
constexpr SSpot kSpots[] = {{100, 232, 124, 248, "前"},
                            {204, 232, 228, 248, "後"},
                            {141, 209, 187, 223, "觀看"},
                            {141, 257, 187, 271, "關閉"}};

pack::Bytes HallFrame() {
    Canvas c(328, 288, {{255, 0, 255}, {150, 100, 50}, {90, 55, 25}, {20, 30, 60}, {250, 230, 170}},
             kKey);
    c.Fill(8, 8, 320, 280, kDarkWood);
    c.Fill(12, 12, 316, 276, kWood);
    c.Fill(24, 40, 304, 180, kWindow);
    c.Label("特典館", 164, 26, kLabel, kInk);
    for (const SSpot& spot : kSpots) {
        c.Fill(spot.left, spot.top, spot.right, spot.bottom, kDarkWood);
        c.Label(spot.label, (spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2,
                kSmallLabel, kInk);
    }
    return pack::WriteBmp8(c.Image());
}

pack::Bytes Panel(int width, int height, const std::string& label, int entry) {
    Canvas c(width, height, {EntryColour(entry), {255, 255, 255}, {30, 30, 30}});
    c.Frame(6, 2);
    c.FitLabel(label, 12, 12, width - 12, height - 12, 1);
    return pack::WriteBmp8(c.Image());
}

// The salon's sitters: persons 0-55, then fourteen persons of the stories and the towns.
int SitterPerson(int portrait) {
    constexpr int kLater[14] = {60, 72, 86, 87, 89, 90, 91, 92, 93, 94, 95, 96, 97, 213};
    return portrait < 56 ? portrait : kLater[portrait - 56];
}

// The portrait each extra photo belongs to.
constexpr int kPhotoSitters[14] = {0, 1, 2, 2, 3, 3, 4, 5, 10, 18, 24, 39, 57, 63};

bool WritePack(const std::filesystem::path& path, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(path, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
    return false;
}

}  // namespace

bool WriteExtraPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries = {HallFrame()};
    for (int picture = 1; picture <= 13; ++picture)
        entries.push_back(Panel(640, 480, "特典畫之" + ChineseNumeral(picture), picture));
    return WritePack(folder / "Extra.nv7", entries);
}

bool WritePortraitPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int portrait = 0; portrait < 70; ++portrait)
        entries.push_back(Panel(288, 400, NameOr(Names().persons, SitterPerson(portrait), "肖像"),
                                portrait));
    for (int photo = 0; photo < 14; ++photo)
        entries.push_back(Panel(
            288, 400,
            NameOr(Names().persons, SitterPerson(kPhotoSitters[photo]), "肖像") + "\n寫真",
            70 + photo));
    return WritePack(folder / "Portrait.nv7", entries);
}

bool WriteBasePortraitPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int portrait = 0; portrait < 29; ++portrait)
        entries.push_back(Panel(288, 400, "肖像之" + ChineseNumeral(portrait + 1), portrait));
    return WritePack(folder / "Portrait.nv7", entries);
}

}  // namespace nv7::demodata
