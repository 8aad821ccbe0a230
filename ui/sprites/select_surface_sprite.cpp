/*
 * Draws a selection frame whose colour cycles as Update is called, on a surface otherwise filled
 * with the transparent colour key. Create must succeed before anything is drawn, and the frame
 * must never take the key's own colour or it would vanish.
 */
#include "ui/sprites/select_surface_sprite.h"

namespace nv7 {

namespace {

constexpr ColorRef kTransparent = 0xFF00FF;
constexpr int kTicksPerPhase = 10;
constexpr int kPhases = 6;

}  // namespace

CSelectSurfaceSprite::~CSelectSurfaceSprite() {
    CSelectSurfaceSprite::Release();
}

int CSelectSurfaceSprite::Create(const SRect& rect, std::uint32_t layer) {
    if (!CSurface::Create({rect.Width(), rect.Height()})) return 0;
    const std::uint32_t key = ColorToPixel(kTransparent);
    FillRect(nullptr, key);
    SetColorKey(key);
    Show(rect, layer);
    return 1;
}

void CSelectSurfaceSprite::Update() {
    if (++tick_ > kTicksPerPhase) {
        tick_ = 0;
        if (++phase_ >= kPhases) phase_ = 0;
    }
    // Ticks run from 0 to 10, so c reaches exactly 255 at the end of a phase; tick 5 gives 127
    // rising and 128 falling.
    const int c = tick_ * 255 / kTicksPerPhase;
    const auto rising = static_cast<std::uint8_t>(c);
    const auto falling = static_cast<std::uint8_t>(255 - c);
    switch (phase_) {
        case 0:
            // Full blue with full red would be the transparent magenta.
            blue_ = c == 255 ? 247 : rising;
            break;
        case 1:
            // At tick 0 red is still 255, so blue stays at 247; at tick 1 red has dropped to 230
            // and full blue can no longer make the key.
            if (tick_ == 1) blue_ = 255;
            red_ = falling;
            break;
        case 2:
            green_ = rising;
            break;
        case 3:
            blue_ = falling;
            break;
        case 4:
            red_ = rising;
            break;
        default:
            green_ = falling;
            break;
    }
    if (!IsCreated()) return;
    FrameRect(nullptr, ColorToPixel(GetFrameColor()), width_);
    Invalidate();
}

ColorRef CSelectSurfaceSprite::GetFrameColor() const {
    return static_cast<ColorRef>(red_) | static_cast<ColorRef>(green_) << 8 |
           static_cast<ColorRef>(blue_) << 16;
}

void CSelectSurfaceSprite::Release() {
    CSurface::Release();
    Hide();
}

}  // namespace nv7
