#pragma once
// The start of every whole-world year the tests and benchmarks run: the hero's new game from a
// fixed random state (100 and the hero), in his first port, after the world's first tick.
#include <cstdint>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/town_route.h"
#include "world/world.h"

namespace nv7::test {

inline CFleet& StartHerosYear(HeadlessGameContext& context, int hero) {
    context.hero = hero;
    SetRandomState(100 + static_cast<std::uint32_t>(hero));
    GetTownRoute().Reset();
    GetWorld().NewGame(SGameSeed(hero));
    CFleet& fleet = *GetHeroFleet();
    context.place = SSceneDesc::ForTown(fleet.GetTownByte(), 13);
    GetWorld().UpdateIfFirstTick();
    return fleet;
}

}  // namespace nv7::test
