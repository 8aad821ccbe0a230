// infobox2.nv7 for the demo folders: the information boxes and widget pictures, raw 8-bit
// entries in the palette of entry 0 (the tab faces 23-28 each in its own palette). Its entries
// are a table that the screens using the pack extend; an entry no screen has claimed yet is a
// small labelled panel, so that the numbers of the claimed ones hold. The base edition numbers
// the widget pictures otherwise; its folder gets its own numbering.
//
// Claimed entries (enhanced; base in brackets): 0 (0) the date pad 272 x 152; 3 the request card
// 352 x 304 in its own palette; 23-26 the tab
// faces 80 x 16, 27 and 28 the tab pieces 48 x 16; 32 (6) the investment pad 224 x 240; 33 (7)
// the picker's row 400 x 16, 34 (8) the picker 448 x 240; 36 (10) the text pad 224 x 240, 37
// (11) its letter box 240 x 160; 38 (12) the investment cell and 40 (14) the volume cell 32 x 32;
// 35 (9) the town information panel 144 x 480; 39 (13) the player name view 240 x 128; 41 the gold
// box of the event screen 176 x 16, whose money field is (64, 2)-(160, 14); 42-44 (15-17) the
// scroll thumb's middle, top and bottom strips 16 x 8; 46 (19) the force name view 192 x 64; 49
// (22) the volume pad 344 x 96; 54-57 (27-30) the scroll arrows 16 x 16 (down, down pressed, up, up
// pressed); 64 (40) and 65 (41) "off" and "on" 48 x 16. In the base folder entry 41 stays the gold
// box of the event screen. The item and cargo screens: 9 the item choice 480 x 384, 15 the cargo
// screen's ship strip 304 x 200 and 16 its pool 304 x 400, 17 and 18 its cell frames 54 x 54, 19-21
// its titles 272 x 24, 22 the supply share 272 x 256 and 29 (2) the item card 272 x 256. The
// person screen: 2 background 640 x 272, 4 and 5 bars 128 x 16, 6 marker 8 x 8, 7 and 8 sex icons
// 15 x 15 (each in its own palette); 30 (5) the fleet panel and 45 (18) the force panel 336 x 192,
// 31 the report strip 240 x 96, 68 (46) the commander button 64 x 16; base 3 and 4 the person
// pages 448 x 224. The ship list and the fleet arrangement screens, each in its own palette: 10
// the background 640 x 480, 11 and 12 the row backgrounds 496 x 88 (interior, exterior), 13 the
// empty hold 24 x 24, 14 the ship button face 256 x 64.
// The sailor distribution: 51 (24) its top 512 x 8, 50 (23) a ship's row 512 x 64,
// 52 (25) its foot 512 x 68; 53, 59, 66 (26, 34, 42) the row buttons none, required and maximum
// 48 x 16; 62, 58 (38, 32) flagship first and even, 63 (none) minimum 64 x 16.
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

// The event screen's colours first (the gold box uses them), then the widgets'.
enum : std::uint8_t {
    kBlack,
    kWood,
    kDarkWood,
    kGold,
    kDarkGold,
    kWhite,
    kPanel,
    kPaper,
    kInk,
    kSea,
    kDeepSea,
    kGreen,
    kRed,
    kGrey,
    kSteel
};

std::vector<pack::Rgb> BoxPalette() {
    return {{0, 0, 0},       {150, 100, 50}, {90, 56, 24},    {230, 190, 60},  {150, 110, 20},
            {255, 255, 255}, {70, 90, 120},  {235, 225, 195}, {60, 50, 40},    {40, 80, 130},
            {20, 40, 80},    {60, 160, 80},  {190, 50, 50},   {128, 128, 128}, {170, 180, 200}};
}

enum class Look {
    kPanel,
    kGold,
    kPaper,
    kDark,
    kCell,
    kStrip,
    kArrowDown,
    kArrowUp,
    kSwitch,
    kBar,
    kMarker,
    kSymbol
};

