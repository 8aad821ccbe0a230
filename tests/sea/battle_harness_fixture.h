#pragma once
// A sea battle without a screen. The voyage's world (hero 0's fleet at sea on open water, the
// recording sea view and scene port, a seeded `Random`) with the fleets a battle needs beside
// it: a fleet of a force at war with the hero's force, a pirate fleet without a force, the sea
// creatures' fleet 62 and a town with a fort. The close combat answers from scripted results,
// the presenter from scripted answers, and the battle is stepped through the scene's own order
// of battle steps until the lead fleet is 70 again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/random.h"
#include "voyage_fixture.h"
#include "world/battle/close_combat.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/headless_services.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7::test {

class BattleHarnessTest : public VoyageTest {
protected:
    static constexpr int kWarFleet = 30;
    static constexpr int kPirateFleet = 31;
    static constexpr int kCreatureFleet = kEventFleet;
    static constexpr int kCreatureMarker = kCreatureCommander;
    static constexpr int kNoForce = edition::kForceNone;

    BattleHarnessTest() {
        SailFrom(kSea);
        StopHero(true);
        warForce_ = FindOtherForce();
        pirate_ = FindPerson([](const CPerson& p) {
            return p.GetForce() == edition::kForceNone && p.GetLife() > 30 &&
                   p.GetIndex() != kCreatureMarker;
        });
    }

    // Where the battles are fought: open water well away from the map's edges.
    static constexpr SWorldPoint kSea{20000, 8000};

    // ---- the fixture world ----

    // The first force in use other than the hero's that has a leader, or none.
    static int FindOtherForce() {
        for (int f = 0; f < edition::kForceCount; ++f) {
            const CForce& force = GetForceTable().GetForce(f);
            if (force.IsInUse() && f != HeroForceIndex() &&
                GetPersonTable().GetPersonRecord(force.GetLeaderIndex()) != nullptr)
                return f;
        }
        return kNoForce;
    }
    static int FindPerson(const std::function<bool(const CPerson&)>& wanted) {
        for (int n = 0; n < edition::kPersonCount; ++n) {
            const CPerson* p = GetPersonTable().GetPersonRecord(n);
            if (p != nullptr && wanted(*p)) return n;
        }
        return edition::kPersonNone;
    }
    static CForce& WarForce(int force) { return GetForceTable().GetForce(force); }

    // Fleet n in use under the commander with `ships` new ship records of the type, lying at the
    // map position; its record is cleared (and the ships it had released) first.
    static CFleet& MakeFleet(int n, int commander, int ships, SWorldPoint at, int type = 3) {
        CFleet& fleet = GetFleetTable().GetFleet(n);
        GetFleetTable().RemoveFromOcean(n);
        for (int place = 0; place < kFleetShipPlaces; ++place)
            fleet.LoseShip(place);
        fleet = CFleet{};
        fleet.SetIndex(n);
        fleet.SetInUse(true);
        fleet.SetCommander(commander);
        for (int place = 0; place < ships; ++place) {
            const int ship = GetShipTable().FindFreeShip();
            EXPECT_NE(ship, edition::kShipNone);
            GetShipTable().GetShip(ship).BuildFromType(type, edition::kTownNone);
            fleet.GetFleetShip(place).SetShip(ship);
        }
        fleet.SetPosition(at);
        return fleet;
    }
    // The fleet of the force at war (led by the force's leader) / the pirates, `dx` map units
    // east of the hero's fleet, in ocean slot 1 as the enemy.
    CFleet& EngageWarFleet(int ships, int dx = 40) {
        const int leader = WarForce(warForce_).GetLeaderIndex();
        CFleet& fleet = MakeFleet(kWarFleet, leader, ships, {kSea.x + dx, kSea.y});
        EXPECT_EQ(GetFleetTable().SetOceanSlot(1, kWarFleet, kSideEnemy), 1);
        return fleet;
    }
    CFleet& EngagePirates(int ships, int dx = 40) {
        CFleet& fleet = MakeFleet(kPirateFleet, pirate_, ships, {kSea.x + dx, kSea.y});
        EXPECT_EQ(GetFleetTable().SetOceanSlot(1, kPirateFleet, kSideEnemy), 1);
        return fleet;
    }
    // New ship records of the type, fully manned, join the hero's fleet (before or after
    // setting sail: at sea they take up battle units of ocean slot 0).
    static void AddHeroShips(int count, int type = 3) {
        CFleet& hero = Hero();
        for (int i = 0; i < count; ++i) {
            const int ship = GetShipTable().FindFreeShip();
            CShip& record = GetShipTable().GetShip(ship);
            record.BuildFromType(type, edition::kTownNone);
            record.SetSailors(record.GetRequiredSailors());
            EXPECT_GT(record.GetSailors(), 0);
            EXPECT_EQ(hero.AddShip(ship), 1);
        }
        if (GetFleetTable().GetOceanSlot(0).fleet == hero.GetIndex())
            hero.PlaceInOcean(0);
        else
            EXPECT_EQ(GetFleetTable().SetOceanSlot(0, hero.GetIndex(), kSideOwn), 1);
    }
    // A ship record of the type among the sea creatures' records (none when there is none).
    static int CreatureShipOfType(int type) {
        for (int ship = 0; ship < edition::kShipCount; ++ship)
            if (GetShipTable().GetShip(ship).GetTypeNumber() == type) return ship;
        return edition::kShipNone;
    }

