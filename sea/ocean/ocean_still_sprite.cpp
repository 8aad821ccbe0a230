/*
 * Keeps one picture surface and draws the part of it that needs repainting. Load reads a surface
 * and hands it to Attach, which takes ownership, derives the screen rectangle and shows the
 * sprite; Release undoes this.
 */
#include "sea/ocean/ocean_still_sprite.h"

#include "edition/edition.h"

namespace nv7 {

COceanStillSprite::~COceanStillSprite() {
    COceanStillSprite::Release();
}

int COceanStillSprite::Load(const char* file, int entry) {
    auto surface = std::make_unique<CSurface>();
    if (!surface->LoadPackImage(file, entry, false)) {
        Release();
        return 0;
    }
    return Attach(std::move(surface));
}

int COceanStillSprite::Attach(std::unique_ptr<CSurface> surface) {
    // The old picture goes first, while rect_ still holds its area for Invalidate. A null or
    // uncreated surface therefore also leaves nothing shown.
    Release();
    if (!surface || !surface->IsCreated()) return 0;
    surface_ = std::move(surface);
    const int halfWidth = surface_->GetWidth() / 2, halfHeight = surface_->GetHeight() / 2;
    rect_ = {kStillCentre.x - halfWidth, kStillCentre.y - halfHeight, kStillCentre.x + halfWidth,
             kStillCentre.y + halfHeight};
    if constexpr (edition::kIsBase) SetFront(true);
    if (!ShowSprite(kStillLayer)) {
        Release();
        return 0;
    }
    Invalidate();
    return 1;
}

void COceanStillSprite::Release() {
    if (HideSprite()) Invalidate();
    surface_.reset();
}

int COceanStillSprite::Draw(CRenderTarget& target) {
    SRect clip;
    if (!surface_ || !target.GetUpdateRect(rect_, &clip)) return 0;
    SRect source;
    if (!MapRectBetweenRects(rect_, clip, surface_->GetBounds(), &source)) return 0;
    return target.Blit(surface_.get(), &clip, &source, 0);
}

}  // namespace nv7
