#pragma once
// The built-in ship types and fixed ships of this edition, as the tables take them at every new
// game (empty cabin positions as 24, no captain as the person table's none value), and the
// rules that data must keep.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "world/ship/ship_object.h"

namespace nv7 {

inline constexpr int kFirstFixedShip = 100;
inline constexpr int kFirstModelShip = 100;
inline constexpr int kModelShipCount = 34;  // ships 100-133: the models of types 0-33
inline constexpr int kLastOtherFixedShip = 193;
inline constexpr int kFirstHeroFlagship = 194;
inline constexpr int kCreatureCaptain = edition::kCreaturePerson;

struct SBuiltInShipDesign {
    std::array<std::uint8_t, kMastCount> rigs{};
    std::uint16_t fittings = 0;
    std::array<std::uint8_t, kCabinPositionCount> cabins{};
    std::uint8_t gunType = 7;
};

struct SBuiltInShipType {
    const char* name = "";
    std::uint8_t sizeClass = 0;
    std::uint16_t durability = 0;
    std::uint32_t value = 0;
    SBuiltInShipDesign design;
    std::uint16_t yardLevel = 0;
    std::uint8_t areaMask = 0;
};

struct SBuiltInShip {
    const char* name = "";
    int captain = 0;
    int type = 0;
    SBuiltInShipDesign design;
};

// Type 0 .. count-1; null outside.
const SBuiltInShipType* GetBuiltInShipType(int type);
// Ship 100 .. count-1; null outside.
const SBuiltInShip* GetBuiltInShip(int ship);
// The first creature ship of this edition (the creatures of types 34 and up follow it).
int FirstCreatureShip();

// The rules the game relies on: ships 100-133 are the models of types 0-33; every sea area with
// towns builds some ship type; creatures are built nowhere. One line per problem.
void ValidateShipData(std::vector<std::string>& problems);

}  // namespace nv7
