#include "town/facility_dialogue.h"

#include <array>
#include <vector>

#include "engine/game_state.h"
#include "world/game_context.h"
#include "town/town_info.h"
#include "world/fleet_element.h"
#include "world/force_element.h"
#include "world/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

bool FacilityPlaying() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

int RunFacilityMenu(std::span<const std::string_view> texts, std::span<const bool> visible) {
    std::vector<std::string_view> shown;
    std::vector<int> index;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i < visible.size() && !visible[i]) continue;
        shown.push_back(texts[i]);
        index.push_back(static_cast<int>(i));
    }
    const int choice = GetPresenter().RunStringMenu(shown);
    if (choice < 0 || choice >= static_cast<int>(index.size())) return -1;
    return index[static_cast<std::size_t>(choice)];
}

int FacilityKeeper(int facility) {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetFacilityKeeperNumber(facility) : edition::kPersonNone;
}

void KeeperSays(int facility, int id, MessageArgs args) {
    GetPresenter().TalkMessage(FacilityKeeper(facility), id, args);
}

bool KeeperAsks(int facility, int id, MessageArgs args) {
    return GetPresenter().TalkYesNoMessage(FacilityKeeper(facility), id, args);
}

std::int64_t HeroMoney() {
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    return force != nullptr ? force->GetMoney() : 0;
}

void ChangeHeroMoney(std::int64_t n) {
    if (CForce* force = GetForceTable().GetForceRecord(HeroForceIndex())) force->AddMoney(n);
}

int CountHeroFleetShips() {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return 0;
    std::array<int, kFleetShipPlaces> ships{};
    return fleet->ListShipIndices(ships, false, true);
}

}  // namespace nv7
