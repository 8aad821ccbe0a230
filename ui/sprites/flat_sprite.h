#pragma once
// Picture sprites: a flat sprite that copies a part of a surface onto its screen rectangle,
// stretched when the two differ in size.

#include <cstdint>

#include "ui/display/surface.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

class CModelFlatSprite : public CFlatSprite {
public:
    int IsDrawable() override { return shown_; }
    SRect GetRect() override { return screenRect_; }
    int Draw(CRenderTarget& target) override;
    void Invalidate() override { AddDirtyRect(screenRect_); }
    virtual CSurfaceBase* GetSurface() = 0;
    virtual void MoveTo(SPoint point);

    // An all-zero screen rectangle means the whole screen; no source means the whole surface.
    int Show(const SRect& screenRect, std::uint32_t layer, const SRect* sourceRect = nullptr);
    void Hide();
    void SetRect(const SRect& screenRect);
    void SetSourceRect(const SRect& sourceRect);
    // Frame index of count frames stacked top to bottom in the surface.
    int SetFrame(int index, int count);

    const SRect& GetScreenRect() const { return screenRect_; }
    const SRect& GetSourceRect() const { return sourceRect_; }
    int IsShown() const { return shown_; }

protected:
    SRect screenRect_;
    SRect sourceRect_;
    int shown_ = 0;
};

// Shows a surface it does not own.
class CSimpleFlatSprite : public virtual CModelFlatSprite {
public:
    explicit CSimpleFlatSprite(CSurfaceBase* surface = nullptr) : surface_(surface) {}
    CSurfaceBase* GetSurface() override { return surface_; }
    void SetSurface(CSurfaceBase* surface) { surface_ = surface; }

private:
    CSurfaceBase* surface_;
};

// A surface that shows itself: the standard picture object of the screens.
class CSurfaceSprite : public CSurface, public virtual CModelFlatSprite {
public:
    CSurfaceBase* GetSurface() override { return this; }
};

}  // namespace nv7
