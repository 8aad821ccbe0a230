// The exchange's pictures for the demo folders, 8-bit BMP entries of LW2 packs:
// - TradeWin.NV7: 0 the trade window's background 592 x 320; 1 the plaza's distribution
//   background 592 x 224 (the holds on the left, the goods to give on the right); 2 the
//   price information background 416 x 384 (the category rows labelled); 3 the cell frame 54 x 85
//   (the two text lines black); 4 the count box 22 x 20; 5 the ship frame 54 x 54; 6 the price cell
//   frame 54 x 85.
// - TButton.NV7: 0 sell all 96 x 16; 1 reset, 2 decide, 3 leave 64 x 16; 4-7 unused (small
//   panels); 8 the wanted-good button 40 x 16; 9 and 10 the purser's toggle (grades, prices
//   paid) 64 x 16.
#include <cstdio>
#include <filesystem>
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

enum : std::uint8_t { kBlack, kWood, kDarkWood, kWhite, kBrass, kSea };

const std::vector<pack::Rgb> kPalette = {{0, 0, 0},       {120, 80, 40},  {70, 45, 20},
                                         {255, 255, 255}, {210, 170, 60}, {30, 60, 100}};

pack::Bytes Panel(int width, int height, std::string_view label, std::uint8_t face = kWood) {
    Canvas c(width, height, kPalette, face);
    c.Frame(width > 100 ? 3 : 1, kDarkWood);
    c.Label(label, width / 2, height / 2, height >= 40 ? kLabel : kSmallLabel, kWhite);
    return pack::WriteBmp8(c.Image());
}

// A cell frame: a brass edge around the 48 x 48 picture and two black text lines below it.
pack::Bytes CellFrame() {
    Canvas c(54, 85, kPalette, kDarkWood);
    c.Fill(1, 1, 53, 53, kBrass);
    c.Fill(3, 3, 51, 51, kSea);
    c.Fill(3, 54, 51, 67, kBlack);
    c.Fill(3, 70, 51, 82, kBlack);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes ShipFrame() {
    Canvas c(54, 54, kPalette, kBrass);
    c.Fill(3, 3, 51, 51, kSea);
    return pack::WriteBmp8(c.Image());
}

pack::Bytes CountBox() {
    Canvas c(22, 20, kPalette, kBlack);
    c.Frame(1, kBrass);
    return pack::WriteBmp8(c.Image());
}

// The plaza's distribution screen: a sea panel parted between the holds and the goods to give.
pack::Bytes DistributionBackground() {
    Canvas c(592, 224, kPalette, kSea);
    c.Frame(3, kDarkWood);
    c.Fill(288, 80, 292, 190, kDarkWood);
    return pack::WriteBmp8(c.Image());
}

// The price screen's background: each category's row named where its button lies, left of
// the price level the screen writes at x 80.
pack::Bytes PriceBackground() {
    constexpr const char* kCategories[19] = {
        "食品", "調味料", "珍品", "香辣料", "嗜好品", "酒類", "貴金屬", "工藝品", "纖維", "紡織品",
        "奢侈品", "香料", "裝飾品", "寶石", "藥", "染料", "武器", "礦石", "雜貨"};
    Canvas c(416, 384, kPalette, kSea);
    c.Frame(3, kDarkWood);
    for (int k = 0; k < 19; ++k) {
        const int y = 66 + 16 * k;
        c.Fill(16, y - 2, 112, y + 14, kDarkWood);
        c.Label(kCategories[k], 20 + LabelWidth(kCategories[k], kSmallLabel) / 2, y + 6,
                kSmallLabel, kWhite);
    }
    return pack::WriteBmp8(c.Image());
}

}  // namespace

bool WriteTradePictures(const std::filesystem::path& folder) {
    const std::vector<pack::Bytes> window = {Panel(592, 320, "", kSea),
                                             DistributionBackground(),
                                             PriceBackground(),
                                             CellFrame(),
                                             CountBox(),
                                             ShipFrame(),
                                             CellFrame()};
    const std::vector<pack::Bytes> buttons = {
        Panel(96, 16, "全部賣出"), Panel(64, 16, "重設"), Panel(64, 16, "決定"),
        Panel(64, 16, "離開"),     Panel(16, 16, ""),     Panel(16, 16, ""),
        Panel(16, 16, ""),         Panel(16, 16, ""),     Panel(40, 16, "需求"),
        Panel(64, 16, "等級"),     Panel(64, 16, "買價")};
    for (const auto& [name, entries] :
         {std::pair{"TradeWin.NV7", &window}, {"TButton.NV7", &buttons}}) {
        if (!pack::WriteLW2File(folder / name, *entries)) {
            std::fprintf(stderr, "%s: cannot write the pack\n", name);
            return false;
        }
    }
    return true;
}

}  // namespace nv7::demodata
