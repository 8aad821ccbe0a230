#pragma once
// The save and load choice: one entry per save slot and a cancel entry, in one centred column.
// An entry shows its slot's summary (save counter, hero's name, level, whether it is fair), that
// the slot is empty, or that a file of the slot's name lies there whose header is refused (a
// damaged slot: it cannot be loaded, and a save over it asks first). Slots beyond those the
// player may use stay hidden.

#include <array>
#include <optional>

#include "edition/edition.h"
#include "ui/views/menu.h"
#include "world/save/save_header.h"

namespace nv7 {

class CSaveDataMenu final : public CMenuData {
public:
    // Entries 0 to kSlots - 1 are the slots, the last one cancels.
    static constexpr int kSlots = edition::kIsBase ? 9 : 10;
    // The slots the player sees: 0-7.
    static constexpr int kShownSlots = 8;

    // load: 1 load mode (only existing slots can be chosen), 0 save mode.
    explicit CSaveDataMenu(int load);

    // Reads the header of each slot again.
    void ReadSlots();
    bool SlotExists(int slot) const;
    // A file lies there whose header is refused.
    bool SlotDamaged(int slot) const;
    const SSaveHeaderInfo* Header(int slot) const;

    int GetCount() override { return kSlots + 1; }
    const char* GetText(int i) override;
    int IsVisible(int i) override { return i < kShownSlots || i >= kSlots ? 1 : 0; }
    int IsEnabled(int i) override;
    int GetCancelIndex() override { return kSlots; }
    SPoint GetItemPosition(int k, int shown, SSize size) override;

private:
    int load_;
    std::array<std::optional<SSaveHeaderInfo>, kSlots> headers_;
    std::array<bool, kSlots> damaged_{};
    std::array<char, 128> line_{};
};

// The text of a damaged slot in the menu, and the question before a save over it.
inline constexpr int kDamagedSlotMessage = 356;
inline constexpr int kOverwriteDamagedSlotMessage = 357;

// The place a slot's summary names: the town, else the sea area, else the open sea.
std::string SavePlaceText(const SSaveHeaderInfo& header);

}  // namespace nv7
