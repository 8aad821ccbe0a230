// The enhanced edition's deck pictures for the demo folder, LW2 packs of 8-bit BMP entries whose
// top-left pixel is the magenta key:
// - DeckShip.nv7 0-16: the 640 x 480 cross-section of a hull (by size class, then the special
//   types), with the 31 cells outlined so that a room drawn out of place shows;
// - deckscrn.nv7 0-51: rooms 0-20, fittings 21-27, the extra room 28, masts 29 and 30, sails 31
//   and 32, the cabin box 44 (56 x 56); rig pictures 33-38 (48 x 48); panels 39-43; the filler
//   45; the posting bar 46 (608 x 48) and title 47 (96 x 32); the mode and no-post faces 48-51;
// - Gun.nv7 0-5: the 32 x 32 gun pictures.
// Each says what it is: the room, sail or rig by its name, the fitting by a short name over its
// drawing (the ship list shrinks it), the hull by its kind, the
// gun by its type, the mode faces by their mode; the panels the screens write on carry only
// the caption of what they show.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/deck_names.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/demodata/world_names.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kKey, kFill, kInk, kWhite, kDark, kSky };

std::vector<pack::Rgb> Palette(int entry) {
    return {{255, 0, 255},   EntryColour(entry), {20, 20, 40},
            {255, 255, 255}, {60, 40, 20},       {90, 150, 210}};
}

// A labelled picture; a keyed one leaves a magenta border so that its corner is the key.
pack::Bytes Picture(int entry, int width, int height, const std::string& label, bool keyed) {
    Canvas c(width, height, Palette(entry), kKey);
    c.Fill(keyed ? 2 : 0, keyed ? 2 : 0, keyed ? width - 2 : width, keyed ? height - 2 : height,
           kFill);
    c.Plot(0, 0, kKey);
    c.FitLabel(label, 3, 3, width - 3, height - 3, kInk, kLabel);
    return pack::WriteBmp8(c.Image());
}

// A room: its name along the top, where the figure posted in it leaves the room to be seen.
pack::Bytes Room(int entry, const std::string& label, bool keyed) {
    Canvas c(56, 56, Palette(entry), kKey);
    c.Fill(keyed ? 2 : 0, keyed ? 2 : 0, keyed ? 54 : 56, keyed ? 54 : 56, kFill);
    c.Plot(0, 0, kKey);
    c.FitLabel(label, 3, 2, 53, kRoomLabelBottom, kInk, kLabel);
    return pack::WriteBmp8(c.Image());
}

// A panel with a caption in its top-left corner, where the screen writes nothing.
pack::Bytes CaptionedPanel(int entry, int width, int height, const char* caption) {
    Canvas c(width, height, Palette(entry), kFill);
    c.Plot(0, 0, kKey);
    c.Label(caption, 21 + LabelWidth(caption, kSmallLabel) / 2, 3 + kSmallLabel / 2, kSmallLabel,
            kInk);
    return pack::WriteBmp8(c.Image());
}

// A white sail edged in wood colour: the triangle whose upright edge runs down column `x` from
// `top` to `bottom`, its foot reaching `width` pixels towards +1 or -1 (`towards`).
void Sail(Canvas& c, int x, int top, int bottom, int width, int towards) {
    for (int y = top; y < bottom; ++y) {
        const int reach = width * (y - top + 1) / (bottom - top);
        const int from = towards > 0 ? x : x - reach;
        c.Fill(from, y, from + reach + 1, y + 1, kDark);
        if (reach >= 2 && y + 1 < bottom) c.Fill(from + 1, y, from + reach, y + 1, kWhite);
    }
}