// What a box carries besides its label: the faces of the invisible buttons over it, the
// captions of the figures written on it, or its own word.
enum class Extra {
    kNone,
    kShipList,
    kInteriorRow,
    kExteriorRow,
    kShipPanel,
    kEmptyHold,
    kCargoShips,
    kCargoPool,
    kItemCard,
    kItemChoice
};

struct SBox {
    int entry;
    int width;
    int height;
    Look look;
    std::string_view label;
    // Drawn in a palette of its own, which the screens load with it.
    bool ownPalette = false;
    Extra extra = Extra::kNone;
    // Where the label starts: clear of the buttons the screens lay over the box's bottom.
    int labelLeft = 8;
};

// The widgets' entries of each numbering; the gold box is the event screen's (entry 41).
const std::vector<SBox>& EnhancedBoxes() {
    static const std::vector<SBox> boxes = {
        {0, 272, 152, Look::kPaper, "日期"},
        // The request card: its heading, lines and body are written in white (yellow once done).
        {3, 352, 304, Look::kDark, "委託"},
        {32, 224, 240, Look::kDark, "投資"},
        {33, 400, 16, Look::kStrip, ""},
        {34, 448, 240, Look::kDark, "選擇", false, Extra::kNone, 112},
        {35, 144, 480, Look::kDark, "城鎮"},
        {36, 224, 240, Look::kDark, "文字輸入"},
        {37, 240, 160, Look::kDark, "字表"},
        {38, 32, 32, Look::kCell, ""},
        {39, 240, 128, Look::kDark, "姓名"},
        {40, 32, 32, Look::kCell, ""},
        {41, 176, 16, Look::kGold, ""},
        {42, 16, 8, Look::kStrip, ""},
        {43, 16, 8, Look::kStrip, ""},
        {44, 16, 8, Look::kStrip, ""},
        {46, 192, 64, Look::kDark, "勢力"},
        {49, 344, 96, Look::kDark, "音量"},
        {54, 16, 16, Look::kArrowDown, ""},
        {55, 16, 16, Look::kArrowDown, ""},
        {56, 16, 16, Look::kArrowUp, ""},
        {57, 16, 16, Look::kArrowUp, ""},
        {64, 48, 16, Look::kSwitch, "關"},
        {65, 48, 16, Look::kSwitch, "開"},
        // The person screen and the fleet and force panels.
        {2, 640, 272, Look::kDark, "人物", true},
        {4, 128, 16, Look::kBar, "", true},
        {5, 128, 16, Look::kBar, "", true},
        {6, 8, 8, Look::kMarker, "", true},
        {7, 15, 15, Look::kSymbol, "男", true},
        {8, 15, 15, Look::kSymbol, "女", true},
        {30, 336, 192, Look::kDark, "艦隊"},
        {31, 240, 96, Look::kDark, "報告"},
        {45, 336, 192, Look::kDark, "勢力"},
        {68, 64, 16, Look::kSwitch, "指揮官"},
        // The ship list and the fleet arrangement screens.
        {10, 640, 480, Look::kDark, "船隻一覽", true, Extra::kShipList},
        {11, 496, 88, Look::kPanel, "", true, Extra::kInteriorRow},
        {12, 496, 88, Look::kPanel, "", true, Extra::kExteriorRow},
        {13, 24, 24, Look::kCell, "", true, Extra::kEmptyHold},
        {14, 256, 64, Look::kPanel, "", true},
        // The sailor distribution.
        {51, 512, 8, Look::kStrip, ""},
        {50, 512, 64, Look::kDark, ""},
        {52, 512, 68, Look::kDark, "水手"},
        {53, 48, 16, Look::kSwitch, "無"},
        {59, 48, 16, Look::kSwitch, "需要"},
        {66, 48, 16, Look::kSwitch, "最多"},
        {58, 64, 16, Look::kSwitch, "平均"},
        {62, 64, 16, Look::kSwitch, "旗艦優先"},
        {63, 64, 16, Look::kSwitch, "最少"},
    };
    return boxes;
}

