/*
 * Works out a ship's characteristics from the raw answers of CShipObject: rig bytes, fittings
 * word, cabins, type, figurehead and guns. Nothing is cached, so each call reads the ship anew and
 * follows a changed design at once. The type number leads to the type record, whose size class
 * picks the row of the small tables used for durability, crews and sail power. Larger figures are
 * built from smaller ones, such as the sailor maximum from the crews. AddDurability and AddSailors
 * write back through the virtual setters.
 */
#include "world/ship/ship_object.h"

#include <algorithm>
#include <array>

#include "core/change_counter.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr std::array<int, 3> kArmourPerFitting = {6, 8, 10};
constexpr std::array<int, 3> kRigPenaltyBase = {0, 4, 10};
constexpr std::array<int, 3> kCrewBase = {3, 5, 10};

// Clamping keeps the row inside the three-entry tables whatever size class a type carries.
int SizeRow(const CShipBase& ship) {
    return std::clamp(ship.GetSizeClass(), 0, 2);
}

int CrewBase(const CShipBase& ship) {
    return kCrewBase[static_cast<std::size_t>(SizeRow(ship))];
}

// A deduction for a missing fitting. The formulas below add the full bonus as a constant and take
// it back through this, so only a ship with the fitting keeps it.
int Without(const CShipBase& ship, int fitting, int amount) {
    return ship.HasFitting(fitting) ? 0 : amount;
}

// Gives 0, 3, 7 or 10. The extra sail counts by its own bit, even where the mast bit is clear.
int SquareValue(const CShipBase& ship, int mast) {
    return (ship.HasMast(mast) && ship.IsSquareRigged(mast) ? 7 : 0) +
           (ship.HasExtraSquareSail(mast) ? 3 : 0);
}

int LateenValue(const CShipBase& ship, int mast) {
    return (ship.HasMast(mast) && !ship.IsSquareRigged(mast) ? 8 : 0) +
           (ship.HasExtraLateenSail(mast) ? 4 : 0);
}

// The 6 cancels the four deductions when fittings 2-5 are all missing, so each one present raises
// the penalty. Size class 2 with fittings 2 and 4 gives 10 + 6 - 0 - 1 - 0 - 2 = 13.
int RigPenalty(const CShipBase& ship) {
    return kRigPenaltyBase[static_cast<std::size_t>(SizeRow(ship))] + 6 - Without(ship, 2, 1) -
           Without(ship, 3, 1) - Without(ship, 4, 2) - Without(ship, 5, 2);
}

}  // namespace

const CShipType* CShipBase::GetShipType() const {
    const int type = GetTypeNumber();
    if (type < 0 || type >= edition::kShipTypeCount) return nullptr;
    return &GetShipTypeTable().GetShipType(type);
}

// CShipType has its own GetSizeClass that hides this one and returns its stored field, so the call
// through the type pointer does not recurse. Without a type record the ship counts as the smallest
// size.
int CShipBase::GetSizeClass() const {
    const CShipType* type = GetShipType();
    return type != nullptr ? type->GetSizeClass() : 0;
}

bool CShipBase::IsSlowType() const {
    const int type = GetTypeNumber();
    return (type >= 20 && type <= 23) || (type >= 30 && type <= 33);
}

// The limit of 15 keeps the taken mark in bit 15 from being read as a fitting.
bool CShipBase::HasFitting(int n) const {
    return n >= 0 && n < 15 && (GetFittings() >> n & 1) != 0;
}
bool CShipBase::HasMast(int mast) const {
    return (GetRig(mast) & kRigPresent) != 0;
}
int CShipBase::IsSquareRigged(int mast) const {
    return (GetRig(mast) & kRigSquare) != 0 ? 1 : 0;
}
bool CShipBase::HasExtraSquareSail(int mast) const {
    return (GetRig(mast) & kRigExtraSquare) != 0;
}
bool CShipBase::HasExtraLateenSail(int mast) const {
    return (GetRig(mast) & kRigExtraLateen) != 0;
}

// The order of the list decides: a ship with several of these bits set reports the first one
// found.
int CShipBase::GetBowFitting() const {
    for (const int f : {kFittingBow, kFittingBowGun, kFittingRam})
        if (HasFitting(f)) return f;
    return kNoFitting;
}

int CShipBase::GetSternFitting() const {
    for (const int f : {kFittingStern, kFittingSternGun})
        if (HasFitting(f)) return f;
    return kNoFitting;
}

