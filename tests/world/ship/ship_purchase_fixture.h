#pragma once
// Computer fleets that may buy ships: a force in use at a home town whose waters build two
// types, its fleets, and the force table's update run at the first tick of a month.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "world/calendar.h"
#include "world/force/force_test_fixture.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"

namespace nv7::test {

inline std::uint32_t MonthStart(int month, int year = 0) {
    return static_cast<std::uint32_t>(GetMonthFirstDay(month) * kTicksPerDay) +
           static_cast<std::uint32_t>(year) * kTicksPerYear;
}

// Runs the force table's update for a tick.
inline void UpdateAt(std::uint32_t ticks) {
    GetWorld().SetTickCount(ticks);
    GetForceTable().Update(SCalendar(ticks));
}

class ShipPurchase : public ForceTest {
protected:
    static constexpr int kForce = 9;
    static constexpr int kHome = 30;
    static constexpr int kCheap = 2;
    static constexpr int kDear = 5;

    ShipPurchase() {
        area_ = GetTownTable().GetTown(kHome).GetSeaAreaIndex();
        InUse(kForce, kHome).AddMoney(kForceMoneyCap);
        // Only two types are built in the home waters.
        CShipTypeElement& types = GetShipTypeTable();
        for (int t = 0; t < edition::kShipTypeCount; ++t)
            types.GetShipType(t).SetAreaMask(0);
        types.GetShipType(kCheap).SetAreaMask(1 << area_);
        types.GetShipType(kDear).SetAreaMask(1 << area_);
        if (types.GetShipType(kCheap).GetShipValue() > types.GetShipType(kDear).GetShipValue())
            std::swap(cheap_, dear_);
    }

    // Fleet 20 + i of the force, commanded by the person (100 + i unless given).
    static CFleet& Fleet(int i, int force = kForce, int commander = -1) {
        CFleet& fleet = GetFleetTable().GetFleet(20 + i);
        if (commander < 0) commander = 100 + i;
        Member(commander, force, 50, false);
        fleet.SetCommander(commander);
        fleet.SetInUse(true);
        return fleet;
    }

    static int TypeOf(const CFleet& fleet, int place) {
        return GetShipTable().GetShip(fleet.GetShipIndex(place)).GetTypeNumber();
    }

    int area_ = 0;
    int cheap_ = kCheap;
    int dear_ = kDear;
};

}  // namespace nv7::test
