// The rules of the start data of persons, forces and fleets as the folder's world data libraries
// give them: the records agree with each other and with the libraries' towns, and every fleet
// that stands somewhere at the start stands on the open sea's water or at its town's arrival
// point.
#include <array>
#include <string>

#include "edition/edition.h"
#include "tools/nv7world/validate.h"
#include "world/data/fixed_start_records.h"

namespace nv7::world_tool {

namespace {

void CheckStartRecords(const WorldUnderTest& world, std::vector<std::string>& problems) {
    const TownRecordSource towns = [&world](int w, int town) { return world.TownRecord(w, town); };
    for (int w = 0; w < kLibraryWorlds; ++w) {
        if (world.LibraryServes(w)) CheckFixedStartRecords(w, towns, problems);
    }
}

// A fleet at sea, and a fleet in port that keeps a place of its own, must not start on land, by
// the shore or on water closed off from the open sea; a fleet in port without one stands at the
// town's arrival point, which the town rules check.
void CheckFleetPositions(const WorldUnderTest& world, std::vector<std::string>& problems) {
    if (!world.map.IsLoaded()) return;
    const std::vector<std::uint8_t> reached = CellsReachedFromOcean(world.map);
    for (int w = 0; w < kLibraryWorlds; ++w) {
        if (!world.LibraryServes(w)) continue;
        for (int n = 0; n < edition::kFleetCount; ++n) {
            const SFixedFleetRecord& fleet = GetWorldFleetRecord(w, n);
            if (fleet.x == 0 && fleet.y == 0) continue;
            if (!IsOceanWater(world.map, reached, fleet.x, fleet.y)) {
                problems.push_back("world " + std::to_string(w) + " fleet " + std::to_string(n) +
                                   ": its start position (" + std::to_string(fleet.x) + ", " +
                                   std::to_string(fleet.y) +
                                   ") is not water a ship reaches from the open sea");
            }
        }
    }
}

}  // namespace

std::span<const ValidationRule> StartValidationRules() {
    static const std::array<ValidationRule, 2> rules = {{
        {"start records", CheckStartRecords, kEnhancedOnly},
        {"fleet start positions", CheckFleetPositions, kEnhancedOnly},
    }};
    return rules;
}

}  // namespace nv7::world_tool
