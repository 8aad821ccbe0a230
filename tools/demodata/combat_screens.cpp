// CmScreen.nv7 for the enhanced demo folder: the close-combat pictures, raw 8-bit entries each
// with its own palette, labelled so that a wrong entry or size is plain to see:
// - 0 the duel screen and 3 the melee screen, 464 x 432; the duel screen captions the lines of
//   the two status panels the duel lays over it, beside each panel;
// - 1 the duel backdrop strip 432 x 128 (masts of uneven height, so its scrolling shows);
// - 2 the message strip frame 336 x 80, magenta around (the duel mirrors it: no words);
// - 4 the deck 400 x 200 with its 4 x 5 grid of cells;
// - 5 the line-up tile 88 x 72;
// - 6 and 7 the win markers 24 x 24 of the player's and the enemy's side, magenta around;
// - 8 and 9 the effect sheets 128 x 704: eight frames of 128 x 88 (male and female attacker);
// - 10 the banner of a clean sweep 320 x 64.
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

enum : std::uint8_t { kMagenta, kBlack, kWhite, kFace, kDark, kGold };

std::vector<pack::Rgb> Palette(int entry) {
    const pack::Rgb face = EntryColour(entry + 20);
    return {{255, 0, 255},
            {0, 0, 0},
            {255, 255, 255},
            face,
            {static_cast<std::uint8_t>(face.r / 2), static_cast<std::uint8_t>(face.g / 2),
             static_cast<std::uint8_t>(face.b / 2)},
            {230, 190, 60}};
}

SPicture Panel(int entry, int width, int height, const std::string& label) {
    Canvas c(width, height, Palette(entry), kFace);
    c.Frame(3, kDark);
    c.FitLabel(label, 4, 4, width - 4, height - 4, kWhite);
    return RawPicture(c);
}

// The screen's name stands at the top of its dark band, over the two sides' force names that
// the melee writes into the band from (24, 34) and (312, 34); below the band the melee lays its
// line-up tiles or its deck and the duel its strips and portraits.
Canvas Screen(int entry, const std::string& label) {
    Canvas c(464, 432, Palette(entry), kFace);
    c.Frame(4, kDark);
    c.Fill(8, 8, 456, 56, kDark);
    c.Label(label, 232, 20, kSmallLabel, kWhite);
    return c;
}

// The duel's status panels, 64 x 80 and see-through, stand at (400, 200) and (80, 200) of the
// display (the picture at (16, 32)). Each holds the duellist's level, swordsmanship and life as
// figures from (18, 2), (18, 18) and (18, 34), then his condition and mood from (2, 50) and
// (2, 66), one line every 16 pixels: each line is captioned on the picture left of the panel.
constexpr int kStatusPanelLefts[2] = {400 - 16, 80 - 16};
constexpr int kStatusPanelTop = 200 - 32;
constexpr const char* kStatusLines[5] = {"等級", "劍術", "體力", "狀態", "心情"};

Canvas DuelScreen() {
    Canvas c = Screen(0, "決鬥");
    for (const int left : kStatusPanelLefts)
        for (int line = 0; line < 5; ++line)
            c.LabelEndingAt(kStatusLines[line], left - 2, kStatusPanelTop + 2 + 16 * line,
                            kSmallLabel, kWhite);
    return c;
}

SPicture Backdrop() {
    Canvas c(432, 128, Palette(1), kFace);
    // Masts and furled sails of uneven height, so that the scroll shows.
    for (int column = 0; column < 432 / 48; ++column) {
        const int top = 16 + (column * 29) % 48;
        c.Fill(column * 48 + 23, top, column * 48 + 25, 128, kDark);
        c.Fill(column * 48 + 12, top + 12, column * 48 + 36, top + 20, kWhite);
    }
    return RawPicture(c);
}

SPicture Strip() {
    Canvas c(336, 80, Palette(2), kMagenta);
    c.Fill(8, 6, 328, 74, kWhite);
    c.Fill(8, 6, 328, 9, kDark);
    c.Fill(8, 71, 328, 74, kDark);
    return RawPicture(c);
}

SPicture Deck() {
    Canvas c(400, 200, Palette(4), kFace);
    c.Frame(3, kDark);
    for (int x = 0; x < 400; x += 100)
        c.Fill(x, 0, x + 1, 200, kDark);
    for (int y = 0; y < 200; y += 40)
        c.Fill(0, y, 400, y + 1, kDark);
    c.Label("甲板", 200, 100, kLargeLabel, kWhite);
    return RawPicture(c);
}

SPicture Marker(int entry) {
    Canvas c(24, 24, Palette(entry), kMagenta);
    c.Disc(12, 12, 9, entry == 6 ? kGold : kBlack);
    c.Disc(12, 12, 5, kWhite);
    return RawPicture(c);
}

SPicture EffectSheet(int entry) {
    Canvas c(128, 8 * 88, Palette(entry), kMagenta);
    for (int f = 0; f < 8; ++f) {
        const int top = f * 88;
        // A flash that grows from frame to frame.
        c.Disc(64, top + 44, 8 + f * 4, kGold);
        c.Disc(64, top + 44, 4 + f * 2, kWhite);
    }
    return RawPicture(c);
}

}  // namespace

std::vector<SPicture> CombatScreenPictures() {
    return {RawPicture(DuelScreen()),
            Backdrop(),
            Strip(),
            RawPicture(Screen(3, "白刃戰")),
            Deck(),
            Panel(5, 88, 72, "陣地"),
            Marker(6),
            Marker(7),
            EffectSheet(8),
            EffectSheet(9),
            Panel(10, 320, 64, "大獲全勝")};
}

std::vector<SPictureClaim> CombatScreenClaims() {
    return {{"CmScreen.nv7", 0, "duel", 464, 432, "duel screen", DuelScreen().Marks()},
            {"CmScreen.nv7", 3, "melee", 464, 432, "melee screen", Screen(3, "白刃戰").Marks()}};
}

bool WriteCombatScreenPack(const std::filesystem::path& folder) {
    if (!pack::WriteLW2File(folder / "CmScreen.nv7", PictureBytes(CombatScreenPictures()))) {
        std::fprintf(stderr, "CmScreen.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
