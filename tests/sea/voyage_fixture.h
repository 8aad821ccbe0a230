#pragma once
// A voyage without a screen: hero 0's new game with the world's route network, an ocean grid of
// open sea (with land where a test puts it) and the headless voyage bound as the world's
// up-calls, its recording sea view and scene port moving the game context's place.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/random.h"
#include "sea/ocean/headless_voyage.h"
#include "tests/support/edition_lines.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::test {

class VoyageTest : public ::testing::Test {
protected:
    static constexpr int kCells = 2500 * 1250;
    static constexpr std::uint16_t kSea = 0;
    static constexpr std::uint16_t kCoast = 2 << 4;
    static constexpr std::uint16_t kLand = 20 << 4;

    VoyageTest()
        : voyage_(upCalls_, context_),
          bound_({&presenter_, &voyage_, &context_, nullptr}),
          cells_(kCells, kSea) {
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        context_.hero = 0;
        context_.place = SSceneDesc::ForTown(0, 13);
        SetRandomState(4242);
        GetWorld().NewGame(SGameSeed(0));
        Reload();
    }

    // The grid with a cell of the class at the cell position of the map position.
    void SetCell(int x, int y, std::uint16_t cell) {
        cells_[static_cast<std::size_t>((y / 16) * 2500 + (x / 16) % 2500)] = cell;
    }
    void Reload() { ASSERT_TRUE(voyage_.LoadCells(cells_)); }

    // Sets sail from the hero's port with the start parameter, and moves the fleet to a place.
    void SailFrom(SWorldPoint at, int start = 0) {
        ASSERT_TRUE(voyage_.SetSail(start));
        MoveHeroTo(at);
    }
    static void MoveHeroTo(SWorldPoint at) {
        CFleet& hero = Hero();
        hero.SetPosition(at);
        if (CMobileShip* unit = hero.GetFleetShip(0).GetMobileShip())
            unit->finePosition = {at.x * kFineScale, at.y * kFineScale};
    }

    // A fleet of one ship of type 3 led by person 62, of no force, in ocean slot 1 at a place:
    // the enemy of a headless battle.
    static CFleet& PlaceLoneEnemy(int fleet, int ship, SWorldPoint at) {
        CFleet& enemy = GetFleetTable().GetFleet(fleet);
        enemy = CFleet{};
        enemy.SetIndex(fleet);
        enemy.SetInUse(true);
        enemy.SetCommander(62);
        GetShipTable().GetShip(ship).BuildFromType(3, edition::kTownNone);
        enemy.GetFleetShip(0).SetShip(ship);
        enemy.SetPosition(at);
        return enemy;
    }

    static CFleet& Hero() { return *GetHeroFleet(); }
    static CMobileShip& Flagship() { return *Hero().GetFleetShip(0).GetMobileShip(); }
    static CPlayerFleetData& Data() { return GetFleetTable().GetPlayerFleetData(); }
    COceanScene& Scene() { return voyage_.Scene(); }
    COceanVoyage& Voyage() { return Scene().Voyage(); }
    COceanBattle& Battle() { return Scene().Battle(); }
    COceanSeaEvents& SeaEvents() { return Scene().SeaEvents(); }
    COceanDiscovery& Discovery() { return Scene().Discovery(); }
    COceanEncounters& Encounters() { return Scene().Encounters(); }

    // The message ids of the talk windows shown, in order.
    std::vector<int> Talks() const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::Talk))
            ids.push_back(call.id);
        return ids;
    }
    // Whether a line of first..last (this edition's numbers of them) was spoken.
    bool Said(int first, int last) const {
        const std::vector<int> talks = Talks();
        for (int id = first; id <= last; ++id)
            if (std::find(talks.begin(), talks.end(), test::EditionLine(id)) != talks.end())
                return true;
        return false;
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    CHeadlessVoyage voyage_;
    ScopedWorldServices bound_;
    std::vector<std::uint16_t> cells_;
};

}  // namespace nv7::test
