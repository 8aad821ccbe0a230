/*
 * Keeps the state of every ship and the table that holds them. A record counts as in use while its
 * type is not the none value, so building sets the type and Release clears it; the searches rely
 * on this. NewGame empties each record and then fills the fixed ships from the built-in data,
 * while save and load touch only the first 100. Records 0-7 have a second entry in the table's
 * model list, which building and releasing must keep in step. Changes to the design or condition
 * are reported through the NoteShip calls.
 */
#include "world/ship/ship_element.h"

#include <algorithm>
#include <cstring>

#include "world/save/save_data_file.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_data.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Limits a result to what the 16-bit fields can hold: -5 becomes 0 and 70000 becomes 65535. A
// plain cast would wrap 70000 round to 4464.
std::uint16_t ClampU16(long long value) {
    return static_cast<std::uint16_t>(std::clamp<long long>(value, 0, 0xffff));
}

// The range of first bytes of a double-byte character; SetName uses it to step over whole
// characters.
bool IsBig5Lead(unsigned char c) {
    return c >= 0x81 && c <= 0xfe;
}

}  // namespace

// ---- ship records ----

void CShip::NewGame(const SGameSeed& seed) {
    (void)seed;
    NoteShipDesignChange();
    m_name = {};
    m_captain = static_cast<std::uint8_t>(edition::kPersonNone);
    m_type = static_cast<std::uint8_t>(edition::kShipTypeNone);
    m_rigs = {};
    m_fittings = 0;
    m_cabins.fill(kNoCabinKind);
    m_gunType = kNoGunType;
    m_figurehead = kNoFigurehead;
    m_durability = 0;
    m_water = 0;
    m_food = 0;
    m_loads.fill(SShipLoad{});
    m_sailors = 0;
    m_dockTown = static_cast<std::uint8_t>(edition::kTownNone);
    // Comes last, because SetUpFixed writes only the fields a built-in ship has and relies on the
    // rest being emptied above, such as the figurehead, stores and cargo.
    if (GetIndex() >= kSavedShipCount) SetUpFixed();
}

void CShip::SetUpFixed() {
    const SBuiltInShip* fixed = GetBuiltInShip(GetIndex());
    if (fixed == nullptr) return;
    SetName(fixed->name);
    m_captain = static_cast<std::uint8_t>(fixed->captain);
    m_type = static_cast<std::uint8_t>(fixed->type);
    m_rigs = fixed->design.rigs;
    m_fittings = fixed->design.fittings;
    m_cabins = fixed->design.cabins;
    m_gunType = fixed->design.gunType;
    // Crew and durability wait until the type and design are in place, since their limits depend
    // on them. The crew is midway between the required and the maximum number, rounded down: 20
    // and 51 give 35.
    m_sailors = ClampU16((static_cast<long long>(GetRequiredSailors()) + GetMaxSailors()) / 2);
    m_durability = ClampU16(GetMaxDurability());
}

