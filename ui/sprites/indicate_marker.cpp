/*
 * Draws an outline straight into the render target with fills, reusing the flat sprite for its
 * rectangle, layer and dirty marking. The followed view is kept as a plain pointer that callers
 * compare; nothing here dereferences it.
 */
#include "ui/sprites/indicate_marker.h"

#include <array>

#include "ui/display/ddraw_manager.h"

namespace nv7 {

ColorRef IndicateStyleColor(int style) {
    switch (style) {
        case kFrameYellow:
            return MakeColorRef(255, 255, 0);
        case kFrameOrange:
            return MakeColorRef(255, 128, 0);
        default:
            return MakeColorRef(255, 0, 0);
    }
}

int CIndicateMarker::Draw(CRenderTarget& target) {
    SRect update;
    if (!target.GetUpdateRect(screenRect_, &update)) return 1;
    const SRect& r = screenRect_;
    // Right and bottom edges are exclusive: for (10, 10)-(50, 30) the right border is column 49
    // and the bottom one row 29.
    const std::array<SRect, 4> borders{{
        {r.left, r.top, r.right, r.top + 1},
        {r.right - 1, r.top, r.right, r.bottom},
        {r.left, r.bottom - 1, r.right, r.bottom},
        {r.left, r.top, r.left + 1, r.bottom},
    }};
    for (const SRect& border : borders) {
        SRect part;
        if (IntersectRects(border, update, &part)) target.Fill(&part, pixel_);
    }
    return 1;
}

void CIndicateMarker::Show(const SRect& rect, ColorRef color, CRectView* view,
                           std::uint32_t layer) {
    view_ = view;
    // Hiding first marks the old outline's area dirty. The base version is called because this
    // class's own Hide would clear the view just stored.
    CModelFlatSprite::Hide();
    pixel_ = GetDDrawManager().ColorToPixel(color);
    // An empty rectangle would read as the whole screen; there is nothing to surround.
    if (rect.IsEmpty()) return;
    CModelFlatSprite::Show(rect, layer);
}

void CIndicateMarker::ShowStyle(const SRect& rect, int style, CRectView* view,
                                std::uint32_t layer) {
    Show(rect, IndicateStyleColor(style), view, layer);
}

void CIndicateMarker::Hide() {
    CModelFlatSprite::Hide();
    view_ = nullptr;
}

void CIndicateMarker::MoveWithView(SPoint screenPoint) {
    // The base skips the move when the top-left is unchanged, and otherwise redraws both the old
    // and the new place.
    MoveTo(screenPoint);
}

}  // namespace nv7
