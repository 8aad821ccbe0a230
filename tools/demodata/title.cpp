// Title.nv7 for the demo folder: entry 0 is the 640 x 480 title picture of the window and the
// about box, here a placeholder (a sea-and-sky gradient with a frame and the program's name in
// block letters). Entries 1-7 are the opening's and the game's end's pictures: the quit
// picture (a farewell), two logos, the opening's title (the same sea and sky), its prompt, the
// game-over label and the game-over backdrop; the prompt and the label are black where
// transparent. The base folder's pack goes on with entries 8-16, the rest of the base ending's
// pictures: a card saying which picture of the ending it is, on a ground of the colour picture 4
// has at its corner, which the ending takes as its transparent colour.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The title picture's frame; picture 4's corner and so the base ending's transparent colour.
constexpr pack::Rgb kFrameColour{120, 80, 30};
constexpr int kFirstEndingPicture = 8;
constexpr int kLastEndingPicture = 16;

// The program's name in block letters, as large as the picture takes it.
void DrawName(pack::RgbImage& image, std::string_view text, pack::Rgb color) {
    const int scale = std::min(16, (image.width - 64) / (6 * static_cast<int>(text.size())));
    const int left = (image.width - BlockTextWidth(text, scale)) / 2;
    const int top = (image.height - 7 * scale) / 2;
    DrawBlockText(text, left, top, scale, [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
        image.pixels[static_cast<std::size_t>(y) * image.width + x] = color;
    });
}

pack::RgbImage TitlePicture(std::string_view name) {
    pack::RgbImage image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            pack::Rgb c;
            if (y < kHeight * 3 / 5) {  // sky, light towards the horizon
                c = {static_cast<std::uint8_t>(90 + y * 120 / kHeight),
                     static_cast<std::uint8_t>(140 + y * 100 / kHeight), 230};
            } else {  // sea, darker towards the bottom
                const int d = y - kHeight * 3 / 5;
                c = {10, static_cast<std::uint8_t>(80 - d * 60 / kHeight),
                     static_cast<std::uint8_t>(150 - d * 100 / kHeight)};
            }
            const bool frame = x < 8 || y < 8 || x >= kWidth - 8 || y >= kHeight - 8;
            if (frame) c = kFrameColour;
            image.pixels[static_cast<std::size_t>(y) * kWidth + x] = c;
        }
    }
    DrawName(image, name, {255, 255, 255});
    return image;
}

// A full-screen labelled panel: a frame on a plain ground.
pack::Bytes ScreenPanel(std::string_view label, pack::Rgb ground, pack::Rgb ink) {
    Canvas c(kWidth, kHeight, {ground, ink});
    c.Frame(8, 1);
    c.Label(label, kWidth / 2, kHeight / 2, kHugeLabel * 2, 1);
    return pack::WriteBmp8(c.Image());
}

// A label on black, which the game shows with black as transparent.
pack::Bytes KeyedLabel(int width, int height, std::string_view label, pack::Rgb ink) {
    Canvas c(width, height, {{0, 0, 0}, ink});
    c.FitLabel(label, 0, 0, width, height, 1, height);
    return pack::WriteBmp8(c.Image());
}

// A picture of the base ending: a card that goes round the four quarters of the screen from one
// picture to the next (the closing picture's in the middle), on the transparent ground, so that
// the background's label shows beside it.
pack::Bytes EndingPicture(int entry) {
    Canvas c(kWidth, kHeight, {kFrameColour, EntryColour(entry), {255, 255, 255}});
    constexpr int kCardWidth = 256;
    constexpr int kCardHeight = 176;
    const int step = entry - kFirstEndingPicture;
    int left = 40 + (step % 2) * (kWidth - 80 - kCardWidth);
    int top = 40 + (step / 2 % 2) * (kHeight - 80 - kCardHeight);
    if (entry == kLastEndingPicture) {
        left = (kWidth - kCardWidth) / 2;
        top = (kHeight - kCardHeight) / 2;
    }
    c.Fill(left, top, left + kCardWidth, top + kCardHeight, 1);
    const std::string label = entry == kLastEndingPicture
                                  ? std::string("劇終")
                                  : "結局之" + ChineseNumeral(entry - kFirstEndingPicture + 1);
    c.Label(label, left + kCardWidth / 2, top + kCardHeight / 2, kHugeLabel, 2);
    return pack::WriteBmp8(c.Image());
}

// The title pictures carry the program's name, as its window's title spells it.
std::vector<pack::Bytes> TitleEntries(std::string_view name) {
    return {
        pack::WriteBmp24(TitlePicture(name)),
        ScreenPanel("再會", {40, 40, 60}, {230, 230, 230}),
        ScreenPanel("製作", {20, 60, 110}, {255, 220, 120}),
        ScreenPanel("出品", {110, 30, 30}, {255, 255, 255}),
        pack::WriteBmp24(TitlePicture(name)),
        KeyedLabel(200, 24, "請按任一鍵", {255, 255, 160}),
        KeyedLabel(320, 96, "航海結束", {230, 40, 40}),
        ScreenPanel("", {30, 10, 10}, {150, 60, 60}),
    };
}

bool WritePack(const std::filesystem::path& folder, const std::vector<pack::Bytes>& entries) {
    if (!pack::WriteLW2File(folder / "Title.nv7", entries)) {
        std::fprintf(stderr, "Title.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace

bool WriteTitlePack(const std::filesystem::path& folder) {
    return WritePack(folder, TitleEntries("MAREVIA OSTREL"));
}

bool WriteBaseTitlePack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries = TitleEntries("MAREVIA");
    for (int entry = kFirstEndingPicture; entry <= kLastEndingPicture; ++entry)
        entries.push_back(EndingPicture(entry));
    return WritePack(folder, entries);
}

}  // namespace nv7::demodata
