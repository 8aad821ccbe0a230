// One simulation step of a sea battle: the hero's fleet and three enemy fleets of five ships in
// the four ocean slots, 100 shells in flight, on open sea. Every iteration starts from the same
// units and shells (restored outside the measured time), so the step measured is always the one
// with all twenty ships and every shell. Two steps must fit in a 33 ms frame; the goal is one
// step under 50 microseconds on one core.

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "core/random.h"
#include "sea/ocean/headless_voyage.h"
#include "world/battle/close_combat.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr SWorldPoint kBattleAt{20000, 8000};
constexpr std::array<int, 3> kEnemyFleets = {30, 31, 32};
constexpr int kFirstFreeShip = 40;

class BattleOnOpenSea {
public:
    BattleOnOpenSea()
        : voyage_(upCalls_, context_),
          bound_({&presenter_, &voyage_, &context_, nullptr, &combat_}) {
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        context_.hero = 0;
        context_.place = SSceneDesc::ForTown(0, 13);
        SetRandomState(4242);
        GetWorld().NewGame(SGameSeed(0));
        // The hero's fleet is made five strong before it sails, so that each ship has its unit.
        int ship = kFirstFreeShip;
        CFleet& hero = *GetHeroFleet();
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            if (hero.GetFleetShip(place).IsEmpty()) {
                CShip& record = GetShipTable().GetShip(ship);
                record.BuildFromType(place * 5 % 30, edition::kTownNone);
                record.SetSailors(record.GetRequiredSailors());
                hero.GetFleetShip(place).SetShip(ship++);
            }
        }
        const std::vector<std::uint16_t> sea(2500 * 1250, 0);
        if (!voyage_.LoadCells(sea) || !voyage_.SetSail(0)) return;
        hero.SetPosition(kBattleAt);
        for (std::size_t f = 0; f < kEnemyFleets.size(); ++f) {
            CFleet& enemy = GetFleetTable().GetFleet(kEnemyFleets[f]);
            enemy = CFleet{};
            enemy.SetIndex(kEnemyFleets[f]);
            enemy.SetInUse(true);
            enemy.SetCommander(62);
            for (int place = 0; place < kFleetShipPlaces; ++place) {
                GetShipTable().GetShip(ship).BuildFromType((place * 7 + 3) % 30,
                                                           edition::kTownNone);
                enemy.GetFleetShip(place).SetShip(ship++);
            }
            enemy.SetPosition({kBattleAt.x + 60, kBattleAt.y - 40 + 40 * static_cast<int>(f)});
            GetFleetTable().SetOceanSlot(static_cast<int>(f) + 1, kEnemyFleets[f], kSideEnemy);
        }
        ready =
            voyage_.Scene().Battle().StartBattle(kEnemyFleets[0], hero.GetIndex(), nullptr) != 0;
        if (!ready) return;
        CMobileShipElement& units = GetMobileShipTable();
        const SWorldPoint at = units.GetMobileShip(0)->finePosition;
        for (int i = 0; i < kShellCount; ++i) {
            CShell& shell = units.GetShell(i);
            shell.flightSteps = 40;
            shell.stepsFlown = static_cast<std::uint16_t>(i % 10);
            shell.power = 10;
            shell.position = {at.x + (i % 20 - 10) * 800, at.y - (i / 20) * 2000};
            shell.landing = {shell.position.x + 4000, shell.position.y - 4000};
            shell.step = {100, -100};
        }
        for (int u = 0; u < kMobileShipCount; ++u)
            savedUnits_.push_back(*units.GetMobileShip(u));
        for (int i = 0; i < kShellCount; ++i)
            savedShells_.push_back(units.GetShell(i));
    }

    // The units and shells as they were when the battle was set up.
    void Restore() {
        CMobileShipElement& units = GetMobileShipTable();
        for (int u = 0; u < kMobileShipCount; ++u)
            *units.GetMobileShip(u) = savedUnits_[static_cast<std::size_t>(u)];
        for (int i = 0; i < kShellCount; ++i)
            units.GetShell(i) = savedShells_[static_cast<std::size_t>(i)];
    }

    bool Step() { return voyage_.Step(); }
    static int UnitsInAction() {
        int n = 0;
        for (int u = 0; u < kMobileShipCount; ++u)
            n += GetMobileShipTable().GetMobileShip(u)->IsInAction() ? 1 : 0;
        return n;
    }
    static int ShellsInFlight() {
        int n = 0;
        for (int i = 0; i < kShellCount; ++i)
            n += GetMobileShipTable().GetShell(i).IsFree() ? 0 : 1;
        return n;
    }
    bool ready = false;

private:
    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    HeadlessCloseCombat combat_;
    CHeadlessVoyage voyage_;
    ScopedWorldServices bound_;
    std::vector<CMobileShip> savedUnits_;
    std::vector<CShell> savedShells_;
};

void BM_BattleStepTwentyUnitsHundredShells(benchmark::State& state) {
    BattleOnOpenSea battle;
    if (!battle.ready) {
        state.SkipWithError("the battle did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        battle.Restore();
        state.ResumeTiming();
        battle.Step();
    }
    battle.Restore();
    state.counters["units"] = BattleOnOpenSea::UnitsInAction();

    state.counters["shells"] = BattleOnOpenSea::ShellsInFlight();
}

BENCHMARK(BM_BattleStepTwentyUnitsHundredShells)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nv7
