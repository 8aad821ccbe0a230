// The base edition's deck pictures for the demo folder, LW2 packs of 8-bit BMP entries whose
// top-left pixel is the magenta key:
// - DeckShip.nv7 0-8: the 640 x 464 side view of a hull per size class and special type, with
//   the 31 cabin squares outlined so that tiles drawn out of place show;
// - deckscrn.nv7: the screen frame's edges 0-3, the refit panels 4-7, the dock exchange's ship
//   strip 8 (368 x 64), the cabin tiles 9-29, sails 30-33, parts 34-40, gauges 41-45 and the
//   load mark 46 (56 x 56), the two bars 47 and 48, the 12 x 192 marker sheet 50 and the
//   24 x 24 pointer 51;
// - dkchara.nv7 0-494: the figures' pose sheets (frames numbered), the mice and the duel's
//   two sheets.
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

enum : std::uint8_t { kKey, kFill, kInk, kWhite, kDark };

std::vector<pack::Rgb> Palette(int entry) {
    return {{255, 0, 255}, EntryColour(entry), {20, 20, 40}, {255, 255, 255}, {60, 40, 20}};
}

pack::Bytes Panel(int entry, int width, int height, const std::string& label, bool keyed) {
    Canvas c(width, height, Palette(entry), keyed ? kKey : kFill);
    if (keyed) c.Fill(1, 1, width - 1, height - 1, kFill);
    c.Plot(0, 0, kKey);
    c.Text(label, width / 2, height / 2, 1, kInk);
    return pack::WriteBmp8(c.Image());
}

// A hull: sky above, the deck rows in brown, the cabin squares outlined.
pack::Bytes DeckShip(int variant) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 464;
    Canvas c(kWidth, kHeight,
             {{255, 0, 255}, {90, 150, 210}, EntryColour(variant), {255, 255, 255}, {60, 40, 20}},
             1);
    c.Plot(0, 0, kKey);
    c.Fill(0, 150, kWidth, 420, 2);
    c.Fill(20, 420, kWidth - 20, kHeight, kDark);
    for (int y = 156; y < 420; y += 64)
        c.Fill(0, y - 4, kWidth, y - 2, kDark);
    c.Text("DECK " + std::to_string(variant), 320, 440, 2, kWhite);
    return pack::WriteBmp8(c.Image());
}

bool Write(const std::filesystem::path& file, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(file, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", file.filename().c_str());
    return false;
}

bool WriteDeckShips(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int v = 0; v <= 8; ++v)
        entries.push_back(DeckShip(v));
    return Write(folder / "DeckShip.nv7", entries);
}

pack::Bytes Sheet(int entry, int width, int frameHeight, int frames, bool keyed) {
    Canvas c(width, frameHeight * frames, Palette(entry), kKey);
    for (int f = 0; f < frames; ++f) {
        const int top = f * frameHeight;
        if (keyed)
            c.Fill(width / 4, top + 2, width - width / 4, top + frameHeight - 2, kFill);
        else
            c.Fill(0, top, width, top + frameHeight, kFill);
        c.Text(std::to_string(f), width / 2, top + frameHeight / 2, 1, kInk);
    }
    c.Plot(0, 0, kKey);
    return pack::WriteBmp8(c.Image());
}

bool WriteDeckScreen(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    const std::array<std::pair<int, int>, 4> edges{{{16, 480}, {464, 32}, {160, 480}, {464, 16}}};
    for (int i = 0; i < 4; ++i)
        entries.push_back(Panel(i, edges[static_cast<std::size_t>(i)].first,
                                edges[static_cast<std::size_t>(i)].second, i == 2 ? "PANEL" : "",
                                false));
    for (int i = 4; i <= 7; ++i)
        entries.push_back(Panel(i, 160, 480, "REFIT" + std::to_string(i), false));
    entries.push_back(Panel(8, 368, 64, "STRIP", false));
    for (int i = 9; i <= 46; ++i)
        entries.push_back(Panel(i, 56, 56, std::to_string(i), i >= 30));
    entries.push_back(Panel(47, 112, 16, "BAR", false));
    entries.push_back(Panel(48, 112, 16, "BAR2", false));
    entries.push_back(Panel(49, 56, 56, "49", false));
    entries.push_back(Sheet(50, 12, 12, 16, false));
    entries.push_back(Panel(51, 24, 24, "P", true));
    return Write(folder / "deckscrn.nv7", entries);
}

// Frames in each pose's sheet, as the deck figures read them.
constexpr std::array<int, 20> kPoseSheetFrames{1, 4, 4, 4, 4, 4, 6, 6, 6, 4,
                                               4, 4, 6, 5, 4, 4, 6, 1, 8, 6};

bool WriteDeckFigures(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int figure = 0; figure < 24; ++figure)
        for (int pose = 0; pose < 20; ++pose)
            entries.push_back(Sheet(figure, pose == 18 ? 56 : 48, 48,
                                    kPoseSheetFrames[static_cast<std::size_t>(pose)], true));
    // Figure 24's poses 0 (and others), 10, 14, 15, 16 and 17; then the generic figures.
    for (const int pose : {0, 10, 14, 15, 16, 17})
        entries.push_back(
            Sheet(24, 48, 48, kPoseSheetFrames[static_cast<std::size_t>(pose)], true));
    // The generic figures stand in every pose but walking, the fighting stance's eight frames
    // included; their walking sheets have six.
    for (int generic = 0; generic < 6; ++generic)
        entries.push_back(Sheet(30 + generic, 48, 48, generic % 2 == 1 ? 6 : 8, true));
    entries.push_back(Sheet(492, 56, 32, 5, true));
    entries.push_back(Sheet(493, 48, 48, 9, true));
    entries.push_back(Sheet(494, 48, 48, 23, true));
    return Write(folder / "dkchara.nv7", entries);
}

}  // namespace

bool WriteDeckPictures(const std::filesystem::path& folder) {
    return WriteDeckShips(folder) && WriteDeckScreen(folder) && WriteDeckFigures(folder);
}

}  // namespace nv7::demodata
