// The mini-games' BMP pictures, keyed on their top-left pixel (magenta here): 11-13 coins
// 48 x 48; 14, 16, 17, 19, 26, 29 backgrounds 640 x 480; 15 the boat 96 x 40; 18 a patch
// 24 x 24; 20-23 dolls 40 x 88, which the chase mirrors as they turn and so carry the doll's
// number as a mark that reads the same both ways instead of a word; 24, 25 faces 40 x 20; 27 a
// cup 32 x 48; 28 a plate 96 x 20, plain: the water jugs write each bucket's content and
// capacity across it, captioned on their background (26) left of each plate; 30-38 stones
// 80 x 48.
#include "tools/demodata/mini_game_pictures.h"

#include <array>
#include <string>

#include "tools/demodata/panels.h"
#include "tools/nv7pack/lib/image_writer.h"

namespace nv7::demodata {
namespace {

enum : std::uint8_t { kKey, kFace, kInk, kEdge };

struct SPictureSize {
    int width, height;
    bool background;
};

constexpr int kFirstEntry = 11;
constexpr std::array<SPictureSize, 28> kSizes = {{
    {48, 48, false},  {48, 48, false},  {48, 48, false}, {640, 480, true}, {96, 40, false},
    {640, 480, true}, {640, 480, true}, {24, 24, false}, {640, 480, true}, {40, 88, false},
    {40, 88, false},  {40, 88, false},  {40, 88, false}, {40, 20, false},  {40, 20, false},
    {640, 480, true}, {32, 48, false},  {96, 20, false}, {640, 480, true}, {80, 48, false},
    {80, 48, false},  {80, 48, false},  {80, 48, false}, {80, 48, false},  {80, 48, false},
    {80, 48, false},  {80, 48, false},  {80, 48, false},
}};
constexpr int kBaseEntries = 4;
constexpr int kFirstDoll = 20;
constexpr int kLastDoll = 23;
constexpr int kWaterBackground = 26;
constexpr int kVolumePlate = 28;
// The water jugs' volume plates stand with their top-left at these points of the screen, their
// figures written from 4 pixels down.
constexpr int kPlateLefts[3] = {129, 273, 417};
constexpr int kPlateTop = 300;
constexpr int kPlateFigureTop = kPlateTop + 4;

// What each picture is, in its game: the coins and their table, the ferry and its river, the
// church and its patch, the chase with its people and direction faces, the water buckets with
// the bucket and its volume plate (plain: its figures fill it), the stone wall and its stones.
constexpr std::array<const char*, 28> kNames = {
    "硬幣", "硬幣", "硬幣", "硬幣遊戲", "渡船", "渡河",     "教堂", "補丁", "追捕", "人物",
    "人物", "人物", "人物", "方向",     "方向", "水桶遊戲", "水桶", "",     "石牆", "石",
    "石",   "石",   "石",   "石",       "石",   "石",       "石",   "石"};

Canvas PictureCanvas(int entry, const SPictureSize& size) {
    const pack::Rgb face = EntryColour(entry);
    const pack::Rgb edge{static_cast<std::uint8_t>(face.r / 2),
                         static_cast<std::uint8_t>(face.g / 2),
                         static_cast<std::uint8_t>(face.b / 2)};
    Canvas c(size.width, size.height, {{255, 0, 255}, face, {255, 255, 255}, edge}, kKey);
    const std::string label = kNames[static_cast<std::size_t>(entry - kFirstEntry)];
    if (size.background) {
        c.Fill(0, 0, size.width, size.height, kFace);
        c.Frame(8, kEdge);
        c.Label(label, size.width / 2, 28, kLargeLabel, kInk);
        if (entry == kWaterBackground)
            for (const int left : kPlateLefts)
                c.LabelEndingAt("水量", left - 2, kPlateFigureTop, kSmallLabel, kInk);
    } else if (entry == kVolumePlate) {
        c.Fill(1, 1, size.width - 1, size.height - 1, kEdge);
        c.Fill(3, 3, size.width - 3, size.height - 3, kFace);
    } else if (size.width == size.height) {
        // The coins and the patch are round.
        c.Disc(size.width / 2, size.height / 2, size.width / 2 - 1, kEdge);
        c.Disc(size.width / 2, size.height / 2, size.width / 2 - 4, kFace);
        c.FitLabel(label, 3, 3, size.width - 3, size.height - 3, kInk, kLabel);
    } else {
        c.Fill(1, 1, size.width - 1, size.height - 1, kEdge);
        c.Fill(3, 3, size.width - 3, size.height - 3, kFace);
        const int middle = size.height / 2;
        if (entry >= kFirstDoll && entry <= kLastDoll)
            c.Mark(entry - kFirstDoll + 1, 6, middle - 8, size.width - 6, middle + 8, kInk);
        else
            c.FitLabel(label, 3, 3, size.width - 3, size.height - 3, kInk, kLabel);
    }
    // The key is read at (0, 0): the top-left pixel stays magenta on every picture.
    c.Plot(0, 0, kKey);
    return c;
}

Canvas EntryCanvas(int entry) {
    return PictureCanvas(entry, kSizes[static_cast<std::size_t>(entry - kFirstEntry)]);
}

}  // namespace

std::vector<SPicture> MiniGamePictures(bool base) {
    std::vector<SPicture> pictures;
    const int count = base ? kBaseEntries : static_cast<int>(kSizes.size());
    for (int i = 0; i < count; ++i)
        pictures.push_back(BmpPicture(EntryCanvas(kFirstEntry + i)));
    return pictures;
}

std::vector<SPictureClaim> MiniGameClaims() {
    const Canvas background = EntryCanvas(kWaterBackground);
    const Canvas plate = EntryCanvas(kVolumePlate);
    return {{"EvItem.nv7", kWaterBackground, "water jugs", background.Width(), background.Height(),
             "background", background.Marks()},
            {"EvItem.nv7", kVolumePlate, "water jugs", plate.Width(), plate.Height(),
             "volume plate", plate.Marks()}};
}

}  // namespace nv7::demodata
