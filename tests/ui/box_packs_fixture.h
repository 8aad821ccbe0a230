#pragma once
// The window and button packs of a game folder, written by tests with plain colours, so that a
// captured pixel tells which picture (or which piece of which style) was drawn there.
//
// infobox.nv7: pictures 0-6 in colour 1, pieces 7-15 each in its own colour PieceColour(s, p).
// mainbox.nv7: the portrait frame (colour 1, centre in the key colour), the name-plate box and
// the plain box (colour 2 with a white text field), two scroll thumbs, four marker frames.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display/pixel_information.h"

namespace nv7::test {

// Colours of the packs (palette indexes and their colours).
inline constexpr std::uint8_t kPackKey = 0;  // magenta
inline constexpr ColorRef kPackFrame = 0x404080;
inline constexpr ColorRef kPackBox = 0x806040;

// Piece p (0 left, 1 middle, 2 right) of style s.
inline ColorRef PieceColour(int style, int piece) {
    return MakeColorRef(40 + 60 * piece, 40 + 60 * style, 200);
}

inline std::vector<pack::Rgb> PackPalette() {
    std::vector<pack::Rgb> palette = {
        {255, 0, 255}, {0x80, 0x40, 0x40}, {0x40, 0x60, 0x80}, {255, 255, 255}};
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 3; ++p) {
            const ColorRef c = PieceColour(s, p);
            palette.push_back({static_cast<std::uint8_t>(c & 0xFF),
                               static_cast<std::uint8_t>(c >> 8 & 0xFF),
                               static_cast<std::uint8_t>(c >> 16 & 0xFF)});
        }
    return palette;
}

inline pack::Bytes PlainPicture(int width, int height, std::uint8_t colour,
                                bool withPalette = false) {
    pack::IndexedImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<std::size_t>(width) * height, colour);
    if (withPalette) image.palette = PackPalette();
    return pack::WriteRawImage(image);
}

inline void FillPart(pack::IndexedImage& image, int left, int top, int right, int bottom,
                     std::uint8_t colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.pixels[static_cast<std::size_t>(y) * image.width + x] = colour;
}

inline void WriteInfoBox(const std::filesystem::path& game, bool withPieces = true) {
    std::vector<pack::Bytes> entries = {PlainPicture(64, 16, 1, true)};
    for (int i = 1; i < 7; ++i)
        entries.push_back(PlainPicture(48, 16, 1));
    for (int i = 0; withPieces && i < 9; ++i)
        entries.push_back(PlainPicture(16, 16, static_cast<std::uint8_t>(4 + i)));
    pack::WriteLW2File(game / "infobox.nv7", entries);
}

inline pack::Bytes BoxPicture(int textTop) {
    pack::IndexedImage image;
    image.width = 464;
    image.height = 128;
    image.pixels.assign(464 * 128, 2);
    FillPart(image, 44, textTop - 4, 436, textTop + 68, 3);
    return pack::WriteRawImage(image);
}

inline void WriteMainBox(const std::filesystem::path& game) {
    pack::IndexedImage frame;
    frame.width = 176;
    frame.height = 224;
    frame.pixels.assign(176 * 224, 1);
    frame.palette = PackPalette();
    FillPart(frame, 8, 8, 168, 216, kPackKey);
    std::vector<pack::Bytes> entries = {pack::WriteRawImage(frame), BoxPicture(32), BoxPicture(28),
                                        PlainPicture(224, 32, 2, true), PlainPicture(224, 32, 2)};
    // The marker: a square on the key colour, larger frame by frame.
    for (int i = 0; i < 4; ++i) {
        pack::IndexedImage marker;
        marker.width = marker.height = 32;
        marker.pixels.assign(32 * 32, kPackKey);
        if (i == 0) marker.palette = PackPalette();
        FillPart(marker, 12 - 2 * i, 12 - 2 * i, 20 + 2 * i, 20 + 2 * i, 1);
        entries.push_back(pack::WriteRawImage(marker));
    }
    pack::WriteLW2File(game / "mainbox.nv7", entries);
}

}  // namespace nv7::test
