#pragma once
// How well the texts a screen writes over a picture stand out from it. The glyphs of a colour
// are the pixels of the shot in that colour where the bare picture (the same place without the
// texts) holds another; their ground is the bare picture under them. Text in black carries a
// light shadow one pixel down and right, every other colour a black one: a black glyph is told
// from the shadows of the other texts by its own shadow.

#include <cstdint>

#include "support/golden_frame.h"

namespace nv7::test {

struct STextGround {
    int glyphs = 0;
    // The lighter over the darker relative luminance (each plus 0.05) of the text's colour and
    // of its ground's mean: 1 for none, 21 for black on white.
    double contrast = 1.0;
};

// A colour of the program's 5-6-5 frames.
constexpr std::uint16_t Pixel565(int r, int g, int b) {
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// The shot and the bare picture are of one size.
STextGround TextGround(const Picture565& shot, const Picture565& bare, std::uint16_t colour);

// What a text needs to be read at a glance.
inline constexpr double kReadableContrast = 4.5;

}  // namespace nv7::test
