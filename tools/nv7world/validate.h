#pragma once
// The rules the simulation relies on, checked on a game folder's world: its files as the program
// reads them (tools/nv7world/world_folder.h) together with the tables built into the program.
// Each rule adds a line per problem it finds; a world is valid when no rule finds any.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7world/world_folder.h"
#include "world/geometry.h"

namespace nv7::world_tool {

// The editions whose game folders a rule applies to. The tool is built with the enhanced
// edition: a rule over the tables built into the program checks that edition's tables, so it
// applies to enhanced folders only (the base edition's tables are checked by its unit tests).
enum EditionMask : std::uint8_t {
    kEnhancedOnly = static_cast<std::uint8_t>(Edition::Enhanced),
    kBaseOnly = static_cast<std::uint8_t>(Edition::Base),
    kBothEditions = kEnhancedOnly | kBaseOnly,
};

struct ValidationRule {
    std::string_view name;
    void (*check)(const WorldUnderTest& world, std::vector<std::string>& problems);
    std::uint8_t editions = kBothEditions;

    bool AppliesTo(Edition edition) const {
        return (editions & static_cast<std::uint8_t>(edition)) != 0;
    }
};

// Add a group here (and its code in validate.cpp or a file of its own).
std::span<const ValidationRule> ValidationRules();
// The rules of the folder's world data libraries and their towns (validate_libraries.cpp).
std::span<const ValidationRule> LibraryValidationRules();
// The rules of the message file (validate_messages.cpp).
std::span<const ValidationRule> MessageValidationRules();
// The rules of the towns, junctions and sea routes (validate_routes.cpp).
std::span<const ValidationRule> RouteValidationRules();
// The rules of the base edition's junctions and links (validate_base_routes.cpp).
std::span<const ValidationRule> BaseRouteValidationRules();
// The rules of the ship types and fixed ships (validate_ships.cpp).
std::span<const ValidationRule> ShipValidationRules();
// The rules of the fixed item records (validate_items.cpp).
std::span<const ValidationRule> ItemValidationRules();
// The rules of the request templates (validate_requests.cpp).
std::span<const ValidationRule> RequestValidationRules();
// The rules of the climate grids (validate_climate.cpp).
std::span<const ValidationRule> ClimateValidationRules();
// The rules of the trade goods and the cultures' prices (validate_goods.cpp).
std::span<const ValidationRule> GoodsValidationRules();
// The rules of the start data of persons, forces and fleets (validate_start.cpp).
std::span<const ValidationRule> StartValidationRules();
// The rules of the base edition's person numbers and classes (validate_base_persons.cpp).
std::span<const ValidationRule> BasePersonValidationRules();

// Places the sea must reach from the open Atlantic: seas behind the straits ships pass.
struct SeaProbe {
    std::string_view name;
    double longitude;
    double latitude;
};
std::span<const SeaProbe> SeaProbes();
// Inland places of every continent, which must be land.
std::span<const SeaProbe> LandProbes();

// Helpers for rules on places and routes (map units).
// Whether a ship may stand at the position.
bool IsAtSea(const COceanMapData& map, int x, int y);
// The cells a ship reaches from the open Atlantic (the point of "the mid-Atlantic"), moving as
// ships move: from a cell that is not land to one of its four neighbours that is not land (no
// ship passes between two cells that touch only at a corner). One byte a cell, row by row, 1
// for a cell reached; none reached when no grid is loaded or the Atlantic is land.
std::vector<std::uint8_t> CellsReachedFromOcean(const COceanMapData& map);
// Whether a ship that sails in from the open sea may stand at the position: it may stand there,
// and its cell is among `reached` (a lake or a closed bay is not).
bool IsOceanWater(const COceanMapData& map, std::span<const std::uint8_t> reached, int x, int y);
// Whether such a position lies within `radius` of the point (x the short way round).
bool OceanWaterWithin(const COceanMapData& map, std::span<const std::uint8_t> reached,
                      SWorldPoint centre, int radius);
// The first blocked point of the straight leg from a to b (x the short way across the date
// line), sampled every 2 map units; false when the leg is clear.
bool LegCrossesLand(const COceanMapData& map, SWorldPoint a, SWorldPoint b, SWorldPoint& hit);

}  // namespace nv7::world_tool
