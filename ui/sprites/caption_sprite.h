#pragma once
// The caption strip: paged white text in large letters over the lower part of the screen, on a
// transparent strip (magenta is its colour key). ShowCaption pages a text through it.

#include <cstdint>

#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CCaptionSurfaceSprite final : public CSurfaceSprite {
public:
    // 12 x 24 letters, 4 pixels between lines: three lines in the strip's 80 pixels.
    static constexpr SSize kCharSize{12, 24};
    static constexpr SPoint kSpacing{0, 4};
    static constexpr int kHeight = 80;
    static constexpr std::uint32_t kLayer = 701;
    static constexpr ColorRef kKeyColor = 0xFF00FF;

    // The strip's surface: screen width - 64 by 80, cleared to its key colour.
    int CreateSurface();
    // Shows the strip at (32, screen height - 112) to (screen width - 32, screen height - 32).
    void ShowStrip();
    // Clears the strip and lays out as much of the text as it holds, white with the black
    // shadow, line-break rules on; the rest of the text.
    const char* DrawPage(const char* text);
};

}  // namespace nv7
