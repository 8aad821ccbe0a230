/*
 * Draws a surface through two rectangles, one on the screen and one in the surface, and marks the
 * screen dirty whenever either changes. Setters that find no change return early and cause no
 * redraw.
 */
#include "ui/sprites/flat_sprite.h"

#include "ui/display/ddraw_manager.h"

namespace nv7 {

int CModelFlatSprite::Draw(CRenderTarget& target) {
    SRect update, source;
    if (!target.GetUpdateRect(screenRect_, &update)) return 0;
    // Maps the dirty part back to the source, so that a partial redraw samples the same pixels as
    // a full one. With a 100 x 50 screen rectangle over a 200 x 100 source, the right half maps to
    // source columns 100 to 200.
    if (!MapRectBetweenRects(screenRect_, update, sourceRect_, &source)) return 0;
    CSurfaceBase* surface = GetSurface();
    if (!surface) return 0;
    std::uint32_t flags = surface->HasColorKey() ? kBlitKeySource : 0;
    return target.Blit(surface, &update, &source, flags);
}

void CModelFlatSprite::MoveTo(SPoint point) {
    if (point.x == screenRect_.left && point.y == screenRect_.top) return;
    SetRect({point.x, point.y, point.x + screenRect_.Width(), point.y + screenRect_.Height()});
}

int CModelFlatSprite::Show(const SRect& screenRect, std::uint32_t layer, const SRect* sourceRect) {
    // The old rectangle is overwritten without being marked dirty; to move a shown sprite, use
    // SetRect or hide it first.
    screenRect_ = screenRect;
    if (screenRect == SRect{}) {
        const CDDrawManager& display = GetDDrawManager();
        screenRect_ = {0, 0, display.GetWidth(), display.GetHeight()};
    }
    if (CSurfaceBase* surface = GetSurface())
        sourceRect_ = sourceRect ? *sourceRect : surface->GetBounds();
    ShowSprite(layer);
    shown_ = 1;
    Invalidate();
    return 1;
}

void CModelFlatSprite::Hide() {
    if (!shown_) return;
    Invalidate();
    HideSprite();
    shown_ = 0;
}

void CModelFlatSprite::SetRect(const SRect& screenRect) {
    if (screenRect == screenRect_) return;
    // Marked twice: first the area being left, then the area being entered.
    Invalidate();
    screenRect_ = screenRect;
    Invalidate();
}

void CModelFlatSprite::SetSourceRect(const SRect& sourceRect) {
    if (sourceRect == sourceRect_) return;
    sourceRect_ = sourceRect;
    Invalidate();
}

int CModelFlatSprite::SetFrame(int index, int count) {
    CSurfaceBase* surface = GetSurface();
    if (count < 1 || !surface) return 0;
    // A 64-row surface with 4 frames gives 16 rows each, so index 2 selects rows 32 to 48. The
    // index is not checked against count.
    const int height = surface->GetHeight() / count;
    SetSourceRect({sourceRect_.left, index * height, sourceRect_.right, (index + 1) * height});
    return 1;
}

}  // namespace nv7
