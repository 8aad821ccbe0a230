#pragma once
// A town record: whether it exists and is known, its facilities, the forces that hold influence
// there, its development and armament with pending investments, and its market (product slots,
// price levels, wanted goods and condition). Fixed facts (position, culture, product slot
// definitions) come from the town's fixed record, copied into the town at every new game.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/locator.h"
#include "world/record_table.h"

namespace nv7 {

class CCulture;
class CPerson;

inline constexpr int kInfluenceSlots = 3;
inline constexpr int kProductSlots = 5;
// The answer of a product slot search that found none.
inline constexpr int kNoProductSlot = 6;
inline constexpr int kPriceCategories = 19;
inline constexpr int kWantedEntries = 2;
// The answer of a wanted-entry search that found none.
inline constexpr int kNoWantedEntry = 3;
inline constexpr int kFacilityCount = 12;
inline constexpr int kDegreeMax = 9999;
inline constexpr std::int64_t kPendingInvestmentMax = 9999999;
inline constexpr int kPriceLevelMin = 25;
inline constexpr int kPriceLevelMax = 500;
inline constexpr int kWantedLevelMax = 200;
inline constexpr std::int64_t kPriceMax = 999999;
inline constexpr int kAnyArea = 8;
inline constexpr int kAnySize = 4;
inline constexpr int kCultureNone = 22;

// Facilities of a town, by their bit in the facility mask.
enum TownFacility : int {
    kFacilityPlaza = 0,
    kFacilityExchange = 1,
    kFacilityShipyard = 2,
    kFacilityHarbour = 3,
    kFacilityTavern = 4,
    kFacilityGuild = 5,
    kFacilityPalace = 6,
    kFacilityGovernor = 7,
    kFacilityInn = 8,
    kFacilityRuins = 9,
    kFacilityChurch = 10,
    kFacilityGate = 11,
};

// Town conditions; the shortages 5-11 each concern one goods category.
enum TownCondition : int {
    kConditionWar = 0,
    kConditionPlague = 1,
    kConditionFamine = 2,
    kConditionBoom = 3,
    kConditionRecession = 4,
    kConditionFirstShortage = 5,
    kConditionLastShortage = 11,
    kConditionNormal = 12,
};
inline constexpr int kTownConditionCount = 13;

enum DegreeKind : int { kDevelopment = 0, kArmament = 1 };

// The fixed facts of a town, from its 132-byte fixed record.
struct STownFixedProduct {
    int good = edition::kTradeGoodNone;
    int requiredDevelopment = 0;
    int baseQuantity = 0;
};

struct SInfluenceSlot {
    std::uint8_t force = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t share = 0;

    bool IsEmpty() const { return force == edition::kForceNone; }
};

struct SProductSlot {
    static constexpr std::uint8_t kNeedsItem = 0x01;

    std::uint8_t flags = 0;
    std::uint16_t price = 0;
    std::uint8_t stock = 0;
    std::uint8_t bought = 0;
};

struct SWantedEntry {
    std::uint8_t good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    std::uint8_t level = 0;

