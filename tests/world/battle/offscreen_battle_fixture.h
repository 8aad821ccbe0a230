#pragma once
// A world for off-screen battles: two computer forces at war with fleets beside the hero's
// force, ships built to a known fighting shape (a large hull whose guns, crew and durability a
// test chooses) and commanders whose attributes pick their skills.

#include <gtest/gtest.h>

#include <array>

#include "world/battle/offscreen_battle.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_test_fixture.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/ship/ship_element.h"

namespace nv7::test {

class OffscreenBattleTest : public ForceTest {
protected:
    static constexpr int kForceA = 5;
    static constexpr int kForceB = 6;
    static constexpr int kHomeA = 12;
    static constexpr int kHomeB = 14;
    static constexpr int kLeaderA = 60;
    static constexpr int kLeaderB = 61;
    // Hero 0's force.
    static constexpr std::uint8_t kHeroForce = 0;
    static constexpr int kNoShip = edition::kShipNone;
    static constexpr int kNoTown = edition::kTownNone;
    // The large hull every test ship is built on: no armour, so its maximum durability is its
    // type's base durability.
    static constexpr int kHullType = 7;

    OffscreenBattleTest() {
        InitJunctionPositions();
        BuildRouteSegments();
        GetTownRoute().Reset();
        GetTownRoute().Build();
        InUse(kForceA, kHomeA);
        InUse(kForceB, kHomeB);
        EXPECT_EQ(HeroForceIndex(), kHeroForce);
        InUse(kHeroForce, 10);
        Leader(kForceA, kLeaderA, 50);
        Leader(kForceB, kLeaderB, 50);
        SetWar(kForceA, kForceB);
    }

    // Attributes 0 "體力", 1 "敏捷", 2 "魅力", 3 "智力", 4 "精神", 5 "運氣".
    using Attributes = std::array<int, 6>;
    static constexpr Attributes kStrong{100, 100, 100, 100, 100, 100};
    static constexpr Attributes kHelpless{0, 0, 0, 0, 0, 0};

    // A member of the force (seasoned: at level 181) with the given attributes.
    static CPerson& Commander(int person, int force, const Attributes& attributes,
                              bool seasoned = true) {
        CPerson& p = Member(person, force, 0, seasoned);
        for (int i = 0; i < 6; ++i)
            p.SetAttribute(i, attributes[static_cast<std::size_t>(i)]);
        return p;
    }

    // A fleet in use at sea outside the town, under the commander.
    static CFleet& FleetAt(int fleet, int commander, int town) {
        CFleet& f = GetFleetTable().GetFleet(fleet);
        f.SetInUse(true);
        f.SetCommander(commander);
        f.SetTownByte(town);
        f.SetFlag(CFleet::kAtSea, true);
        f.SetPosition(GetTownTable().GetTown(town).GetArrivalPoint());
        return f;
    }

    // Ship record n on the large hull with `batteries` gun batteries of the gun type, the
    // durability and sailors given, and `holds` cargo holds and `stores` stores cabins.
    static CShip& Warship(int n, int gunType, int batteries, int durability, int sailors,
                          int holds = 0, int stores = 0) {
        CShip& ship = GetShipTable().GetShip(n);
        ship.BuildFromType(kHullType, kNoTown);
        int position = 0;
        for (int p = 0; p < kCabinPositionCount; ++p)
            ship.SetCabinKind(p, kNoCabinKind);
        for (int i = 0; i < batteries; ++i)
            ship.SetCabinKind(position++, kCabinGunBattery);
        for (int i = 0; i < holds; ++i)
            ship.SetCabinKind(position++, kCabinCargoHold);
        for (int i = 0; i < stores; ++i)
            ship.SetCabinKind(position++, kCabinStores);
        ship.SetGunType(gunType);
        ship.SetDurability(durability);
        ship.SetSailors(sailors);
        return ship;
    }

    // The town, at its own place, held by the given {force, share} slots in the order given.
    static CTown& Shares(int number, std::initializer_list<SInfluenceSlot> slots) {
        CTown& town = GetTownTable().GetTown(number);
        STownFixedRecord record = town.GetFixedRecord();
        record.influence = {};
        std::size_t i = 0;
        for (const SInfluenceSlot& slot : slots)
            record.influence[i++] = slot;
        town.SetupFromFixed(record);
        return town;
    }

    // Puts ship n into the fleet's place.
    static void Place(CFleet& fleet, int place, int ship) {
        fleet.GetFleetShip(place).SetShip(ship);
    }

    static int MaxDurability() {
        return GetShipTable().GetShip(100 + kHullType).GetMaxDurability();
    }

    // The lines the battles speak start at these messages; a line's variants follow its first.
    static int LineOf(int id) {
        static constexpr std::array<int, 16> kFirsts{2560, 2568, 2573, 2580, 2604, 2610,
                                                     2614, 2617, 2620, 2623, 2626, 2635,
                                                     2669, 2677, 2684, 2691};
        int line = -1;
        for (const int first : kFirsts)
            if (first <= id) line = first;
        return line;
    }
    std::vector<int> TalkLines() const {
        std::vector<int> lines;
        for (const int id : Talks())
            lines.push_back(LineOf(id));
        return lines;
    }

    std::vector<std::vector<MessageArg>> TalkArgs() const {
        std::vector<std::vector<MessageArg>> args;
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::Talk))
            args.push_back(call.args);
        return args;
    }
};

}  // namespace nv7::test
