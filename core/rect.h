#pragma once
// Rectangles, points and sizes, and the rectangle, interpolation and text-measure functions the
// screens share. Rectangles are left, top, right, bottom with right and bottom exclusive.

#include <cstdint>

#include "platform/video_surface.h"

namespace nv7 {

using SRect = platform::VideoRect;

struct SPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const SPoint&, const SPoint&) = default;
};

struct SSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const SSize&, const SSize&) = default;
};

SRect UnionRects(const SRect& a, const SRect& b);
// The overlap into out; 1 when it is not empty.
int IntersectRects(const SRect& a, const SRect& b, SRect* out);
inline int RectOverlap(const SRect& a, const SRect& b, SRect* out) {
    return IntersectRects(a, b, out);
}
// The overlap, or all zero.
SRect IntersectRectOrEmpty(const SRect& a, const SRect& b);
void SetRectEdges(SRect* out, int left, int top, int right, int bottom);
// top < bottom and left < right.
inline bool IsRectNotEmpty(const SRect& rect) {
    return rect.top < rect.bottom && rect.left < rect.right;
}

SRect InflateRectBy(const SRect& rect, int d);
SRect InflateRectBy(const SRect& rect, int dx, int dy);
SRect InflateRectX(const SRect& rect, int dx);
SRect InflateRectY(const SRect& rect, int dy);

SPoint MapPointBetweenRects(const SRect& from, SPoint point, const SRect& to);
// Edges mapped against the matching edges; 0 when from or the result is empty.
int MapRectBetweenRects(const SRect& from, const SRect& rect, const SRect& to, SRect* out);
SPoint LerpPoint(SPoint from, SPoint to, int step, int steps);
SRect LerpRect(const SRect& from, const SRect& to, int step, int steps);
// The largest rectangle of the size's aspect centred in rect.
SRect FitAspectRect(SSize size, const SRect& rect, int precision);

// Half-width units of the first line of a Big5 text (up to its end or a line feed). Escape
// sequences count nothing. characters and wide may be none.
int MeasureTextLine(const char* text, int* characters, int* wide);
// (widest line in units, number of lines); a text without characters has no lines.
SSize MeasureText(const char* text);
SSize TextBoxSize(const char* text, SSize cell, SSize gap);
// The first line's box centred in the area; an empty rectangle for no text.
SRect CentreTextRect(const SRect& area, const char* text, SSize cell, bool vertical);

}  // namespace nv7
