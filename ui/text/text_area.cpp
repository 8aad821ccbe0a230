/*
 * Sets Big5 text character by character from a pen inside a box. LayoutText is the core: it asks
 * BreaksBefore whether to wrap, moves the pen with NewLine if so, hands the bytes to the derived
 * class's DrawString and steps the pen on. The centring methods first place the pen and FormatList
 * first prepares the text, then they go through LayoutText too. The pen stays where a layout
 * stopped, so a later LayoutText goes on from there unless it is set anew.
 */
#include "ui/text/text_area.h"

#include <cstring>

#include "core/big5.h"

namespace nv7 {
namespace {

struct Big5Code {
    unsigned char lead;
    unsigned char trail;
};

// 。 ‧ ？ ！ … ﹑ ） 」 』
constexpr Big5Code kNoLineStart[] = {{0xA1, 0x43}, {0xA1, 0x45}, {0xA1, 0x48},
                                     {0xA1, 0x49}, {0xA1, 0x4B}, {0xA1, 0x4E},
                                     {0xA1, 0x5E}, {0xA1, 0x76}, {0xA1, 0x7A}};
// （ 「 『
constexpr Big5Code kNoLineEnd[] = {{0xA1, 0x5D}, {0xA1, 0x75}, {0xA1, 0x79}};

template <std::size_t N>
bool InSet(const Big5Code (&set)[N], unsigned lead, unsigned trail) {
    for (const Big5Code& code : set)
        if (code.lead == lead && code.trail == trail) return true;
    return false;
}

}  // namespace

bool MayNotBeginLine(unsigned lead, unsigned trail) {
    return InSet(kNoLineStart, lead, trail);
}

bool MayNotEndLine(unsigned lead, unsigned trail) {
    return InSet(kNoLineEnd, lead, trail);
}

CTextArea::CTextArea(const SRect* box, int rules, const SPoint* spacing) : rules_(rules) {
    if (box) SetRect(*box);
    if (spacing) spacing_ = *spacing;
}

// Homes the pen as well, so a pen position meant for the new box has to be set after this call.
void CTextArea::SetRect(const SRect& box) {
    box_ = box;
    HomePen();
}

void CTextArea::NewLine() {
    const SSize cell = GetCharSize();
    if (vertical_) {
        pen_.y = box_.top;
        pen_.x -= cell.cx + spacing_.x;
    } else {
        pen_.x = box_.left;
        pen_.y += cell.cy + spacing_.y;
    }
}

bool CTextArea::PenInsideBox() const {
    return pen_.x >= box_.left && pen_.x < box_.right && pen_.y >= box_.top && pen_.y < box_.bottom;
}

// Without the rules only a pen at or past the edge breaks. With them, take rows, a 6 x 12 cell and
// a right edge at 60, so extent is 12: at pen 48, 60 <= 60 breaks before anything but a closing
// mark, and an opening bracket breaks from 36 on, as 60 <= 36 + 24.
bool CTextArea::BreaksBefore(const unsigned char* p, bool wide, SSize cell) {
    const int edge = vertical_ ? box_.bottom : box_.right;
    const int pos = vertical_ ? pen_.y : pen_.x;
    const int extent = vertical_ ? cell.cy : 2 * cell.cx;
    if (edge <= pos) return true;
    if (!rules_) return false;
    // The last full-width cell of a line is left to closing punctuation, and an opening bracket
    // never takes either of the last two.
    if (edge <= pos + extent && !(wide && MayNotBeginLine(p[0], p[1]))) return true;
    return edge <= pos + 2 * extent && wide && MayNotEndLine(p[0], p[1]);
}

const char* CTextArea::LayoutText(const char* text) {
    if (!text) text = "";
    const SSize cell = GetCharSize();
    if (box_.Width() < cell.cx && box_.Height() < cell.cy) return text;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    SPoint lineStart = pen_;
    // BeginDraw comes before the test because CanDraw may hold only between the brackets; EndDraw
    // below runs even when nothing could be drawn, which keeps the pairs balanced.
    BeginDraw();
    if (CanDraw()) {
        while (*p) {
            if (*p == '\n') {
                NewLine();
                lineStart = pen_;
                ++p;
                if (!PenInsideBox()) break;
                continue;
            }
            const bool wide = IsDBCSLeadByte(*p);
            // A lead byte at the very end is no character: the text ends there.
            if (wide && !p[1]) {
                // Stepping over the lone byte puts p on the terminating zero, so the caller sees a
                // text drawn to its end.
                ++p;
                break;
            }
            if (BreaksBefore(p, wide, cell)) {
                const SPoint edge = pen_;
                NewLine();
                OnLineBroken(lineStart, edge, reinterpret_cast<const char*>(p));
                lineStart = pen_;
            }
            // p has not moved, so the character that found no room is the first of the returned
            // rest.
            if (!PenInsideBox()) break;
            const std::size_t length = wide ? 2 : 1;
            DrawString(pen_, {reinterpret_cast<const char*>(p), length});
            p += length;
            if (vertical_)
                pen_.y += cell.cy + spacing_.y;
            else
                pen_.x += (wide ? 2 * cell.cx : cell.cx) + spacing_.x;
        }
    }
    EndDraw();
    return reinterpret_cast<const char*>(p);
}

const char* CTextArea::DrawCentered(const char* text) {
    // The block of the first line; an empty first line still has a row's height (a column's
    // width), so the lines after it start where they would below a centred one.
    int characters = 0;
    int wide = 0;
    const int units = MeasureTextLine(text, &characters, &wide);
    const SSize cell = GetCharSize();
    // In rows, 8 units at a cell width of 6 are 48 wide; in a box 120 wide the pen then starts 36
    // from the left.
    const int width = vertical_ ? (wide ? 2 * cell.cx : cell.cx) : units * cell.cx;
    const int height = vertical_ ? characters * cell.cy : cell.cy;
    pen_ = {box_.left + (box_.Width() - width) / 2, box_.top + (box_.Height() - height) / 2};
    return LayoutText(text);
}

const char* CTextArea::DrawCenteredLine(const char* text) {
    const std::size_t bytes = text ? std::strlen(text) : 0;
    const long long width = static_cast<long long>(bytes) * GetCharSize().cx;
    pen_.x = box_.left + static_cast<int>((box_.Width() - width) / 2);
    return LayoutText(text);
}

const char* CTextArea::FormatList(const char* format, std::span<const FormatArg> args) {
    // The next call overwrites this buffer, so a returned rest must be laid out before anything
    // else is formatted here.
    FormatText(formatted_.data(), formatted_.size(), format, args);
    return LayoutText(formatted_.data());
}

}  // namespace nv7