// A fitting (deckscrn.nv7 21-27): the deck screens show it at 56 x 56, the ship list's
// exterior rows shrink it to 32 x 32 (the armour to 24 x 24) by taking every 56/size-th pixel,
// which loses the strokes of any label drawn at 56. So it is drawn at the size the list shows
// it, a short name in the typeface's 12-pixel strike (the only pixels in ink) over a drawing of
// the fitting on a hull whose bow points right, and each of its pixels widened to the block of
// pixels the list's shrinking takes it back from: the list shows it pixel for pixel, the deck
// screens enlarged.
pack::Bytes Fitting(int k) {
    constexpr int kSize = 56;
    const bool armour = k == 2 || k == 3;
    const int n = armour ? 24 : 32;
    Canvas c(n, n, Palette(21 + k), kKey);
    c.Fill(1, 1, n - 1, n - 1, kFill);
    c.Plot(0, 0, kKey);
    // The hull: a band along the foot, its bow a point on the right.
    const int keel = n - 2, deck = n - 6;
    for (int y = deck; y < keel; ++y)
        c.Fill(2, y, n - 6 + (keel - y), y + 1, kDark);
    // Bow sail, stern sail, armour plate, armour plate, bow gun, stern gun, ram.
    constexpr const char* kShort[7] = {"首帆", "尾帆", "裝甲", "裝甲", "首砲", "尾砲", "撞角"};
    switch (k) {
        case 0:  // a jib from the bowsprit
            Sail(c, n / 2 + 4, 15, deck, n / 2 - 6, 1);
            break;
        case 1:  // a spanker over the stern
            Sail(c, n / 2 - 4, 15, deck, n / 2 - 6, -1);
            break;
        case 4:  // a gun's barrel out of the bow
            c.Fill(n - 12, deck - 4, n - 1, deck - 1, kDark);
            break;
        case 5:  // out of the stern
            c.Fill(1, deck - 4, 12, deck - 1, kDark);
            break;
        case 6:  // a spike at the bow's waterline
            c.Fill(n - 6, keel - 3, n - 1, keel - 1, kDark);
            break;
        default:  // plates riveted along the hull
            for (int x = 3; x + 6 <= n - 6; x += 7) {
                c.Fill(x, deck + 1, x + 6, keel - 1, kSky);
                c.Plot(x + 1, deck + 2, kDark);
                c.Plot(x + 4, deck + 2, kDark);
            }
            break;
    }
    c.Label(kShort[k], n / 2, 2 + kSmallLabel / 2, kSmallLabel, kInk);
    // Column or row d of the small picture is taken from pixel d x 56 / n of the large one.
    std::vector<int> from(kSize);
    for (int d = 0, p = 0; p < kSize; ++p) {
        while (d + 1 < n && (d + 1) * kSize / n <= p) ++d;
        from[static_cast<std::size_t>(p)] = d;
    }
    const pack::IndexedImage& small = c.Image();
    Canvas large(kSize, kSize, Palette(21 + k), kKey);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            large.Plot(x, y,
                       small.pixels[static_cast<std::size_t>(from[static_cast<std::size_t>(y)]) *
                                        static_cast<std::size_t>(n) +
                                    static_cast<std::size_t>(from[static_cast<std::size_t>(x)])]);
    return pack::WriteBmp8(large.Image());
}

// The cabin box marks a cell over its room: a frame around the magenta key.
pack::Bytes CabinBox() {
    Canvas c(56, 56, Palette(44), kKey);
    c.Frame(3, kFill);
    return pack::WriteBmp8(c.Image());
}

// What each picture of the deck pack but the fittings shows; the empty text for the plain ones
// (the screens write on them, or they lie behind buttons that say what they do).
std::string DeckScreenLabel(int entry) {
    if (entry <= 20) return kRoomNames[entry];
    if (entry == 28) return "追加船艙";
    if (entry <= 32) return kSailNames[entry - 29];
    // The rigs by 33 + 2 x square-rigged + extra square sail + 2 x extra lateen sail.
    constexpr const char* kRigs[6] = {"三角帆", "三角帆\n加四角", "四角帆",
                                      "四角帆\n加四角", "四角帆\n加三角", "全帆"};
    if (entry <= 38) return kRigs[entry - 33];
    // The mode faces and the no-post faces.
    constexpr const char* kFaces[4] = {"配置", "情報", "未配置", "全員\n就位"};
    if (entry >= 48) return kFaces[entry - 48];
    return "";
}

