// infobox2.nv7 for the demo folders: the information boxes and widget pictures, raw 8-bit
// entries in the palette of entry 0 (some, the tab faces among them, each in its own palette).
// Its entries are a table of the screens that read the pack, each with the boxes it reads at
// their sizes; an entry no screen reads is a small labelled panel, so that the numbers of the
// read ones hold. The base edition numbers the widget pictures otherwise; its folder gets its own
// numbering. The numbers that several screens read come from the programs' own list of them.
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/picture_claims.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/sprites/box_picture_numbers.h"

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
    kSymbol,
    kTab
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
    kItemChoice,
    kInvestmentPad,
    kPersonPage,
    kSkillPage,
    kPersonScreen,
    kCrewRow,
    kFleetReport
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
    // Where its top lies; -1: along the bottom.
    int labelTop = -1;
    // The screen that reads it.
    std::string_view reader = {};
};

// The screens that read the pack and the boxes each reads; a box two screens read is listed under
// each of them.
struct SReader {
    std::string_view name;
    std::vector<SBox> boxes;
};

std::vector<SBox> Listed(std::initializer_list<SReader> readers) {
    std::vector<SBox> boxes;
    for (const SReader& reader : readers)
        for (SBox box : reader.boxes) {
            box.reader = reader.name;
            boxes.push_back(box);
        }
    return boxes;
}

constexpr SVolumePadPictures kVolume = VolumePadPictures(false);
constexpr SVolumePadPictures kBaseVolume = VolumePadPictures(true);

const std::vector<SBox>& EnhancedBoxes() {
    static const std::vector<SBox> boxes = Listed({
        {"date pad", {{0, 272, 152, Look::kPaper, "日期"}}},
        // The request card: its heading, lines and body are written in white (yellow once done).
        {"request card", {{3, 352, 304, Look::kDark, "委託"}}},
        {"investment pad",
         {{32, 224, 240, Look::kDark, "投資", false, Extra::kInvestmentPad},
          {38, 32, 32, Look::kCell, ""}}},
        {"object picker",
         {{33, 400, 16, Look::kStrip, ""},
          {34, 448, 240, Look::kDark, "選擇", false, Extra::kNone, 112}}},
        {"town information panel", {{35, 144, 480, Look::kDark, "城鎮"}}},
        {"text pad",
         {{36, 224, 240, Look::kDark, "文字輸入"}, {37, 240, 160, Look::kDark, "字表"}}},
        {"player name view", {{39, 240, 128, Look::kDark, "姓名"}}},
        // The force's name is written from (20, 42): its caption stands over it.
        {"force name view", {{46, 192, 64, Look::kDark, "勢力", false, Extra::kNone, 20, 22}}},
        {"volume pad",
         {{kVolume.pad, 344, 96, Look::kDark, "音量"},
          {kVolume.cell, 32, 32, Look::kCell, ""},
          {kVolume.off, 48, 16, Look::kSwitch, "關"},
          {kVolume.on, 48, 16, Look::kSwitch, "開"}}},
        {"money box", {{MoneyBoxPicture(false), 176, 16, Look::kGold, ""}}},
        {"scroll bar",
         {{42, 16, 8, Look::kStrip, ""},
          {43, 16, 8, Look::kStrip, ""},
          {44, 16, 8, Look::kStrip, ""},
          {54, 16, 16, Look::kArrowDown, ""},
          {55, 16, 16, Look::kArrowDown, ""},
          {56, 16, 16, Look::kArrowUp, ""},
          {57, 16, 16, Look::kArrowUp, ""}}},
        {"person screen",
         {{2, 640, 272, Look::kDark, "人物", true, Extra::kPersonScreen},
          {4, 128, 16, Look::kBar, "", true},
          {5, 128, 16, Look::kBar, "", true},
          {6, 8, 8, Look::kMarker, "", true},
          {7, 15, 15, Look::kSymbol, "男", true},
          {8, 15, 15, Look::kSymbol, "女", true}}},
        {"fleet panel",
         {{30, 336, 192, Look::kDark, "艦隊"},
          // The report's title at the bottom right, clear of its captions' column.
          {31, 240, 96, Look::kDark, "報告", false, Extra::kFleetReport, 196},
          {68, 64, 16, Look::kSwitch, "指揮官"}}},
        {"force panel", {{45, 336, 192, Look::kDark, "勢力"}}},
        {"ship list",
         {{10, 640, 480, Look::kDark, "船隻一覽", true, Extra::kShipList},
          {11, 496, 88, Look::kPanel, "", true, Extra::kInteriorRow},
          {12, 496, 88, Look::kPanel, "", true, Extra::kExteriorRow},
          {13, 24, 24, Look::kCell, "", true, Extra::kEmptyHold},
          {14, 256, 64, Look::kPanel, "", true}}},
        {"sailor distribution",
         {{51, 512, 8, Look::kStrip, ""},
          {50, 512, 64, Look::kDark, "", false, Extra::kCrewRow},
          {52, 512, 68, Look::kDark, "水手"},
          {53, 48, 16, Look::kSwitch, "無"},
          {59, 48, 16, Look::kSwitch, "需要"},
          {66, 48, 16, Look::kSwitch, "最多"},
          {58, 64, 16, Look::kSwitch, "平均"},
          {62, 64, 16, Look::kSwitch, "旗艦優先"},
          {63, 64, 16, Look::kSwitch, "最少"}}},
        {"item choice", {{9, 480, 384, Look::kDark, "物品", true, Extra::kItemChoice}}},
        {"cargo screen",
         {{15, 304, 200, Look::kDark, "船隻", true, Extra::kCargoShips},
          {16, 304, 400, Look::kDark, "貨物", true, Extra::kCargoPool},
          {17, 54, 54, Look::kCell, "", true},
          {18, 54, 54, Look::kCell, "", true},
          {19, 272, 24, Look::kPaper, "貨物", true},
          {20, 272, 24, Look::kPaper, "戰利品"},
          {21, 272, 24, Look::kPaper, "分發"}}},
        {"supply share", {{22, 272, 256, Look::kDark, "補給比例", true}}},
        {"item card", {{29, 272, 256, Look::kDark, "物品", false, Extra::kItemCard}}},
        // Tab faces (selected, unselected) of the three styles, each in its own palette.
        {"tab buttons",
         {{23, 80, 16, Look::kTab, "", true},
          {24, 80, 16, Look::kTab, "", true},
          {25, 80, 16, Look::kTab, "", true},
          {26, 80, 16, Look::kTab, "", true},
          {27, 48, 16, Look::kTab, "", true},
          {28, 48, 16, Look::kTab, "", true}}},
    });
    return boxes;
}

