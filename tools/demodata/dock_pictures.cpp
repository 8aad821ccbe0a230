// The dock's windows for the base demo folder, 8-bit BMP entries of LW2 packs:
// - Dock_Win.NV7: 1 the local fleet organising window
//   608 x 448; 2 the local fleet panel 616 x 344; 9 the fleet slot chooser 288 x 384.
// - DockList.NV7: 1 the dock row 176 x 80; 9 the ship face 256 x 64 (the ship row 2, which the
//   local fleet panel draws in 400-wide bands, is the refit's).
// Each window is named in its bottom-right corner, clear of the texts the windows write; the
// organising window's close button, which it lays over the picture without a face of its own, has
// its face there, and the local fleet panel's figures their captions.
#include <filesystem>
#include <string>
#include <string_view>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kBlack, kWood, kDarkWood, kWhite, kSea, kDeepSea, kCaption };

const std::vector<pack::Rgb> kPalette = {{0, 0, 0},       {120, 80, 40}, {70, 45, 20},
                                         {255, 255, 255}, {30, 60, 100}, {15, 30, 60},
                                         {150, 150, 175}};

Canvas Panel(int width, int height, std::string_view label, std::uint8_t face) {
    Canvas c(width, height, kPalette, face);
    c.Frame(width > 100 ? 3 : 1, kDarkWood);
    c.Label(label, width - 8 - LabelWidth(label, kSmallLabel) / 2, height - 10, kSmallLabel, kWood);
    return c;
}

void CloseFace(Canvas& c, int left, int top) {
    c.Fill(left, top, left + 64, top + 16, kDarkWood);
    c.Fill(left + 1, top + 1, left + 63, top + 15, kWood);
    c.Label("關閉", left + 32, top + 8, kSmallLabel, kWhite);
    c.MarkFace(left, top, left + 64, top + 16);
}

// The local fleet panel's left column: the panel writes the fleet's name at (24, 46), its order
// at (96, 70), its target town at (56, 110) and the three counters of its report (takings,
// spendings, investments) in 16 places from x 93 on the lines from y 134, 158 and 182; each but
// the name has its caption at the column's left.
Canvas LocalFleetPanel() {
    Canvas c = Panel(616, 344, "代理艦隊", kSea);
    struct SCaption {
        int top;
        const char* word;
    };
    constexpr SCaption kCaptions[] = {
        {70, "命令"}, {110, "目的"}, {134, "總收入"}, {158, "總支出"}, {182, "投資"}};
    for (const SCaption& caption : kCaptions)
        c.Label(caption.word, 24 + LabelWidth(caption.word, kSmallLabel) / 2,
                caption.top + kSmallLabel / 2, kSmallLabel, kCaption);
    return c;
}

}  // namespace

void AddLocalFleetDockEntries(DockPackEntries& packs) {
    Canvas organising = Panel(608, 448, "編組艦隊", kSea);
    CloseFace(organising, 480, 416);
    packs.AddWindow(1, organising, "local fleets", "organising window");
    packs.AddWindow(2, LocalFleetPanel(), "local fleets", "fleet panel");
    packs.AddWindow(9, Panel(288, 384, "選擇位置", kSea), "local fleets", "slot chooser");
    packs.AddRow(1, Panel(176, 80, "船塢", kDeepSea), "dock", "dock row");
    packs.AddRow(9, Panel(256, 64, "", kDeepSea), "local fleets", "ship face");
}

}  // namespace nv7::demodata
