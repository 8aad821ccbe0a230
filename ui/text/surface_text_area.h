#pragma once
// A text area that writes on a surface with a one-pixel drop shadow (black, or light grey under
// black text), in the program font or in a font of its own cell size.
//
// Drawing holds the surface's text-drawing context from the outermost BeginDraw to the last
// EndDraw; the context's font, colour and background mode are set for the text and put back at
// the end. Without a surface that can be drawn on, nothing is drawn and layout returns the text
// as it was given. The area must not outlive its surface.

#include <memory>
#include <string_view>

#include "ui/display/device_context.h"
#include "ui/display/pixel_information.h"
#include "ui/text/font.h"
#include "ui/text/text_area.h"

namespace nv7 {

class CSurfaceBase;

class CSurfaceTextArea : public CTextArea {
public:
    // The program font's cell: 6 x 12 for a single-byte character, twice as wide for Big5.
    static constexpr SSize kProgramFontCell = nv7::kProgramFontCell;
    // The shadow of black text; every other colour has a black one.
    static constexpr ColorRef kShadowOfBlack = 0xD0D0D0;

    // The box is the surface's extent; white text, no spacing, line-break rules off, the
    // program font.
    explicit CSurfaceTextArea(CSurfaceBase* surface);
    ~CSurfaceTextArea() override;

    int CanDraw() override { return dc_ != nullptr; }
    void BeginDraw() override;
    void EndDraw() override;
    // The character twice: the shadow one pixel right and down, then the text over it.
    void DrawString(SPoint pen, std::string_view text) override;
    // The own font's cell, else the program font's.
    SSize GetCharSize() override;

    // The box becomes the surface's extent (0, 0, width, height), the pen at its top-left.
    void FitToSurface();
    // Stores the colour and, while drawing, uses it at once.
    void SetTextColor(ColorRef color);
    ColorRef GetTextColor() const { return color_; }
    // 1 when the font in use already has the cell; else the own font is made anew at that
    // size and its result returned.
    int SetFontSize(SSize size);

    CSurfaceBase* GetSurface() const { return surface_; }
    int GetDrawDepth() const { return depth_; }

protected:
    // Tells the clip watch of a line placed inside the surface that its edge broke.
    void OnLineBroken(SPoint lineStart, SPoint pen, std::string_view rest) override;

private:
    CSurfaceBase* surface_;
    std::unique_ptr<CDeviceContext> dc_;
    int depth_ = 0;
    ColorRef color_ = 0xFFFFFF;
    std::unique_ptr<CFont> font_;
    // What BeginDraw found in the context, put back by the last EndDraw.
    const CFont* savedFont_ = nullptr;
    ColorRef savedColor_ = 0;
    BackgroundMode savedMode_ = BackgroundMode::Opaque;
};

}  // namespace nv7
