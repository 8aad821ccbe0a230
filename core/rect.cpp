/*
 * Computes rectangles, in-between positions and text extents in plain integers, with no shared
 * state. Mapping, interpolation and aspect fitting widen their products to 64 bits before
 * dividing, and the quotients drop their fraction toward zero. The text functions walk the Big5
 * bytes through MeasureLineAt, which moves its caller's pointer, so MeasureText can go on from
 * where the last line stopped. TextBoxSize and CentreTextRect then turn units and characters into
 * lengths by the cell size.
 */
#include "core/rect.h"

#include <algorithm>

#include "core/big5.h"

namespace nv7 {
namespace {

constexpr unsigned char kEscape = 0x1B;

// The denominator must not be zero; the callers test for that first. A negative value rounds
// toward zero too: -5 * 1 / 2 gives -2.
int Scale(int value, int numerator, int denominator) {
    return static_cast<int>(static_cast<std::int64_t>(value) * numerator / denominator);
}

// Units of one line from p; leaves p at the line feed or the terminator.
int MeasureLineAt(const unsigned char*& p, int* characters, int* wide) {
    int units = 0, count = 0, isWide = 0;
    while (*p && *p != '\n') {
        if (*p == kEscape) {
            // ESC "A" x and ESC "C" x take three bytes, any other escape two; none of them is
            // drawn. A sequence cut short by the end of the text ends the line.
            const unsigned char kind = p[1];
            if (!kind) {
                // Moves p onto the terminator and not past it, because the loop in MeasureText
                // ends only when it finds the terminator there.
                ++p;
                break;
            }
            int length = (kind == 'A' || kind == 'C') ? 3 : 2;
            if (length == 3 && !p[2]) {
                p += 2;
                break;
            }
            p += length;
        } else if (IsDBCSLeadByte(*p) && p[1]) {
            // Two units but one character: "A" and one Big5 character together give 3 units, 2
            // characters and wide 1. A lead byte right before the terminator goes to the branch
            // below instead, so that p does not skip the terminator.
            units += 2;
            ++count;
            isWide = 1;
            p += 2;
        } else {
            units += 1;
            ++count;
            ++p;
        }
    }
    if (characters) *characters = count;
    if (wide) *wide = isWide;
    return units;
}

}  // namespace

SRect UnionRects(const SRect& a, const SRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// out gets the raw edges even without an overlap, so its left may lie beyond its right;
// IntersectRectOrEmpty turns that case into zeros. Rectangles that only touch do not overlap.
int IntersectRects(const SRect& a, const SRect& b, SRect* out) {
    SRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
    if (out) *out = r;
    return r.left < r.right && r.top < r.bottom ? 1 : 0;
}

SRect IntersectRectOrEmpty(const SRect& a, const SRect& b) {
    SRect r;
    return IntersectRects(a, b, &r) ? r : SRect{};
}

void SetRectEdges(SRect* out, int left, int top, int right, int bottom) {
    if (out) *out = {left, top, right, bottom};
}

SRect InflateRectBy(const SRect& rect, int d) {
    return InflateRectBy(rect, d, d);
}
SRect InflateRectBy(const SRect& rect, int dx, int dy) {
    return {rect.left - dx, rect.top - dy, rect.right + dx, rect.bottom + dy};
}
SRect InflateRectX(const SRect& rect, int dx) {
    return InflateRectBy(rect, dx, 0);
}
SRect InflateRectY(const SRect& rect, int dy) {
    return InflateRectBy(rect, 0, dy);
}

SPoint MapPointBetweenRects(const SRect& from, SPoint point, const SRect& to) {
    // Keeps Scale from dividing by zero.
    if (from.Width() == 0 || from.Height() == 0) return {from.left, from.top};
    return {to.left + Scale(point.x - from.left, to.Width(), from.Width()),
            to.top + Scale(point.y - from.top, to.Height(), from.Height())};
}

// Right and bottom are measured from the far edges, so a rectangle inside from rounds outward on
// all sides. Mapping 1 to 2 from a width of 3 to a width of 10 gives left 3 and right 10 - 3 = 7.
// An empty result is still written to out, but a from without width or height leaves out
// untouched.
int MapRectBetweenRects(const SRect& from, const SRect& rect, const SRect& to, SRect* out) {
    if (from.Width() == 0 || from.Height() == 0) return 0;
    SRect r{to.left + Scale(rect.left - from.left, to.Width(), from.Width()),
            to.top + Scale(rect.top - from.top, to.Height(), from.Height()),
            to.right + Scale(rect.right - from.right, to.Width(), from.Width()),
            to.bottom + Scale(rect.bottom - from.bottom, to.Height(), from.Height())};
    if (out) *out = r;
    return r.IsEmpty() ? 0 : 1;
}

// Step 0 gives from and step equal to steps gives to; step is not clamped between them. From 0 to
// 10, step 1 of 4 gives 10 / 4 = 2.
SPoint LerpPoint(SPoint from, SPoint to, int step, int steps) {
    if (steps <= 0) return to;
    auto lerp = [&](int a, int b) {
        return static_cast<int>(
            (static_cast<std::int64_t>(step) * b + static_cast<std::int64_t>(steps - step) * a) /
            steps);
    };
    return {lerp(from.x, to.x), lerp(from.y, to.y)};
}

SRect LerpRect(const SRect& from, const SRect& to, int step, int steps) {
    SPoint a = LerpPoint({from.left, from.top}, {to.left, to.top}, step, steps);
    SPoint b = LerpPoint({from.right, from.bottom}, {to.right, to.bottom}, step, steps);
    return {a.x, a.y, b.x, b.y};
}

// precision scales both ratios so that they can be compared as integers. A 4 by 3 size in a 100 by
// 100 rectangle with precision 1000 gives 25000 by width and 33333 by height, so the width limits:
// the height is 75, the top 12 and the bottom 87.
SRect FitAspectRect(SSize size, const SRect& rect, int precision) {
    if (size.cx == 0 || size.cy == 0) return rect;
    const std::int64_t byWidth = static_cast<std::int64_t>(precision) * rect.Width() / size.cx;
    const std::int64_t byHeight = static_cast<std::int64_t>(precision) * rect.Height() / size.cy;
    if (byWidth < byHeight) {
        int height = Scale(size.cy, rect.Width(), size.cx);
        int top = rect.top + (rect.Height() - height) / 2;
        return {rect.left, top, rect.right, top + height};
    }
    int width = Scale(size.cx, rect.Height(), size.cy);
    int left = rect.left + (rect.Width() - width) / 2;
    return {left, rect.top, left + width, rect.bottom};
}

int MeasureTextLine(const char* text, int* characters, int* wide) {
    if (!text) {
        if (characters) *characters = 0;
        if (wide) *wide = 0;
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    return MeasureLineAt(p, characters, wide);
}

SSize MeasureText(const char* text) {
    SSize size;
    if (!text) return size;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        size.cx = std::max(size.cx, MeasureLineAt(p, nullptr, nullptr));
        ++size.cy;
        // Without this step p would stay on the line feed and the loop would never end. A final
        // line feed adds no further line.
        if (*p == '\n') ++p;
    }
    return size;
}

// Gaps lie only between cells, so the last one is taken off: 3 units of width 8 with gap 1 give 3
// * 9 - 1 = 26. The zero test keeps an empty text from measuring minus one gap.
SSize TextBoxSize(const char* text, SSize cell, SSize gap) {
    SSize m = MeasureText(text);
    return {m.cx ? m.cx * (cell.cx + gap.cx) - gap.cx : 0,
            m.cy ? m.cy * (cell.cy + gap.cy) - gap.cy : 0};
}

SRect CentreTextRect(const SRect& area, const char* text, SSize cell, bool vertical) {
    int characters = 0, wide = 0;
    int units = MeasureTextLine(text, &characters, &wide);
    if (!text || characters == 0) return {};
    // Vertical text stacks one character per cell height, in a column two cells wide as soon as
    // one character is wide. Two wide characters in 8 by 16 cells take 16 by 32 vertically and 32
    // by 16 horizontally.
    int width = vertical ? (wide ? 2 * cell.cx : cell.cx) : units * cell.cx;
    int height = vertical ? characters * cell.cy : cell.cy;
    int left = area.left + (area.Width() - width) / 2;
    int top = area.top + (area.Height() - height) / 2;
    return {left, top, left + width, top + height};
}

}  // namespace nv7
