/*
 * Reads the headers of the save slots and turns them into the entries of the save and load menu.
 * The constructor reads them once and the entries are answered from that copy, so ReadSlots must
 * run again before the menu shows a slot written since.
 */
#include "game/save_menu.h"

#include "core/format.h"
#include "core/message_store.h"
#include "core/ring_string.h"
#include "world/save/save_game.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kCancelText = "取消";
constexpr const char* kEmptyText = edition::kIsBase ? "無進度" : "無資料";
// A slot written by an older version of the base edition.
constexpr const char* kOldFormatText = "XX";
constexpr const char* kSlotLine =
    edition::kIsBase ? "  %4s. %-34s  等級. %-6s%10s  " : "　%4s‧%-34s　等級‧%-6s%10s　";
constexpr const char* kFairMark = "（公正）";
constexpr int kCounterModulo = 100;

}  // namespace

CSaveDataMenu::CSaveDataMenu(int load) : load_(load) {
    ReadSlots();
}

void CSaveDataMenu::ReadSlots() {
    for (int slot = 0; slot < kSlots; ++slot) {
        headers_[slot] = PeekSlot(slot);
        // No header can mean an empty slot or a refused file; only the file's presence tells them
        // apart.
        damaged_[slot] = !headers_[slot] && SlotFileExists(slot);
    }
}

bool CSaveDataMenu::SlotExists(int slot) const {
    return slot >= 0 && slot < kSlots && headers_[slot].has_value();
}

bool CSaveDataMenu::SlotDamaged(int slot) const {
    return slot >= 0 && slot < kSlots && damaged_[slot];
}

const SSaveHeaderInfo* CSaveDataMenu::Header(int slot) const {
    return SlotExists(slot) ? &*headers_[slot] : nullptr;
}

// A filled slot's text lies in the shared line buffer and holds only until the next such call on
// this menu. The damaged test must precede the header test, since a damaged slot has no header and
// would otherwise read as empty.
const char* CSaveDataMenu::GetText(int i) {
    if (i < 0 || i >= kSlots) return kCancelText;
    if (SlotDamaged(i)) return GetMessageText(kDamagedSlotMessage);
    const SSaveHeaderInfo* header = Header(i);
    if (header == nullptr) return kEmptyText;
    if (edition::kIsBase && header->formatVersion != kSaveLayout.formatVersion)
        return kOldFormatText;
    std::array<char, 48> name{};
    FormatInto(name, "%s‧%s", header->firstName, header->lastName);
    // Only the last two digits of the counter are shown: 123 appears as 23, and 100 as 0.
    const std::string counter =
        FullWidthNumber(static_cast<std::int32_t>(header->saveCounter % kCounterModulo));
    const std::string level = FullWidthNumber(static_cast<std::int32_t>(header->level % 10000));
    FormatInto(line_, kSlotLine, counter, name.data(), level, header->fair != 0 ? kFairMark : "");
    return line_.data();
}

// Save mode enables every entry. In load mode a damaged slot is disabled like an empty one, and
// cancel stays enabled.
int CSaveDataMenu::IsEnabled(int i) {
    if (i < 0 || i >= kSlots || !load_) return 1;
    return SlotExists(i) ? 1 : 0;
}

SPoint CSaveDataMenu::GetItemPosition(int k, int shown, SSize size) {
    return MenuItemPosition(k, shown, size, {0, 0});
}

// The town is tried first, so a header that names both a valid town and a sea area shows the town.
std::string SavePlaceText(const SSaveHeaderInfo& header) {
    std::string text = "位置：";
    if (const CTown* town = GetTownTable().GetTownRecord(header.town))
        return text + town->GetName();
    if (const SSeaArea* area = GetSeaArea(header.seaArea)) return text + area->name;
    return text + "海上";
}

}  // namespace nv7
