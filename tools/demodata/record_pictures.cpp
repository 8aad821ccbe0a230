// The pictures of the world's records for the demo folder, each a panel of the exact size the
// program shows it at with the record's name (the sign's telling character):
// - Item56.nv7 and Item32.nv7: one 56 x 56 and one 32 x 32 picture per item (208);
// - Zodiac.nv7: one 15 x 15 icon per zodiac sign (12);
// - Remains.nv7: one 640 x 480 picture per ruin (25);
// - bustup.nv7: one 160 x 208 bust picture per portrait byte (0-255, so that every byte a
//   person or a client template holds finds a picture). The head sits where every crop of the
//   small 80 x 96 portrait shows it, with the name of the person who wears it on the face.
// All are LW2 packs of 8-bit BMP entries.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/world_names.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kItems = 208;
constexpr int kZodiacSigns = 12;
constexpr int kRuins = 25;
constexpr int kBustPictures = 256;

constexpr int kBustWidth = 160;
constexpr int kBustHeight = 208;
// The name on a bust's face, inside the part every crop of the 80 x 96 portrait shows (the crops
// start at x 24 to 56 and y 0 to 16): four characters of the smallest size side by side.
constexpr struct {
    int left, top, right, bottom;
} kBustNameBox{56, 40, 104, 76};

// Palette indexes of every panel.
enum : std::uint8_t { kBlack, kBackground, kShade, kWhite };

std::vector<pack::Rgb> PanelPalette(int entry) {
    const pack::Rgb bg = EntryColour(entry);
    const pack::Rgb shade{static_cast<std::uint8_t>(bg.r / 2), static_cast<std::uint8_t>(bg.g / 2),
                          static_cast<std::uint8_t>(bg.b / 2)};
    return {{0, 0, 0}, bg, shade, {255, 255, 255}};
}

// An item's picture: its name, as large as the picture takes it.
pack::Bytes ItemPicture(int item, int size) {
    Canvas c(size, size, PanelPalette(item), kBackground);
    c.Frame(size / 28 + 1, kShade);
    c.FitLabel(NameOr(Names().items, item, "物品"), 2, 2, size - 2, size - 2, kWhite, kLabel);
    return pack::WriteBmp8(c.Image());
}

// A sign's icon: the one character that tells it from the others.
pack::Bytes ZodiacIcon(int sign) {
    constexpr const char* kSigns[kZodiacSigns] = {"羯", "瓶", "魚", "羊", "牛", "子",
                                                  "蟹", "獅", "女", "秤", "蝎", "射"};
    Canvas c(15, 15, PanelPalette(sign), kShade);
    c.Disc(7, 7, 7, kBackground);
    c.Label(kSigns[sign], 7, 7, kSmallLabel, kWhite);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes RuinsPicture(int ruin) {
    Canvas c(640, 480, PanelPalette(ruin), kBackground);
    c.Frame(16, kShade);
    c.FitLabel(NameOr(Names().ruins, ruin, "遺跡"), 40, 160, 600, 320, kWhite, kHugeLabel);
    return pack::WriteBmp8(c.Image());
}

// A bust: the person who wears the picture named on the face, where every crop of the small
// portrait shows it; the pictures the guild's clients wear, and those nobody wears, say so.
pack::Bytes BustPicture(int entry) {
    constexpr int kFirstClient = 171;
    constexpr int kLastClient = 210;
    Canvas c(kBustWidth, kBustHeight, PanelPalette(entry), kBackground);
    // Shoulders, neck and head.
    c.Disc(80, 208, 72, kShade);
    c.Fill(68, 90, 92, 140, kShade);
    c.Disc(80, 58, 38, kShade);
    const bool client = entry >= kFirstClient && entry <= kLastClient;
    const std::string name = NameOr(Names().portraits, entry, "");
    c.FitLabel(name.empty() ? (client ? "委託人" : "人物") : name, kBustNameBox.left,
               kBustNameBox.top, kBustNameBox.right, kBustNameBox.bottom, kWhite, kLabel);
    return pack::WriteBmp8(c.Image());
}

bool WritePicturePack(const std::filesystem::path& path, int count,
                      const std::function<pack::Bytes(int)>& picture) {
    std::vector<pack::Bytes> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        entries.push_back(picture(i));
    if (!pack::WriteLW2File(path, entries)) {
        std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteItemPictures(const std::filesystem::path& folder) {
    return WritePicturePack(folder / "Item56.nv7", kItems,
                            [](int item) { return ItemPicture(item, 56); }) &&
           WritePicturePack(folder / "Item32.nv7", kItems,
                            [](int item) { return ItemPicture(item, 32); });
}

bool WriteZodiacIcons(const std::filesystem::path& folder) {
    return WritePicturePack(folder / "Zodiac.nv7", kZodiacSigns, ZodiacIcon);
}

bool WriteRuinsPictures(const std::filesystem::path& folder) {
    return WritePicturePack(folder / "Remains.nv7", kRuins, RuinsPicture);
}

bool WriteBustPictures(const std::filesystem::path& folder) {
    return WritePicturePack(folder / "bustup.nv7", kBustPictures, BustPicture);
}

}  // namespace nv7::demodata
