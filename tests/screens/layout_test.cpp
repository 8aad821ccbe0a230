// No screen hides what it shows under its own buttons or over the words of its pictures: every
// window of the see-through test and every screen the layout cases open is checked, while shown,
// for texts it wrote and slots it laid out under one of its buttons, texts cut by the edge of the
// sprite that shows them, words of the demo pictures written, listed, drawn or laid a button
// over, and buttons that draw nothing of their own over a picture without a face for them. The
// screens of some cases are checked besides for figures they write over a demo picture without a
// caption there.
#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "screens/fleet_information_view.h"
#include "screens/force_information_view.h"
#include "screens/item_information_view.h"
#include "support/layout_check.h"
#include "town/exchange_screen_fixture.h"
#include "town/town_pickers.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/pads.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_element.h"

namespace nv7::test {
namespace {

constexpr std::uint32_t kLayer = 400;

// The panels both editions share.
const SLayoutCases kSharedCases({
    {"fleet panel",
     [](CLayoutCheck& check) {
         for (int place = 1; place < 3; ++place) {
             GetShipTable().GetShip(10 + place).BuildFromType(8, 20);
             GetFleetTable().GetFleet(0).GetFleetShip(place).SetShip(10 + place);
         }
         CFleetInformationView panel;
         ASSERT_EQ(panel.Create(0, true, kLayer, nullptr), 1);
         panel.ActivateView();
         check.ExpectScreen(panel);
         panel.Release();
     }},
    {"force panel",
     [](CLayoutCheck& check) {
         CForceInformationView panel;
         ASSERT_EQ(panel.Create(0, 0, kLayer, {0, 0}), 1);
         panel.ActivateView();
         check.ExpectScreen(panel);
         panel.Release();
     }},
    {"town list",
     [](CLayoutCheck& check) {
         std::vector<int> towns;
         for (int t = 0; t < 20; ++t)
             towns.push_back(t);
         for (const bool offered : {false, true}) {
             bool extra = offered;
             check.ExpectModal(
                 [&] { RunTownSelectList(extra, towns, kTownListThisTown, nullptr, kLayer); });
         }
     }},
    {"force list",
     [](CLayoutCheck& check) {
         const std::vector<int> forces = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
         bool extra = true;
         check.ExpectModal([&] { ChooseForceFromList(extra, forces, nullptr, kLayer); });
     }},
    {"item card",
     [](CLayoutCheck& check) {
         const int items[] = {3, 4, 5};
         CItemInformationView card;
         ASSERT_EQ(card.Create(items, 1, kLayer, nullptr, true), 1);
         card.ActivateView();
         check.ExpectScreen(card);
         card.Release();
     }},
    // The amount of the third cell, as a click on it chooses.
    {"investment amount",
     [](CLayoutCheck& check) {
         CInvestmentPadView pad;
         ASSERT_EQ(pad.Create(1000, 50000, kLayer), 1);
         pad.ActivateView();
         pad.ChooseCell(2);
         check.ExpectScreen(pad);
         pad.Release();
     },
     true},
});

class LayoutTest : public ScreenFixture<TradeTest> {};

TEST_F(LayoutTest, NoScreenWritesOrLaysASlotUnderItsButtons) {
    CTextLog log;
    CLayoutCheck check(sink, log);
    for (const SWindowCase& c : WindowCases()) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.open(check);
    }
    for (const SLayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        log.Clear();
        c.open(check);
    }
    EXPECT_GE(check.CheckedCount(), static_cast<int>(WindowCases().size() + LayoutCases().size()))
        << "a case showed no screen";
}

TEST_F(LayoutTest, TheDemoPicturesCaptionTheFiguresWrittenOverThem) {
    CTextLog log;
    CLayoutCheck check(sink, log, FindBareFigures);
    int cases = 0;
    for (const SLayoutCase& c : LayoutCases()) {
        if (!c.captioned) continue;
        SCOPED_TRACE(c.name);
        log.Clear();
        c.open(check);
        ++cases;
    }
    EXPECT_GE(check.CheckedCount(), cases) << "a case showed no screen";
}

// The check itself on a window made to hold one of each: a text and a slot under a button and a
// text cut by the window's edge are named; the button's caption, a text and a slot beside the
// button are not, nor is a text under a button that is hidden.
TEST_F(LayoutTest, TheCheckNamesTextsAndSlotsUnderButtonsAndTextsCutAtTheEdge) {
    CTextLog log;
    CSurfaceSpriteView window;
    ASSERT_EQ(window.Create(kLayer, {20, 20, 220, 120}, -1, nullptr), 1);
    auto* button = new CSurfaceSpriteStringButton();
    ASSERT_EQ(button->Create(kLayer, {100, 60, 160, 76}, 1, &window, "按鈕", true), 1);
    button->ActivateView();
    auto* hidden = new CSurfaceSpriteStringButton();
    ASSERT_EQ(hidden->Create(kLayer, {10, 80, 70, 96}, 2, &window, "隱藏", true), 1);
    window.ActivateView();
    for (const SRect& area : {SRect{120, 50, 150, 70}, SRect{10, 40, 40, 56}}) {
        auto* slot = new CRectView();
        slot->Create(area, 3, &window);
        slot->ActivateView();
    }
    {
        CSurfaceTextArea text(&window);
        text.BeginDraw();
        text.DrawString({110, 64}, "下");
        text.DrawString({10, 10}, "旁");
        text.DrawString({190, 30}, "邊緣");
        text.DrawString({20, 82}, "藏");
        text.EndDraw();
    }
    const std::vector<std::string> faults = FindLayoutFaults(window, log);
    window.DestroyChildren();
    window.Release();
    ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
    const auto names = [&faults](std::size_t n, const std::string& first, const std::string& then) {
        const std::size_t at = faults[n].find(first);
        EXPECT_TRUE(at != std::string::npos && faults[n].find(then, at) != std::string::npos)
            << faults[n];
    };
    // The faults quote the texts in UTF-8.
    names(0, "\"" + platform::Big5ToUtf8("下") + "\" at",
          "lies under button 1 at (120, 80)-(180, 96)");
    names(1, "\"" + platform::Big5ToUtf8("邊緣") + "\" at", "runs over the edge (0, 0)-(200, 100)");
    names(2, "slot 3 at (140, 70)-(170, 90)", "lies under button 1");
}

}  // namespace
}  // namespace nv7::test
