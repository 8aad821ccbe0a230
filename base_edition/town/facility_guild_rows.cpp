/*
 * Draws one row of a guild treasure list at the text area's pen. Both row functions go through one
 * routine that picks the price by direction, and the prices come from the item's value alone.
 */
#include "base_edition/town/facility_guild_rows.h"

#if NV7_EDITION == NV7_BASE

#include <string>

#include "town/facility_lists.h"
#include "ui/text/text_area.h"
#include "world/person/item.h"

namespace nv7::base {
namespace {

constexpr SPoint kName{6, 2};
constexpr SPoint kKind{198, 2};
constexpr SPoint kPrice{294, 2};

void Write(CTextArea& area, SPoint origin, SPoint at, const char* format, const std::string& text) {
    area.SetPen({origin.x + at.x, origin.y + at.y});
    area.Format(format, text.c_str());
}

void DrawGuildRow(CObject* record, CTextArea& area, bool selling) {
    const auto* item = dynamic_cast<const CItem*>(record);
    if (item == nullptr) return;
    // Read before the first Write, because Write moves the pen; each column is placed from this
    // corner.
    const SPoint origin = area.GetPen();
    Write(area, origin, kName, "%s", item->GetName());
    Write(area, origin, kKind, "(%s)", std::string(item->GetKindName()));
    const std::int64_t price =
        selling ? GuildSellPrice(item->GetValue()) : GuildBuyPrice(item->GetValue());
    Write(area, origin, kPrice, "%16s", DigitsText(price));
}

}  // namespace

std::int64_t GuildBuyPrice(std::uint32_t value) {
    return value;
}

std::int64_t GuildSellPrice(std::uint32_t value) {
    // Divides first, so the last digit of the value drops out: 1239 gives 123 * 8 = 984, and a
    // value below 10 fetches 0.
    return static_cast<std::int64_t>(value) / 10 * 8;
}

void DrawGuildBuyRow(CObject* record, CTextArea& area) {
    DrawGuildRow(record, area, false);
}

void DrawGuildSellRow(CObject* record, CTextArea& area) {
    DrawGuildRow(record, area, true);
}

}  // namespace nv7::base

#endif
