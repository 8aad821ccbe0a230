// Goods pictures: indexed entries that share the palette of the pack's first entry.

#include "town/exchange/trading_item_icon.h"

#include "core/bitmap.h"
#include "ui/display/surface.h"
#include "world/town/trading_item_element.h"

namespace nv7 {

namespace {

constexpr int kPaletteEntry = 0;

// The result has the size asked for by the caller, and is either a finished picture or null.
std::unique_ptr<CSurface> CreateTradingItemIcon(const char* pack, const CTradingItem& good,
                                                int side) {
    CBitmap bitmap;
    if (!bitmap.LoadIndexedBitmap(pack, good.GetIndex(), kPaletteEntry)) return nullptr;
    auto surface = std::make_unique<CSurface>();
    // If the surface cannot be made or drawn on, its unique_ptr frees it on return, so no
    // half-made picture gets out. The bitmap is local and is needed only until the drawing is
    // done.
    if (!surface->Create(SSize{side, side}) || !surface->DrawBitmap(&bitmap, nullptr, nullptr))
        return nullptr;
    return surface;
}

}  // namespace

std::unique_ptr<CSurface> CreateTradingItemIcon48(const CTradingItem& good) {
    return CreateTradingItemIcon("TItem48.nv7", good, 48);
}

std::unique_ptr<CSurface> CreateTradingItemIcon24(const CTradingItem& good) {
    return CreateTradingItemIcon("TItem24.nv7", good, 24);
}

}  // namespace nv7