int CShipBase::CountCabins(int kind) const {
    int count = 0;
    for (int p = 0; p < kCabinPositionCount; ++p)
        if (GetCabinKind(p) == kind) ++count;
    return count;
}

int CShipBase::CountMasts() const {
    int count = 0;
    for (int m = 0; m < kMastCount; ++m)
        if (HasMast(m)) ++count;
    return count;
}

// With base 100, size class 1, fittings 2 and 3 and the armour figurehead this gives 100 + 2 * 8 +
// 10 = 126.
int CShipBase::GetMaxDurability() const {
    const CShipType* type = GetShipType();
    long long max = type != nullptr ? type->GetBaseDurability() : 0;
    max += static_cast<long long>((HasFitting(2) ? 1 : 0) + (HasFitting(3) ? 1 : 0)) *
           kArmourPerFitting[static_cast<std::size_t>(SizeRow(*this))];
    if (GetFigurehead() == kFigureheadArmour) max += 10;
    // Durability is kept in 16 bits.
    return static_cast<int>(std::min<long long>(max, 0xffff));
}

// A square main mast on a bare hull of size class 0 gives 56 - 16 - 0 + 16 = 56, and the bow
// fitting lifts it to 72. The floor of 0 keeps the penalty from turning a bare rig negative.
int CShipBase::GetMainSquareSailPower() const {
    return std::max(
        0, 8 * SquareValue(*this, 1) - Without(*this, kFittingBow, 16) - RigPenalty(*this) + 16);
}

// Masts 0 and 2 are summed first, so the penalty is taken once for the pair.
int CShipBase::GetForeMizzenSquareSailPower() const {
    return std::max(0, 5 * (SquareValue(*this, 0) + SquareValue(*this, 2)) - RigPenalty(*this));
}

int CShipBase::GetMainLateenSailPower() const {
    return std::max(
        0, 8 * LateenValue(*this, 1) - Without(*this, kFittingStern, 24) - RigPenalty(*this) + 24);
}

int CShipBase::GetForeMizzenLateenSailPower() const {
    return std::max(0, 6 * (LateenValue(*this, 0) + LateenValue(*this, 2)) - RigPenalty(*this));
}

// Each power is already at least 0, so a poor one cannot eat into the others. Three plain square
// masts on a bare hull of size class 0 give (56 + 70 + 0 + 0) / 8 = 15, rounded down.
int CShipBase::GetBattleSailPower() const {
    return (GetMainSquareSailPower() + GetForeMizzenSquareSailPower() + GetMainLateenSailPower() +
            GetForeMizzenLateenSailPower()) /
           8;
}

// Larger hulls gain less from the same rowers: four such cabins give 40 / 3 = 13 at size class 0
// but 4 at class 2.
int CShipBase::GetRowingPower() const {
    return CountCabins(kCabinRowers) * 10 / CrewBase(*this);
}

// Unlike in the sail power, an extra sail without its mast counts for nothing here. The closing 5
// is the sum of the two deductions, so a ship with no mast, bow or stern fitting needs 0.
int CShipBase::GetSailCrew() const {
    const int b = CrewBase(*this);
    int crew = 0;
    for (int m = 0; m < kMastCount; ++m) {
        if (!HasMast(m)) continue;
        crew += b + (HasExtraLateenSail(m) ? 1 : 0) + (HasExtraSquareSail(m) ? 2 : 0);
    }
    return crew - Without(*this, kFittingBow, 1) - Without(*this, kFittingStern, 4) + 5;
}

int CShipBase::GetGunCrew() const {
    return CountCabins(kCabinGunBattery) * 20 - Without(*this, kFittingBowGun, 2) -
           Without(*this, kFittingSternGun, 2) + 4;
}

int CShipBase::GetRowerCrew() const {
    return CountCabins(kCabinRowers) * 40;
}

int CShipBase::GetRequiredSailors() const {
    return CrewBase(*this) + GetGunCrew() + GetRowerCrew() + GetSailCrew();
}

// The maximum always exceeds the required crew, by at least five times the crew base. A bare hull
// of size class 0 without masts requires 3 and holds 15 + 3 = 18.
int CShipBase::GetMaxSailors() const {
    return 5 * CrewBase(*this) + GetRequiredSailors() + CountCabins(kCabinSailorsRoom) * 60;
}

