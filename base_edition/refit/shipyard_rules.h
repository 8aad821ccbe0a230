#pragma once
// The rules of the base program's shipyard, apart from its talk: which ship types a town builds,
// what a new ship costs and a sold one brings, what a repair costs with the ship's carpenter's
// discount, how the fleet's water and food are cut and shared when ships leave it, and who may be
// given a ship to captain.
//
// Money is worked in signed 64 bits and never comes out below 0; the callers pay or receive it
// through CForce::AddMoney. Person and ship numbers are checked before any table is indexed, so
// a number read from a save never reaches outside its table.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace nv7 {
class CShip;
class CTown;
}  // namespace nv7

namespace nv7::base {

inline constexpr int kShipyardLayer = 401;
// The cost of one point of durability at the shipyard.
inline constexpr int kRepairCostPerPoint = 10;
// Water and food share a ship's stores: 100 units a store room.
inline constexpr int kSupplyPerStoreRoom = 100;

// Ship types 0-37 in order that the town builds: its sea area builds them, they have no rowers'
// room, and the town's yard level (development, armament and the years of play) reaches their
// requirement. None for the town none or a town outside the table.
int ListBuildableShipTypes(std::vector<int>& types, int town);
// The keeper offers the types and the player picks one: the type of the chosen row, or the
// ship type none (39) without a keeper or when cancelled.
int ChooseShipTypeFromKeeper(std::span<const int> types, int keeper);
// The cabin positions of the type that hold a mast; 0 for a number outside the table.
int CountMastPositions(int type);

// The price of a new ship of the type in the town: war doubles it, a boom adds a fifth, a slump
// takes one off; the town none leaves it plain.
std::int64_t NewShipPrice(int type, const CTown* town);
// What the yard pays for ships of that value: a boom and a slump move it, a war does not.
std::int64_t SaleProceeds(std::int64_t value, int condition);
// Durability points missing over the ships, 10 a point.
std::int64_t RepairCost(std::span<const int> ships);
// The repair cost after a carpenter of that level: from level 25 on, level / 5 percent off
// (2 x cost - cost x (100 + level / 5) / 100), never below 0.
std::int64_t CarpenterRepairCost(std::int64_t cost, int level);

// The fleet's water and food cut to the stores capacity left when they do not fit: when both
// pass half, both become half; when one does, it takes what the other leaves.
void CutSuppliesToCapacity(int& water, int& food, int capacity);
// Water and food handed to the ships by their store rooms (integer shares); ships of a fleet
// without store rooms get none.
void ShareSuppliesByStores(std::span<CShip* const> ships, int water, int food);

// A line by personality over consecutive message ids: personalities past the range fall back to
// its first id.
std::array<int, 9> PersonalityLines(int first, int count);

// Whether the person may be given another post: the player only when allowed (and, when asked,
// after he agrees); the hero's fixed companion refuses with his own line; everyone else may.
int CanReassignPerson(int person, bool allowPlayer, bool askPlayer);
// Whether the person is the hero's fixed companion, who refuses any new post.
bool RefusesNewPost(int person);

}  // namespace nv7::base
