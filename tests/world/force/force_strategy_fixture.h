#pragma once
// A small world for the forces' strategy: every town out of play but those a test sets up, a
// home town with three route neighbours, forces with leaders of chosen skill, fleets under
// commanders of those forces, and the schemes the forces sent out.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

#include "force_test_fixture.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_strategy.h"
#include "world/scheme/scheme_element.h"
#include "world/town/culture_element.h"

namespace nv7::test {

// A scheme as a test expects it to be set up.
struct LaunchedScheme {
    int kind;
    int actor;
    int target;
    int town = edition::kTownNone;
    int third = edition::kForceNone;
    friend bool operator==(const LaunchedScheme&, const LaunchedScheme&) = default;
};

inline std::ostream& operator<<(std::ostream& os, const LaunchedScheme& s) {
    return os << "{kind " << s.kind << ", actor " << s.actor << ", target " << s.target << ", town "
              << s.town << ", third " << s.third << "}";
}

class StrategyTest : public ForceTest {
protected:
    static constexpr int kNoTown = edition::kTownNone;
    // Commanders of the test fleets are persons from this number on (fleet n: kCommander + n).
    static constexpr int kCommander = 120;

    StrategyTest() {
        for (int t = 0; t < edition::kTownCount; ++t) {
            Setup(t, Record(kCulture));
            GetTownTable().GetTown(t).SetInUse(false);
        }
        FindHome();
    }

    // The culture of every town set up, and one of another sea area.
    static constexpr int kCulture = 0;
    static int Area() { return GetCultureTable().GetCulture(kCulture).GetSeaArea(); }
    static int OtherAreaCulture() {
        for (int c = 0; c < CCultureElement::kCount; ++c)
            if (GetCultureTable().GetCulture(c).GetSeaArea() != Area()) return c;
        ADD_FAILURE() << "every culture lies in one sea area";
        return kCulture;
    }

    // A town in play held by the slots (none: held by nobody).
    static CTown& Town(int t, std::initializer_list<SInfluenceSlot> slots = {},
                       int culture = kCulture, int development = 1000) {
        return Held(t, slots, Record(culture, development));
    }

    // The force in play at its home town, holding money, with power `power` in the home area and
    // a leader (person `leader`) whose every attribute is `attribute`; a seasoned leader of
    // attribute 100 has every skill at 374, an unseasoned one of attribute 10 at 13.
    static CForce& Computer(int force, int home, std::int64_t money, int power, int leader,
                            int attribute = 10, bool seasoned = false) {
        CForce& f = InUse(force, home);
        f.AddMoney(-static_cast<std::int64_t>(kForceMoneyCap));
        f.AddMoney(money);
        f.AddAreaPower(Area(), power);
        Leader(force, leader, attribute, seasoned);
        return f;
    }

    // Fleet n in use under a commander of the force, with the order, lying in `town` (none: at
    // sea, last in the target).
    static CFleet& FleetOf(int n, int force, int order, int target, int town) {
        Member(kCommander + n, force, 50, false);
        CFleet& fleet = GetFleetTable().GetFleet(n);
        fleet.SetInUse(true);
        fleet.SetCommander(kCommander + n);
        fleet.SetOrder(order, target);
        fleet.SetTownByte(town == kNoTown ? target : town);
        fleet.SetFlag(CFleet::kAtSea, town == kNoTown);
        return fleet;
    }

    // The schemes in use, in record order.
    static std::vector<LaunchedScheme> Schemes() {
        std::vector<LaunchedScheme> list;
        for (int n = 0; n < CSchemeElement::kCount; ++n) {
            const CScheme& s = GetSchemeTable().GetScheme(n);
            if (s.IsInUse())
                list.push_back(
                    {s.GetKind(), s.GetActor(), s.GetTarget(), s.GetExtra1(), s.GetExtra2()});
        }
        return list;
    }

    // Days until scheme record n is carried out.
    static int DaysUntil(int n) {
        return static_cast<int>(GetSchemeTable().GetScheme(n).GetDueTick() -
                                GetWorld().GetTickCount()) /
               kTicksPerDay;
    }

    // Fills every computer-force scheme record.
    static void FillForceSchemes() {
        for (int n = kFirstForceScheme; n < kForceSchemeEnd; ++n)
            ASSERT_TRUE(GetSchemeTable().GetScheme(n).Setup(kSchemeGoodwill, 9, 0, 8, 30, kNoTown,
                                                            edition::kForceNone));
    }

    // The first town of the table with three route neighbours and its first three neighbours;
    // a town neighbouring none of them. (The base edition's neighbours are the linked towns.)
    int home_ = kNoTown;
    std::array<int, 3> near_{};
    int far_ = kNoTown;

private:
    static std::vector<int> NeighboursOf(int town) {
        std::vector<int> list;
        if constexpr (edition::kIsBase) {
            for (int t = 0; t < edition::kTownCount; ++t)
                if (AreRouteNeighbours(town, t)) list.push_back(t);
        } else {
            std::array<std::uint8_t, kRouteNeighbourCapacity> n{};
            const int count = GetTownRoute().GetNeighbours(town, n);
            list.assign(n.begin(), n.begin() + count);
        }
        return list;
    }

    void FindHome() {
        for (int t = 0; t < edition::kTownCount && home_ == kNoTown; ++t) {
            const std::vector<int> n = NeighboursOf(t);
            if (n.size() < 3) continue;
            home_ = t;
            for (std::size_t i = 0; i < near_.size(); ++i)
                near_[i] = n[i];
        }
        ASSERT_NE(home_, kNoTown);
        for (int t = 0; t < edition::kTownCount && far_ == kNoTown; ++t) {
            bool apart = t != home_ && !AreRouteNeighbours(home_, t);
            for (int n : near_)
                apart = apart && t != n && !AreRouteNeighbours(n, t);
            if (apart) far_ = t;
        }
        ASSERT_NE(far_, kNoTown);
    }
};

}  // namespace nv7::test
