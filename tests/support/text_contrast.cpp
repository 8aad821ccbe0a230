/*
 * Measures how strongly a text's colour contrasts with the picture under it. TextGround picks out
 * the glyph pixels by comparing the shot with the bare picture, averages the luminance of the bare
 * pixels there, and sets that mean against the text's own luminance. Linear and Luminance do the
 * conversion from 5-6-5 channels.
 */
#include "support/text_contrast.h"

#include <algorithm>
#include <cmath>

#include "ui/text/surface_text_area.h"

namespace nv7::test {
namespace {

// Dividing by the channel's own maximum, 31 or 63, makes full red, green and blue all come out as
// 1.
double Linear(int channel, int bits) {
    const double c = channel / static_cast<double>((1 << bits) - 1);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint16_t pixel) {
    return 0.2126 * Linear(pixel >> 11, 5) + 0.7152 * Linear((pixel >> 5) & 0x3F, 6) +
           0.0722 * Linear(pixel & 0x1F, 5);
}

constexpr std::uint16_t kBlack = 0;
constexpr std::uint16_t kShadowOfBlack = Pixel565(CSurfaceTextArea::kShadowOfBlack & 0xFF,
                                                  (CSurfaceTextArea::kShadowOfBlack >> 8) & 0xFF,
                                                  (CSurfaceTextArea::kShadowOfBlack >> 16) & 0xFF);

}  // namespace

STextGround TextGround(const Picture565& shot, const Picture565& bare, std::uint16_t colour) {
    STextGround ground;
    if (shot.width != bare.width || shot.height != bare.height) return ground;
    double sum = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            // A pixel that had the text's colour before the text was written proves nothing, so it
            // is left out.
            if (shot.At(x, y) != colour || bare.At(x, y) == colour) continue;
            // Black in the last column or row has no pixel for its shadow, so it is not counted.
            if (colour == kBlack && (x + 1 >= shot.width || y + 1 >= shot.height ||
                                     shot.At(x + 1, y + 1) != kShadowOfBlack))
                continue;
            ++ground.glyphs;
            sum += Luminance(bare.At(x, y));
        }
    if (ground.glyphs == 0) return ground;
    const double text = Luminance(colour);
    const double under = sum / ground.glyphs;
    // The lighter value goes on top, so the ratio is at least 1 either way: white over a mean of
    // 0.2 gives 1.05 / 0.25 = 4.2.
    ground.contrast = (std::max(text, under) + 0.05) / (std::min(text, under) + 0.05);
    return ground;
}

}  // namespace nv7::test
