#pragma once
// The rows of the base program's guild treasure lists: the item's name, its kind and its price
// in full-width digits, what the guild asks when buying and pays when selling.

#include "edition/edition.h"

#if NV7_EDITION == NV7_BASE

#include <cstdint>

namespace nv7 {
class CObject;
class CTextArea;
}  // namespace nv7

namespace nv7::base {

// What a treasure of the value costs at the guild / fetches there.
std::int64_t GuildBuyPrice(std::uint32_t value);
std::int64_t GuildSellPrice(std::uint32_t value);

void DrawGuildBuyRow(CObject* record, CTextArea& area);
void DrawGuildSellRow(CObject* record, CTextArea& area);

}  // namespace nv7::base

#endif
