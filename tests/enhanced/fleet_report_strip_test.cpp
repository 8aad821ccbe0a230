// A proxy fleet's report strip: this month's takings, spending and investment, sliding out
// above the fleet panel when it is shown and back behind it when it closes; other fleets have
// none.
#include <gtest/gtest.h>

#include "screens/fleet_information_view.h"
#include "screens/panel_fixture.h"

namespace nv7 {
namespace {

class FleetReportStripTest : public test::PanelFixture {};

TEST_F(FleetReportStripTest, TheStripSlidesOutAboveThePanelAndBack) {
    const int proxy = kFirstProxyFleet;
    Officer(40);
    ShipIn(FleetOf(proxy, 40), 0, 20);
    CProxyFleetReport& report = *GetFleetTable().GetProxyFleetReport(proxy);
    report.Add(CProxyFleetReport::kIncome, 12345);
    // Past the signed range the shown total stops at its top.
    report.Add(CProxyFleetReport::kInvestment, 0xFFFFFFFFLL);
    const SPoint at{152, 200};
    CFleetInformationView panel;
    ASSERT_EQ(panel.Create(proxy, false, 400, &at), 1);
    CProxyFleetReportSurfaceSprite* strip = panel.GetReportSprite();
    ASSERT_NE(strip, nullptr);
    const int height = strip->GetHeight();
    EXPECT_EQ(strip->GetScreenRect().top, at.y);
    EXPECT_EQ(strip->GetLayer(), 399U);
    EXPECT_EQ((strip->GetScreenRect().left + strip->GetScreenRect().right) / 2, at.x + 168);
    panel.ActivateView();
    panel.SlideReport(true);
    EXPECT_EQ(strip->GetScreenRect().top, at.y - height);
    const test::Picture565 shot = Frame();
    EXPECT_GT(Count(shot, {at.x + 76 - 30, at.y - height + 20, at.x + 300, at.y - height + 32},
                    kWhite),
              5);
    panel.SlideReport(false);
    EXPECT_EQ(strip->GetScreenRect().top, at.y);
    panel.Release();

    CFleetInformationView hero;
    ASSERT_EQ(hero.Create(0, false, 400, &at), 1);
    EXPECT_EQ(hero.GetReportSprite(), nullptr);
    hero.Release();
}

}  // namespace
}  // namespace nv7