const std::vector<SBox>& BaseBoxes() {
    static const std::vector<SBox> boxes = {
        {0, 272, 152, Look::kPaper, "日期"},
        {6, 224, 240, Look::kDark, "投資"},
        {9, 144, 480, Look::kDark, "城鎮"},
        {7, 400, 16, Look::kStrip, ""},
        // The picker's label between the person list's "重新排列" (8-104) and the close button
        // (192-256).
        {8, 448, 240, Look::kDark, "選擇", false, Extra::kNone, 112},
        {10, 224, 240, Look::kDark, "文字輸入"},
        {11, 240, 160, Look::kDark, "字表"},
        {12, 32, 32, Look::kCell, ""},
        {13, 240, 128, Look::kDark, "姓名"},
        {14, 32, 32, Look::kCell, ""},
        {15, 16, 8, Look::kStrip, ""},
        {16, 16, 8, Look::kStrip, ""},
        {17, 16, 8, Look::kStrip, ""},
        {19, 192, 64, Look::kDark, "勢力"},
        {22, 344, 96, Look::kDark, "音量"},
        {27, 16, 16, Look::kArrowDown, ""},
        {28, 16, 16, Look::kArrowDown, ""},
        {29, 16, 16, Look::kArrowUp, ""},
        {30, 16, 16, Look::kArrowUp, ""},
        {40, 48, 16, Look::kSwitch, "關"},
        {41, 176, 16, Look::kGold, ""},
        // The person pages and the fleet and force panels.
        // The person pages' labels at the left of the foot, whose right holds the buttons.
        {3, 448, 224, Look::kDark, "人物"},
        {4, 448, 224, Look::kDark, "技能"},
        {5, 336, 192, Look::kDark, "艦隊"},
        {18, 336, 192, Look::kDark, "勢力"},
        {46, 64, 16, Look::kSwitch, "指揮官"},
        // The ship information panel, its hold mark and its deck, figurehead and captain buttons.
        {20, 352, 304, Look::kDark, "", false, Extra::kShipPanel},
        {21, 24, 24, Look::kCell, "", false, Extra::kEmptyHold},
        {36, 32, 16, Look::kSwitch, "甲板"},
        {44, 48, 16, Look::kSwitch, "船首像"},
        {37, 64, 16, Look::kSwitch, "艦長"},
        // The sailor distribution.
        {24, 512, 8, Look::kStrip, ""},
        {23, 512, 64, Look::kDark, ""},
        {25, 512, 68, Look::kDark, "水手"},
        {26, 48, 16, Look::kSwitch, "無"},
        {34, 48, 16, Look::kSwitch, "需要"},
        {42, 48, 16, Look::kSwitch, "最多"},
        {32, 64, 16, Look::kSwitch, "平均"},
        {38, 64, 16, Look::kSwitch, "旗艦優先"},
    };
    return boxes;
}

// The item, cargo and supply screens' entries.
const std::vector<SBox>& EnhancedItemBoxes() {
    static const std::vector<SBox> boxes = {
        {9, 480, 384, Look::kDark, "物品", true, Extra::kItemChoice},
        {15, 304, 200, Look::kDark, "船隻", true, Extra::kCargoShips},
        {16, 304, 400, Look::kDark, "貨物", true, Extra::kCargoPool},
        {17, 54, 54, Look::kCell, "", true},
        {18, 54, 54, Look::kCell, "", true},
        {19, 272, 24, Look::kPaper, "貨物", true},
        {20, 272, 24, Look::kPaper, "戰利品"},
        {21, 272, 24, Look::kPaper, "分發"},
        {22, 272, 256, Look::kDark, "補給比例", true},
        {29, 272, 256, Look::kDark, "物品", false, Extra::kItemCard},
    };
    return boxes;
}

