#pragma once
// The base edition's exchange keeps one trade object for the whole run of the program. During a
// visit it holds the fleet's holds as they will be after the visit and the goods put up for
// sale, each unit remembering the hold it came from; the base cargo entry keeps no price paid.

#include <array>
#include <cstdint>

#include "edition/edition.h"

namespace nv7::base {

inline constexpr int kTradeShips = 5;
inline constexpr int kTradeHolds = 5;
inline constexpr int kNoSourceHold = 6;

struct STradeTableEntry {
    std::uint16_t good = static_cast<std::uint16_t>(edition::kTradeGoodNone);
    std::uint16_t grade = 6;
    std::uint16_t sourceHold = kNoSourceHold;
    std::uint16_t flag = 0;

    friend bool operator==(const STradeTableEntry&, const STradeTableEntry&) = default;
};

class CTrade {
public:
    virtual ~CTrade() = default;

    // Clears both tables and copies each cargo entry of the fleet's ships into the hold table
    // as {good, grade, its hold}.
    void BeginVisit();
    // Empties every usable hold of every fleet ship (below its number of cargo holds) and
    // writes back the hold table's goods there; entries past a ship's holds stay behind.
    void StoreCargo() const;

    // ---- hold table, by fleet slot and hold ----
    int GetCargoItem(int ship, int hold) const { return Hold(ship, hold).good; }
    int GetCargoGrade(int ship, int hold) const { return Hold(ship, hold).grade; }
    int GetCargoOriginalSlot(int ship, int hold) const { return Hold(ship, hold).sourceHold; }
    int GetCargoBoughtFlag(int ship, int hold) const { return Hold(ship, hold).flag; }
    void SetCargoBoughtFlag(int ship, int hold, int value) { SetFlag(holds_, ship, hold, value); }
    bool IsCargoSlotUsed(int ship, int hold) const { return IsUsed(Hold(ship, hold)); }
    void ClearCargoSlot(int ship, int hold) { Clear(holds_, ship, hold); }
    // Sets good, grade and source hold; the flag stays.
    void SetCargoSlot(int ship, int hold, int good, int grade, int sourceHold) {
        Set(holds_, ship, hold, good, grade, sourceHold);
    }

    // ---- sale table, the same ----
    int GetSecondSlotItem(int ship, int slot) const { return Sale(ship, slot).good; }
    int GetSecondSlotGrade(int ship, int slot) const { return Sale(ship, slot).grade; }
    int GetSecondSlotOriginalSlot(int ship, int slot) const { return Sale(ship, slot).sourceHold; }
    int GetSecondSlotFlag(int ship, int slot) const { return Sale(ship, slot).flag; }
    void SetSecondSlotFlag(int ship, int slot, int value) { SetFlag(sales_, ship, slot, value); }
    bool IsSecondSlotUsed(int ship, int slot) const { return IsUsed(Sale(ship, slot)); }
    void ClearSecondSlot(int ship, int slot) { Clear(sales_, ship, slot); }
    void SetSecondSlot(int ship, int slot, int good, int grade, int sourceHold) {
        Set(sales_, ship, slot, good, grade, sourceHold);
    }

private:
    using Table = std::array<std::array<STradeTableEntry, kTradeHolds>, kTradeShips>;
    static bool IsPlace(int ship, int hold) {
        return ship >= 0 && ship < kTradeShips && hold >= 0 && hold < kTradeHolds;
    }
    static bool IsUsed(const STradeTableEntry& e) { return e.good != edition::kTradeGoodNone; }
    static const STradeTableEntry& At(const Table& table, int ship, int hold);
    static STradeTableEntry* AtMutable(Table& table, int ship, int hold);
    static void SetFlag(Table& table, int ship, int hold, int value);
    static void Clear(Table& table, int ship, int hold);
    static void Set(Table& table, int ship, int hold, int good, int grade, int sourceHold);
    const STradeTableEntry& Hold(int ship, int hold) const { return At(holds_, ship, hold); }
    const STradeTableEntry& Sale(int ship, int slot) const { return At(sales_, ship, slot); }

    Table holds_{};
    Table sales_{};
};

// The program's one trade object.
CTrade& GetTrade();

}  // namespace nv7::base
