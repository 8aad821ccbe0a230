#pragma once
// The hero's fleet world of HeroFleetTest with computer forces and fleets beside it: forces in
// use with a home town and a leader, fleets under commanders of those forces, ship records built
// from a type, and battle units standing for ships.

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"

namespace nv7::test {

class FleetTest : public HeroFleetTest {
protected:
    static constexpr int kNoTown = edition::kTownNone;
    static constexpr int kNoForce = edition::kForceNone;
    static constexpr int kNoShip = edition::kShipNone;

    FleetTest() { SetRandomState(20240611); }

    // A computer force in use at its home town, led by the person, who joins it.
    static CForce& Force(int force, int home, int leader) {
        CForce& f = GetForceTable().GetForce(force);
        f.SetHomeTown(home);
        f.SetLeader(leader);
        EXPECT_TRUE(Person(leader).SetForce(force));
        return f;
    }

    // A fleet in use lying in the town under the commander, who joins the force (none: he
    // keeps his own).
    static CFleet& FleetOf(int fleet, int commander, int force = kNoForce, int town = 10) {
        if (force != kNoForce) {
            EXPECT_TRUE(Person(commander).SetForce(force));
        }
        CFleet& f = GetFleetTable().GetFleet(fleet);
        f.SetInUse(true);
        f.SetCommander(commander);
        f.SetTownByte(town);
        f.SetPosition(GetTownTable().GetTown(town).GetArrivalPoint());
        return f;
    }

    // Ship record n (0-99) built from the type.
    static CShip& Ship(int ship, int type = 3) {
        CShip& s = GetShipTable().GetShip(ship);
        s.BuildFromType(type, kNoTown);
        return s;
    }

    // Ship record n built and put into the fleet's place.
    static CShip& ShipIn(CFleet& fleet, int place, int ship, int type = 3) {
        CShip& s = Ship(ship, type);
        fleet.GetFleetShip(place).SetShip(ship);
        return s;
    }

    static CMobileShip& Unit(int unit) { return *GetMobileShipTable().GetMobileShip(unit); }

    static CFleetElement& Fleets() { return GetFleetTable(); }
};

}  // namespace nv7::test
