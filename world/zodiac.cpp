/*
 * Answers lookups in two fixed tables: zodiac signs with their attribute growth, and persons tied
 * to a town and an item. A birthday becomes a sign number, which then indexes the sign records.
 */
#include "world/zodiac.h"

namespace nv7 {

namespace {

// Row n is the sign in force when month n begins, which GetZodiacSignOfDate relies on. The growth
// values of each row add up to 6.
constexpr std::array<SZodiacRecord, 12> kZodiac = {{
    {"魔羯座", {0, 2, 1, 2, 0, 1}},
    {"水瓶座", {1, 1, 0, 1, 2, 1}},
    {"雙魚座", {1, 1, 1, 2, 1, 0}},
    {"牡羊座", {1, 1, 1, 0, 1, 2}},
    {"金牛座", {2, 1, 1, 1, 1, 0}},
    {"雙子座", {1, 1, 1, 1, 0, 2}},
    {"巨蟹座", {0, 1, 2, 1, 1, 1}},
    {"獅子座", {1, 0, 2, 1, 2, 0}},
    {"處女座", {2, 1, 0, 1, 1, 1}},
    {"天秤座", {2, 0, 1, 0, 1, 2}},
    {"天蝎座", {0, 1, 1, 1, 2, 1}},
    {"射手座", {1, 2, 1, 1, 0, 1}},
}};

// The 0-based day of each month from which the next sign begins.
constexpr std::array<int, 12> kChangeDay = {20, 18, 20, 20, 21, 21, 22, 22, 23, 23, 22, 21};

constexpr STownPersonItem kTownPersons[] = {
    {214, 7, 127},  {215, 0, 128},  {216, 5, 129},  {217, 2, 130},  {218, 11, 131}, {219, 13, 132},
    {220, 15, 133}, {221, 19, 134}, {222, 22, 135}, {223, 25, 136}, {224, 34, 139}, {225, 38, 138},
    {226, 42, 142}, {227, 47, 140}, {228, 50, 141}, {229, 54, 137}, {230, 57, 143}, {231, 59, 144},
    {232, 29, 145}, {233, 65, 146}, {234, 61, 147},
};

}  // namespace

const SZodiacRecord* GetZodiacRecord(int sign) {
    if (sign < 0 || sign >= 12) return nullptr;
    return &kZodiac[static_cast<std::size_t>(sign)];
}

int GetZodiacSignOfDate(int month, int day) {
    // The second modulo lifts negative months into range: -1 becomes 11. Then month 11, day 21
    // reaches its change day and wraps round to sign 0.
    month = ((month % 12) + 12) % 12;
    return day < kChangeDay[static_cast<std::size_t>(month)] ? month : (month + 1) % 12;
}

std::optional<STownPersonItem> FindTownPersonItem(int town) {
    for (const auto& record : kTownPersons) {
        if (record.town == town) return record;
    }
    return std::nullopt;
}

}  // namespace nv7
