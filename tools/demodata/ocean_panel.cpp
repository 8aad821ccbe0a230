// The ocean scene's panel and map pictures for the demo folder:
// - OcFrm.nv7, raw 8-bit entries with the palette of entry 0 unless said: 0 the ship-state
//   texture 128 x 128 (hull at 80..128 x 48..128, sails in three rows of 64 x 32 at the left,
//   wind mark at 88..128 x 0..40, the rest magenta); 1 the wheel and 2 the anchored wheel
//   64 x 64 (magenta around); the panel turns and mirrors 0 and 1, which carry no words; 3 the
//   speed bar 144 x 16; 4 the top frame 464 x 32, 5 the left 16 x 480, 6 the bottom 464 x 16; 7 and
//   8 the right frames of sailing and battle 160 x 480 (the battle one dark under the
//   information box); 9-12 the sail-turning faces 64 x 48; 13-26 button faces 32 x 28 (15 and
//   16 unused, 8 x 8); 27 stop 136 x 28, 28 stop 68 x 28, 29 and 30 the speed faces 68 x 28;
//   31-33 the gauge bars 112 x 8, each with its own palette, magenta at the end;
// - combtn.nv7 (its own step): 0-9 the five command-bar buttons 80 x 16, normal and pressed; the
//   base folder's pairs are those of the town's commands 12 (the menu), 14, 16, 15 and 13, and
//   the sea's bars take them in that order too (sea/maps/command_bar_pictures.h);
// - Search.nv7: 0-9 the search pictures, 8-bit BMP entries 256 x 192.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/pack_pictures.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kMagenta, kBlack, kWhite, kWood, kDarkWood, kBrass, kSail, kBlue, kRed };

const std::vector<pack::Rgb> kPanelPalette = {{255, 0, 255},   {0, 0, 0},     {255, 255, 255},
                                              {140, 90, 40},   {80, 50, 20},  {220, 180, 60},
                                              {240, 235, 210}, {60, 90, 160}, {200, 40, 30}};

SPicture Raw(const Canvas& c) {
    return RawPicture(c);
}

// A wooden panel with its label (a button's face says its command).
SPicture Board(int width, int height, std::string_view label, bool withPalette = false,
               std::uint8_t face = kWood) {
    Canvas c(width, height, withPalette ? kPanelPalette : std::vector<pack::Rgb>{}, face);
    c.Frame(2, kDarkWood);
    c.FitLabel(label, 2, 2, width - 2, height - 2, kWhite, kLabel);
    return Raw(c);
}

// The right-hand frame: plain wood but for its state written down the margin beside the
// compass and the wheel, the one part of it the panel's pieces leave in sight. In battle the
// information box (496, 0)-(640, 190) shows a ship, whose words run out to the display's right
// edge ("型" and "艦長" end there): the battle frame's part under the box is a dark plate open
// to the top and right edges, with no border there for the words to run over.
constexpr int kInfoBoxLeft = 496 - 480;
constexpr int kInfoBoxBottom = 190;

SPicture RightFrame(std::string_view state, std::uint8_t face, bool battle) {
    Canvas c(160, 480, {}, face);
    c.Frame(2, kDarkWood);
    if (battle) c.Fill(kInfoBoxLeft, 0, c.Width(), kInfoBoxBottom, kDarkWood);
    c.Label(state, 144, 336, kLabel, kWhite);
    return Raw(c);
}

SPicture ShipStateTexture() {
    Canvas c(128, 128, kPanelPalette, kMagenta);
    // The hull, bow up.
    c.Fill(94, 52, 114, 124, kDarkWood);
    c.Fill(98, 50, 110, 56, kDarkWood);
    c.Fill(97, 58, 111, 120, kWood);
    // Running sails, sails seen from the side (twice).
    c.Fill(4, 10, 60, 22, kSail);
    c.Fill(4, 40, 60, 52, kSail);
    c.Fill(4, 44, 16, 48, kBlue);
    // The wind mark: an arrow pointing up.
    c.Fill(106, 10, 110, 36, kWhite);
    for (int row = 0; row < 8; ++row)
        c.Fill(108 - row, 4 + row, 109 + row, 5 + row, kWhite);
    return Raw(c);
}

SPicture Wheel(bool anchored) {
    Canvas c(64, 64, {}, kMagenta);
    if (anchored) {
        c.Fill(30, 8, 34, 52, kBrass);
        c.Fill(18, 14, 46, 18, kBrass);
        c.Fill(12, 44, 52, 50, kBrass);
        return Raw(c);
    }
    c.Disc(32, 32, 26, kDarkWood);
    c.Disc(32, 32, 21, kMagenta);
    c.Disc(32, 32, 7, kBrass);
    c.Fill(30, 2, 34, 62, kWood);
    c.Fill(2, 30, 62, 34, kWood);
    c.Fill(28, 0, 36, 6, kRed);  // the king spoke shows where the wheel stands
    return Raw(c);
}

