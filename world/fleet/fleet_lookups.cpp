// Finding fleets in the fleet table: by force, by commander, by a test, and a free proxy fleet.

#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/world.h"

namespace nv7 {

namespace {

// The last proxy fleet is free for a new command only while no outside officer holds it.
bool IsFreeProxyFleet(const CFleet& fleet) {
    if (fleet.IsInUse()) return false;
    // Only the highest fleet number needs the commander test; any other record is free as soon as
    // it is out of use.
    if (fleet.GetIndex() != edition::kFleetCount - 1) return true;
    return !fleet.HasOutsideCommander();
}

}  // namespace

// Gives null for a number outside 0 to kFleetCount - 1, so the result must be tested before use.
const CFleet* CFleetElement::GetFleetRecord(int n) const {
    if (n < 0 || n >= edition::kFleetCount) return nullptr;
    return &m_fleets[n];
}

// The result is the count written, so it stops at the size of out even when the force has more
// fleets.
int CFleetElement::ListFleetsOfForce(int force, std::span<int> out) const {
    return SelectFleets(out, [force](const CFleet& fleet) {
        return fleet.IsInUse() && fleet.GetForceIndex() == force;
    });
}

int CFleetElement::CountFleetsOfForce(int force) const {
    int count = 0;
    for (const CFleet& fleet : m_fleets)
        if (fleet.IsInUse() && fleet.GetForceIndex() == force) ++count;
    return count;
}

// A record out of use can still name a commander, hence the test for use.
int CFleetElement::FindActiveFleetOfCommander(int person) const {
    for (const CFleet& fleet : m_fleets)
        if (fleet.IsInUse() && fleet.GetCommanderIndex() == person) return fleet.GetIndex();
    return edition::kFleetNone;
}

// Also finds a record out of use; when several name the person, the lowest number wins.
int CFleetElement::FindFleetOfCommander(int person) const {
    for (const CFleet& fleet : m_fleets)
        if (fleet.GetCommanderIndex() == person) return fleet.GetIndex();
    return edition::kFleetNone;
}

int CFleetElement::SelectFleets(std::span<int> out, const FleetPredicate& predicate) const {
    std::size_t count = 0;
    for (const CFleet& fleet : m_fleets) {
        // Tested before the write, so a full or empty span is never overrun.
        if (count == out.size()) break;
        if (predicate(fleet)) out[count++] = fleet.GetIndex();
    }
    return static_cast<int>(count);
}

// Counts the force's fleets in use below n without testing n itself: with fleets 3, 7 and 9, n = 9
// gives 2, and so does n = 8.
int CFleetElement::GetOrdinalOfFleet(int n, int force) const {
    if (n < 0 || n >= edition::kFleetCount) return -1;
    int ordinal = 0;
    for (int i = 0; i < n; ++i) {
        const CFleet& other = m_fleets[i];
        if (other.IsInUse() && other.GetForceIndex() == force) ++ordinal;
    }
    return ordinal;
}

int CFleetElement::FindFreeProxyFleet() const {
    for (int n = kFirstProxyFleet; n < edition::kFleetCount; ++n)
        if (IsFreeProxyFleet(m_fleets[n])) return n;
    return edition::kFleetNone;
}

// Wanderers already identified can then be identified again when fleets meet.
void CFleetElement::ForgetAllFleets() {
    for (CFleet& fleet : m_fleets)
        fleet.SetKnown(false);
}

int FleetCrewSkillSum(int fleet) {
    const CFleet* record = GetFleetTable().GetFleetRecord(fleet);
    if (record == nullptr) return -1;
    const CForce* force = record->GetForce();
    // The force's leader stands for all its fleets; the fleet's own commander counts only when it
    // has no force.
    const CPerson* person = force != nullptr
                                ? GetPersonTable().GetPersonRecord(force->GetLeaderIndex())
                                : record->GetCommander();
    if (person == nullptr) return -1;
    int sum = 0;
    for (int skill = 0; skill < kSkillCount; ++skill)
        sum += person->GetSkill(skill);
    return sum;
}

}  // namespace nv7