// Where the cells of the deck lie (their top-left corners).
std::vector<std::array<int, 2>> Cells() {
    std::vector<std::array<int, 2>> cells{{160, 96}, {280, 96}, {400, 96}, {24, 48}};
    for (int n = 4; n <= 10; ++n)
        cells.push_back({80 * n - 304, 160});
    for (int n = 11; n <= 17; ++n)
        cells.push_back({80 * n - 864, 224});
    for (int n = 18; n <= 24; ++n)
        cells.push_back({80 * n - 1424, 288});
    for (int n = 25; n <= 30; ++n)
        cells.push_back({80 * n - 1928, 352});
    return cells;
}

// The hull pictures: by size class, then ship types 24-29, 20-23 and 30-33.
std::string HullName(int variant) {
    constexpr const char* kSizes[3] = {"小型船", "中型船", "大型船"};
    if (variant < 3) return kSizes[variant];
    const int type = variant < 9 ? variant + 21 : variant < 13 ? variant + 11 : variant + 17;
    return NameOr(Names().shipTypes, type, "船");
}

pack::Bytes Hull(int variant) {
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    Canvas c(kWidth, kHeight, Palette(variant), kSky);
    c.Fill(8, 150, kWidth - 8, 420, kFill);
    c.Fill(40, 420, kWidth - 40, 440, kDark);
    for (const auto& cell : Cells()) {
        c.Fill(cell[0] - 1, cell[1] - 1, cell[0] + 57, cell[1] + 57, kDark);
        c.Fill(cell[0] + 1, cell[1] + 1, cell[0] + 55, cell[1] + 55, kFill);
    }
    // The hull's kind in the corner the deck screens leave free.
    c.FitLabel(HullName(variant), 8, 8, 88, 40, kWhite, kLabel);
    return pack::WriteBmp8(c.Image());
}

bool Write(const std::filesystem::path& file, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(file, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", file.filename().c_str());
    return false;
}

// Width and height of the deck pack's pictures past the 56 x 56 ones.
std::array<int, 2> DeckScreenSize(int entry) {
    if (entry >= 33 && entry <= 38) return {48, 48};
    if (entry == 39 || entry == 40) return {144, 40};
    if (entry == 41) return {72, 40};
    if (entry == 42 || entry == 43) return {160, 24};
    if (entry == 46) return {608, 48};
    if (entry == 47) return {96, 32};
    if (entry >= 48) return {48, 48};
    return {56, 56};
}

}  // namespace

bool WriteDeckScreenPictures(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> hulls;
    for (int v = 0; v <= 16; ++v)
        hulls.push_back(Hull(v));
    std::vector<pack::Bytes> deck;
    for (int entry = 0; entry <= 51; ++entry) {
        const auto size = DeckScreenSize(entry);
        // The room pictures and the title fill their place; the rest stand on the key colour.
        const bool keyed = entry >= 21 && entry != 47;
        if (entry == 39)
            deck.push_back(CaptionedPanel(entry, size[0], size[1], "資金"));
        else if (entry == 41)
            deck.push_back(CaptionedPanel(entry, size[0], size[1], "工期"));
        else if (entry == 44)
            deck.push_back(CabinBox());
        else if (entry <= 20 || entry == 28)
            deck.push_back(Room(entry, DeckScreenLabel(entry), keyed));
        else if (entry <= 27)
            deck.push_back(Fitting(entry - 21));
        else
            deck.push_back(Picture(entry, size[0], size[1], DeckScreenLabel(entry), keyed));
    }
    constexpr const char* kGuns[6] = {"散彈", "曲射", "加農曲射", "加農", "重加農", "連射"};
    std::vector<pack::Bytes> guns;
    for (int gun = 0; gun <= 5; ++gun)
        guns.push_back(Picture(gun, 32, 32, kGuns[gun], false));
    return Write(folder / "DeckShip.nv7", hulls) && Write(folder / "deckscrn.nv7", deck) &&
           Write(folder / "Gun.nv7", guns);
}

}  // namespace nv7::demodata