int CShipBase::GetGunPowerWithFigurehead() const {
    return GetGunPower(GetGunType()) + (GetFigurehead() == kFigureheadGunner ? 2 : 0);
}

int CShipBase::GetBroadsideFactor() const {
    return CountCabins(kCabinGunBattery) * 3 + 1;
}

// The figurehead's 2 is added before the multiplication, so with three batteries (factor 10) it is
// worth 20.
int CShipBase::GetBroadsidePower() const {
    return GetBroadsideFactor() * GetGunPowerWithFigurehead();
}

int CShipBase::GetGunCount() const {
    int count = CountCabins(kCabinGunBattery) * 24;
    if (count == 0) count = 2;
    // Four batteries already make 96, and further ones add no guns to the count. The bow and stern
    // guns come on top, up to 108.
    if (count > 88) count = 96;
    return count + (HasFitting(kFittingSternGun) ? 6 : 0) + (HasFitting(kFittingBowGun) ? 6 : 0);
}

// The sum is made in 64 bits so that a large n cannot overflow before the clamp. A ship already
// above its maximum is brought down to it, even by a positive n.
void CShipBase::AddDurability(int n) {
    const long long value = static_cast<long long>(GetDurability()) + n;
    SetDurability(static_cast<int>(std::clamp<long long>(value, 0, GetMaxDurability())));
}

void CShipBase::AddSailors(int n) {
    long long value = std::max<long long>(0, static_cast<long long>(GetSailors()) + n);
    // Losses skip this limit so that a crew above the maximum is not cut further than n asks: with
    // 120 aboard and a maximum of 100, -10 leaves 110, while +1 gives 100.
    if (n > 0) value = std::min<long long>(value, GetMaxSailors());
    SetSailors(static_cast<int>(std::min<long long>(value, 0xffff)));
}

// A type value of 8000 with one extra sail and the bow fitting gives 4000 + 100 + 500 = 4600
// before the guns. The sum is kept in 64 bits and capped, so it cannot wrap in the 32-bit result.
std::uint32_t CShipBase::ComputeRecordValue() const {
    const CShipType* type = GetShipType();
    std::uint64_t value = type != nullptr ? type->GetBaseValue() / 2 : 0;
    int extras = 0;
    for (int m = 0; m < kMastCount; ++m)
        extras += (HasExtraSquareSail(m) ? 1 : 0) + (HasExtraLateenSail(m) ? 1 : 0);
    value += 100u * static_cast<unsigned>(extras);
    if (HasFitting(kFittingBow)) value += 500;
    for (int f = 2; f <= 5; ++f)
        if (HasFitting(f)) value += 1000;
    for (const int f : {kFittingStern, kFittingBowGun, kFittingSternGun, kFittingRam})
        if (HasFitting(f)) value += 400;
    value +=
        static_cast<std::uint64_t>(GetGunPrice(GetGunType(), CountCabins(kCabinGunBattery), true));
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, 0xffffffffu));
}

CShipObject* ResolveShipObject(ShipRef ref) {
    return dynamic_cast<CShipObject*>(ResolveShipRef(ref));
}

namespace {
// Two counters, so that a change of durability or sailors does not outdate results worked out from
// designs alone.
CChangeCounter g_designGeneration;
CChangeCounter g_conditionGeneration;
}  // namespace

std::uint32_t GetShipDesignGeneration() {
    return g_designGeneration.Get();
}

void NoteShipDesignChange() {
    g_designGeneration.Note();
}

std::uint32_t GetShipConditionGeneration() {
    return g_conditionGeneration.Get();
}

void NoteShipConditionChange() {
    g_conditionGeneration.Note();
}

namespace {
constexpr std::array<int, kMastCount> kMastPositions =
    edition::kIsBase ? std::array<int, kMastCount>{0, 2, 3} : std::array<int, kMastCount>{0, 1, 2};
}  // namespace

int GetMastPostSlot(int mast) {
    return mast >= 0 && mast < kMastCount ? kMastPositions[static_cast<std::size_t>(mast)] : 32;
}

// The reverse of GetMastPostSlot: in the base edition position 3 gives mast 2, and position 1
// gives 4, which is no valid mast index.
int GetMastOfPosition(int position) {
    for (int m = 0; m < kMastCount; ++m)
        if (kMastPositions[static_cast<std::size_t>(m)] == position) return m;
    return 4;
}

std::string GetSupplyName(bool food) {
    return food ? "糧食" : "水";
}

}  // namespace nv7
