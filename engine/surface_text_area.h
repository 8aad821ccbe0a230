#pragma once
// A text writer over a surface: box, pen, spacing, colour and character cell. Drawing the
// characters needs the program font, which is not here yet: until it is, LayoutText and the
// drawing calls place nothing and report that nothing was drawn.

#include <cstdint>

#include "engine/pixel_information.h"
#include "engine/rect.h"

namespace nv7 {

class CSurfaceBase;

class CSurfaceTextArea {
public:
    // The program font's cell: 6 x 12 for a single-byte character, twice as wide for Big5.
    static constexpr SSize kProgramFontCell{6, 12};

    // The box is the surface's extent; white text, no spacing, line-break rules off.
    explicit CSurfaceTextArea(CSurfaceBase* surface);
    virtual ~CSurfaceTextArea() = default;

    void FitToSurface();
    void SetRect(const SRect& box);
    void HomePen() { pen_ = {box_.left, box_.top}; }
    void SetPen(SPoint pen) { pen_ = pen; }
    SPoint GetPen() const { return pen_; }
    const SRect& GetRect() const { return box_; }
    void SetSpacing(SPoint spacing) { spacing_ = spacing; }
    void SetLineBreakRules(int on) { rules_ = on; }
    void SetVertical(int on) { vertical_ = on; }
    void SetTextColor(ColorRef color) { color_ = color; }
    ColorRef GetTextColor() const { return color_; }
    // The character cell of the font in use; 1.
    int SetFontSize(SSize size);
    SSize GetCharSize() const { return cell_; }

    // Lays the text out from the pen and returns the first character not drawn. Without the
    // font nothing is drawn: the text itself comes back.
    const char* LayoutText(const char* text);
    const char* DrawCentered(const char* text);
    const char* DrawCenteredLine(const char* text);

private:
    CSurfaceBase* surface_;
    SRect box_;
    SPoint pen_;
    SPoint spacing_;
    int rules_ = 0;
    int vertical_ = 0;
    ColorRef color_ = 0xFFFFFF;
    SSize cell_ = kProgramFontCell;
};

}  // namespace nv7