// One routine serves both saving and loading, so the two can't drift apart. The order and width of
// the transfers are the save format: moving, adding or resizing a field makes existing saves
// unreadable.
bool CShip::TransferFields(CSaveDataFile& file) {
    // Only the fleets' ships are saved; the fixed ships are rebuilt by every new game.
    if (GetIndex() >= kSavedShipCount) return true;
    if (file.IsReading()) NoteShipDesignChange();
    // All 19 bytes are transferred, terminator included, whatever the length of the name. Each
    // goes through a local signed byte and is stored back, which changes nothing when saving.
    for (int i = 0; i <= kShipNameLength; ++i) {
        auto byte = static_cast<std::int8_t>(m_name[static_cast<std::size_t>(i)]);
        file.Transfer(byte);
        m_name[static_cast<std::size_t>(i)] = static_cast<char>(byte);
    }
    // A name read without its terminator must not run on into the next field.
    if (file.IsReading()) m_name[kShipNameLength] = '\0';
    file.TransferIndex(m_captain, edition::kPersonCount + 1, edition::kPersonNone);
    file.TransferIndex(m_type, edition::kShipTypeCount, edition::kShipTypeNone);
    for (auto& rig : m_rigs)
        file.Transfer(rig);
    file.Transfer(m_fittings);
    for (auto& cabin : m_cabins)
        file.TransferIndex(cabin, kCabinKindCount, kNoCabinKind);
    file.TransferIndex(m_gunType, kGunTypeCount, kNoGunType);
    file.TransferIndex(m_figurehead, kFigureheadCount, kNoFigurehead);
    file.Transfer(m_durability);
    file.Transfer(m_water);
    file.Transfer(m_food);
    for (auto& load : m_loads) {
        file.TransferIndex(load.good, edition::kTradeGoodCount, edition::kTradeGoodNone);
        file.Transfer(load.grade);
        file.Transfer(load.amount);
    }
    file.Transfer(m_sailors);
    file.TransferIndex(m_dockTown, edition::kTownCount, edition::kTownNone);
    return true;
}

std::string CShip::GetShipName() const {
    // The length is bounded, so the read never goes past the 18 name bytes.
    return std::string(m_name.data(), strnlen(m_name.data(), kShipNameLength));
}

// Advances one whole character at a time and stops at a terminator, at the 18-byte limit or at a
// lead byte with nothing after it. With 17 single-byte characters followed by a double-byte one,
// 17 + 2 exceeds 18 and the name ends at 17. The view must not point into this record's own name,
// which is cleared before the copy.
void CShip::SetName(std::string_view name) {
    std::size_t length = 0;
    while (length < name.size() && name[length] != '\0') {
        const bool lead = IsBig5Lead(static_cast<unsigned char>(name[length]));
        const std::size_t width = lead ? 2 : 1;
        if (length + width > kShipNameLength || length + width > name.size()) break;
        length += width;
    }
    // Clearing the whole buffer supplies the terminator and keeps the tail of a longer old name
    // out of the save.
    m_name = {};
    std::memcpy(m_name.data(), name.data(), length);
}

int CShip::GetRig(int mast) const {
    if (mast < 0 || mast >= kMastCount) return 0;
    return m_rigs[static_cast<std::size_t>(mast)];
}

int CShip::GetCabinKind(int position) const {
    if (position < 0 || position >= kCabinPositionCount) return kNoCabinKind;
    return m_cabins[static_cast<std::size_t>(position)];
}

void CShip::SetDurability(int value) {
    m_durability = ClampU16(value);
    NoteShipConditionChange();
}

void CShip::SetSailors(int value) {
    m_sailors = ClampU16(value);
    NoteShipConditionChange();
}

void CShip::SetWater(int value) {
    m_water = ClampU16(value);
}

void CShip::SetFood(int value) {
    m_food = ClampU16(value);
}

// The mark shares a word with the real fittings. GetFittings masks it out, so the design looks the
// same either way and no design change is reported.
void CShip::SetTaken(bool on) {
    m_fittings =
        static_cast<std::uint16_t>(on ? m_fittings | kTakenMark : m_fittings & ~kTakenMark);
}

// Callers that need to know whether the ship has a captain of its own must use GetStoredCaptain,
// because this one puts the hero fleet's sailor in the gap. The none value comes back only if
// there is no hero fleet or that fleet itself answers with it.
int CShip::GetCaptain() const {
    if (m_captain != edition::kPersonNone) return m_captain;
    const CFleet* hero = GetHeroFleet();
    return hero != nullptr ? hero->GetSailorPerson() : edition::kPersonNone;
}

CPerson* CShip::GetCaptainRecord() const {
    return GetPersonTable().GetPersonRecord(GetCaptain());
}

int CShip::GetFigureheadItem() const {
    return ItemOfFigurehead(m_figurehead);
}

