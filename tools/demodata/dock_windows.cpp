// The base edition's shipyard and dock windows for the demo folder, LW2 packs of 8-bit BMP
// entries whose top-left pixel is the magenta key, each labelled with its entry number:
// - Dock_Win.NV7: the list windows 0 (608 x 464), 4 (560 x 352), 5 (504 x 352), 6 (584 x 432)
//   and 7 (576 x 352), the money box 10 (128 x 32), and small fillers 1-3, 8, 9, 11;
// - DockList.NV7: the row grounds 0 and 3 (424 x 88), 2 (416 x 64), 5 (376 x 64), 6 (320 x 64),
//   7 (400 x 80), 8 (392 x 64), fillers 1 and 4;
// - TownWin.NV7: the town screen's frame 2 (640 x 480, framing the window (16, 16, 480, 448)),
//   fillers 0 and 1.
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

enum : std::uint8_t { kKey, kFill, kInk, kEdge, kDark };

struct SEntrySize {
    int width;
    int height;
};

pack::Bytes Window(int entry, SEntrySize size, const std::string& label) {
    Canvas c(size.width, size.height,
             {{255, 0, 255}, EntryColour(entry), {20, 20, 40}, {230, 230, 230}, {40, 40, 60}},
             kFill);
    c.Frame(2, kEdge);
    c.Text(label, size.width / 2, size.height - 12, 1, kInk);
    c.Plot(0, 0, kKey);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes Row(int entry, SEntrySize size) {
    Canvas c(size.width, size.height,
             {{255, 0, 255}, EntryColour(entry), {20, 20, 40}, {230, 230, 230}, {40, 40, 60}},
             kDark);
    c.Frame(1, kEdge);
    c.Text(std::to_string(entry), size.width - 16, size.height / 2, 1, kEdge);
    c.Plot(0, 0, kKey);
    return pack::WriteBmp8(c.Image());
}

// The town frame: the strips around the ship window, the window itself keyed.
pack::Bytes TownFrame() {
    Canvas c(640, 480, {{255, 0, 255}, EntryColour(2), {20, 20, 40}, {230, 230, 230}, {40, 40, 60}},
             kFill);
    c.Fill(16, 16, 480, 448, kKey);
    c.Text("TOWNWIN 2", 560, 240, 1, kInk);
    c.Plot(0, 0, kKey);
    return pack::WriteBmp8(c.Image());
}

bool Write(const std::filesystem::path& file, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(file, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", file.filename().c_str());
    return false;
}

}  // namespace

bool WriteDockWindows(const std::filesystem::path& folder) {
    constexpr std::array<SEntrySize, 12> kWindows{{{608, 464},
                                                   {64, 64},
                                                   {64, 64},
                                                   {64, 64},
                                                   {560, 352},
                                                   {504, 352},
                                                   {584, 432},
                                                   {576, 352},
                                                   {64, 64},
                                                   {64, 64},
                                                   {128, 32},
                                                   {64, 64}}};
    std::vector<pack::Bytes> windows;
    for (std::size_t i = 0; i < kWindows.size(); ++i)
        windows.push_back(
            Window(static_cast<int>(i), kWindows[i], "DOCK WIN " + std::to_string(i)));
    constexpr std::array<SEntrySize, 9> kRows{{{424, 88},
                                               {64, 64},
                                               {416, 64},
                                               {424, 88},
                                               {64, 64},
                                               {376, 64},
                                               {320, 64},
                                               {400, 80},
                                               {392, 64}}};
    std::vector<pack::Bytes> rows;
    for (std::size_t i = 0; i < kRows.size(); ++i)
        rows.push_back(Row(static_cast<int>(i), kRows[i]));
    const std::vector<pack::Bytes> town{Window(0, {64, 64}, "0"), Window(1, {64, 64}, "1"),
                                        TownFrame()};
    return Write(folder / "Dock_Win.NV7", windows) && Write(folder / "DockList.NV7", rows) &&
           Write(folder / "TownWin.NV7", town);
}

}  // namespace nv7::demodata
