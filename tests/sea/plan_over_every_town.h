#pragma once
// Route planning for the hero's own navigator in tests that sail a planned route.

#include "world/force/force_element.h"
#include "world/routes/town_route.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7::test {

// The base hero plans only over towns where his force holds a share: this gives him one in every
// town, so that he sails the route a player would choose (the next new game binds the town
// table's answers again).
inline void PlanOverEveryTown() {
    SRouteTownQueries everywhere;
    everywhere.getShare = [](int, int) { return 1; };
    everywhere.getSeaArea = [](int town) {
        const CTown* t = GetTownTable().GetTownRecord(town);
        return t != nullptr ? t->GetSeaAreaIndex() : kAnyArea;
    };
    everywhere.getHeroForce = [] { return HeroForceIndex(); };
    BindRouteTownQueries(everywhere);
}

}  // namespace nv7::test
