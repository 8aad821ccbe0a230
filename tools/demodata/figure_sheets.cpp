// CHARA00.NV7-CHARA41.NV7 for the enhanced demo folder: the person figures' sheets, BMP
// entries whose frames are stacked top to bottom in the cell of the action they serve (56 x 48;
// 128 x 48 or 128 x 88 for the special attack of the figures that have one and for the attack
// received; 56 x 32 for the rat of figure 53). A sheet holds as many frames as the highest frame
// its action sequences name plus one; each frame shows the figure in its colour with its name
// (the person it belongs to, or its role) or, on a picture the programs may draw mirrored, its
// figure number as bars that read the same both ways, and a mark along its foot that moves from
// frame to frame; pixel (0, 0) is the transparent key colour.
//
// Packs 0-38 hold one figure each, picture n for action n (19 for the hit actions 19, 21-23, 20
// the special attack, 21 figure 30's upgraded action 12); pack 39 six pictures for each of
// figures 39-47, pack 40 three for figures 48-49, pack 41 four for figures 50-53.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/demodata/pack_pictures.h"
#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/demodata/world_names.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

struct SSheet {
    int width = 56;
    int height = 48;
    int frames = 1;
};

// Who a figure is: the person it belongs to by name, else its role. Figure 40 is person 5 in
// the first world's clothes.
std::string FigureName(int figure) {
    int person = -1;
    if (figure <= 38) person = figure;
    constexpr int kOwners[][2] = {{39, 39}, {40, 5},  {41, 42}, {42, 44}, {43, 45},
                                  {44, 52}, {45, 54}, {46, 72}, {52, 89}};
    for (const auto& owner : kOwners)
        if (owner[0] == figure) person = owner[1];
    switch (figure) {
        case 47:
            return "軍官";
        case 48:
            return "船員";
        case 49:
            return "水手";
        case 50:
        case 51:
            return "市民";
        case 53:
            return "老鼠";
        default:
            return NameOr(Names().persons, person, "人物");
    }
}

// Frames of actions 0-18 as their sequences name them (12 is by figure).
constexpr std::array<int, 19> kActionFrames = {1, 4, 3, 16, 5, 3, 4, 10, 7, 4,
                                               5, 6, 0, 8,  8, 7, 7, 1,  5};
// Action 12 of figures 0-38, and figure 30's upgraded row.
constexpr std::array<int, 39> kFigureRowFrames = {5,  4,  3,  6, 7,  5, 6,  3,  3,  6, 10, 3,  4,
                                                  10, 11, 12, 4, 7,  5, 11, 10, 3,  8, 6,  11, 3,
                                                  4,  10, 10, 9, 11, 3, 6,  16, 14, 8, 4,  6,  5};
constexpr int kUpgradedRowFrames = 8;
// The hit actions 19, 21, 22 and 23 share one picture.
constexpr int kHitFrames = 14;
constexpr int kAttackReceivedFrames = 24;

// Frames of the special attack of figures 0-38 (0: none).
int SpecialAttackFrames(int figure) {
    switch (figure) {
        case 3:
        case 25:
        case 28:
        case 9:
            return 12;
        case 5:
        case 6:
        case 13:
            return 20;
        case 12:
        case 19:
        case 24:
        case 31:
            return 13;
        case 10:
        case 15:
            return 17;
        case 14:
        case 18:
        case 23:
            return 21;
        case 1:
        case 4:
        case 20:
        case 30:
            return 16;
        case 17:
            return 16;
        case 33:
            return 17;
        case 37:
            return 11;
        default:
            return 0;
    }
}

SSheet SpecialAttackSheet(int figure) {
    const int frames = SpecialAttackFrames(figure);
    if (frames == 0) return {};
    if (figure == 33) return {128, 88, frames};
    if (figure == 1 || figure == 4 || figure == 10 || figure == 15 || figure == 17 ||
        figure == 20 || figure == 30)
        return {128, 48, frames};
    return {56, 48, frames};
}

// Whether the programs may draw a picture of a figure mirrored: a figure turns to face the other
// way in the close combats and the duel, on the plaza and at the ferry, and does so in the
// actions it takes there (standing, watching, walking, fighting, being hit, the duel's attacks
// and the crowd's poses: pictures 0, 15, 18, 19 and 20 of figures 0-38, every picture of the
// figures of 39 on but the fall of 39-47, picture 1). The rat of figure 53 never turns, nor do
// the poses that only the deck and person screens show.
bool MayBeMirrored(int figure, int picture) {
    if (figure == 53) return false;
    if (figure >= 39 && figure <= 47) return picture != 1;
    if (figure > 38) return true;
    return picture == 0 || picture == 15 || picture == 18 || picture == 19 || picture == 20;
}

