// The window and button pictures of the demo folder, LW2 packs of raw 8-bit entries:
// - mainbox.nv7: 0 the portrait frame 176 x 224, whose open centre (pixel (40, 40) included) is
//   the key colour; 1 the box with a name plate and 2 the plain box, 464 x 128, each with a white
//   text field round its text rectangle (entries 0-2 drawn with the palette of entry 0); 3 and 4
//   the horizontal scroll thumb 224 x 32 (palette of entry 3); 5-8 the four 32 x 32 frames of
//   the click-wait marker (palette of entry 5), key colour at (0, 0);
// - infobox.nv7 (palette of entry 0): 0 cancel 64 x 16, 1 close 48 x 16, 2 and 3 the left and
//   right arrows 24 x 16, 4 confirm 48 x 16, 5 OK 64 x 16, 6 reset 64 x 16, 7-15 the button
//   pieces 16 x 16 (left, middle, right of styles 0, 1 and 2).
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

// --- mainbox.nv7 ---

enum : std::uint8_t {
    kBoxBlack,
    kBoxKey,
    kFrameBrown,
    kFrameLight,
    kBoxWhite,
    kBoxBlue,
    kPlate,
    kBoxShade
};

const std::vector<pack::Rgb> kBoxPalette = {{0, 0, 0},       {255, 0, 255},   {150, 100, 40},
                                            {210, 170, 90},  {255, 255, 255}, {40, 60, 110},
                                            {230, 210, 160}, {20, 30, 60}};

pack::Bytes PortraitFrame() {
    Canvas c(176, 224, kBoxPalette, kFrameBrown);
    c.Frame(2, kFrameLight);
    c.Fill(6, 6, 170, 218, kBoxShade);
    c.Fill(8, 8, 168, 216, kBoxKey);
    return pack::WriteRawImage(c.Image());
}

// The box around a text field; with the name plate the field starts lower.
pack::Bytes MessageBox(bool namePlate) {
    Canvas c(464, 128, {}, kBoxBlue);
    c.Frame(4, kFrameBrown);
    c.Fill(4, 4, 460, 6, kFrameLight);
    if (namePlate) {
        c.Fill(50, 4, 214, 30, kFrameBrown);
        c.Fill(52, 6, 212, 28, kPlate);
        c.Fill(44, 30, 436, 100, kBoxWhite);
    } else {
        c.Fill(44, 24, 436, 96, kBoxWhite);
    }
    return pack::WriteRawImage(c.Image());
}

pack::Bytes ScrollThumb(int entry) {
    const std::vector<pack::Rgb> palette = {
        {0, 0, 0}, {100, 110, 150}, {170, 180, 220}, {255, 255, 255}};
    Canvas c(224, 32, entry == 3 ? palette : std::vector<pack::Rgb>{}, 1);
    c.Frame(2, entry == 3 ? 2 : 0);
    // A grip in the middle, drawn in ridges; the second picture's lie the other way.
    for (int ridge = 0; ridge < 5; ++ridge) {
        const int x = 100 + 6 * ridge;
        if (entry == 3)
            c.Fill(x, 8, x + 2, 24, 3);
        else
            c.Fill(96, 6 + 4 * ridge, 128, 8 + 4 * ridge, 3);
    }
    return pack::WriteRawImage(c.Image());
}

// A down arrow that bobs a little further down in each frame.
pack::Bytes WaitMarkerFrame(int frame) {
    const std::vector<pack::Rgb> palette = {{255, 0, 255}, {40, 20, 0}, {250, 210, 80}};
    Canvas c(32, 32, frame == 0 ? palette : std::vector<pack::Rgb>{}, 0);
    const int top = 6 + 3 * frame;
    for (int row = 0; row < 14; ++row) {
        c.Fill(4 + row, top + row, 28 - row, top + row + 1, 1);
        if (row > 0 && row < 13) c.Fill(5 + row, top + row, 27 - row, top + row + 1, 2);
    }
    return pack::WriteRawImage(c.Image());
}

// --- infobox.nv7 ---

enum : std::uint8_t { kInfoBlack, kInfoWhite };
// Face, light edge and dark edge of button style s start at 2 + 3s.
constexpr std::uint8_t kStyleColours = 2;

const std::vector<pack::Rgb> kInfoPalette = {{0, 0, 0},       {255, 255, 255}, {150, 150, 160},
                                             {220, 220, 230}, {70, 70, 80},    {90, 110, 170},
                                             {150, 170, 220}, {40, 50, 90},    {200, 160, 60},
                                             {250, 220, 120}, {120, 90, 20}};

pack::Bytes LabelledButton(int width, std::string_view label, bool withPalette) {
    Canvas c(width, 16, withPalette ? kInfoPalette : std::vector<pack::Rgb>{}, kStyleColours);
    c.Fill(0, 0, width, 1, kStyleColours + 1);
    c.Fill(0, 15, width, 16, kStyleColours + 2);
    c.Label(label, width / 2, 8, kSmallLabel, kInfoBlack);
    return pack::WriteRawImage(c.Image());
}

// An arrow button: a triangle pointing left or right.
pack::Bytes ArrowButton(bool right) {
    Canvas c(24, 16, {}, kStyleColours);
    c.Fill(0, 0, 24, 1, kStyleColours + 1);
    c.Fill(0, 15, 24, 16, kStyleColours + 2);
    for (int col = 0; col < 6; ++col) {
        const int x = right ? 9 + col : 14 - col;
        c.Fill(x, 3 + col, x + 1, 13 - col, kInfoBlack);
    }
    return pack::WriteRawImage(c.Image());
}

// Piece 0 left, 1 middle, 2 right of a style.
pack::Bytes ButtonPiece(int style, int piece) {
    const auto face = static_cast<std::uint8_t>(kStyleColours + 3 * style);
    const auto light = static_cast<std::uint8_t>(face + 1);
    const auto dark = static_cast<std::uint8_t>(face + 2);
    Canvas c(16, 16, {}, face);
    c.Fill(0, 0, 16, 2, light);
    c.Fill(0, 14, 16, 16, dark);
    if (piece == 0) c.Fill(0, 0, 2, 16, light);
    if (piece == 2) c.Fill(14, 0, 16, 16, dark);
    return pack::WriteRawImage(c.Image());
}

bool WritePack(const std::filesystem::path& path, const std::vector<pack::Bytes>& entries) {
    if (pack::WriteLW2File(path, entries)) return true;
    std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
    return false;
}

}  // namespace

bool WriteMainBoxPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries = {PortraitFrame(), MessageBox(true), MessageBox(false),
                                        ScrollThumb(3), ScrollThumb(4)};
    for (int frame = 0; frame < 4; ++frame)
        entries.push_back(WaitMarkerFrame(frame));
    return WritePack(folder / "mainbox.nv7", entries);
}

bool WriteInfoBoxPack(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries = {
        LabelledButton(64, "取消", true), LabelledButton(48, "關閉", false),
        ArrowButton(false),                ArrowButton(true),
        LabelledButton(48, "決定", false), LabelledButton(64, "確定", false),
        LabelledButton(64, "重設", false)};
    for (int style = 0; style < 3; ++style) {
        for (int piece = 0; piece < 3; ++piece)
            entries.push_back(ButtonPiece(style, piece));
    }
    return WritePack(folder / "infobox.nv7", entries);
}

}  // namespace nv7::demodata