    // A town in use whose share the force holds; the town none when there is none.
    static int TownOfForce(int force) {
        const CForce& record = GetForceTable().GetForce(force);
        if (const CTown* home = GetTownTable().GetTownRecord(record.GetHomeTownIndex()))
            if (home->GetShare(force) > 0) return home->GetIndex();
        for (int t = 0; t < edition::kTownCount; ++t) {
            const CTown* town = GetTownTable().GetTownRecord(t);
            if (town != nullptr && town->IsInUse() && town->GetShare(force) > 0) return t;
        }
        return edition::kTownNone;
    }
    // The hero's fleet moves beside the town (west of its centre, on the test grid's open sea).
    static void SailBesideTown(const CTown& town, int dx = -40) {
        const SWorldPoint p = town.GetPosition();
        MoveHeroTo({p.x + dx, p.y + 20});
    }

    // ---- the units ----
    static CMobileShip& UnitOf(int fleet, int place) {
        return *GetFleetTable().GetFleet(fleet).GetFleetShip(place).GetMobileShip();
    }
    static CMobileShip& HeroUnit(int place) { return UnitOf(Hero().GetIndex(), place); }
    static void PutUnit(CMobileShip& unit, SWorldPoint map, std::uint8_t heading) {
        unit.finePosition = {map.x * kFineScale, map.y * kFineScale};
        unit.heading = heading;
    }
    // The hero's flagship holds its place (the fleet data's stopped flag) or sails.
    static void StopHero(bool on) { Data().SetFlag(CPlayerFleetData::kStopped, on); }
    // Nobody in the lookout's cabin: no marksman's shot decides a boarding.
    static void ClearLookout() {
        const int lookout = ShipPostToCabinKind(7);
        for (int slot = 0; slot < kPostSlotCount; ++slot) {
            int person = 0;
            int kind = 0;
            if (Data().GetSlotEntry(slot, person, kind) != 0 && kind == lookout)
                Data().ClearPost(slot);
        }
    }

    // ---- running it ----
    bool StartAgainst(int opponent) {
        return Battle().StartBattle(opponent, Hero().GetIndex(), nullptr) != 0;
    }
    // The attack command with the town chosen in the target picker.
    void AttackTown(int town) {
        Battle().CommandAttack([town](CSeaViewSink*) {
            GetMobileShipTable().SetTownUnderAttack(town);
            return COceanBattle::SBattleChoice{edition::kFleetNone, town};
        });
    }
    // Steps the scene, in battle its battle order, until the lead fleet is 70 again or play
    // ended, at most `limit` steps; the steps taken.
    int RunBattle(int limit = 6000) {
        int steps = 0;
        while (GetMobileShipTable().InBattle() && steps < limit &&
               context_.state == GameState::Playing) {
            voyage_.Step();
            ++steps;
        }
        return steps;
    }
    std::vector<std::string> Ends() { return voyage_.Port().CallsOf("end"); }

    // A random state from which the draws `draws` makes come out as it wants (it answers true);
    // a scripted battle forces its chances with it instead of hoping for a seed.
    static std::uint32_t StateWhere(const std::function<bool()>& draws) {
        for (std::uint32_t state = 1; state < 1000000; ++state) {
            SetRandomState(state);
            if (draws()) return state;
        }
        ADD_FAILURE() << "no random state makes those draws";
        return 1;
    }

    int warForce_ = kNoForce;
    int pirate_ = edition::kPersonNone;
    HeadlessCloseCombat combat_;
    ScopedWorldServices combatBound_{{&presenter_, &voyage_, &context_, nullptr, &combat_}};
};

}  // namespace nv7::test
