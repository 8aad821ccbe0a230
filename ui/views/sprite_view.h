#pragma once
// Sprite views: a view of the view tree that is also the flat sprite showing it, so that a
// screen, a panel or a button is one object that takes input where it is drawn.
//
// The sprite (CModelFlatSprite) and the view (CRectView) are virtual bases: every class built
// from these holds exactly one sprite and one view, however it combines them with the button
// behaviours. The sprite follows the view: it is shown over the view's screen rectangle, made
// visible and invisible as the view is shown and hidden, moved when the view moves, and hidden
// when the view leaves the tree.
//
// A view that cannot make its surface is not created: Create answers 0 and nothing is attached.

#include <cstdint>

#include "ui/sprites/flat_sprite.h"
#include "ui/views/view.h"

namespace nv7 {

class CModelFlatSpriteView : public virtual CModelFlatSprite, public virtual CRectView {
public:
    // Attaches the view and shows the sprite over its screen rectangle at the layer with its
    // whole source surface, invisible until the view is shown. The result of CRectView::Create.
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent);

    void OnShow() override { SetVisible(1); }
    void OnHide() override { SetVisible(0); }
    // Nothing is hit while the sprite is not shown.
    int HitTest(SPoint point) override;
    void OnMoved() override;
    int Detach() override;
    // The background first (when there is one), then the sprite's own surface.
    int Draw(CRenderTarget& target) override;
    // The sprite's screen rectangle (the view's own rectangle is CRectView::GetRect).
    SRect GetRect() override { return CModelFlatSprite::GetRect(); }
    // Moving the sprite moves the view, which takes the sprite along.
    void MoveTo(SPoint point) override { CRectView::MoveTo(point); }
    // Where both bases have a name, the view's is meant; the sprite's is reached qualified.
    using CRectView::GetScreenRect;
    using CView::IsShown;

    // A surface drawn under the sprite's own picture, not owned; none removes it.
    void SetBackground(CSurfaceBase* background) { background_ = background; }
    CSurfaceBase* GetBackground() const { return background_; }

private:
    CSurfaceBase* background_ = nullptr;
};

// Shows a surface owned elsewhere.
class CSimpleFlatSpriteView : public CModelFlatSpriteView, public CSimpleFlatSprite {
public:
    int Create(CSurfaceBase* surface, std::uint32_t layer, const SRect& rect, int id,
               CView* parent);
};

// A view with its own surface at its size, into which the screen draws.
class CSurfaceSpriteView : public CModelFlatSpriteView, public CSurfaceSprite {
public:
    ~CSurfaceSpriteView() override;

    // The surface's own Create stays reachable beside this one.
    using CSurfaceSprite::Create;
    // Makes the surface at the rectangle's size; only then attaches the view.
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent);
    // Detaches the view, hides the sprite and releases the surface: undoes Create, after which
    // the object can be created again.
    void Release() override;
    int Detach() override;
};

// The background of list panels: dark grey with a one-pixel frame along the inner edge. 0
// without a surface.
int DrawListBackground(CSurface* surface);

}  // namespace nv7
