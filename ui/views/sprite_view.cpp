/*
 * Ties a view's life in the tree to the sprite that shows it. Creation attaches the view and
 * places the sprite over its screen rectangle; moves and detaching are passed on from the view to
 * the sprite. Drawing clips to the target's update rectangle and copies the matching part of the
 * background, then of the sprite's surface. Views with their own surface make it before attaching
 * and give it up on detaching.
 */
#include "ui/views/sprite_view.h"

#include "ui/display/ddraw_manager.h"
#include "ui/display/surface.h"

namespace nv7 {

namespace {

// The part `update` of the screen rectangle, taken from the matching part of `source` of the
// surface. 0 when nothing was drawn.
int BlitPart(CRenderTarget& target, CSurfaceBase* surface, const SRect& screen, const SRect& update,
             const SRect& source) {
    if (surface == nullptr) return 0;
    SRect from;
    // For a screen rectangle from x 100 to 200, an update from 150 to 200 and a source 100 wide,
    // the part taken is 50 to 100.
    if (!MapRectBetweenRects(screen, update, source, &from)) return 0;
    const std::uint32_t flags = surface->HasColorKey() ? kBlitKeySource : 0;
    return target.Blit(surface, &update, &from, flags);
}

}  // namespace

int CModelFlatSpriteView::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    const int created = CRectView::Create(rect, id, parent);
    if (!created) return created;
    const SPoint at = GetScreenPosition();
    Show({at.x, at.y, at.x + rect.Width(), at.y + rect.Height()}, layer);
    SetVisible(0);
    return created;
}

int CModelFlatSpriteView::HitTest(SPoint point) {
    if (!IsDrawable()) return 0;
    return CRectView::HitTest(point);
}

void CModelFlatSpriteView::OnMoved() {
    // Qualified, because the plain MoveTo is overridden to move the view, not the sprite.
    CModelFlatSprite::MoveTo(GetScreenPosition());
    CRectView::OnMoved();
}

int CModelFlatSpriteView::Detach() {
    const int result = CView::Detach();
    Hide();
    return result;
}

int CModelFlatSpriteView::Draw(CRenderTarget& target) {
    const SRect screen = CModelFlatSprite::GetRect();
    SRect update;
    if (!target.GetUpdateRect(screen, &update)) return 0;
    // The background's whole area is mapped onto the sprite's rectangle, whatever its own size.
    // Its result does not count in the answer.
    if (background_ != nullptr)
        BlitPart(target, background_, screen, update, background_->GetBounds());
    return BlitPart(target, GetSurface(), screen, update, GetSourceRect());
}

int CSimpleFlatSpriteView::Create(CSurfaceBase* surface, std::uint32_t layer, const SRect& rect,
                                  int id, CView* parent) {
    SetSurface(surface);
    return CModelFlatSpriteView::Create(layer, rect, id, parent);
}

CSurfaceSpriteView::~CSurfaceSpriteView() {
    CSurfaceSpriteView::Release();
}

int CSurfaceSpriteView::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    if (!CSurface::Create({rect.Width(), rect.Height()})) return 0;
    return CModelFlatSpriteView::Create(layer, rect, id, parent);
}

void CSurfaceSpriteView::Release() {
    // Qualified, because the virtual Detach calls Release and the two would call each other
    // without end.
    CView::Detach();
    Hide();
    CSurface::Release();
}

int CSurfaceSpriteView::Detach() {
    const int result = CView::Detach();
    // Virtual, so a derived class's Release runs too. The answer is saved first, since Release
    // detaches a second time.
    Release();
    return result;
}

int DrawListBackground(CSurface* surface) {
    if (surface == nullptr) return 0;
    surface->FillRect(nullptr, surface->ColorToPixel(0x303030));
    surface->FrameRect(nullptr, surface->ColorToPixel(0xFF8080), 1);
    return 1;
}

}  // namespace nv7
