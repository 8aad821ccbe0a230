// The base edition's shipyard windows for the demo folder, and the one step that writes the dock
// packs, LW2 packs of 8-bit BMP entries whose top-left pixel is the magenta key; each window is
// named at its foot, the rows are plain grounds for what the windows write on them:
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

// The name stands at the foot, centred on `labelX` (none: the middle).
Canvas Window(int entry, SEntrySize size, const std::string& label, int labelX = -1) {
    Canvas c(size.width, size.height,
             {{255, 0, 255}, EntryColour(entry), {20, 20, 40}, {230, 230, 230}, {40, 40, 60}},
             kFill);
    c.Frame(2, kEdge);
    c.Label(label, labelX >= 0 ? labelX : size.width / 2, size.height - 12, kSmallLabel, kInk);
    c.Plot(0, 0, kKey);
    return c;
}

Canvas MoneyBox(SEntrySize size) {
    Canvas c(size.width, size.height,
             {{255, 0, 255}, EntryColour(10), {20, 20, 40}, {230, 230, 230}, {40, 40, 60}}, kFill);
    c.Frame(2, kEdge);
    c.Label("資金", 21 + LabelWidth("資金", kSmallLabel) / 2, 3 + kSmallLabel / 2, kSmallLabel,
            kInk);
    c.Plot(0, 0, kKey);
    return c;
}

Canvas Row(int entry, SEntrySize size) {
    Canvas c(size.width, size.height,
             {{255, 0, 255}, EntryColour(entry), {20, 20, 40}, {230, 230, 230}, {40, 40, 60}},
             kDark);
    c.Frame(1, kEdge);
    c.Plot(0, 0, kKey);
    return c;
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
                                          : pack::WriteBmp8(Window(entry, {64, 64}, "").Image()));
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
    // The ship choices, the repairs, the cannons, the equipment and the masts; the money box
    // names its figure in its corner.
    const std::map<int, const char*> names{
        {0, "選擇船隻"}, {4, "修理"}, {5, "購買大砲"}, {6, "追加裝備"}, {7, "改造桅杆"}};
    // The dock's exchange lays its ship strip over the left of window 0's foot (x 8-376) and
    // the screens on it put buttons down to y 448 from x 504: its name stands between the two.
    constexpr int kShipChoiceLabelX = 440;
    for (const auto& [entry, size] : kWindows) {
        if (entry == 10)
            packs.AddWindow(entry, MoneyBox(size), "refit lists", "money box");
        else
            packs.AddWindow(
                entry, Window(entry, size, names.at(entry), entry == 0 ? kShipChoiceLabelX : -1),
                "refit lists", names.at(entry));
    }
    constexpr std::array<std::pair<int, SEntrySize>, 7> kRows{{{0, {424, 88}},
                                                               {2, {416, 64}},
                                                               {3, {424, 88}},
                                                               {5, {376, 64}},
                                                               {6, {320, 64}},
                                                               {7, {400, 80}},
                                                               {8, {392, 64}}}};
    for (const auto& [entry, size] : kRows)
        packs.AddRow(entry, Row(entry, size), "refit lists", "ship row");
}

namespace {

void Add(std::map<int, pack::Bytes>& pack, std::vector<SPictureClaim>& claims, const char* file,
         int entry, const Canvas& picture, std::string_view reader, std::string_view role) {
    claims.push_back({file, entry, std::string(reader), picture.Width(), picture.Height(),
                      std::string(role), picture.Marks()});
    pack[entry] = pack::WriteBmp8(picture.Image());
}

}  // namespace

void DockPackEntries::AddWindow(int entry, const Canvas& picture, std::string_view reader,
                                std::string_view role) {
    Add(windows, claims, "Dock_Win.NV7", entry, picture, reader, role);
}

void DockPackEntries::AddRow(int entry, const Canvas& picture, std::string_view reader,
                             std::string_view role) {
    Add(rows, claims, "DockList.NV7", entry, picture, reader, role);
}

namespace {

DockPackEntries AllDockEntries() {
    DockPackEntries packs;
    AddHarbourDockEntries(packs);
    AddLocalFleetDockEntries(packs);
    AddRefitDockEntries(packs);
    return packs;
}

}  // namespace

std::vector<SPictureClaim> DockPackClaims() {
    return AllDockEntries().claims;
}

bool WriteDockWindows(const std::filesystem::path& folder) {
    const DockPackEntries packs = AllDockEntries();
    return Write(folder / "Dock_Win.NV7", Filled(packs.windows)) &&
           Write(folder / "DockList.NV7", Filled(packs.rows));
}

}  // namespace nv7::demodata
