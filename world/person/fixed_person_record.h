#pragma once
// The start values of each person: the fixed person record of the world being set up (from its
// world data library, or built into the program) with the person's built-in name parts.

#include <array>
#include <cstdint>
#include <string_view>

#include "edition/edition.h"

namespace nv7 {

struct SFixedPersonRecord {
    std::uint8_t sex = 0;
    std::uint8_t group = 0;
    std::uint8_t personality = 0;
    std::uint8_t zodiacSign = 13;  // 13: the person number modulo 12
    std::uint8_t force = static_cast<std::uint8_t>(edition::kForceNone);
    std::array<std::uint8_t, 6> attributes{};
    std::uint32_t firstExperience = 0;
    std::uint32_t secondExperience = 0;
    std::uint8_t portrait = 0;
    std::uint8_t portraitCrop = 0;
    std::uint32_t fixedValue = 0;
    std::string_view firstName;
    std::string_view lastName;
    std::string_view middleName;
};

// The start record of person n in the world whose person table was set up last (world 0 until
// then); numbers outside the table give a neutral record without a force or a name.
SFixedPersonRecord GetFixedPersonRecord(int person);

// The world (0 or 1) whose records GetFixedPersonRecord answers; the person table's new game
// selects the world of its hero.
void SelectFixedPersonWorld(int world);

}  // namespace nv7