const std::vector<SBox>& BaseItemBoxes() {
    static const std::vector<SBox> boxes = {
        {2, 272, 256, Look::kDark, "物品", false, Extra::kItemCard}};
    return boxes;
}

std::vector<SBox> Joined(const std::vector<SBox>& a, const std::vector<SBox>& b) {
    std::vector<SBox> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

constexpr int kEntryCount = 69;
constexpr int kGoldBoxEntry = 41;
constexpr int kRequestCardEntry = 3;
constexpr int kFirstTabEntry = 23;
constexpr int kTabEntries = 6;

// An entry no screen shows: a small panel with its number, so that the claimed ones keep theirs.
pack::IndexedImage Panel(int entry, int width, int height, const std::vector<pack::Rgb>& palette) {
    Canvas c(width, height, palette, kPanel);
    c.Frame(1, kWhite);
    c.Text(std::to_string(entry), width / 2, height / 2, 1, kWhite);
    return c.Image();
}

// A caption the picture carries beside a figure that a screen writes: its top-left corner.
struct SCaption {
    int left;
    int top;
    std::string_view text;
};

// The ship list's rows: the interior tab writes water, food, stores rooms, gun batteries,
// sailors' rooms and the sailors needed, aboard and most; the exterior tab the square and lateen
// sail powers and the durability. Each figure gets its name beside it.
constexpr SCaption kInteriorRow[] = {{86, 11, "水"},    {74, 43, "糧食"},  {200, 11, "倉庫"},
                                     {200, 42, "砲台"}, {190, 67, "兵室"}, {288, 11, "需要"},
                                     {352, 11, "現在"}, {416, 11, "最多"}};
constexpr SCaption kExteriorRow[] = {{378, 10, "四角帆"}, {378, 34, "三角帆"}, {364, 67, "耐久"}};
// The base edition's ship panel: durability, sailors, food and water, the stores' room, the
// square and the lateen sail powers.
constexpr SCaption kShipPanel[] = {{20, 75, "耐久"},   {20, 99, "水手"},    {20, 122, "糧+水"},
                                   {204, 106, "容量"}, {20, 154, "四角帆"}, {196, 154, "三角帆"}};

void DrawCaptions(Canvas& c, std::span<const SCaption> captions, std::uint8_t colour) {
    for (const SCaption& caption : captions)
        c.Label(caption.text, caption.left + LabelWidth(caption.text, kSmallLabel) / 2,
                caption.top + kSmallLabel / 2, kSmallLabel, colour);
}

// The item card writes the name, the kind, the post and the effect in white on the dark card and
// the description in black: the description gets a paper window (its text box is (18, 76)-(176,
// 208)), the item's picture (192, 48)-(248, 104) a well, the post (y 146) and the effect (y 194)
// their captions above them in the field x 200-248.
void DrawItemCardPlaces(Canvas& c) {
    c.Fill(13, 71, 181, 213, kWood);
    c.Fill(14, 72, 180, 212, kPaper);
    c.Fill(189, 45, 251, 107, kSteel);
    c.Fill(190, 46, 250, 106, kBlack);
    c.Label("相關職務", 224, 136, kSmallLabel, kGrey);
    c.Label("效果值", 224, 184, kSmallLabel, kGrey);
}

pack::IndexedImage GoldBox(int width, int height, const std::vector<pack::Rgb>& palette) {
    Canvas c(width, height, palette, kGold);
    c.Frame(1, kDarkGold);
    for (int x = 12; x < 60; x += 16)
        c.Disc(x, height / 2, 5, kDarkGold);
    c.Fill(64, 2, 160, 14, kBlack);
    return c.Image();
}

pack::IndexedImage Arrow(bool up, const std::vector<pack::Rgb>& palette) {
    Canvas c(16, 16, palette, kSteel);
    c.Frame(1, kDeepSea);
    for (int row = 0; row < 5; ++row) {
        const int y = up ? 5 + row : 10 - row;
        c.Fill(8 - row, y, 8 + row, y + 1, kDeepSea);
    }
    return c.Image();
}

// A push button's face drawn into a picture whose buttons are invisible: wood, a gold edge and
// its caption, at the button's place in the picture.
void ButtonFace(Canvas& c, int left, int top, int right, int bottom, std::string_view caption) {
    c.Fill(left, top, right, bottom, kWood);
    c.Fill(left, top, right, top + 1, kGold);
    c.Fill(left, bottom - 1, right, bottom, kGold);
    c.Fill(left, top, left + 1, bottom, kGold);
    c.Fill(right - 1, top, right, bottom, kGold);
    c.Label(caption, (left + right) / 2, (top + bottom) / 2, kSmallLabel, kWhite);
}

// The cargo screen's four command buttons are invisible push buttons over its two pictures:
// the ship strip (shown at 16, 16) carries "unload all" and "unload the ship", the pool (shown
// at 320, 64) carries confirm and cancel.
void DrawCargoButtons(Extra extra, Canvas& c) {
    if (extra == Extra::kCargoShips) {
        ButtonFace(c, 32 - 16, 184 - 16, 96 - 16, 200 - 16, "全部卸下");
        ButtonFace(c, 240 - 16, 184 - 16, 304 - 16, 200 - 16, "卸下");
    } else if (extra == Extra::kCargoPool) {
        ButtonFace(c, 464 - 320, 432 - 64, 528 - 320, 448 - 64, "決定");
        ButtonFace(c, 544 - 320, 432 - 64, 608 - 320, 448 - 64, "取消");
    }
}

pack::IndexedImage Box(const SBox& box, const std::vector<pack::Rgb>& palette) {
    const int w = box.width;
    const int h = box.height;
    switch (box.look) {
        case Look::kGold:
            return GoldBox(w, h, palette);
        case Look::kArrowDown:
        case Look::kArrowUp:
            return Arrow(box.look == Look::kArrowUp, palette);
        case Look::kCell: {
            Canvas c(w, h, palette, kGreen);
            c.Frame(2, kDarkWood);
            // The ship list's empty hold says so.
            if (box.extra == Extra::kEmptyHold) c.Label("空", w / 2, h / 2, kLabel, kWhite);
            return c.Image();
        }
        case Look::kStrip: {
            Canvas c(w, h, palette, kSea);
            c.Fill(0, 0, w, 1, kSteel);
            c.Fill(0, h - 1, w, h, kDeepSea);
            return c.Image();
        }
        case Look::kSwitch: {
            Canvas c(w, h, palette, kWood);
            c.Frame(1, kGold);
            c.Label(box.label, w / 2, h / 2, kSmallLabel, kWhite);
            return c.Image();
        }
        case Look::kBar: {
            // Black in the corner is the key; entry 4 (the base value) gold over entry 5 green.
            Canvas c(w, h, palette, box.entry == 4 ? kGold : kGreen);
            c.Fill(0, 0, 1, 1, kBlack);
            c.Fill(0, h - 2, w, h, box.entry == 4 ? kDarkGold : kDarkWood);
            return c.Image();
        }
        case Look::kMarker: {
            Canvas c(w, h, palette, kBlack);
            c.Disc(w / 2, h / 2, 3, kRed);
            return c.Image();
        }
        case Look::kSymbol: {
            Canvas c(w, h, palette, box.entry == 7 ? kSea : kRed);
            c.Label(box.label, w / 2, h / 2, kSmallLabel, kWhite);
            return c.Image();
        }
        case Look::kPaper:
        case Look::kDark:
        case Look::kPanel:
            break;
    }
    const bool paper = box.look == Look::kPaper;
    Canvas c(w, h, palette, paper ? kPaper : kDeepSea);
    c.Frame(3, paper ? kWood : kSteel);
    // The label sits along the bottom, clear of the texts the widgets write.
    c.Label(box.label, box.labelLeft + LabelWidth(box.label, kSmallLabel) / 2, h - 10, kSmallLabel,
            paper ? kInk : kGrey);
    DrawCargoButtons(box.extra, c);
    if (box.extra == Extra::kInteriorRow) DrawCaptions(c, kInteriorRow, kGrey);
    if (box.extra == Extra::kExteriorRow) DrawCaptions(c, kExteriorRow, kGrey);
    if (box.extra == Extra::kItemCard) DrawItemCardPlaces(c);
    if (box.extra == Extra::kShipPanel) DrawCaptions(c, kShipPanel, kGrey);
    // The ship list's close button is invisible: its face lies in the background.
    if (box.extra == Extra::kShipList) ButtonFace(c, 560, 440, 624, 456, "關閉");
    // So is the item choice's, at its bottom right.
    if (box.extra == Extra::kItemChoice) ButtonFace(c, w - 64, h - 32, w - 16, h - 16, "關閉");
    return c.Image();
}

// Tab faces: selected faces light, unselected dark, the pieces with bevelled ends; each entry
// its own palette.
pack::IndexedImage TabFace(int entry) {
    const bool selected = entry % 2 == 1;
    const bool pieces = entry >= 27;
    const pack::Rgb face = selected ? pack::Rgb{200, 170, 90} : pack::Rgb{70, 60, 50};
    const pack::Rgb edge = selected ? pack::Rgb{250, 230, 160} : pack::Rgb{30, 25, 20};
    const pack::Rgb mark = EntryColour(entry);
    Canvas c(pieces ? 48 : 80, 16, {face, edge, mark}, 0);
    c.Fill(0, 0, c.Width(), 2, 1);
    c.Fill(0, 0, 2, 16, 1);
    c.Fill(c.Width() - 2, 0, c.Width(), 16, 1);
    c.Fill(pieces ? 16 : 0, 14, pieces ? 32 : c.Width(), 16, 2);
    return c.Image();
}

bool WriteBoxes(const std::filesystem::path& folder, const std::vector<SBox>& boxes,
                bool withTabs) {
    const std::vector<pack::Rgb> palette = BoxPalette();
    std::vector<pack::Bytes> entries;
    for (int entry = 0; entry < kEntryCount; ++entry) {
        // Entry 0 carries the palette that every other entry is drawn in.
        // The request card (enhanced entry 3) is drawn in its own palette.
        bool ownPalette = entry == 0 || (withTabs && entry == kRequestCardEntry);
        pack::IndexedImage image = Panel(entry, 24, 16, palette);
        for (const SBox& box : boxes)
            if (box.entry == entry) {
                image = Box(box, palette);
                ownPalette = ownPalette || box.ownPalette;
            }
        const std::vector<pack::Rgb> own = ownPalette ? palette : std::vector<pack::Rgb>{};
        if (withTabs && entry >= kFirstTabEntry && entry < kFirstTabEntry + kTabEntries)
            image = TabFace(entry);
        else if (entry == kGoldBoxEntry)
            // As the event screen made it: with the event frame's seven colours.
            image.palette.assign(palette.begin(), palette.begin() + kPanel + 1);
        else
            image.palette = own;
        entries.push_back(pack::WriteRawImage(image));
    }
    if (!pack::WriteLW2File(folder / "infobox2.nv7", entries)) {
        std::fprintf(stderr, "infobox2.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace

bool WriteWidgetBoxes(const std::filesystem::path& folder) {
    return WriteBoxes(folder, Joined(EnhancedBoxes(), EnhancedItemBoxes()), true);
}

bool WriteBaseWidgetBoxes(const std::filesystem::path& folder) {
    return WriteBoxes(folder, Joined(BaseBoxes(), BaseItemBoxes()), false);
}

}  // namespace nv7::demodata
