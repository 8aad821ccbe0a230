// Random choices about fleets that need no fleet record: a ship for a town's waters, a fixed ship
// of a type, and the fate of a fleet whose force collapses.

#include <array>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_data.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

bool IsBuiltInTownArea(int type, int area) {
    return GetShipTypeTable().GetShipType(type).IsBuiltInArea(area);
}

}  // namespace

int ChooseShipForTownArea(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return kFirstModelShip + Random(kModelShipCount);
    const int area = record->GetSeaAreaIndex();
    // Up to kModelShipCount free draws give every fitting type the same chance.
    for (int draw = 0; draw < kModelShipCount; ++draw) {
        const int type = Random(kModelShipCount);
        if (IsBuiltInTownArea(type, area)) return kFirstModelShip + type;
    }
    // When the draws all miss, a walk from a random start, wrapping at the end, tries each type
    // once. It finds a fitting one if there is any; otherwise the last line takes any model.
    const int start = Random(kModelShipCount);
    for (int i = 0; i < kModelShipCount; ++i) {
        const int type = (start + i) % kModelShipCount;
        if (IsBuiltInTownArea(type, area)) return kFirstModelShip + type;
    }
    return kFirstModelShip + Random(kModelShipCount);
}

int PickTemplateShipOfType(int type) {
    std::array<std::uint8_t, 94> ships{};
    const int count = GetShipTable().ListFixedShipsOfType(type, ships);
    if (count <= 0) return edition::kShipNone;
    return ships[static_cast<std::size_t>(Random(count))];
}

// Type 0 gives fate 0 in 20%, 1 in 16% and 2 in 64% of cases; types 2 and 3 give 50%, 10% and 40%.
// For a leader's fleet, or without candidates, the share of fate 1 goes to fate 2.
int ChooseFleetFate(int type, bool commandsLeader, int candidates) {
    constexpr int kPirates = 1;
    constexpr int kMerchants = 0;
    if (type < 0 || type > 3) return 2;
    if (type == kPirates) return 0;
    if (Random(type == kMerchants ? 5 : 2) == 0) return 0;
    if (Random(5) == 0 && !commandsLeader && candidates > 0) return 1;
    return 2;
}

}  // namespace nv7
