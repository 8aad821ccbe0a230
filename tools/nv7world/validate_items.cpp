// The rules of the built-in item records.
#include <array>

#include "tools/nv7world/validate.h"
#include "world/person/item_rules.h"

namespace nv7::world_tool {

namespace {

void CheckItems(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;
    CheckFixedItems(problems);
}

}  // namespace

std::span<const ValidationRule> ItemValidationRules() {
    static const std::array<ValidationRule, 1> rules = {{{"items", CheckItems, kEnhancedOnly}}};
    return rules;
}

}  // namespace nv7::world_tool