const std::vector<SBox>& BaseBoxes() {
    static const std::vector<SBox> boxes = Listed({
        {"date pad", {{0, 272, 152, Look::kPaper, "日期"}}},
        {"investment pad",
         {{6, 224, 240, Look::kDark, "投資", false, Extra::kInvestmentPad},
          {12, 32, 32, Look::kCell, ""}}},
        {"town information panel", {{9, 144, 480, Look::kDark, "城鎮"}}},
        // The picker's label between the person list's "重新排列" (8-104) and the close button
        // (192-256).
        {"object picker",
         {{7, 400, 16, Look::kStrip, ""},
          {8, 448, 240, Look::kDark, "選擇", false, Extra::kNone, 112}}},
        {"text pad",
         {{10, 224, 240, Look::kDark, "文字輸入"}, {11, 240, 160, Look::kDark, "字表"}}},
        {"player name view", {{13, 240, 128, Look::kDark, "姓名"}}},
        {"force name view", {{19, 192, 64, Look::kDark, "勢力", false, Extra::kNone, 20, 22}}},
        {"volume pad",
         {{kBaseVolume.pad, 344, 96, Look::kDark, "音量"},
          {kBaseVolume.cell, 32, 32, Look::kCell, ""},
          {kBaseVolume.off, 48, 16, Look::kSwitch, "關"},
          {kBaseVolume.on, 48, 16, Look::kSwitch, "開"}}},
        {"money box", {{MoneyBoxPicture(true), 176, 16, Look::kGold, ""}}},
        {"scroll bar",
         {{15, 16, 8, Look::kStrip, ""},
          {16, 16, 8, Look::kStrip, ""},
          {17, 16, 8, Look::kStrip, ""},
          {27, 16, 16, Look::kArrowDown, ""},
          {28, 16, 16, Look::kArrowDown, ""},
          {29, 16, 16, Look::kArrowUp, ""},
          {30, 16, 16, Look::kArrowUp, ""}}},
        // The person pages' labels at the left of the foot, whose right holds the buttons.
        {"person pages",
         {{3, 448, 224, Look::kDark, "人物", false, Extra::kPersonPage},
          {4, 448, 224, Look::kDark, "技能", false, Extra::kSkillPage}}},
        {"fleet panel",
         {{5, 336, 192, Look::kDark, "艦隊"}, {46, 64, 16, Look::kSwitch, "指揮官"}}},
        {"force panel", {{18, 336, 192, Look::kDark, "勢力"}}},
        // The ship information panel, its hold mark and its deck, figurehead and captain buttons.
        {"ship information panel",
         {{20, 352, 304, Look::kDark, "", false, Extra::kShipPanel},
          {21, 24, 24, Look::kCell, "", false, Extra::kEmptyHold},
          {36, 32, 16, Look::kSwitch, "甲板"},
          {44, 48, 16, Look::kSwitch, "船首像"},
          {37, 64, 16, Look::kSwitch, "艦長"}}},
        {"sailor distribution",
         {{24, 512, 8, Look::kStrip, ""},
          {23, 512, 64, Look::kDark, "", false, Extra::kCrewRow},
          {25, 512, 68, Look::kDark, "水手"},
          {26, 48, 16, Look::kSwitch, "無"},
          {34, 48, 16, Look::kSwitch, "需要"},
          {42, 48, 16, Look::kSwitch, "最多"},
          {32, 64, 16, Look::kSwitch, "平均"},
          {38, 64, 16, Look::kSwitch, "旗艦優先"}}},
        {"item card", {{2, 272, 256, Look::kDark, "物品", false, Extra::kItemCard}}},
    });
    return boxes;
}

