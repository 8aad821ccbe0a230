#pragma once
// The rules the simulation relies on, checked on a game folder's world. Each rule adds a line
// per problem it finds; a world is valid when no rule finds any.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sea/ocean_map_data.h"

namespace nv7::world_tool {

struct WorldUnderTest {
    std::filesystem::path folder;
    COceanMapData map;  // loaded when World.dat is sound
};

struct ValidationRule {
    std::string_view name;
    void (*check)(const WorldUnderTest& world, std::vector<std::string>& problems);
};

// Add a rule here (and its code in validate.cpp or a file of its own).
std::span<const ValidationRule> ValidationRules();
// The rules of the towns, junctions and sea routes (validate_routes.cpp).
std::span<const ValidationRule> RouteValidationRules();

// Places the sea must reach from the open Atlantic: seas behind the straits ships pass.
struct SeaProbe {
    std::string_view name;
    double longitude;
    double latitude;
};
std::span<const SeaProbe> SeaProbes();

}  // namespace nv7::world_tool
