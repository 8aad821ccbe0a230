#pragma once
// The built-in start values of each person. Until the world data libraries supply them, a small
// generated table stands in: every person gets plausible values derived from his number, no
// force, and empty name parts.

#include <array>
#include <cstdint>
#include <string_view>

namespace nv7 {

struct SFixedPersonRecord {
    std::uint8_t sex = 0;
    std::uint8_t group = 0;
    std::uint8_t personality = 0;
    std::uint8_t zodiacSign = 13;  // 13: the person number modulo 12
    std::uint8_t force = 26;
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

// The start record of person n; numbers outside the table give a neutral record.
SFixedPersonRecord GetFixedPersonRecord(int person);

}  // namespace nv7
