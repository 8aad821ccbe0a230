// The base edition's shipyard windows for the demo folder, and the one step that writes the dock
// packs, LW2 packs of 8-bit BMP entries whose top-left pixel is the magenta key; each window is
// named at its foot, the rows are grounds for what the windows write on them, with a caption
// beside each figure they write:
// - Dock_Win.NV7: the list windows 0 (608 x 464), 4 (560 x 352), 5 (504 x 352), 6 (584 x 432)
//   and 7 (576 x 352), the money box 10 (128 x 32);
// - DockList.NV7: the row grounds 0 and 3 (424 x 88), 2 (416 x 64), 5 (376 x 64), 6 (320 x 64),
//   7 (400 x 80), 8 (392 x 64).
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kKey, kFill, kInk, kEdge, kDark, kCaption, kWood, kGold };

struct SEntrySize {
    int width;
    int height;
};

std::vector<pack::Rgb> Palette(int entry) {
    return {{255, 0, 255}, EntryColour(entry), {20, 20, 40},   {230, 230, 230},
            {40, 40, 60},  {150, 150, 175},    {150, 100, 50}, {230, 190, 60}};
}

// A caption: the word and where it ends, on the line of the figure it names (its right edge and
// its top), or over the figure (it ends over the figure's right edge and lies a line higher).
struct SCaption {
    int right;
    int top;
    std::string_view word;
};

void DrawCaptions(Canvas& c, std::span<const SCaption> captions, std::uint8_t colour) {
    for (const SCaption& caption : captions)
        c.LabelEndingAt(caption.word, caption.right, caption.top, kSmallLabel, colour);
}

// The face of a push button that a window lays over its picture without a face of its own.
void ButtonFace(Canvas& c, int left, int top, int right, int bottom, std::string_view caption) {
    c.Fill(left, top, right, bottom, kGold);
    c.Fill(left + 1, top + 1, right - 1, bottom - 1, kWood);
    c.Label(caption, (left + right) / 2, (top + bottom) / 2, kSmallLabel, kEdge);
    c.MarkFace(left, top, right, bottom);
}

// The name stands at the foot, centred on `labelX` (none: the middle), `fromFoot` pixels above
// the bottom edge.
Canvas Window(int entry, SEntrySize size, const std::string& label, int labelX = -1,
              int fromFoot = 12) {
    Canvas c(size.width, size.height, Palette(entry), kFill);
    c.Frame(2, kEdge);
    c.Label(label, labelX >= 0 ? labelX : size.width / 2, size.height - fromFoot, kSmallLabel,
            kInk);
    c.Plot(0, 0, kKey);
    return c;
}

Canvas MoneyBox(SEntrySize size) {
    Canvas c(size.width, size.height, Palette(10), kFill);
    c.Frame(2, kEdge);
    c.Label("資金", 21 + LabelWidth("資金", kSmallLabel) / 2, 3 + kSmallLabel / 2, kSmallLabel,
            kInk);
    c.Plot(0, 0, kKey);
    return c;
}