SPicture GaugeBar(int n) {
    const pack::Rgb colour = n == 0   ? pack::Rgb{40, 200, 60}
                             : n == 1 ? pack::Rgb{230, 200, 40}
                                      : pack::Rgb{220, 50, 40};
    Canvas c(112, 8, {{255, 0, 255}, colour, {0, 0, 0}}, 1);
    c.Fill(0, 7, 112, 8, 2);
    c.Fill(110, 0, 112, 8, 0);
    return Raw(c);
}

std::vector<SPicture> PanelEntries() {
    std::vector<SPicture> e;
    e.push_back(ShipStateTexture());
    e.push_back(Wheel(false));
    e.push_back(Wheel(true));
    {
        Canvas c(144, 16, {}, kBlue);
        for (int x = 0; x < 144; x += 8)
            c.Fill(x, 2, x + 6, 14, kBrass);
        e.push_back(Raw(c));
    }
    e.push_back(Board(464, 32, ""));
    e.push_back(Board(16, 480, ""));
    e.push_back(Board(464, 16, ""));
    e.push_back(RightFrame("航\n行", kWood, false));
    e.push_back(RightFrame("戰\n鬥", kRed, true));
    // Each face in its normal and its pressed (dark) form.
    const auto faces = [&e](int width, int height, std::string_view command) {
        e.push_back(Board(width, height, command));
        e.push_back(Board(width, height, command, false, kDarkWood));
    };
    faces(64, 48, "帆向左");
    faces(64, 48, "帆向右");
    faces(32, 28, "攻擊");
    e.push_back(Board(8, 8, ""));  // 15 and 16 are not shown
    e.push_back(Board(8, 8, ""));
    faces(32, 28, "探索");
    // The anchor button shows what it does: anchor while sailing, sail while anchored; the
    // sail button likewise halves full sails and fills half sails.
    faces(32, 28, "停泊");
    faces(32, 28, "航行");
    faces(32, 28, "半開");
    faces(32, 28, "全開");
    e.push_back(Board(136, 28, "停止自動移動"));
    e.push_back(Board(68, 28, "停止"));
    e.push_back(Board(68, 28, "加速"));
    e.push_back(Board(68, 28, "原速"));
    for (int n = 0; n < 3; ++n)
        e.push_back(GaugeBar(n));
    return e;
}

std::vector<SPicture> CommandEntries(const char* const (&labels)[5]) {
    std::vector<SPicture> e;
    for (int n = 0; n < 5; ++n) {
        for (int pressed = 0; pressed < 2; ++pressed) {
            Canvas c(80, 16, n == 0 && pressed == 0 ? kPanelPalette : std::vector<pack::Rgb>{},
                     pressed ? kDarkWood : kWood);
            c.Frame(1, pressed ? kBlack : kBrass);
            c.Label(labels[n], 40, 8, kSmallLabel, kWhite);
            e.push_back(Raw(c));
        }
    }
    return e;
}

// A picture with its name on a plate in the bottom right corner, clear of the middle where the
// sea view draws its ships.
pack::IndexedImage Picture(int width, int height, pack::Rgb colour, const std::string& label) {
    Canvas c(width, height, {{0, 0, 0}, colour, {255, 255, 255}, {40, 70, 40}}, 1);
    c.Frame(3, 2);
    const int plate = std::min(LabelWidth(label, kLargeLabel) + 16, width - 8);
    c.Fill(width - 4 - plate, height - 40, width - 4, height - 4, 3);
    c.FitLabel(label, width - plate, height - 38, width - 8, height - 6, 2, kLargeLabel);
    return c.Image();
}

bool WriteLw2(const std::filesystem::path& path, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(path, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
    return false;
}

}  // namespace

std::vector<SPicture> OceanPanelPictures() {
    return PanelEntries();
}

bool WriteOceanPanelPacks(const std::filesystem::path& folder) {
    // What a search finds on a coast, by its picture, then the supplies found at sea.
    static const char* const kFinds[10] = {"友善的居民", "敵意的居民", "觸礁", "猛獸", "落石",
                                           "泉水",       "森林",       "流沙", "財寶", "物資"};
    std::vector<pack::Bytes> stills;
    for (int n = 0; n < 10; ++n)
        stills.push_back(pack::WriteBmp8(Picture(256, 192, EntryColour(n + 3), kFinds[n])));
    return WriteLw2(folder / "OcFrm.nv7", PictureBytes(OceanPanelPictures())) &&
           WriteLw2(folder / "Search.nv7", stills);
}

// The route map, the deck posting, the information menu, the sailors and the system menu.
bool WriteCommandButtons(const std::filesystem::path& folder) {
    static const char* const kLabels[5] = {"航路圖", "甲板", "情報", "水手", "系統"};
    return WriteLw2(folder / "combtn.nv7", PictureBytes(CommandEntries(kLabels)));
}

// The base town's order: the information menu, the deck, the system menu, the route map and the
// sailors.
bool WriteBaseCommandButtons(const std::filesystem::path& folder) {
    static const char* const kLabels[5] = {"情報", "甲板", "系統", "航路圖", "水手"};
    return WriteLw2(folder / "combtn.nv7", PictureBytes(CommandEntries(kLabels)));
}

}  // namespace nv7::demodata
