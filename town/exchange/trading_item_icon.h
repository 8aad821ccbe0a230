#pragma once
// The pictures of the trade goods, as the exchange, the plaza's stalls and the cargo lists show
// them.

#include <memory>

namespace nv7 {

class CSurface;
class CTradingItem;

// A new 48 x 48 surface holding the good's picture: entry `good` of TItem48.nv7 drawn with the
// palette of entry 0. None when the pack, the palette or the entry cannot be read, so a caller
// draws nothing for a missing picture.
std::unique_ptr<CSurface> CreateTradingItemIcon48(const CTradingItem& good);
// The same at 24 x 24 from TItem24.nv7.
std::unique_ptr<CSurface> CreateTradingItemIcon24(const CTradingItem& good);

}  // namespace nv7
