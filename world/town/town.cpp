/*
 * Sets up a town from its packed starting record, answers questions about its culture, facilities
 * and condition, and saves its changing state. NewGame picks the record bytes,
 * ParseFixedTownRecord decodes them and limits bad values, and SetupFromFixed keeps the result
 * whole in m_fixed and copies the changing parts into fields of their own. Transfer saves just
 * those copies, so culture, city flag and arrival point always come from the set-up. A shared set
 * of hooks lets other code supply the event walk state, replace the hero fleet test and hear of
 * share changes.
 */
#include "world/town/town.h"

#include <algorithm>

#include "world/data/authored_world.h"
#include "world/data/dll_manager.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/save/save_data_file.h"
#include "world/town/culture_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::string_view kDegreeNames[] = {"發展度", "武裝度"};
constexpr std::string_view kConditionNames[kTownConditionCount] = {
    "戰爭",       "疫疾",     "饑荒",     "好景氣",   "不景氣",   "調味料不足", "香辣料不足",
    "嗜好品不足", "酒類不足", "纖維不足", "染料不足", "礦石不足", "普通"};
// Goods categories of the shortages 5-11.
constexpr int kShortageCategories[] = {1, 3, 4, 5, 8, 15, 17};
// The answer for every condition that is not a shortage; it lies outside the categories listed
// above.
constexpr int kNoShortageCategory = 20;

// Towns restricted to each hero (heroes 4 and 5 have none).
constexpr std::array<std::array<int, 6>, 7> kRestrictedTowns = {{
    {86, -1, -1, -1, -1, -1},
    {87, -1, -1, -1, -1, -1},
    {88, -1, -1, -1, -1, -1},
    {89, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1},
    {-1, -1, -1, -1, -1, -1},
    {89, 90, 92, 94, 95, 96},
}};

// The local static is built on first use, so hooks can be set even while other globals are still
// being initialised.
STownHooks& Hooks() {
    static STownHooks hooks;
    return hooks;
}

// Joins the bytes low byte first, so the result depends neither on the machine's byte order nor on
// the alignment of the address.
std::uint16_t ReadU16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

std::uint32_t ReadU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// Four bytes of 0xFF become -1, which lets the coordinates in a record be negative.
std::int32_t ReadS32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(ReadU32(at));
}

bool IsGood(int good) {
    return good >= 0 && good < edition::kTradeGoodCount;
}

std::uint8_t CheckedGood(int good) {
    return static_cast<std::uint8_t>(IsGood(good) ? good : edition::kTradeGoodNone);
}

}  // namespace

// Replaces the whole set, so a hook left null is switched off. The returned set allows the caller
// to put the former hooks back.
STownHooks SetTownHooks(const STownHooks& hooks) {
    const STownHooks previous = Hooks();
    Hooks() = hooks;
    return previous;
}

bool IsEventWalkRunning() {
    return Hooks().eventWalkRunning != nullptr && Hooks().eventWalkRunning();
}

// The hook takes the place of the built-in test; the two results are not combined.
bool SailsWithHeroFleet(int person) {
    if (Hooks().sailsWithHeroFleet != nullptr) return Hooks().sailsWithHeroFleet(person);
    return IsInHeroFleet(person);
}

// The force's own record reacts first, so the hook sees the state after it. If the force has no
// record, neither is told.
void ReportShareChange(int force, int town, int change, int newShare, int gainer) {
    CForce* record = GetForceTable().GetForceRecord(force);
    if (record == nullptr) return;
    record->OnShareChanged(town, change, newShare, gainer);
    if (Hooks().shareChanged != nullptr)
        Hooks().shareChanged(force, town, change, newShare, gainer);
}

