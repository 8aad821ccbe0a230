/*
 * Joins a person's start values from two lookups: the numbers come from the record table of the
 * world selected last, the name parts from a call that takes only the person number, so both
 * worlds share the names.
 */
#include "world/person/fixed_person_record.h"

#include "edition/edition.h"
#include "world/data/fixed_start_records.h"

namespace nv7 {

namespace {

int g_world = 0;

}  // namespace

void SelectFixedPersonWorld(int world) {
    g_world = world == 1 ? 1 : 0;
}

SFixedPersonRecord GetFixedPersonRecord(int person) {
    if (person < 0 || person >= edition::kPersonCount) {
        SFixedPersonRecord none;
        none.force = static_cast<std::uint8_t>(edition::kForceNone);
        return none;
    }
    SFixedPersonRecord r = GetWorldPersonRecord(g_world, person);
    const SFixedPersonName name = GetFixedPersonName(person);
    r.firstName = name.first;
    r.lastName = name.last;
    r.middleName = name.middle;
    return r;
}

}  // namespace nv7
