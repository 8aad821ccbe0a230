// The rules of the built-in client templates of the guild's requests.
#include <array>

#include "tools/nv7world/validate.h"
#include "world/town/request_template.h"

namespace nv7::world_tool {

namespace {

void CheckTemplates(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;
    CheckRequestTemplates(problems);
}

}  // namespace

std::span<const ValidationRule> RequestValidationRules() {
    static const std::array<ValidationRule, 1> rules = {
        {{"request templates", CheckTemplates, kEnhancedOnly}}};
    return rules;
}

}  // namespace nv7::world_tool