    bool IsEmpty() const { return good == edition::kTradeGoodNone; }
};

// Everything a new game takes from a fixed town record, its indices checked.
struct STownFixedRecord {
    SWorldPoint position;
    SWorldPoint arrivalPoint;
    bool city = false;
    int culture = kCultureNone;
    int ruins = 0;
    std::array<STownFixedProduct, kProductSlots> products{};
    // The start state.
    std::uint16_t flags = 0;
    std::uint32_t facilities = 0;
    std::array<SInfluenceSlot, kInfluenceSlots> influence{};
    std::array<std::uint16_t, 2> degrees{};
    std::array<std::uint32_t, 2> pending{};
    std::array<SProductSlot, kProductSlots> slots{};
    std::array<SWantedEntry, kWantedEntries> wanted{};
    std::uint8_t condition = kConditionNormal;
    std::uint8_t conditionAge = 0;
};

inline constexpr int kFixedTownRecordBytes = 132;
// Reads a fixed town record (132 bytes, little-endian). A value outside its table becomes that
// table's none value (a share 0 empties its slot, a share above 100 is 100, degrees and pending
// investments are kept within their bounds, an unknown condition is normal): the record comes
// from a library outside the program.
STownFixedRecord ParseFixedTownRecord(std::span<const std::uint8_t, kFixedTownRecordBytes> bytes);

// The built-in name of a town; the empty text outside the table.
std::string GetFixedTownName(int town);
// The name of degree kind 0 or 1; the empty text otherwise.
std::string_view GetDegreeName(int kind);
// The name of a town condition; "普通" outside 0-12.
std::string_view GetTownConditionName(int condition);
// The goods category a shortage 5-11 concerns; 20 for any other condition.
int GetShortageCategory(int condition);

// Whether the town is one only that hero's force may gain influence in or invest in.
bool IsHeroRestrictedTownOf(int town, int hero);

// What the towns ask of the layers above the world; each answers false until it is bound.
struct STownHooks {
    // The event engine is walking its triggers: scripts may then raise any force's share in a
    // town restricted to a hero.
    bool (*eventWalkRunning)() = nullptr;
    // The person sails in the hero's fleet (the base edition's missionary follows the fleet
    // while he does); unbound, the hero's fleet itself answers.
    bool (*sailsWithHeroFleet)(int person) = nullptr;
    // Told of every share change a force is told of (CForce::OnShareChanged), for whoever keeps
    // a record of them.
    void (*shareChanged)(int force, int town, int change, int newShare, int gainer) = nullptr;
};
// Replaces the hooks; returns the previous ones.
STownHooks SetTownHooks(const STownHooks& hooks);
bool IsEventWalkRunning();
bool SailsWithHeroFleet(int person);
// Tells the force (and the hook above) that its share in the town changed.
void ReportShareChange(int force, int town, int change, int newShare, int gainer);

// The persons who keep the facilities 0-11 of a culture's towns, then the default keeper.
struct SCultureKeepers {
    std::array<std::uint8_t, kFacilityCount + 1> keepers;
};
// The keepers of culture 0-20; none outside.
const SCultureKeepers* GetCultureKeepers(int culture);

class CTown : public CRecordBase<ClassCode::Town, 16>, public CLocator {
public:
    enum Flag : std::uint16_t { kInUse = 0x01, kDiscovered = 0x02, kAttacked = 0x04 };

    // CObject and CSaveObject
    std::string GetName() const override { return GetFixedTownName(GetIndex()); }
    // Every town of the base edition is always in use.
    bool IsInUse() const override { return edition::kIsBase || (m_flags & kInUse) != 0; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return Transfer(file); }
    bool Load(CSaveDataFile& file) override { return Transfer(file); }

    // CLocator
    SWorldPoint GetPosition() const override { return m_fixed.position; }
    SWorldPoint GetArrivalPoint() const override { return m_fixed.arrivalPoint; }
    LocatorHandle GetLocatorHandle() const override;

    // Sets the town up from a fixed record: the fixed facts and the whole start state, every
    // price level 100.
    void SetupFromFixed(const STownFixedRecord& record);
    // The same from the 132 bytes of a fixed record; none gives a town that does not exist.
    void SetupFromRecordBytes(const std::uint8_t* bytes);
    const STownFixedRecord& GetFixedRecord() const { return m_fixed; }

    // ---- fixed facts ----
    bool IsCity() const { return m_fixed.city; }
    std::string_view GetKindName() const;
    int GetCultureIndex() const { return m_fixed.culture; }
    // The culture record; none without a culture.
    const CCulture* GetCulture() const;
    // The sea area of the town's culture; 8 without one.
    int GetSeaAreaIndex() const;
    // Market trait 0 or 1 of the culture; 7 without a culture.
    int GetCultureTrait(int i) const;
    int GetRuinsNumber() const { return m_fixed.ruins; }
    const STownFixedProduct& GetFixedProductSlot(int i) const;

