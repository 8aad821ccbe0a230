/*
 * Works out a person's start record by arithmetic on his number alone, so the same number gives
 * the same values on every call.
 */
#include "world/fixed_person_record.h"

#include "edition/edition.h"

namespace nv7 {

SFixedPersonRecord GetFixedPersonRecord(int person) {
    SFixedPersonRecord r;
    r.force = static_cast<std::uint8_t>(edition::kForceNone);
    if (person < 0 || person >= edition::kPersonCount) return r;
    const auto n = static_cast<unsigned>(person);
    r.sex = static_cast<std::uint8_t>(n % 7 == 3 ? 1 : 0);
    r.group = static_cast<std::uint8_t>(n % 5);
    r.personality = static_cast<std::uint8_t>(n % 9);
    r.zodiacSign = 13;
    // Results lie between 30 and 70: person 10, attribute 2 gives 30 + (70 + 26) % 41 = 44.
    for (unsigned a = 0; a < 6; ++a)
        r.attributes[a] = static_cast<std::uint8_t>(30 + (n * 7 + a * 13) % 41);
    r.firstExperience = (n % 10) * 300;
    r.secondExperience = (n % 6) * 270;
    r.portrait = static_cast<std::uint8_t>(n % 211);
    r.portraitCrop = static_cast<std::uint8_t>(n % 7);
    r.fixedValue = 0;
    return r;
}

}  // namespace nv7