// The sheets of a pack, each with the figure it belongs to.
std::vector<std::pair<int, SSheet>> PackSheets(int pack) {
    std::vector<std::pair<int, SSheet>> sheets;
    if (pack <= 38) {
        for (int action = 0; action <= 18; ++action)
            sheets.push_back(
                {pack, {56, 48, action == 12 ? kFigureRowFrames[pack] : kActionFrames[action]}});
        sheets.push_back({pack, {56, 48, kHitFrames}});
        sheets.push_back({pack, SpecialAttackSheet(pack)});
        sheets.push_back({pack, {56, 48, pack == 30 ? kUpgradedRowFrames : 1}});
        return sheets;
    }
    if (pack == 39) {
        for (int figure = 39; figure <= 47; ++figure) {
            int ownHit = 1;
            if (figure == 40 || figure == 42 || figure == 44) ownHit = 17;
            if (figure == 43) ownHit = 15;
            if (figure == 45) ownHit = 13;
            for (const SSheet s : {SSheet{56, 48, 1}, SSheet{56, 48, 1}, SSheet{56, 48, 5},
                                   SSheet{56, 48, kHitFrames}, SSheet{56, 48, ownHit},
                                   SSheet{128, 88, kAttackReceivedFrames}})
                sheets.push_back({figure, s});
        }
        return sheets;
    }
    if (pack == 40) {
        for (int figure = 48; figure <= 49; ++figure)
            for (const SSheet s :
                 {SSheet{56, 48, 1}, SSheet{56, 48, 5}, SSheet{56, 48, kHitFrames}})
                sheets.push_back({figure, s});
        return sheets;
    }
    for (int figure = 50; figure <= 53; ++figure) {
        // The rat plays five frames of a low cell whatever it does.
        if (figure == 53) {
            sheets.insert(sheets.end(), 4, {figure, SSheet{56, 32, 5}});
            continue;
        }
        for (const SSheet s :
             {SSheet{56, 48, 1}, SSheet{56, 48, 5}, SSheet{56, 48, 10}, SSheet{56, 48, 8}})
            sheets.push_back({figure, s});
    }
    return sheets;
}

// A sheet whose frames show the figure with its name, or, where the sheet may be drawn
// mirrored, with its number as a mark that reads the same both ways.
SPicture SheetPicture(int figure, const SSheet& sheet, bool mirrored) {
    Canvas c(sheet.width, sheet.height * sheet.frames,
             {{255, 0, 255}, EntryColour(figure), {255, 255, 255}, {20, 20, 30}}, 0);
    const std::string name = FigureName(figure);
    for (int f = 0; f < sheet.frames; ++f) {
        if (mirrored)
            c.MarkedFigure(0, f * sheet.height, sheet.width, sheet.height, figure, f, sheet.frames,
                           1, 3, 2);
        else
            c.Figure(0, f * sheet.height, sheet.width, sheet.height, name, f, sheet.frames, 1, 3,
                     2);
    }
    return BmpPicture(c);
}

}  // namespace

std::vector<SPicture> FigurePackPictures(int pack) {
    std::vector<SPicture> pictures;
    int previous = -1;
    int picture = 0;
    for (const auto& [figure, sheet] : PackSheets(pack)) {
        // Each figure's pictures are numbered from 0 within it.
        picture = figure == previous ? picture + 1 : 0;
        previous = figure;
        pictures.push_back(SheetPicture(figure, sheet, MayBeMirrored(figure, picture)));
    }
    return pictures;
}

bool WriteFigureSheets(const std::filesystem::path& folder) {
    for (int pack = 0; pack <= 41; ++pack) {
        char name[24];  // room for any int: optimising compilers check the bound
        std::snprintf(name, sizeof name, "CHARA%02d.NV7", pack);
        if (!pack::WriteLW2File(folder / name, PictureBytes(FigurePackPictures(pack)))) {
            std::fprintf(stderr, "%s: cannot write the pack\n", name);
            return false;
        }
    }
    return true;
}

}  // namespace nv7::demodata