    // ---- flags and facilities ----
    void SetInUse(bool on) { SetFlag(kInUse, on); }
    bool IsDiscovered() const { return (m_flags & kDiscovered) != 0; }
    void SetDiscovered(bool on) { SetFlag(kDiscovered, on); }
    bool WasAttacked() const { return (m_flags & kAttacked) != 0; }
    void SetAttacked(bool on) { SetFlag(kAttacked, on); }
    std::uint16_t GetFlags() const { return m_flags; }
    bool HasFacility(int f) const;
    CTown& SetFacility(int f, bool on);
    std::uint32_t GetFacilityMask() const { return m_facilities; }
    bool IsNearArrivalPoint(SWorldPoint point) const;
    // Only the current hero's force may gain influence or invest here.
    bool IsHeroRestricted() const;

    // ---- facility keepers ----
    int GetFacilityKeeperNumber(int f) const;
    CPerson* GetFacilityKeeper(int f) const;
    int GetKeeperNumber(int i) const;
    CPerson* GetKeeper(int i) const;
    int GetRulerKeeperNumber() const;
    CPerson* GetRulerKeeper() const;

    // ---- influence ----
    // The slot; none outside 0-2 or when it is empty.
    const SInfluenceSlot* GetInfluenceEntry(int i) const;
    int GetShare(int force) const;
    int GetPlayerShare() const;
    // The force of slot 0 when its share is 100; the force none otherwise.
    int GetRulingForce() const;
    int CountShareHolders() const;
    int GetTotalShare() const;
    int ListShareForces(std::span<int> out) const;
    // The holders other than the force (with warOnly those at war with it); the count.
    int ListShareRivals(int force, std::span<int> out, bool warOnly) const;
    // The force holds a share and the other does not.
    bool HoldsShareWithout(int force, int other) const;
    // The number of holders at war with the force.
    int HasEnemyShare(int force) const;
    bool HasFriendlyShare(int force) const;
    bool HasRoomForForce(int force) const;
    bool HasSlotFor(int force) const;
    bool CanGainShare(int force, bool mustHold) const;
    // 100 minus the shares of the holders other than the hero's force (below 0 when the shares
    // add up to more than 100).
    int GetShareOpenToHero() const;
    // The force's fleets in use when this is its home town; else 0.
    int CountHomeFleets(int force) const;
    bool RaiseShare(int force, int amount, bool allRivals, bool protectHome);
    bool LowerShare(int force, int amount);
    bool ChangeShare(int force, int amount, bool allRivals, bool protectHome);
    bool SufferAttack(int attacker);
    bool TradeInfluence(int force, int good, int loads, int holds);
    bool ErodeShare(int force, int gainer);
    bool RemoveForceShare(int force);
    void SortInfluence();

    // ---- degrees and investment ----
    int GetDegree(int kind) const;
    std::uint32_t GetPendingInvestment(int kind) const;
    int GetMinimumInvestment(int kind) const;
    bool AddInvestment(int kind, int force, std::int64_t amount);
    int AddArmament(int delta);
    // Sets a degree within 0..9999 (scripts and set-ups).
    void SetDegree(int kind, int value);
    bool ProcessInvestments();
    void OpenHeroFacilities();
    // Shipyard models of the types built here for the size class (4 any): 100 + type number.
    int ListShipTypesForSale(std::span<int> out, int sizeClass) const;
    int ListNeighbourTowns(std::span<int> out) const;

    // ---- product slots ----
    bool IsProductAvailable(int i) const;
    int GetProduct(int i, bool onlyAvailable) const;
    int FindProductSlot(int good) const;
    bool HasProduct(int good) const { return FindProductSlot(good) != kNoProductSlot; }
    int GetProductRequiredDevelopment(int i) const;
    int GetProductBaseQuantity(int i) const;
    bool NeedsProductItem(int i) const;
    void ClearNeedsProductItem(int i);
    int GetProductPrice(int i) const;
    void SetProductPrice(int i, int price);
    int GetProductStock(int i) const;
    void SetProductStock(int i, int stock);
    void ReduceProductStock(int i, int amount);
    int GetProductBought(int i) const;
    void SetProductBought(int i, int bought);
    void AddProductBought(int i, int amount);
    int GetProductRestock(int i) const;
    void RestockProduct(int i);
    // Restocks the available slots whose good's category has its bit set.
    void RestockByCategory(std::uint32_t categories);
    int GetProductGrade(int i) const;
    std::uint32_t GetProductSlotPrice(int i) const;
    int GetBuyableAmount(int i, int force) const;