// Decodes by fixed byte offsets and limits values here, so the set-up needs no checks of its own.
// The caller's bytes are not kept.
STownFixedRecord ParseFixedTownRecord(std::span<const std::uint8_t, kFixedTownRecordBytes> bytes) {
    const std::uint8_t* r = bytes.data();
    STownFixedRecord f;
    f.position = {ReadS32(r + 20), ReadS32(r + 24)};
    f.arrivalPoint = {ReadS32(r + 28), ReadS32(r + 32)};
    f.city = r[36] != 0;
    f.culture = r[37] < CCultureElement::kCount ? r[37] : kCultureNone;
    f.ruins = r[38];
    for (int i = 0; i < kProductSlots; ++i) {
        // Each product is split over two blocks of 6 bytes per slot: what stays fixed from byte
        // 40, the starting state from byte 96. Slot 2 is read from bytes 52 and 108.
        const std::uint8_t* fixed = r + 40 + 6 * i;
        STownFixedProduct& product = f.products[static_cast<std::size_t>(i)];
        product.good = CheckedGood(fixed[0]);
        product.requiredDevelopment = ReadU16(fixed + 2);
        product.baseQuantity = fixed[4];
        const std::uint8_t* start = r + 96 + 6 * i;
        SProductSlot& slot = f.slots[static_cast<std::size_t>(i)];
        slot.flags = start[0];
        slot.price = ReadU16(start + 2);
        slot.stock = start[4];
        slot.bought = start[5];
    }
    f.flags = ReadU16(r + 70);
    f.facilities = ReadU32(r + 72);
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const int force = r[76 + 2 * i];
        // A share of 120 is cut to 100. An entry with share 0 or an unknown force is not copied,
        // so its slot keeps its default values and may leave a gap before later ones.
        const int share = std::min<int>(r[77 + 2 * i], 100);
        if (force < edition::kForceCount && share > 0) {
            f.influence[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(force),
                                                        static_cast<std::uint8_t>(share)};
        }
    }
    for (int kind = 0; kind < 2; ++kind) {
        f.degrees[static_cast<std::size_t>(kind)] =
            std::min<std::uint16_t>(ReadU16(r + 82 + 2 * kind), kDegreeMax);
        // Compared in 64 bits, so a raw value above the signed 32-bit range still counts as large
        // and is cut to the maximum, not taken as negative.
        f.pending[static_cast<std::size_t>(kind)] = static_cast<std::uint32_t>(
            std::min<std::int64_t>(ReadU32(r + 88 + 4 * kind), kPendingInvestmentMax));
    }
    for (int i = 0; i < kWantedEntries; ++i) {
        f.wanted[static_cast<std::size_t>(i)] = {
            CheckedGood(r[126 + 2 * i]),
            static_cast<std::uint8_t>(std::min<int>(r[127 + 2 * i], kWantedLevelMax))};
    }
    f.condition = r[130] < kTownConditionCount ? r[130] : std::uint8_t{kConditionNormal};
    f.conditionAge = r[131];
    return f;
}

std::string GetFixedTownName(int town) {
    return GetBuiltInTownName(town);
}

std::string_view GetDegreeName(int kind) {
    return kind == 0 || kind == 1 ? kDegreeNames[kind] : std::string_view{};
}

// A condition outside the table reads as the normal one, while GetDegreeName answers a bad kind
// with an empty text.
std::string_view GetTownConditionName(int condition) {
    if (condition < 0 || condition >= kTownConditionCount) return kConditionNames[kConditionNormal];
    return kConditionNames[condition];
}

// The shortages are consecutive, so the distance from the first one is the index: condition 7 is
// entry 2 and gives category 4.
int GetShortageCategory(int condition) {
    if (condition < kConditionFirstShortage || condition > kConditionLastShortage) {
        return kNoShortageCategory;
    }
    return kShortageCategories[condition - kConditionFirstShortage];
}

// A town may belong to more than one hero: 89 is listed for hero 3 and hero 6. The rows are filled
// up with -1, so the town passed in must be a real index.
bool IsHeroRestrictedTownOf(int town, int hero) {
    // The base edition has no towns kept for a hero.
    if constexpr (edition::kIsBase) return false;
    if (hero < 0 || hero >= static_cast<int>(kRestrictedTowns.size())) return false;
    const auto& towns = kRestrictedTowns[static_cast<std::size_t>(hero)];
    return std::find(towns.begin(), towns.end(), town) != towns.end();
}

// Points into the town's own record, so what it shows changes when the town is set up again.
const STownFixedRecord* GetFixedTownRecord(int town) {
    if (town < 0 || town >= edition::kTownCount) return nullptr;
    return &GetTownTable().GetTown(town).GetFixedRecord();
}

void CTown::NewGame(const SGameSeed& seed) {
    const std::uint8_t* bytes = nullptr;
    if constexpr (!edition::kIsBase) {
        // The world data library of the new game, when one is loaded; the same records are
        // built in for a set-up without one.
        if (seed.library != nullptr && seed.library->IsLoaded()) {
            bytes = seed.library->GetFixTown(GetIndex());
        }
    }
    // Used whenever the library gave no bytes, be it absent, not loaded or without this record.
    // Heroes 0-3 start from record set 0, heroes from 4 on from set 1.
    if (bytes == nullptr) bytes = GetBuiltInTownRecord(seed.hero >= 4 ? 1 : 0, GetIndex());
    SetupFromRecordBytes(bytes);
}

// Null bytes give a town of default values, so nothing of the previous game stays behind.
// Otherwise the pointer must lead to kFixedTownRecordBytes readable bytes, as the span takes that
// length on trust.
void CTown::SetupFromRecordBytes(const std::uint8_t* bytes) {
    if (bytes == nullptr) {
        SetupFromFixed(STownFixedRecord{});
        return;
    }
    SetupFromFixed(ParseFixedTownRecord(
        std::span<const std::uint8_t, kFixedTownRecordBytes>(bytes, kFixedTownRecordBytes)));
}

// Every changing field is assigned, so a town can be set up again over an old game. Price levels
// are not part of the record and start at 100. The influence slots are sorted last, once the new
// ones are in place.
void CTown::SetupFromFixed(const STownFixedRecord& record) {
    m_fixed = record;
    m_flags = record.flags;
    m_facilities = record.facilities;
    m_influence = record.influence;
    m_degrees = record.degrees;
    m_pending = record.pending;
    m_products = record.slots;
    m_priceLevels.fill(100);
    m_wanted = record.wanted;
    m_condition = record.condition;
    m_conditionAge = record.conditionAge;
    SortInfluence();
}

