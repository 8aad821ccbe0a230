#pragma once
// The text-drawing context of a surface, what the surface's GetDC hands out: the surface to draw
// on, the font, the text and background colours and the background mode with which TextOut
// writes. A fresh context writes black in the program font on an opaque white background.

#include <cstdint>
#include <string_view>

#include "core/rect.h"
#include "ui/display/pixel_information.h"

namespace nv7 {

class CFont;
class CSurfaceBase;

enum class BackgroundMode : int { Transparent = 1, Opaque = 2 };

class CDeviceContext {
public:
    explicit CDeviceContext(CSurfaceBase& surface) : surface_(surface) {}
    CDeviceContext(const CDeviceContext&) = delete;
    CDeviceContext& operator=(const CDeviceContext&) = delete;

    // Each returns the setting it replaces. A font of none is the program font.
    const CFont* SelectFont(const CFont* font);
    ColorRef SetTextColor(ColorRef color);
    ColorRef SetBkColor(ColorRef color);
    BackgroundMode SetBkMode(BackgroundMode mode);
    ColorRef GetTextColor() const { return textColor_; }
    const CFont* GetFont() const { return font_; }

    // Writes the Big5 text with the top-left of its first cell at the point: each character's
    // glyph pixels are set to the text colour (in the opaque mode its cells are first filled with
    // the background colour). A font that could not be made writes with the program font.
    // Everything is cut to the surface. 0 when the surface cannot be drawn on.
    int TextOut(SPoint at, std::string_view text);

    CSurfaceBase& GetSurface() const { return surface_; }

private:
    CSurfaceBase& surface_;
    const CFont* font_ = nullptr;
    ColorRef textColor_ = 0;
    ColorRef bkColor_ = 0xFFFFFF;
    BackgroundMode bkMode_ = BackgroundMode::Opaque;
};

}  // namespace nv7
