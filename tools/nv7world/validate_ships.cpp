// The rules of the built-in ship types and fixed ships.
#include <string>
#include <vector>

#include "tools/nv7world/validate.h"
#include "world/ship/ship_data.h"

namespace nv7::world_tool {
namespace {

void CheckShips(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;  // the ship data is built into the program, not read from the folder
    ValidateShipData(problems);
}

}  // namespace

std::span<const ValidationRule> ShipValidationRules() {
    static const ValidationRule rules[] = {{"ships", CheckShips, kEnhancedOnly}};
    return rules;
}

}  // namespace nv7::world_tool
