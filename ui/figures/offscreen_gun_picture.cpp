/*
 * Loads a picture into a surface the caller then owns; a failed load frees it and yields null.
 */
#include "ui/figures/offscreen_gun_picture.h"

#include "ui/display/surface.h"

namespace nv7 {

std::unique_ptr<CSurface> LoadGunPicture(int n) {
    auto surface = std::make_unique<CSurface>();
    if (!surface->LoadPackImage("Gun.nv7", n, false)) return nullptr;
    return surface;
}

}  // namespace nv7
