// Every window with a background picture, drawn over a patterned screen on the demo folder's
// pictures, lets nothing of the screen behind it show inside its frame: clearing a part of the
// window to its colour key shows the window's picture there, never what lies under the window.
// The windows are those the program's sources build on a background picture; each test source
// of windows adds the cases of its own (this one those both editions share), and the test fails
// for a window of the sources that no case opens.
#include <gtest/gtest.h>

#include "screens/crew_view.h"
#include "support/see_through.h"
#include "support/test_paths.h"
#include "town/exchange_screen_fixture.h"
#include "ui/text/name_entry.h"
#include "ui/views/pads.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7::test {
namespace {

constexpr std::uint32_t kWindowLayer = 22;
constexpr int kTown = 20;  // the deal's town of the trade fixture

// Windows of the sources with a background picture that no case opens, and why.
const std::set<std::string> kNotWindows = {
    // A button's face: the picture is the whole button, redrawn whole on every change.
    "CSurfaceSpriteModelButton",
    "CShipLoadButton",
};

const SWindowCases kSharedCases({
    {"trade window",
     [](CWindowCheck& check) {
         CTrade trade;
         trade.ComputeProductOffers();
         trade.BeginDeal();
         CTradingView window;
         ASSERT_EQ(window.Create(trade, kTown, CTradingView::kLayer, {0, 0}, -1, nullptr), 1);
         window.ActivateView();
         check.Expect(window);
         window.OnChildCommand(nullptr, trading_command::kSellAll, ShortcutTrigger());
         check.Expect(window);
         window.Release();
     }},
    // The town discovered, so that its panel beside the prices shows its degrees and shares.
    {"price information",
     [](CWindowCheck& check) {
         GetTownTable().GetTown(kTown).SetDiscovered(true);
         for (int category = 0; category < kPriceCategories; ++category) {
             CPriceInformationView screen;
             ASSERT_EQ(screen.Create(kTown, category, kWindowLayer, -1, nullptr), 1);
             screen.ActivateView();
             check.Expect(screen);
             screen.Release();
         }
     }},
    {"date pad",
     [](CWindowCheck& check) {
         CDatePadView pad(false);
         ASSERT_EQ(pad.Create(kWindowLayer), 1);
         pad.Start(1, 13);
         pad.ActivateView();
         check.Expect(pad);
         pad.Release();
     }},
    {"volume pad",
     [](CWindowCheck& check) {
         CVolumePadView pad(CVolumePadView::kMusic);
         ASSERT_EQ(pad.Create(kWindowLayer), 1);
         pad.ActivateView();
         check.Expect(pad);
         pad.Release();
     }},
    {"investment pad",
     [](CWindowCheck& check) {
         CInvestmentPadView pad;
         ASSERT_EQ(pad.Create(1000, 5000, kWindowLayer), 1);
         pad.ActivateView();
         check.Expect(pad);
         pad.Release();
     }},
    {"player name",
     [](CWindowCheck& check) {
         CPlayerNameView view;
         ASSERT_EQ(view.Create(kWindowLayer, 0, nullptr), 1);
         view.ActivateView();
         check.Expect(view);
         view.Release();
     }},
    {"sailors",
     [](CWindowCheck& check) {
         CCrewView view;
         ASSERT_EQ(view.Create(10, 400), 1);
         view.ActivateView();
         check.Expect(view);
         view.Release();
     }},
    {"force name",
     [](CWindowCheck& check) {
         CForceNameView view;
         ASSERT_EQ(view.Create("韋伯商會", {0, 0}, kWindowLayer), 1);
         view.ActivateView();
         check.Expect(view);
         view.Release();
     }},
});

class SeeThroughWindowsTest : public ScreenFixture<TradeTest> {};

TEST_F(SeeThroughWindowsTest, EveryWindowWithAPictureKeepsTheScreenBehindItOut) {
    CWindowCheck check(sink);
    for (const SWindowCase& c : WindowCases()) {
        SCOPED_TRACE(c.name);
        c.open(check);
    }
    // Every window of this program's sources built on a picture was opened.
    const std::filesystem::path tree = std::filesystem::path(WorldDataDir()).parent_path();
    const std::set<std::string> windows = FindBackgroundWindows(tree, edition::kIsBase);
    EXPECT_GE(windows.size(), 5u) << "the sources' windows were not found";
    for (const std::string& window : windows)
        EXPECT_TRUE(check.Checked().count(window) != 0 || kNotWindows.count(window) != 0)
            << window << " is built on a picture and no case opens it";
}

}  // namespace
}  // namespace nv7::test
