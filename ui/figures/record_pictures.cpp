// Item pictures, zodiac icons, ruins pictures and ship stills.

#include "ui/figures/record_pictures.h"

#include "core/bitmap.h"
#include "ui/display/surface.h"
#include "world/person/item.h"
#include "world/ship/ship_object.h"
#include "world/zodiac.h"

namespace nv7 {

namespace {

constexpr SSize kLargeItemSize{56, 56};
constexpr SSize kSmallItemSize{32, 32};
constexpr SSize kZodiacIconSize{15, 15};
constexpr SSize kShipStillSize{48, 48};
// The hulls before the creatures have still pictures.
constexpr int kShipTypesWithStills = kFirstCreatureType;
constexpr std::int64_t kMagenta = 0xFF00FF;
constexpr SRect kWholeScreen{0, 0, 640, 480};
constexpr SRect kFramedScreen{16, 16, 624, 464};

}  // namespace

std::unique_ptr<CSurface> LoadPackPictureAtSize(const char* file, int entry, SSize size) {
    CBitmap bitmap;
    if (!bitmap.LoadPackBitmap(file, entry)) return nullptr;
    auto surface = std::make_unique<CSurface>();
    // Create has to come first, since the draw fills the surface it makes. If either step fails,
    // returning frees the surface.
    if (!surface->Create(size) || !surface->DrawBitmap(&bitmap, nullptr, nullptr)) return nullptr;
    return surface;
}

std::unique_ptr<CSurface> LoadLargePicture(const CItem& item) {
    return LoadPackPictureAtSize("Item56.nv7", item.GetIndex(), kLargeItemSize);
}

std::unique_ptr<CSurface> LoadSmallPicture(const CItem& item) {
    return LoadPackPictureAtSize("Item32.nv7", item.GetIndex(), kSmallItemSize);
}

std::unique_ptr<CSurface> CreateStillPicture(const CShipBase& ship) {
    const int type = ship.GetTypeNumber();
    std::unique_ptr<CSurface> surface;
    // A negative type fails this test too and gets the blank surface below, so the pack is not
    // asked for an entry under 0.
    if (type >= 0 && type < kShipTypesWithStills) {
        surface = LoadPackPictureAtSize("StlShip.nv7", type, kShipStillSize);
        // A hull whose picture fails to load gives null, not the blank surface, so callers must
        // check the result.
        if (surface == nullptr) return nullptr;
        surface->SetColorKey(surface->MatchColor({0, 0}, -1));
        return surface;
    }
    surface = std::make_unique<CSurface>();
    if (!surface->Create(kShipStillSize)) return nullptr;
    // Magenta is turned into the surface's own pixel value first. Fill and key then use that same
    // value, so a keyed draw of this surface shows nothing.
    const std::uint32_t key = surface->MatchColor({0, 0}, kMagenta);
    surface->FillRect(nullptr, key);
    surface->SetColorKey(key);
    return surface;
}

std::unique_ptr<CSurface> CreateZodiacIcon(int sign) {
    if (!GetZodiacRecord(sign)) return nullptr;
    return LoadPackPictureAtSize("Zodiac.nv7", sign, kZodiacIconSize);
}

int DrawRemainsPicture(CSurfaceBase* target, int picture, bool framed) {
    if (!target) return 0;
    CBitmap bitmap;
    if (!bitmap.LoadPackBitmap("Remains.nv7", picture)) return 0;
    // Framed, the picture is fitted into 608 x 448 pixels (624 - 16 by 464 - 16), which leaves a
    // border of 16 pixels on each side.
    return target->DrawBitmap(&bitmap, framed ? &kFramedScreen : &kWholeScreen, nullptr);
}

}  // namespace nv7
