#pragma once
// Text layout: a box on some drawing place in which Big5 text is set character by character
// from a pen, in rows (left to right, rows going down) or in columns (top to bottom, columns
// going left), wrapping at the box's edge. With the line-break rules on, closing punctuation is
// never carried to the start of a line and an opening bracket never ends one.
//
// The layout calls a derived class's DrawString for each character; CSurfaceTextArea draws on a
// surface. Layout returns where it stopped (the first character not drawn), so a text longer
// than the box is shown page by page by laying the rest out again.
//
// Texts are walked byte by byte up to their terminating zero, and a lead byte whose second byte
// is that zero ends the text: nothing is read past it.

#include <array>
#include <span>
#include <string_view>

#include "core/format.h"
#include "core/rect.h"

namespace nv7 {

class CTextArea {
public:
    // Not vertical; with a box the pen stands at its top-left; spacing (0, 0) for none.
    explicit CTextArea(const SRect* box = nullptr, int rules = 0, const SPoint* spacing = nullptr);
    CTextArea(const CTextArea&) = delete;
    CTextArea& operator=(const CTextArea&) = delete;
    virtual ~CTextArea() = default;

    // Whether characters can be drawn now (between BeginDraw and EndDraw).
    virtual int CanDraw() = 0;
    // Brackets drawing; pairs nest, so a caller may hold the drawing place across several
    // layouts.
    virtual void BeginDraw() {}
    virtual void EndDraw() {}
    // Draws one character (one or two bytes) with its cell's top-left at the pen.
    virtual void DrawString(SPoint pen, std::string_view text) = 0;
    // The cell of a single-byte character; a double-byte one is twice as wide.
    virtual SSize GetCharSize() = 0;

    void SetRect(const SRect& box);
    const SRect& GetRect() const { return box_; }
    void HomePen() { pen_ = {box_.left, box_.top}; }
    void SetPen(SPoint pen) { pen_ = pen; }
    SPoint GetPen() const { return pen_; }
    void SetSpacing(SPoint spacing) { spacing_ = spacing; }
    SPoint GetSpacing() const { return spacing_; }
    void SetLineBreakRules(int on) { rules_ = on; }
    void SetVertical(int on) { vertical_ = on; }
    int IsVertical() const { return vertical_; }
    // To the start of the next row (the next column in vertical mode).
    void NewLine();

    // Lays the text out from the pen and returns the first character not drawn (the
    // terminating zero when all was drawn). A null text is an empty one.
    const char* LayoutText(const char* text);
    // The first line centred in the box, the rest laid out from there.
    const char* DrawCentered(const char* text);
    // The pen moved to centre the text's bytes across the box on the pen's row.
    const char* DrawCenteredLine(const char* text);
    // Formats (core/format.h) into this area's buffer of 1,024 bytes, cut on a character
    // boundary, and lays the result out; the rest points into that buffer.
    template <class... Args>
    const char* Format(const char* format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return FormatList(format, list);
    }
    const char* FormatList(const char* format, std::span<const FormatArg> args);

    static constexpr std::size_t kFormatBufferSize = 1024;

protected:
    // The layout broke a line at the box's far edge (not at a '\n'): the line began at
    // `lineStart`, the edge was met at `pen`, and `rest` goes on at the start of the next line.
    virtual void OnLineBroken(SPoint /*lineStart*/, SPoint /*pen*/, std::string_view /*rest*/) {}

private:
    bool PenInsideBox() const;
    // Whether a line break goes before the character at p (two bytes when wide).
    bool BreaksBefore(const unsigned char* p, bool wide, SSize cell);

    SRect box_;
    int rules_ = 0;
    int vertical_ = 0;
    SPoint spacing_;
    SPoint pen_;
    std::array<char, kFormatBufferSize> formatted_{};
};

// Big5 punctuation that may not begin a line (closing marks) and that may not end one (opening
// brackets), as two-byte codes.
bool MayNotBeginLine(unsigned lead, unsigned trail);
bool MayNotEndLine(unsigned lead, unsigned trail);

}  // namespace nv7