    // ---- prices ----
    int GetPriceLevel(int category) const;
    void SetPriceLevel(int category, int level);
    void RaisePriceLevel(int category, int amount);
    void LowerPriceLevel(int category, int amount);
    std::uint32_t ComputePrice(std::uint32_t base, int good, int rate) const;
    std::uint32_t GetSellingPrice(int good, int rate) const;
    std::uint32_t GetBuyingPrice(int good, int rate) const;
    void ApplyConditionToPrice(std::uint32_t& price) const;
    void DriftPriceLevel(int category, int target);
    void DriftPriceLevels(std::span<const int, kPriceCategories> targets);
    void RaisePriceLevelAfterPurchase(int category, int amount, std::uint32_t price);
    void LowerPriceLevelAfterSale(int category, int amount, std::uint32_t price);

    // ---- wanted goods ----
    int GetWantedLevel(int good) const;
    int FindWantedEntry(int good) const;
    // The entry; none outside 0-1.
    const SWantedEntry* GetWantedEntry(int i) const;
    std::span<const SWantedEntry, kWantedEntries> GetWantedEntries() const { return m_wanted; }
    void SetWanted(int good, int level) { SetWantedEntry(0, good, level); }
    void SetSecondWanted(int good, int level) { SetWantedEntry(1, good, level); }
    // Refused for an entry other than 0 and 1 and a good outside the table.
    bool SetWantedEntry(int i, int good, int level);
    void SpreadWanted(int good);
    void ClearWanted();
    void RemoveWanted(int good);
    int CountWanted() const;
    int CountStrongWanted() const;
    bool RaiseWantedLevel(int i, int amount);
    bool RaiseWantedLevelByDeal(int i, int amount);
    int ChooseWantedSlot() const;
    int GetWantedGrowth(int traitIndex) const;
    bool SellWantedGoods(int force, std::span<const int, kWantedEntries> loads, int holds);

    // ---- condition ----
    int GetCondition() const { return m_condition; }
    std::string_view GetConditionName() const { return GetTownConditionName(m_condition); }
    int GetConditionAge() const { return m_conditionAge; }
    // Refused (false) for a condition outside 0-12.
    bool SetCondition(int condition, int age);
    void ResetCondition();
    void AgeCondition();

private:
    bool Transfer(CSaveDataFile& file);
    void SetFlag(std::uint16_t bit, bool on) {
        m_flags = static_cast<std::uint16_t>(on ? (m_flags | bit) : (m_flags & ~bit));
    }
    int FindSlotOf(int force) const;
    int FirstFreeSlot() const;
    void SetSlotShare(int slot, int share);
    // Tells every force whose share moved since `before` (ChangeShare's reports).
    void ReportShareChanges(const std::array<SInfluenceSlot, kInfluenceSlots>& before, int gainer);
    int GoodCategory(int good) const;
    bool IsGoodTradable(int good) const;

    STownFixedRecord m_fixed;
    std::uint16_t m_flags = 0;
    std::uint32_t m_facilities = 0;
    std::array<SInfluenceSlot, kInfluenceSlots> m_influence{};
    std::array<std::uint16_t, 2> m_degrees{};
    std::array<std::uint32_t, 2> m_pending{};
    std::array<SProductSlot, kProductSlots> m_products{};
    std::array<std::uint16_t, kPriceCategories> m_priceLevels{};
    std::array<SWantedEntry, kWantedEntries> m_wanted{};
    std::uint8_t m_condition = kConditionNormal;
    std::uint8_t m_conditionAge = 0;
};

// The fixed record of a town as the new game copied it; none outside the table.
const STownFixedRecord* GetFixedTownRecord(int town);

}  // namespace nv7
