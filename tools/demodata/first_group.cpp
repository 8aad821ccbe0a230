// FirstGrp.nv7 for the enhanced demo folder: the new-game screens' pictures, raw 8-bit entries
// each in its own palette: 0 128 x 176, 1 288 x 368, 2 96 x 24, 3 and 4 112 x 24, 5 128 x 144,
// 6-12 the heroes' portraits 112 x 144 (the player name view copies 6 + hero), 13-19 the heroes'
// large pictures 208 x 256.
// FirstGrp.nv7 for the base demo folder: the four heroes' silhouettes, 96 x 352 each in its own
// palette, a figure in the hero's colour on the key colour of pixel (0, 0).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/demodata/world_names.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

struct SSizeOf {
    int width;
    int height;
};

SSizeOf EntrySize(int entry) {
    if (entry == 0) return {128, 176};
    if (entry == 1) return {288, 368};
    if (entry == 2) return {96, 24};
    if (entry == 3 || entry == 4) return {112, 24};
    if (entry == 5) return {128, 144};
    if (entry <= 12) return {112, 144};
    return {208, 256};
}

// The buttons say what they change, the portraits and large pictures whose they are; the
// frame, the profile's background and its corner piece stay plain.
std::string EntryLabel(int entry) {
    if (entry == 2) return "姓名";
    if (entry == 3) return "勢力名";
    if (entry == 4) return "生日";
    if (entry >= 6) return NameOr(Names().persons, (entry - 6) % 7, "主角");
    return "";
}

}  // namespace

bool WriteFirstGroupPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int entry = 0; entry < 20; ++entry) {
        const SSizeOf size = EntrySize(entry);
        // Each entry its own palette: a colour of its own, a frame and the label.
        Canvas c(size.width, size.height, {EntryColour(entry), {20, 20, 30}, {250, 250, 240}}, 0);
        c.Frame(2, 1);
        c.FitLabel(EntryLabel(entry), 4, 4, size.width - 4, size.height - 4, 2, kLabel);
        entries.push_back(pack::WriteRawImage(c.Image()));
    }
    if (!pack::WriteLW2File(folder / "FirstGrp.nv7", entries)) {
        std::fprintf(stderr, "FirstGrp.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

bool WriteBaseFirstGroupPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int hero = 0; hero < 4; ++hero) {
        enum : std::uint8_t { kKey, kFigure, kEdge };
        Canvas c(96, 352, {{255, 0, 255}, EntryColour(hero + 6), {20, 20, 30}}, kKey);
        // Head, shoulders and body, legs: the figure fills the middle half, as the silhouettes'
        // clickable parts expect.
        c.Disc(48, 40, 22, kEdge);
        c.Disc(48, 40, 20, kFigure);
        c.Fill(20, 66, 76, 220, kEdge);
        c.Fill(22, 68, 74, 218, kFigure);
        c.Fill(26, 220, 46, 350, kFigure);
        c.Fill(50, 220, 70, 350, kFigure);
        c.FitLabel(NameOr(Names().persons, hero, "主角"), 22, 120, 74, 160, kEdge, kSmallLabel);
        entries.push_back(pack::WriteRawImage(c.Image()));
    }
    if (!pack::WriteLW2File(folder / "FirstGrp.nv7", entries)) {
        std::fprintf(stderr, "FirstGrp.nv7 (base): cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
