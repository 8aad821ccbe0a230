/*
 * Thin lookups into the global fleet and person tables, so that callers need no range check of
 * their own.
 */
#include "base_edition/deck/deck_crew.h"

#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7::base {

CPlayerFleetData& Posts() {
    return GetFleetTable().GetPlayerFleetData();
}

std::string FirstName(int person) {
    // The range is tested first, so -1 or kPersonCount itself never reaches the table.
    const CPerson* record = person >= 0 && person < edition::kPersonCount
                                ? GetPersonTable().GetPersonRecord(person)
                                : nullptr;
    return record != nullptr ? record->GetFirstName() : std::string();
}

}  // namespace nv7::base