// Does nothing for an empty record or a fixed ship. Clearing the type is what frees the record;
// name, cabins, cargo and fittings stay behind until the next build overwrites or empties them.
void CShip::Release() {
    if (!IsShipPresent() || GetIndex() >= kSavedShipCount) return;
    // The figurehead goes back to the player's store; the item table takes it off the ship it
    // finds it mounted on.
    const int item = GetFigureheadItem();
    // Has to run while the figurehead code and the type are still set: a search such as
    // FindShipByFigurehead matches only a present ship that still carries the code.
    if (item >= 0 && item < edition::kItemCount)
        GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    m_figurehead = kNoFigurehead;
    m_type = static_cast<std::uint8_t>(edition::kShipTypeNone);
    NoteShipDesignChange();
    // The model list has just eight entries and SetShipModel does not check its index, so this
    // test must guard the call.
    if (GetIndex() < CShipElement::kModelCount)
        GetShipTable().SetShipModel(GetIndex(), static_cast<std::uint8_t>(edition::kShipNone));
}

int CShip::GetGunValue() const {
    return GetGunPrice(GetGunType(), CountCabins(kCabinGunBattery), true);
}

int CShip::RemoveFigurehead() {
    const int old = m_figurehead;
    m_figurehead = kNoFigurehead;
    // The figurehead is already gone, so the maximum is the one without it. If that falls from 85
    // to 75, a ship at 80 is cut to 75 and a ship at 70 stays as it is.
    if (m_durability > GetMaxDurability()) {
        m_durability = ClampU16(GetMaxDurability());
        NoteShipConditionChange();
    }
    return old;
}

// Only the position is checked; the caller must pass a valid kind, or kNoCabinKind to empty the
// position.
void CShip::SetCabinKind(int position, int kind) {
    if (position < 0 || position >= kCabinPositionCount) return;
    m_cabins[static_cast<std::size_t>(position)] = static_cast<std::uint8_t>(kind);
    NoteShipDesignChange();
}

void CShip::SetTypeNumber(int type) {
    if (type < 0 || type >= edition::kShipTypeCount) return;
    m_type = static_cast<std::uint8_t>(type);
    NoteShipDesignChange();
}

// Here `bit` is a mask such as kRigSquare, not a bit number as in SetFitting. Only that bit
// changes, so a caller turning a mast lateen has to take off the extra lateen sail with a call of
// its own.
void CShip::SetRigBit(int mast, int bit, bool on) {
    if (mast < 0 || mast >= kMastCount) return;
    auto& rig = m_rigs[static_cast<std::size_t>(mast)];
    rig = static_cast<std::uint8_t>(on ? rig | bit : rig & ~bit);
    NoteShipDesignChange();
}

void CShip::SetFitting(int bit, bool on) {
    // Bit numbers 0-15 are the ones the 16-bit word holds; any other is ignored.
    if (bit < 0 || bit > 15) return;
    const auto mask = static_cast<std::uint16_t>(1u << bit);
    m_fittings = static_cast<std::uint16_t>(on ? m_fittings | mask : m_fittings & ~mask);
    NoteShipDesignChange();
}

