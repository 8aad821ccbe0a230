// The base edition's shipyard windows for the demo folder, and the one step that writes the dock
// packs, LW2 packs of 8-bit BMP
// entries whose top-left pixel is the magenta key, each labelled with its entry number:
// - Dock_Win.NV7: the list windows 0 (608 x 464), 4 (560 x 352), 5 (504 x 352), 6 (584 x 432)
//   and 7 (576 x 352), the money box 10 (128 x 32);
// - DockList.NV7: the row grounds 0 and 3 (424 x 88), 2 (416 x 64), 5 (376 x 64), 6 (320 x 64),
//   7 (400 x 80), 8 (392 x 64).
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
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

bool Write(const std::filesystem::path& file, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(file, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", file.filename().c_str());
    return false;
}

// Entries no screen reads stay small labelled fillers, so the numbering holds.
std::vector<pack::Bytes> Filled(const std::map<int, pack::Bytes>& set) {
    std::vector<pack::Bytes> entries;
    const int count = set.empty() ? 0 : set.rbegin()->first + 1;
    for (int entry = 0; entry < count; ++entry) {
        const auto it = set.find(entry);
        entries.push_back(it != set.end() ? it->second
                                          : Window(entry, {64, 64}, std::to_string(entry)));
    }
    return entries;
}

}  // namespace

void AddRefitDockEntries(DockPackEntries& packs) {
    constexpr std::array<std::pair<int, SEntrySize>, 6> kWindows{{{0, {608, 464}},
                                                                  {4, {560, 352}},
                                                                  {5, {504, 352}},
                                                                  {6, {584, 432}},
                                                                  {7, {576, 352}},
                                                                  {10, {128, 32}}}};
    for (const auto& [entry, size] : kWindows)
        packs.windows[entry] = Window(entry, size, "DOCK WIN " + std::to_string(entry));
    constexpr std::array<std::pair<int, SEntrySize>, 7> kRows{{{0, {424, 88}},
                                                               {2, {416, 64}},
                                                               {3, {424, 88}},
                                                               {5, {376, 64}},
                                                               {6, {320, 64}},
                                                               {7, {400, 80}},
                                                               {8, {392, 64}}}};
    for (const auto& [entry, size] : kRows)
        packs.rows[entry] = Row(entry, size);
}

bool WriteDockWindows(const std::filesystem::path& folder) {
    DockPackEntries packs;
    AddHarbourDockEntries(packs);
    AddLocalFleetDockEntries(packs);
    AddRefitDockEntries(packs);
    return Write(folder / "Dock_Win.NV7", Filled(packs.windows)) &&
           Write(folder / "DockList.NV7", Filled(packs.rows));
}

}  // namespace nv7::demodata
