#pragma once
// One item of the world: where it lies, who holds it, what it is worth.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/locator.h"
#include "world/record_table.h"

namespace nv7 {

// Who holds an item.
class SItemOwner {
public:
    enum Kind : int { Store = 0, Lent = 1, Person = 2, Ship = 3, Town = 4, World = 5, Nowhere = 6 };

    SItemOwner() = default;
    SItemOwner(int kind_, int index_) : kind(kind_), index(index_) {}
    virtual ~SItemOwner() = default;
    SItemOwner(const SItemOwner&) = default;
    SItemOwner& operator=(const SItemOwner&) = default;
    bool operator==(const SItemOwner& o) const { return kind == o.kind && index == o.index; }

    int kind = Nowhere;
    int index = 0;
};

// The display text of an item kind; the empty text for any other number.
std::string_view GetItemKindName(int kind);
// Figurehead code of an item (none: edition::kFigureheadNone) and the item of a code (none:
// edition::kItemNone).
int FigureheadOfItem(int item);
int ItemOfFigurehead(int code);

class CItem : public CRecordBase<ClassCode::Item, 24>, public CLocator {
public:
    static constexpr int kNameSize = 24;
    enum Flag : std::uint8_t {
        kInWorld = 0x01,
        kFound = 0x02,
        kInStore = 0x04,
        kLocationTold = 0x20,
    };
    // The equipment slot argument that asks for the person's own choice.
    static constexpr int kAnySlot = 6;

    std::string GetName() const override;
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;

    SWorldPoint GetPosition() const override { return {m_x, m_y}; }
    LocatorHandle GetLocatorHandle() const override;
    void SetPosition(std::int32_t x, std::int32_t y) {
        m_x = x;
        m_y = y;
    }

    int GetKind() const { return m_kind; }
    std::string_view GetKindName() const { return GetItemKindName(m_kind); }
    std::uint32_t GetValue() const { return m_value; }
    int GetSeaArea() const { return m_seaArea; }
    int GetRelatedPost() const { return m_post; }
    int GetEffectValue() const { return m_effect; }
    int GetTown() const { return m_town; }
    void SetTown(int town) { m_town = static_cast<std::uint8_t>(town); }
    std::uint8_t GetFlags() const { return m_flags; }

    bool IsInWorld() const { return m_flags & kInWorld; }
    void SetInWorld(bool on) { SetFlag(kInWorld, on); }
    bool IsFound() const { return m_flags & kFound; }
    bool IsInStore() const { return m_flags & kInStore; }
    void SetInStore(bool on) { SetFlag(kInStore, on); }
    bool IsLent() const { return m_flags & edition::kItemLentFlag; }
    void SetLent(bool on) { SetFlag(static_cast<std::uint8_t>(edition::kItemLentFlag), on); }
    bool IsReserved() const {
        return edition::kItemReservedFlag != 0 && (m_flags & edition::kItemReservedFlag);
    }
    bool IsLocationTold() const { return m_flags & kLocationTold; }
    void SetLocationTold(bool on) { SetFlag(kLocationTold, on); }

    SItemOwner GetOwner() const;
    // Moves the item to a new owner. A move the new owner refuses (a person without a slot for
    // it, a ship for an item that is no figurehead, an unknown owner kind) returns 0 and leaves
    // the item where it was.
    int MoveToOwner(const SItemOwner& owner, int slot = kAnySlot, bool replace = false);
    // The player's first find: into the store, and power in its sea area for the hero's force.
    void Discover();

    // Sets the record from a fixed record (names are cut to fit the name field).
    void SetFromFixed(const struct SFixedItemRecord& record);

private:
    void SetFlag(std::uint8_t bit, bool on) {
        m_flags = static_cast<std::uint8_t>(on ? (m_flags | bit) : (m_flags & ~bit));
    }
    template <class Self>
    static bool Transfer(Self& self, CSaveDataFile& file);

    std::array<char, kNameSize> m_name{};
    std::uint8_t m_kind = 0;
    std::uint32_t m_value = 0;
    std::int32_t m_x = 0;
    std::int32_t m_y = 0;
    std::uint8_t m_seaArea = 8;
    std::uint8_t m_post = 24;
    std::uint8_t m_effect = 0;
    std::uint8_t m_town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_flags = 0;
};

// Copies a Big5 text into a name field: at most size - 1 bytes, never half a double-byte
// character, always terminated.
void CopyBig5Name(char* to, std::size_t size, std::string_view text);

}  // namespace nv7