LocatorHandle CTown::GetLocatorHandle() const {
    return MakeLocatorHandle(static_cast<int>(LocatorKind::Town), GetIndex());
}

std::string_view CTown::GetKindName() const {
    return m_fixed.city ? "城市" : "港口";
}

const CCulture* CTown::GetCulture() const {
    const int culture = m_fixed.culture;
    if (culture < 0 || culture >= CCultureElement::kCount) return nullptr;
    return &GetCultureTable().GetCulture(culture);
}

// Needs a valid culture; a town without one answers kAnyArea, so callers must not use the result
// as a table index unchecked.
int CTown::GetSeaAreaIndex() const {
    const CCulture* culture = GetCulture();
    return culture != nullptr ? culture->GetSeaArea() : kAnyArea;
}

int CTown::GetCultureTrait(int i) const {
    const CCulture* culture = GetCulture();
    return culture != nullptr ? culture->GetTrait(i) : 7;
}

// For a bad slot it refers to a static empty product, so the reference stays valid after the call.
const STownFixedProduct& CTown::GetFixedProductSlot(int i) const {
    static const STownFixedProduct kNone{};
    if (i < 0 || i >= kProductSlots) return kNone;
    return m_fixed.products[static_cast<std::size_t>(i)];
}

// The range test comes before the shift, since shifting a 32-bit value by 32 or more, or by a
// negative number, is undefined.
bool CTown::HasFacility(int f) const {
    return f >= 0 && f < 32 && (m_facilities >> f & 1u) != 0;
}

// Bits outside 0-31 are ignored. The town itself is returned so that calls can be chained.
CTown& CTown::SetFacility(int f, bool on) {
    if (f < 0 || f >= 32) return *this;
    const std::uint32_t bit = 1u << f;
    m_facilities = on ? (m_facilities | bit) : (m_facilities & ~bit);
    return *this;
}

bool CTown::IsNearArrivalPoint(SWorldPoint point) const {
    return GetProximityClass(m_fixed.arrivalPoint, point) == 0;
}

bool CTown::IsHeroRestricted() const {
    return IsHeroRestrictedTownOf(GetIndex(), GetGameContext().CurrentHero());
}

// Reads and writes through the same calls, so their order is the saved layout: each degree is
// followed by its pending investment, development before armament. Each call stands left of "&&
// ok" so that it still runs after an earlier failure.
bool CTown::Transfer(CSaveDataFile& file) {
    bool ok = file.Transfer(m_flags);
    ok = file.Transfer(m_facilities) && ok;
    ok = file.Transfer(m_degrees[kDevelopment]) && ok;
    ok = file.Transfer(m_pending[kDevelopment]) && ok;
    ok = file.Transfer(m_degrees[kArmament]) && ok;
    ok = file.Transfer(m_pending[kArmament]) && ok;
    for (SInfluenceSlot& slot : m_influence) {
        ok = file.TransferIndex(slot.force, edition::kForceCount, edition::kForceNone) && ok;
        ok = file.Transfer(slot.share) && ok;
    }
    for (SProductSlot& slot : m_products) {
        ok = file.Transfer(slot.flags) && ok;
        ok = file.Transfer(slot.price) && ok;
        ok = file.Transfer(slot.stock) && ok;
        ok = file.Transfer(slot.bought) && ok;
    }
    for (std::uint16_t& level : m_priceLevels)
        ok = file.Transfer(level) && ok;
    for (SWantedEntry& entry : m_wanted) {
        ok =
            file.TransferIndex(entry.good, edition::kTradeGoodCount, edition::kTradeGoodNone) && ok;
        ok = file.Transfer(entry.level) && ok;
    }
    ok = file.TransferIndex(m_condition, kTownConditionCount, kConditionNormal) && ok;
    ok = file.Transfer(m_conditionAge) && ok;
    // The checks need all fields loaded, so they come last and only on reading. A bad value marks
    // the save as damaged but does not change the returned result.
    if (file.IsReading()) {
        bool bad = false;
        for (int kind = 0; kind < 2; ++kind) {
            bad = bad || m_degrees[static_cast<std::size_t>(kind)] > kDegreeMax ||
                  m_pending[static_cast<std::size_t>(kind)] > kPendingInvestmentMax;
        }
        for (std::size_t i = 0; i < m_influence.size(); ++i) {
            const SInfluenceSlot& slot = m_influence[i];
            // An empty slot has to carry share 0, and a used one at most 100.
            bad = bad || slot.share > 100 || (slot.IsEmpty() && slot.share != 0);
            // A force holds at most one slot.
            for (std::size_t j = i + 1; j < m_influence.size(); ++j)
                bad = bad || (!slot.IsEmpty() && slot.force == m_influence[j].force);
        }
        for (std::uint16_t level : m_priceLevels)
            bad = bad || level < kPriceLevelMin || level > kPriceLevelMax;
        for (const SWantedEntry& entry : m_wanted)
            bad = bad || entry.level > kWantedLevelMax;
        if (bad) file.MarkDamaged();
    }
    return ok;
}

}  // namespace nv7
