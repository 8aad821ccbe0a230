// Persons' portraits: the bust picture of the talk boxes and the small framed portrait cut from
// it for the person screens.

#include "ui/figures/person_portrait.h"

#include "core/bitmap.h"
#include "ui/display/surface.h"
#include "world/person/person.h"

namespace nv7 {

namespace {

constexpr const char* kBustPack = "bustup.nv7";
constexpr int kFramedWidth = 80;
constexpr int kFramedHeight = 96;

}  // namespace

std::unique_ptr<CSurface> CreatePortrait(const CPerson& person) {
    auto surface = std::make_unique<CSurface>();
    if (!surface->LoadPackImage(kBustPack, person.GetPortraitEntry(), false)) return nullptr;
    return surface;
}

std::unique_ptr<CSurface> CreateFramedPortrait(const CPerson& person) {
    CBitmap bust;
    if (!bust.LoadPackBitmap(kBustPack, person.GetPortraitEntry())) return nullptr;
    const auto [left, top] = person.GetPortraitCrop();
    const SRect crop{left, top, left + kFramedWidth, top + kFramedHeight};
    // A bust picture smaller than the game's gives what of the crop it holds, at its place in
    // the frame; the rest stays black.
    SRect part;
    if (!IntersectRects(crop, {0, 0, bust.Width(), bust.Height()}, &part)) return nullptr;
    auto surface = std::make_unique<CSurface>();
    if (!surface->Create({kFramedWidth, kFramedHeight})) return nullptr;
    surface->FillRect(nullptr, 0);
    const SRect dest{part.left - left, part.top - top, part.right - left, part.bottom - top};
    if (!surface->DrawBitmap(&bust, &dest, &part)) return nullptr;
    return surface;
}

}  // namespace nv7
