/*
 * Looks up gun data by type number and works out prices and battery damage from it. The getters go
 * through Find, which gives null outside 0-5, so an unknown type ends as an empty name or 0, also
 * in the two formulas built on the getters.
 */
#include "world/ship/gun_type.h"

#include <algorithm>
#include <array>

namespace nv7 {
namespace {

struct SGunType {
    const char* name;
    int power;
    int price;
    int range;
};

constexpr std::array<SGunType, kGunTypeCount> kGunTypes = {{
    {"散彈", 1, 10, 70},
    {"曲射", 2, 50, 98},
    {"加農曲射", 3, 70, 70},
    {"加農", 4, 100, 70},
    {"重加農", 5, 200, 70},
    {"連射", 5, 250, 98},
}};

constexpr std::array<int, 5> kBatteryMultiplier = {1, 3, 9, 27, 81};

const SGunType* Find(int gunType) {
    if (gunType < 0 || gunType >= kGunTypeCount) return nullptr;
    return &kGunTypes[static_cast<std::size_t>(gunType)];
}

}  // namespace

std::string GetGunTypeName(int gunType) {
    const SGunType* t = Find(gunType);
    return t != nullptr ? t->name : std::string();
}

int GetGunPower(int gunType) {
    const SGunType* t = Find(gunType);
    return t != nullptr ? t->power : 0;
}

int GetGunRange(int gunType) {
    const SGunType* t = Find(gunType);
    return t != nullptr ? t->range : 0;
}

int GetGunPriceBase(int gunType) {
    const SGunType* t = Find(gunType);
    return t != nullptr ? t->price : 0;
}

// Type 3 with 2 batteries costs 100 x 9 x 20 = 18000, or 9000 halved; a negative battery count is
// priced as 0.
int GetGunPrice(int gunType, int batteries, bool half) {
    const int row = std::clamp(batteries, 0, static_cast<int>(kBatteryMultiplier.size()) - 1);
    const int price =
        GetGunPriceBase(gunType) * kBatteryMultiplier[static_cast<std::size_t>(row)] * 20;
    return half ? price / 2 : price;
}

// Type 3 with 2 batteries gives 4 x (3 x 2 + 1) = 28.
int GetGunBatteryPower(int gunType, int batteries) {
    return GetGunPower(gunType) * (3 * std::max(0, batteries) + 1);
}

}  // namespace nv7