constexpr int kEntryCount = 69;
constexpr int kRequestCardEntry = 3;

// An entry no screen shows: a small panel with its number, so that the claimed ones keep theirs.
Canvas Panel(int entry, int width, int height, const std::vector<pack::Rgb>& palette) {
    Canvas c(width, height, palette, kPanel);
    c.Frame(1, kWhite);
    c.Text(std::to_string(entry), width / 2, height / 2, 1, kWhite);
    return c;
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
// square and the lateen sail powers. The durability and the sailors are written each with its
// most after it, in 6 places from x 76 and from x 132: a "／" between each pair.
constexpr SCaption kShipPanel[] = {{20, 75, "耐久"},   {20, 99, "水手"},    {20, 122, "糧+水"},
                                   {204, 106, "容量"}, {20, 154, "四角帆"}, {196, 154, "三角帆"},
                                   {118, 75, "／"},    {118, 99, "／"}};
// The sailor distribution's row (both editions): each ship's sailors needed, in 6 places from
// (314, 10), its sailors as shared out, from (242, 34), and its most, from (306, 34), in the
// words of the ship list's rows.
constexpr SCaption kCrewRow[] = {{288, 10, "需要"}, {216, 34, "現在"}, {280, 34, "最多"}};
// The enhanced person screen: the life and its most (6 places from x 206 and 256 on the line from
// y 66, a "／" between them), the condition and the mood at (364, 42) and (364, 66), the level
// from (180, 106), the zodiac and sex signs at (456, 40) and (456, 64), the five item slots from
// (256, 96), and the ten skills' values in 6 places from (76, 146) and (348, 146), 24 apart, each
// captioned with the skill's name.
constexpr SCaption kPersonScreen[] = {
    {180, 66, "生命"},    {243, 66, "／"},     {336, 42, "狀態"},    {336, 66, "心情"},
    {150, 106, "等級"},   {428, 40, "星座"},   {428, 64, "性別"},    {256, 82, "裝備"},
    {36, 146, "生命力"},  {36, 170, "統率力"}, {36, 194, "駕駛術"},  {36, 218, "測量術"},
    {36, 242, "會計術"},  {320, 146, "劍術"},  {308, 170, "命中力"}, {308, 194, "說明力"},
    {308, 218, "謀略術"}, {308, 242, "觀察力"}};

// The enhanced fleet panel's report strip: a proxy fleet's takings, spending and investment in
// 16 places from x 76 on the lines from y 20, 44 and 68, each captioned at the strip's left as
// the base edition's local fleet panel captions them.
constexpr SCaption kFleetReport[] = {{16, 20, "總收入"}, {16, 44, "總支出"}, {16, 68, "投資"}};
// The investment pad writes the amount from (114, 18).
constexpr SCaption kInvestmentPad[] = {{62, 18, "投資金額"}};
// The base person pages. The first writes the level and the experience, the life and its
// maximum, the condition and the mood down its left, and the six attributes down its right (in
// the order 0, 1, 3, 4, 2, 5) from (388, 50), 24 apart; the second the sex and the zodiac sign
// along its top, the ten skills in two columns (four from (68, 122) and six from (188, 74), 24
// apart) and the names of the five equipment slots in its right column from (260, 74).
constexpr SCaption kPersonPage[] = {{40, 122, "等級"},      {152, 122, "經驗"}, {32, 146, "生命"},
                                    {144, 146, "最大生命"}, {24, 170, "狀態"},  {152, 170, "心情"},
                                    {352, 50, "體力"},      {352, 74, "敏捷"},  {352, 98, "智力"},
                                    {352, 122, "精神"},     {352, 146, "魅力"}, {352, 170, "運氣"}};
constexpr SCaption kSkillPage[] = {{262, 42, "性別"},    {315, 42, "星座"},    {30, 122, "生命力"},
                                   {30, 146, "統率力"},  {30, 170, "駕駛術"},  {30, 194, "測量術"},
                                   {150, 74, "會計術"},  {162, 98, "劍術"},    {150, 122, "命中力"},
                                   {150, 146, "說明力"}, {150, 170, "謀略術"}, {150, 194, "觀察力"},
                                   {260, 58, "裝備"}};

void DrawCaptions(Canvas& c, std::span<const SCaption> captions, std::uint8_t colour) {
    for (const SCaption& caption : captions)
        c.Label(caption.text, caption.left + LabelWidth(caption.text, kSmallLabel) / 2,
                caption.top + kSmallLabel / 2, kSmallLabel, colour);
}

// A slot that a screen lays a push button over without a face of its own, and writes or draws
// what the slot holds into: a dark well.
void Well(Canvas& c, int left, int top, int right, int bottom) {
    c.Fill(left, top, right, bottom, kSteel);
    c.Fill(left + 1, top + 1, right - 1, bottom - 1, kBlack);
    c.MarkFace(left, top, right, bottom);
}

// The base person page of the skills: its five equipment slots, 160 x 16 from (260, 74), 24 apart;
// the enhanced person screen: its five item slots, 32 x 32 at y 96.
void DrawSlots(Extra extra, Canvas& c) {
    if (extra == Extra::kSkillPage)
        for (int slot = 0; slot < 5; ++slot)
            Well(c, 260, 74 + 24 * slot, 420, 90 + 24 * slot);
    if (extra == Extra::kPersonScreen)
        for (const int left : {256, 296, 344, 384, 424})
            Well(c, left, 96, left + 32, 128);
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

Canvas GoldBox(int width, int height, const std::vector<pack::Rgb>& palette) {
    Canvas c(width, height, palette, kGold);
    c.Frame(1, kDarkGold);
    for (int x = 12; x < 60; x += 16)
        c.Disc(x, height / 2, 5, kDarkGold);
    c.Fill(64, 2, 160, 14, kBlack);
    return c;
}

Canvas Arrow(bool up, const std::vector<pack::Rgb>& palette) {
    Canvas c(16, 16, palette, kSteel);
    c.Frame(1, kDeepSea);
    for (int row = 0; row < 5; ++row) {
        const int y = up ? 5 + row : 10 - row;
        c.Fill(8 - row, y, 8 + row, y + 1, kDeepSea);
    }
    return c;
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
    c.MarkFace(left, top, right, bottom);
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

// Tab faces: selected faces light, unselected dark, the pieces with bevelled ends; each entry
// its own palette.
Canvas TabFace(int entry) {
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
    return c;
}

Canvas Box(const SBox& box, const std::vector<pack::Rgb>& palette) {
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
            return c;
        }
        case Look::kStrip: {
            Canvas c(w, h, palette, kSea);
            c.Fill(0, 0, w, 1, kSteel);
            c.Fill(0, h - 1, w, h, kDeepSea);
            return c;
        }
        case Look::kSwitch: {
            Canvas c(w, h, palette, kWood);
            c.Frame(1, kGold);
            c.Label(box.label, w / 2, h / 2, kSmallLabel, kWhite);
            return c;
        }
        case Look::kBar: {
            // Black in the corner is the key; entry 4 (the base value) gold over entry 5 green.
            Canvas c(w, h, palette, box.entry == 4 ? kGold : kGreen);
            c.Fill(0, 0, 1, 1, kBlack);
            c.Fill(0, h - 2, w, h, box.entry == 4 ? kDarkGold : kDarkWood);
            return c;
        }
        case Look::kMarker: {
            Canvas c(w, h, palette, kBlack);
            c.Disc(w / 2, h / 2, 3, kRed);
            return c;
        }
        case Look::kSymbol: {
            Canvas c(w, h, palette, box.entry == 7 ? kSea : kRed);
            c.Label(box.label, w / 2, h / 2, kSmallLabel, kWhite);
            return c;
        }
        case Look::kTab:
            return TabFace(box.entry);
        case Look::kPaper:
        case Look::kDark:
        case Look::kPanel:
            break;
    }
    const bool paper = box.look == Look::kPaper;
    Canvas c(w, h, palette, paper ? kPaper : kDeepSea);
    c.Frame(3, paper ? kWood : kSteel);
    // The label sits along the bottom, clear of the texts the widgets write, or where it is told.
    c.Label(box.label, box.labelLeft + LabelWidth(box.label, kSmallLabel) / 2,
            box.labelTop >= 0 ? box.labelTop + kSmallLabel / 2 : h - 10, kSmallLabel,
            paper ? kInk : kGrey);
    DrawCargoButtons(box.extra, c);
    if (box.extra == Extra::kInteriorRow) DrawCaptions(c, kInteriorRow, kGrey);
    if (box.extra == Extra::kExteriorRow) DrawCaptions(c, kExteriorRow, kGrey);
    if (box.extra == Extra::kItemCard) DrawItemCardPlaces(c);
    if (box.extra == Extra::kShipPanel) DrawCaptions(c, kShipPanel, kGrey);
    if (box.extra == Extra::kInvestmentPad) DrawCaptions(c, kInvestmentPad, kGrey);
    if (box.extra == Extra::kPersonPage) DrawCaptions(c, kPersonPage, kGrey);
    if (box.extra == Extra::kSkillPage) DrawCaptions(c, kSkillPage, kGrey);
    if (box.extra == Extra::kCrewRow) DrawCaptions(c, kCrewRow, kGrey);
    if (box.extra == Extra::kPersonScreen) DrawCaptions(c, kPersonScreen, kGrey);
    if (box.extra == Extra::kFleetReport) DrawCaptions(c, kFleetReport, kGrey);
    DrawSlots(box.extra, c);
    // The ship list's close button is invisible: its face lies in the background.
    if (box.extra == Extra::kShipList) ButtonFace(c, 560, 440, 624, 456, "關閉");
    // So is the item choice's, at its bottom right.
    if (box.extra == Extra::kItemChoice) ButtonFace(c, w - 64, h - 32, w - 16, h - 16, "關閉");
    return c;
}

bool WriteBoxes(const std::filesystem::path& folder, const std::vector<SBox>& boxes,
                bool withRequestCard) {
    const std::vector<pack::Rgb> palette = BoxPalette();
    std::vector<pack::Bytes> entries;
    for (int entry = 0; entry < kEntryCount; ++entry) {
        // Entry 0 carries the palette that every other entry is drawn in.
        // The request card (enhanced entry 3) is drawn in its own palette.
        bool ownPalette = entry == 0 || (withRequestCard && entry == kRequestCardEntry);
        pack::IndexedImage image = Panel(entry, 24, 16, palette).Image();
        const SBox* drawn = nullptr;
        for (const SBox& box : boxes)
            if (box.entry == entry) {
                image = Box(box, palette).Image();
                ownPalette = ownPalette || box.ownPalette;
                drawn = &box;
            }
        if (drawn != nullptr && drawn->look == Look::kTab) {
            // A tab face keeps the palette it was drawn in.
        } else if (drawn != nullptr && drawn->look == Look::kGold) {
            // As the event screen made it: with the event frame's seven colours.
            image.palette.assign(palette.begin(), palette.begin() + kPanel + 1);
        } else {
            image.palette = ownPalette ? palette : std::vector<pack::Rgb>{};
        }
        entries.push_back(pack::WriteRawImage(image));
    }
    if (!pack::WriteLW2File(folder / "infobox2.nv7", entries)) {
        std::fprintf(stderr, "infobox2.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

// What a box is to the screen that reads it.
std::string Role(const SBox& box) {
    constexpr const char* kLooks[] = {"panel",  "gold box",   "paper",    "dark box", "cell",
                                      "strip",  "arrow down", "arrow up", "switch",   "bar",
                                      "marker", "symbol",     "tab"};
    std::string role = kLooks[static_cast<int>(box.look)];
    if (!box.label.empty()) role += " " + std::string(box.label);
    return role;
}

}  // namespace

bool WriteWidgetBoxes(const std::filesystem::path& folder) {
    return WriteBoxes(folder, EnhancedBoxes(), true);
}

bool WriteBaseWidgetBoxes(const std::filesystem::path& folder) {
    return WriteBoxes(folder, BaseBoxes(), false);
}

std::vector<SPictureClaim> InfoBox2Claims(Folders edition) {
    const std::vector<pack::Rgb> palette = BoxPalette();
    std::vector<SPictureClaim> claims;
    for (const SBox& box : edition == Folders::kBase ? BaseBoxes() : EnhancedBoxes())
        claims.push_back({"infobox2.nv7", box.entry, std::string(box.reader), box.width, box.height,
                          Role(box), Box(box, palette).Marks()});
    return claims;
}

}  // namespace nv7::demodata