Canvas Row(int entry, SEntrySize size, std::span<const SCaption> captions) {
    Canvas c(size.width, size.height, Palette(entry), kDark);
    c.Frame(1, kEdge);
    DrawCaptions(c, captions, kCaption);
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

// The windows' money: the window writes the hero force's money in 16 half-width places from
// (x, y), its digits to the right; the caption stands over their right end.
constexpr int kMoneyWidth = 96;
SCaption MoneyCaption(int x, int y) {
    return {x + kMoneyWidth, y - 16, "資金"};
}

// The row grounds' captions, each beside the figure a row writes (its still picture stands at the
// left of the row). The general ship row (0) writes water, food and sailors side by side, the
// cargo and the guns on the first line, the cabins of four kinds on the second; the ship type row
// (3) the cabins on its first line and the price on its last, after the type's guns.
constexpr SCaption kShipRow[] = {
    {120, 4, "水"},        {176, 4, "糧食"},      {232, 4, "水手"},
    {276, 4, "貨物"},      {322, 4, "大砲"},      {128, 42, "水兵室"},
    {208, 42, "武裝砲台"}, {299, 42, "物資倉庫"}, {394, 42, "貨物倉庫"}};
constexpr SCaption kTypeRow[] = {{127, 26, "水兵室"},
                                 {215, 26, "武裝砲台"},
                                 {303, 26, "物資倉庫"},
                                 {391, 26, "貨物倉庫"},
                                 {400, 50, "價錢"}};
// The cabin row (2): the four kinds' counts, written two pixels higher by the hold remodel's rows.
constexpr SCaption kCabinRow[] = {
    {125, 41, "水兵室"}, {206, 41, "武裝砲台"}, {294, 41, "物資倉庫"}, {382, 41, "貨物倉庫"}};
// The repair row (5): the durability and its maximum.
constexpr SCaption kRepairRow[] = {{151, 42, "耐久"}, {311, 42, "最大耐久"}};
// The gun row (6): the gun batteries after the gun's name.
constexpr SCaption kGunRow[] = {{287, 42, "武裝砲台"}};
// The fitting row (7): each fitting's mark in three columns (the two armour steps share one).
constexpr SCaption kFittingRow[] = {
    {208, 34, "船首帆"},     {208, 58, "船尾帆"}, {288, 10, "追加裝甲"}, {288, 34, "追加船艙１"},
    {288, 58, "追加船艙２"}, {368, 10, "船首砲"}, {368, 34, "船尾砲"},   {368, 58, "撞角"}};
// The mast row (8): over each mast's rig and extra sails.
constexpr SCaption kMastRow[] = {{148, 26, "桅杆１"}, {260, 26, "桅杆２"}, {372, 26, "桅杆３"}};

}  // namespace

void AddRefitDockEntries(DockPackEntries& packs) {
    // The ship choices: the rows reach the list's foot (y 456) left of x 456, the dock exchange
    // lays its ship strip over x 8-376 of the foot, and the screens on the window put buttons
    // down to y 448 from x 408: the name stands under those buttons, right of the rows.
    constexpr int kShipChoiceLabelX = 520;
    constexpr int kShipChoiceLabelFromFoot = 9;
    packs.AddWindow(0,
                    Window(0, {608, 464}, "選擇船隻", kShipChoiceLabelX, kShipChoiceLabelFromFoot),
                    "refit lists", "選擇船隻");
    // The repairs, the cannons, the equipment and the masts: the money written over each, and
    // the close button that the cannons, the equipment and the masts lay over it.
    struct SListWindow {
        int entry;
        SEntrySize size;
        const char* name;
        SCaption money;
        int closeLeft;  // -1: no close button of the picture's
        int closeTop;
    };
    const SListWindow windows[] = {
        {4, {560, 352}, "修理", MoneyCaption(426, 251), -1, -1},
        {5, {504, 352}, "購買大砲", MoneyCaption(377, 258), 416, 312},
        {6, {584, 432}, "追加裝備", MoneyCaption(458, 362), 480, 392},
        {7, {576, 352}, "改造桅杆", MoneyCaption(448, 267), 464, 296},
    };
    for (const SListWindow& w : windows) {
        Canvas c = Window(w.entry, w.size, w.name);
        DrawCaptions(c, std::span(&w.money, 1), kInk);
        if (w.closeLeft >= 0)
            ButtonFace(c, w.closeLeft, w.closeTop, w.closeLeft + 64, w.closeTop + 16, "關閉");
        packs.AddWindow(w.entry, c, "refit lists", w.name);
    }
    // The money box of the ship choices names its figure in its corner.
    packs.AddWindow(10, MoneyBox({128, 32}), "refit lists", "money box");
    struct SRowGround {
        int entry;
        SEntrySize size;
        std::span<const SCaption> captions;
    };
    const SRowGround rows[] = {{0, {424, 88}, kShipRow}, {2, {416, 64}, kCabinRow},
                               {3, {424, 88}, kTypeRow}, {5, {376, 64}, kRepairRow},
                               {6, {320, 64}, kGunRow},  {7, {400, 80}, kFittingRow},
                               {8, {392, 64}, kMastRow}};
    for (const SRowGround& row : rows)
        packs.AddRow(row.entry, Row(row.entry, row.size, row.captions), "refit lists", "ship row");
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
