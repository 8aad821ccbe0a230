#pragma once
// The twelve zodiac signs with the attribute growth they give, and the table of persons who
// wait in towns with an item to talk about.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace nv7 {

struct SZodiacRecord {
    std::string_view name;
    std::array<std::uint8_t, 6> growth;  // per attribute, 0-2

    // The growth of attribute 0-5; 0 outside.
    int GetGrowth(int attribute) const {
        return attribute < 0 || attribute >= 6 ? 0 : growth[static_cast<std::size_t>(attribute)];
    }
};

// The record of sign 0-11; none outside.
const SZodiacRecord* GetZodiacRecord(int sign);
// The sign of a birthday (month 0-11, 0-based day); a month outside is taken modulo 12.
int GetZodiacSignOfDate(int month, int day);

struct STownPersonItem {
    int person;
    int town;
    int item;
};
// The record whose town is the given one; none when no record has it.
std::optional<STownPersonItem> FindTownPersonItem(int town);

}  // namespace nv7
