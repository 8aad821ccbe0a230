// The rules of the enhanced edition's world data libraries: World0.DLL and World1.DLL are in the
// game folder, load, and are world data libraries whose five look-ups answer every record of
// their tables. (What each library gives is checked by the rules of the towns and of the start
// records.)
#include <array>

#include "tools/nv7world/validate.h"

namespace nv7::world_tool {

namespace {

void CheckLibraries(const WorldUnderTest& world, std::vector<std::string>& problems) {
    for (const auto& found : world.libraryProblems)
        problems.insert(problems.end(), found.begin(), found.end());
}

}  // namespace

std::span<const ValidationRule> LibraryValidationRules() {
    static const std::array<ValidationRule, 1> rules = {{
        {"world data libraries", CheckLibraries, kEnhancedOnly},
    }};
    return rules;
}

}  // namespace nv7::world_tool