// Makes this record a new ship of the given design, with no captain, crew, stores, cargo or
// figurehead. Neither the model list nor the design's type number is looked at here; BuildFromType
// and BuildFromShip check the number first and then update the list.
int CShip::BuildFrom(const CShipObject& design, int dockTown) {
    // Read the whole design first: it may be this very record.
    const int type = design.GetTypeNumber();
    const std::string name = design.GetShipName();
    std::array<std::uint8_t, kMastCount> rigs{};
    for (int m = 0; m < kMastCount; ++m)
        rigs[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(design.GetRig(m));
    // A design may itself be a ship taken in battle; the new ship must not inherit the mark, or
    // the next pass over marked ships would release or dock it.
    const auto fittings = static_cast<std::uint16_t>(design.GetFittings() & ~kTakenMark);
    std::array<std::uint8_t, kCabinPositionCount> cabins{};
    for (int p = 0; p < kCabinPositionCount; ++p)
        cabins[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(design.GetCabinKind(p));
    const int gunType = design.GetGunType();

    m_type = static_cast<std::uint8_t>(type);
    NoteShipDesignChange();
    SetName(name);
    m_rigs = rigs;
    m_fittings = fittings;
    m_cabins = cabins;
    m_gunType = static_cast<std::uint8_t>(gunType);
    m_captain = static_cast<std::uint8_t>(edition::kPersonNone);
    m_figurehead = kNoFigurehead;
    m_water = 0;
    m_food = 0;
    // Setting the good to none is enough to empty a slot, as IsEmpty looks at nothing else. The
    // old grade and amount remain, so test IsEmpty before reading them.
    for (auto& load : m_loads)
        load.good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    m_sailors = 0;
    m_dockTown = static_cast<std::uint8_t>(dockTown);
    // Needs the new type, design and cleared figurehead, because the maximum is worked out from
    // the ship as it now stands. A new ship starts undamaged.
    m_durability = ClampU16(GetMaxDurability());
    return 1;
}

// Returns 0 and leaves the record untouched for a type outside the table. For records 0-7 it also
// wipes the remembered model, since a ship built from a bare type has no fixed ship behind it.
int CShip::BuildFromType(int type, int dockTown) {
    if (type < 0 || type >= edition::kShipTypeCount) return 0;
    BuildFrom(GetShipTypeTable().GetShipType(type), dockTown);
    if (GetIndex() < CShipElement::kModelCount)
        GetShipTable().SetShipModel(GetIndex(), static_cast<std::uint8_t>(edition::kShipNone));
    return 1;
}

int CShip::BuildFromShip(int ship, int dockTown) {
    if (ship < 0 || ship >= edition::kShipCount) return 0;
    BuildFrom(GetShipTable().GetShip(ship), dockTown);
    // Records 0-7 remember the number of the ship they were copied from, so building record 2 from
    // ship 105 stores 105 in entry 2.
    if (GetIndex() < CShipElement::kModelCount)
        GetShipTable().SetShipModel(GetIndex(), static_cast<std::uint8_t>(ship));
    return 1;
}

const SShipLoad& CShip::GetLoad(int slot) const {
    // A slot outside the range answers this shared empty load, so callers always get a valid
    // reference.
    static const SShipLoad kEmpty{};
    if (slot < 0 || slot >= kShipLoadCount) return kEmpty;
    return m_loads[static_cast<std::size_t>(slot)];
}

// The amount is clamped to 16 bits, but good and grade are simply narrowed to a byte and must
// already be in range.
void CShip::SetLoad(int slot, int good, int grade, int amount) {
    if (slot < 0 || slot >= kShipLoadCount) return;
    SShipLoad& load = m_loads[static_cast<std::size_t>(slot)];
    load.good = static_cast<std::uint8_t>(good);
    load.grade = static_cast<std::uint8_t>(grade);
    load.amount = ClampU16(amount);
}

void CShip::SetLoadEntry(int slot, const SShipLoad& load) {
    if (slot < 0 || slot >= kShipLoadCount) return;
    m_loads[static_cast<std::size_t>(slot)] = load;
}

int CShip::CountLoads() const {
    return static_cast<int>(std::count_if(m_loads.begin(), m_loads.end(),
                                          [](const SShipLoad& l) { return !l.IsEmpty(); }));
}

// Moves the filled slots to the front in their old order and returns how many there are: A, empty,
// B, empty, C becomes A, B, C and two empty slots, with 3 returned. The freed slots are fresh
// loads, so no old grade or amount is left in them.
int CShip::CompactLoads() {
    std::array<SShipLoad, kShipLoadCount> packed{};
    int count = 0;
    for (const SShipLoad& load : m_loads)
        if (!load.IsEmpty()) packed[static_cast<std::size_t>(count++)] = load;
    m_loads = packed;
    return count;
}

// ---- the table ----

void CShipElement::NewGame(const SGameSeed& seed) {
    m_ships.NewGameAll(seed);
    m_models.fill(static_cast<std::uint8_t>(edition::kShipNone));
}

bool CShipElement::Save(CSaveDataFile& file) {
    m_ships.SaveAll(file);
    for (auto& model : m_models)
        file.Transfer(model);
    return true;
}

// Must read in the order Save writes: all ships first, then the eight model entries.
bool CShipElement::Load(CSaveDataFile& file) {
    m_ships.LoadAll(file);
    for (auto& model : m_models)
        file.TransferIndex(model, edition::kShipCount, edition::kShipNone);
    return true;
}

CShip* CShipElement::FindShip(int i) {
    if (i < 0 || i >= edition::kShipCount) return nullptr;
    return &m_ships[i];
}

// Records 0-7 are never offered, even when empty. The result must be compared with kShipNone
// before it is used as an index.
int CShipElement::FindFreeShip() const {
    for (int i = kFirstFreeShip; i < kSavedShipCount; ++i)
        if (!m_ships[i].IsShipPresent()) return i;
    return edition::kShipNone;
}

bool CShipElement::ReleaseMarkedShips() {
    bool any = false;
    for (int i = kFirstFreeShip; i < kSavedShipCount; ++i) {
        CShip& ship = m_ships[i];
        if (!ship.IsTaken()) continue;
        // Release leaves the fittings alone, so the mark has to be cleared separately; left on the
        // emptied record, it would be found again by the next pass, which tests only the mark.
        ship.SetTaken(false);
        ship.Release();
        any = true;
    }
    return any;
}

// The counterpart of ReleaseMarkedShips: the ships stay in use with their design and cargo and
// only change their dock town.
bool CShipElement::DockMarkedShips(int town) {
    bool any = false;
    for (int i = kFirstFreeShip; i < kSavedShipCount; ++i) {
        CShip& ship = m_ships[i];
        if (!ship.IsTaken()) continue;
        ship.SetTaken(false);
        ship.SetDockTown(town);
        any = true;
    }
    return any;
}

// The array has room for every saved ship, so it can't overflow. Entries past the returned count
// are not written.
int CShipElement::FindShipsDockedAt(std::array<std::uint8_t, kSavedShipCount>& out,
                                    int town) const {
    int count = 0;
    for (int i = 0; i < kSavedShipCount; ++i) {
        const CShip& ship = m_ships[i];
        if (ship.IsShipPresent() && ship.GetDockTown() == town)
            out[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(i);
    }
    return count;
}

// Compares GetCaptain and not the stored number, so asking for the hero fleet's sailor finds the
// first ship that has no captain of its own.
int CShipElement::FindShipByCaptain(int person) const {
    for (int i = 0; i < kSavedShipCount; ++i)
        if (m_ships[i].IsShipPresent() && m_ships[i].GetCaptain() == person) return i;
    return edition::kShipNone;
}

// Searches the fixed ships as well, unlike the captain search. Passing kNoFigurehead would match
// the first ship in use without a figurehead.
int CShipElement::FindShipByFigurehead(int code) const {
    for (int i = 0; i < edition::kShipCount; ++i)
        if (m_ships[i].IsShipPresent() && m_ships[i].GetFigurehead() == code) return i;
    return edition::kShipNone;
}

// Ships 100-193 are 94 records, the size of the array; the second bound keeps the loop inside an
// edition with fewer ships. The shipyard models are part of the range, so type 5 lists its model,
// ship 105, along with the other ships of that type.
int CShipElement::ListFixedShipsOfType(int type, std::array<std::uint8_t, 94>& out) const {
    int count = 0;
    for (int i = kFirstFixedShip; i <= kLastOtherFixedShip && i < edition::kShipCount; ++i)
        if (m_ships[i].GetTypeNumber() == type)
            out[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(i);
    return count;
}

}  // namespace nv7
