// The base edition's local fleet panel: the fleet's name, its report's counters and one row per
// ship in slot order; no panel for the fleet none or a fleet out of use.
#include <gtest/gtest.h>

#include "base_edition/dock/proxy_fleet_panel.h"
#include "screens/panel_fixture.h"

namespace nv7 {
namespace {

using Panel = base::CProxyFleetDissolutionView;

class BaseProxyFleetPanelTest : public test::PanelFixture {};

TEST_F(BaseProxyFleetPanelTest, ThePanelShowsNameCountersAndOneRowPerShip) {
    Officer(41);
    CFleet& local = FleetOf(kFirstProxyFleet, 41);
    // A gap in slot 1: the rows close up.
    ShipIn(local, 0, 30);
    ShipIn(local, 2, 31);
    local.GetProxyFleetReport()->Add(CProxyFleetReport::kIncome, 12345);
    Panel panel;
    ASSERT_EQ(base::RunProxyFleetDissolution(panel, kFirstProxyFleet, 400), 1);
    panel.ActivateView();
    const test::Picture565 shot = Frame();
    const auto at = [](int x, int y, int w) {
        return SRect{Panel::kRect.left + x, Panel::kRect.top + y, Panel::kRect.left + x + w,
                     Panel::kRect.top + y + 12};
    };
    EXPECT_GT(Count(shot, at(24, 46, 120), kWhite), 10);
    EXPECT_GT(Count(shot, at(93, 134, 200), kWhite), 10);
    for (int k = 0; k < 3; ++k) {
        const int names = Count(shot, at(273, Panel::RowTop(k) + 10, 100), kWhite);
        if (k < 2)
            EXPECT_GT(names, 5) << k;
        else
            EXPECT_EQ(names, 0) << k;
    }
    panel.Release();

    Panel none;
    EXPECT_EQ(base::RunProxyFleetDissolution(none, edition::kFleetNone, 400), 0);
    EXPECT_EQ(base::RunProxyFleetDissolution(none, kFirstProxyFleet + 1, 400), 0);
}

}  // namespace
}  // namespace nv7
