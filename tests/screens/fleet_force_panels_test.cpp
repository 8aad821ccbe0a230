// The fleet and force panels: which buttons each fleet and force offers, what the panels write
// by what the player knows, and fleets or forces that name no record.
#include <gtest/gtest.h>

#include "screens/fleet_information_view.h"
#include "screens/force_information_view.h"
#include "screens/panel_fixture.h"
#include "world/force/force_element.h"

namespace nv7 {
namespace {

// Each test sets up fleets, forces and people through the fixture, creates a panel at a fixed
// position and activates it. What it offers is then read as the set of child ids shown, and what
// it writes as the number of white pixels inside fixed rectangles of a captured frame. Each panel
// is released before the next one is created.
class FleetForcePanelsTest : public test::PanelFixture {
protected:
    // With the panels placed at the origin, the pixel rectangles below are also offsets within the
    // panel.
    static constexpr SPoint kAt{0, 0};
    static constexpr int kComputerForce = 3;
};

TEST_F(FleetForcePanelsTest, TheFleetPanelOffersCommandsByOwner) {
    constexpr bool base = edition::kIsBase;
    Officer(40);
    CFleet& own = FleetOf(1, 40);
    ShipIn(own, 0, 20);
    Force(kComputerForce, 20, 50);
    ShipIn(FleetOf(2, 51, kComputerForce), 0, 21);
    FleetOf(3, edition::kPersonNone);
    Officer(41);
    ShipIn(FleetOf(kFirstProxyFleet, 41), 0, 22);
    // The hero force's fleet 1 appears twice to isolate the orders flag: with orders the base
    // edition shows 0, 3 and 4, without them 3 drops out and 0 and 4 remain.
    const struct {
        const char* name;
        int fleet;
        bool orders;
        std::set<int> ids;
    } cases[] = {
        {"hero's fleet", 0, true, {0, 2, 4}},
        // The base edition's local fleets open their own panel.
        {"local fleet", kFirstProxyFleet, true,
         base ? std::set<int>{0, 1, 3, 4} : std::set<int>{0, 2, 3, 4}},
        {"hero force's fleet", 1, true, base ? std::set<int>{0, 3, 4} : std::set<int>{0, 2, 3, 4}},
        {"without orders", 1, false, {0, 4}},
        {"another force's fleet", 2, true, {0, 4}},
        {"no commander", 3, true, {4}},
        {"no fleet", edition::kFleetNone, true, {4}},
    };
    for (const auto& c : cases) {
        CFleetInformationView panel;
        ASSERT_EQ(panel.Create(c.fleet, c.orders, 400, &kAt), 1) << c.name;
        panel.ActivateView();
        EXPECT_EQ(ShownIds(panel), c.ids) << c.name;
        panel.Release();
    }
}

TEST_F(FleetForcePanelsTest, TheFleetPanelListsTheShipsInAction) {
    AddShip(1, 1, 0);
    AddShip(2, 2, 0);
    CFleetInformationView panel;
    ASSERT_EQ(panel.Create(0, false, 400, &kAt), 1);
    panel.ActivateView();
    const test::Picture565 shot = Frame();
    // Name and commander, then one line a ship: three lines and none below.
    EXPECT_GT(Count(shot, {18, 18, 140, 30}, kWhite), 10);
    EXPECT_GT(Count(shot, {18, 42, 140, 54}, kWhite), 10);
    // Lines are 24 pixels apart, so the ships start at 66, 90 and 114. A fourth would start at
    // 138, the band that must hold no white.
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(Count(shot, {18, 66 + 24 * i, 140, 78 + 24 * i}, kWhite), 5) << i;
    EXPECT_EQ(Count(shot, {18, 138, 140, 150}, kWhite), 0);
    panel.Release();
}

TEST_F(FleetForcePanelsTest, TheForcePanelShowsWhatThePlayerKnows) {
    CForce& force = Force(kComputerForce, 20, 50);
    const SRect name{20, 18, 140, 30};
    const SRect areaPower{20, 82, 140, 94};
    const SRect totalPower{20, 106, 140, 118};
    // Familiarity 0 hides both power lines, 1 reveals them, and 2 also adds buttons 0 and 1. The
    // last row repeats level 2 without an area, which drops the area line alone.
    const struct {
        int familiarity;
        int area;
        bool power;
        bool areaLine;
        std::set<int> ids;
    } cases[] = {
        {0, 0, false, false, {2}},
        {1, 0, true, true, {2}},
        {2, 0, true, true, {0, 1, 2}},
        {2, CForceInformationView::kNoArea, true, false, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        Person(50).SetFamiliarity(c.familiarity, false);
        ASSERT_EQ(CForceInformationView::GetKnowledge(kComputerForce), c.familiarity);
        CForceInformationView panel;
        ASSERT_EQ(panel.Create(kComputerForce, c.area, 400, kAt), 1);
        panel.ActivateView();
        const test::Picture565 shot = Frame();
        EXPECT_GT(Count(shot, name, kWhite), 5) << c.familiarity;
        // Comparing the threshold with the flag checks both directions: a hidden line may hold at
        // most five white pixels.
        EXPECT_EQ(Count(shot, areaPower, kWhite) > 5, c.areaLine) << c.familiarity;
        EXPECT_EQ(Count(shot, totalPower, kWhite) > 5, c.power) << c.familiarity;
        EXPECT_EQ(ShownIds(panel), c.ids) << c.familiarity;
        panel.Release();
    }
    // A force without a leader, and no force: only the close button.
    force.SetLeader(edition::kPersonNone);
    // This runs after the table because the leader is now gone. Person 50 still has familiarity 2
    // from the last row, so buttons 0 and 1 vanish for want of a leader.
    for (const int n : {kComputerForce, edition::kForceNone}) {
        CForceInformationView panel;
        ASSERT_EQ(panel.Create(n, 0, 400, kAt), 1);
        panel.ActivateView();
        EXPECT_EQ(ShownIds(panel), std::set<int>{2}) << n;
        panel.Release();
    }
}

}  // namespace
}  // namespace nv7
