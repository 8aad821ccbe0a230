// The persons who keep the facilities of a town: one row per culture, the keepers of facilities
// 0-11 and a default keeper, in the enhanced edition's person numbers (the base edition's keepers
// are the same persons under its own numbers).

#include <array>

#include "world/data/fixed_start_records.h"
#include "world/person/person_element.h"
#include "world/town/town.h"
#include "world/world.h"

namespace nv7 {
namespace {

// The default keeper takes the column after the last facility, so it is also the largest valid
// column and bounds checks against it are inclusive.
constexpr int kDefaultKeeper = kFacilityCount;

// Stands for cultures 0-3. Rows that several cultures share are named once here, so a change to
// one reaches every culture listed with it.
constexpr SCultureKeepers kNorthSea = {
    {98, 120, 125, 129, 108, 163, 141, 147, 156, 155, 155, 136, 111}};
// Stands for cultures 4-6 and differs from kNorthSea in the first column alone, 99 instead of 98.
constexpr SCultureKeepers kIberiaFrance = {
    {99, 120, 125, 129, 108, 163, 141, 147, 156, 155, 155, 136, 111}};
// Stands for cultures 8 and 12, which are not neighbours in the table.
constexpr SCultureKeepers kOttomanArabia = {
    {101, 121, 126, 131, 108, 164, 143, 147, 158, 148, 155, 137, 113}};

// The position of a row is its culture index, so rows must keep the order of the culture table. A
// missing row would still compile, and the last cultures would then get person number 0 in every
// column.
constexpr std::array<SCultureKeepers, CCultureElement::kCount> kKeepers = {{
    kNorthSea,
    kNorthSea,
    kNorthSea,
    kNorthSea,
    kIberiaFrance,
    kIberiaFrance,
    kIberiaFrance,
    {{99, 120, 125, 131, 108, 164, 142, 147, 156, 148, 155, 137, 113}},
    kOttomanArabia,
    {{101, 121, 126, 131, 108, 164, 143, 147, 158, 149, 155, 137, 113}},
    {{100, 120, 125, 130, 108, 163, 142, 147, 157, 149, 155, 136, 112}},
    {{100, 121, 126, 130, 108, 163, 142, 147, 157, 149, 155, 137, 112}},
    kOttomanArabia,
    {{102, 121, 126, 131, 108, 164, 144, 147, 158, 150, 155, 137, 114}},
    {{103, 120, 125, 132, 108, 163, 143, 147, 159, 150, 155, 138, 115}},
    {{103, 121, 126, 132, 108, 163, 143, 147, 159, 150, 155, 138, 115}},
    {{104, 122, 127, 133, 109, 165, 145, 147, 160, 152, 155, 139, 116}},
    {{105, 122, 127, 133, 109, 165, 145, 147, 160, 152, 155, 139, 117}},
    {{106, 123, 128, 134, 110, 166, 146, 147, 161, 153, 155, 140, 118}},
    {{107, 120, 125, 135, 108, 163, 142, 147, 162, 154, 155, 136, 119}},
    {{107, 124, 125, 135, 108, 163, 142, 147, 162, 154, 155, 136, 119}},
}};

CPerson* PersonRecord(int person) {
    return GetPersonTable().GetPersonRecord(person);
}

}  // namespace

// Gives null for a culture outside the table, so callers must test the result before reading a
// column.
const SCultureKeepers* GetCultureKeepers(int culture) {
    if (culture < 0 || culture >= static_cast<int>(kKeepers.size())) return nullptr;
    return &kKeepers[static_cast<std::size_t>(culture)];
}

// The rows hold enhanced edition numbers, so the number found is passed through
// PersonOfAuthoredNumber before it leaves. For culture 7 and i = 3 the row gives 131, which is
// then converted. A town without a valid culture, or a column outside the row, gives the none
// value.
int CTown::GetKeeperNumber(int i) const {
    const SCultureKeepers* keepers = GetCultureKeepers(GetCultureIndex());
    if (keepers == nullptr || i < 0 || i > kDefaultKeeper) return edition::kPersonNone;
    return PersonOfAuthoredNumber(keepers->keepers[static_cast<std::size_t>(i)]);
}

CPerson* CTown::GetKeeper(int i) const {
    return PersonRecord(GetKeeperNumber(i));
}

// Replaces a facility number outside the facilities with the default column, where GetKeeperNumber
// would answer none. Thus f = -1 yields the default keeper of the town's culture.
int CTown::GetFacilityKeeperNumber(int f) const {
    return GetKeeperNumber(f >= 0 && f < kFacilityCount ? f : kDefaultKeeper);
}

CPerson* CTown::GetFacilityKeeper(int f) const {
    return PersonRecord(GetFacilityKeeperNumber(f));
}

// The order of the tests matters: a town with both buildings is represented by the keeper of the
// palace, and one with neither by the default keeper.
int CTown::GetRulerKeeperNumber() const {
    if (HasFacility(kFacilityPalace)) return GetKeeperNumber(kFacilityPalace);
    if (HasFacility(kFacilityGovernor)) return GetKeeperNumber(kFacilityGovernor);
    return GetKeeperNumber(kDefaultKeeper);
}

CPerson* CTown::GetRulerKeeper() const {
    return PersonRecord(GetRulerKeeperNumber());
}

}  // namespace nv7
