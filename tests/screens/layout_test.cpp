// No screen hides what it shows under its own buttons or over the words of its pictures: every
// window of the see-through test and every screen the layout cases open is checked, while shown,
// for texts it wrote and slots it laid out under one of its buttons, texts cut by the edge of the
// sprite that shows them, words of the demo pictures written, listed, drawn or laid a button
// over, and buttons that draw nothing of their own over a picture without a face for them. The
// same screens are checked besides for figures they write over a demo picture without a caption
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "edition/edition.h"
#include "platform/text_codec.h"
#include "screens/fleet_information_view.h"
#include "screens/force_information_view.h"
#include "screens/item_information_view.h"
#include "support/layout_check.h"
#include "tools/demodata/picture_claims.h"
#include "tools/demodata/steps.h"
#include "town/exchange_screen_fixture.h"
#include "town/town_pickers.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/pads.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"

namespace nv7::test {
namespace {

constexpr std::uint32_t kLayer = 400;

// The panels both editions share.
const SLayoutCases kSharedCases({
    // The hero's own fleet of three ships, then a proxy fleet of his force with this month's
    // report, as the panel's runner shows them: the enhanced edition's strip slid out above the
    // panel.
    {"fleet panel",
     [](CLayoutCheck& check) {
         for (int place = 1; place < 3; ++place) {
             GetShipTable().GetShip(10 + place).BuildFromType(8, 20);
             GetFleetTable().GetFleet(0).GetFleetShip(place).SetShip(10 + place);
         }
         const int proxy = kFirstProxyFleet;
         GetPersonTable().GetPerson(41).SetForce(HeroForceIndex());
         CFleet& fleet = GetFleetTable().GetFleet(proxy);
         ASSERT_EQ(fleet.Form(41, 20), 1);
         GetShipTable().GetShip(30).BuildFromType(8, 20);
         fleet.GetFleetShip(0).SetShip(30);
         CProxyFleetReport& report = *GetFleetTable().GetProxyFleetReport(proxy);
         report.Add(CProxyFleetReport::kIncome, 123456);
         report.Add(CProxyFleetReport::kExpenses, 45678);
         report.Add(CProxyFleetReport::kInvestment, 9000);
         for (const int shown : {0, proxy})
             check.ExpectModal([shown] { RunFleetInformationView(shown, true, nullptr, kLayer); });
     }},
    // The hero's own force, then another whose leader the hero knows well: its relation and
    // goodwill besides its powers and money.
    {"force panel",
     [](CLayoutCheck& check) {
         constexpr int kOther = 1;
         ASSERT_NE(kOther, HeroForceIndex());
         CForce& other = GetForceTable().GetForce(kOther);
         if (other.GetLeader() == nullptr) {
             ASSERT_TRUE(GetPersonTable().GetPerson(50).SetForce(kOther));
             other.SetLeader(50);
         }
         other.GetLeader()->SetFamiliarity(2, false);
         for (const int force : {HeroForceIndex(), kOther}) {
             CForceInformationView panel;
             ASSERT_EQ(panel.Create(force, 0, kLayer, {0, 0}), 1);
             panel.ActivateView();
             check.ExpectScreen(panel);
             panel.Release();
         }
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
    // A good without a post or an effect, then the next card: a nautical instrument with both.
    {"item card",
     [](CLayoutCheck& check) {
         const int items[] = {3, 4, 21};
         CItemInformationView card;
         ASSERT_EQ(card.Create(items, 1, kLayer, nullptr, true), 1);
         card.ActivateView();
         check.ExpectScreen(card);
         card.SelectItem(2);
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
     }},
});

class LayoutTest : public ScreenFixture<TradeTest> {};

// Opens the see-through test's windows and every layout case under the check.
void OpenEveryCase(CLayoutCheck& check, CTextLog& log) {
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

TEST_F(LayoutTest, NoScreenWritesOrLaysASlotUnderItsButtons) {
    CTextLog log;
    CLayoutCheck check(sink, log);
    OpenEveryCase(check, log);
}

TEST_F(LayoutTest, TheDemoPicturesCaptionTheFiguresWrittenOverThem) {
    CTextLog log;
    CLayoutCheck check(sink, log, FindBareFigures);
    OpenEveryCase(check, log);
}

// The check itself on a window made to hold one of each: a text and a slot under a button, a
// text cut by the window's edge and a label placed near the edge whose layout the edge breaks
// (its rest carried to the next line's start) are named; the button's caption, a text and a
// slot beside the button, a text under a button that is hidden, a text that ends at the edge
// (only its shadow a pixel past it) and a paragraph laid out from the near side of its box
// and wrapped at the edge are not.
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
        text.DrawString({176, 10}, "貼邊");
        text.SetPen({176, 40});
        text.LayoutText("標籤字");
        text.SetRect({8, 18, 200, 44});
        text.LayoutText("一段從框的左邊寫起的文字寫到右邊換行");
        text.EndDraw();
    }
    const std::vector<std::string> faults = FindLayoutFaults(window, log);
    window.DestroyChildren();
    window.Release();
    ASSERT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
    const auto names = [&faults](std::size_t n, const std::string& first, const std::string& then) {
        const std::size_t at = faults[n].find(first);
        EXPECT_TRUE(at != std::string::npos && faults[n].find(then, at) != std::string::npos)
            << faults[n];
    };
    // The faults quote the texts in UTF-8.
    names(0, "\"" + platform::Big5ToUtf8("下") + "\" at",
          "lies under button 1 at (120, 80)-(180, 96)");
    names(1, "\"" + platform::Big5ToUtf8("邊緣") + "\" at", "runs over the edge (0, 0)-(200, 100)");
    names(2, "\"" + platform::Big5ToUtf8("字") + "\" is broken off its line",
          "edge of its surface at (200, 40)");
    names(3, "slot 3 at (140, 70)-(170, 90)", "lies under button 1");
}

// The demo pictures' part of the check, on windows built on two of this edition's demo pictures
// (the investment pad's, which holds a caption and a label, and the first that holds a face): a
// word written over or covered by a later drawing is named, and so is a push button over a part
// without a face or anything written in it, and a figure written with no word of the picture
// near it; a button on the face, one with a text in it and a figure right after a caption are
// not.
TEST_F(LayoutTest, TheCheckNamesHiddenWordsOfThePicturesAndButtonsWithoutAFace) {
    const demodata::Folders edition =
        edition::kIsBase ? demodata::Folders::kBase : demodata::Folders::kEnhanced;
    const std::vector<demodata::SPictureClaim> claims = demodata::PictureClaims(edition);
    const demodata::SPictureClaim* worded = nullptr;
    const demodata::SPictureClaim* faced = nullptr;
    for (const demodata::SPictureClaim& c : claims) {
        const auto has = [&c](bool face) {
            return std::any_of(c.marks.begin(), c.marks.end(),
                               [face](const auto& m) { return m.IsFace() == face; });
        };
        if (worded == nullptr && c.reader == "investment pad" && c.marks.size() >= 2) worded = &c;
        if (faced == nullptr && c.pack == kInfoBox2Pack && has(true)) faced = &c;
    }
    ASSERT_NE(worded, nullptr);
    ASSERT_NE(faced, nullptr);
    const auto rectOf = [](const demodata::SPictureMark& m) {
        return SRect{m.left, m.top, m.right, m.bottom};
    };
    const auto named = [](const SRect& r) {
        return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
               std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
    };
    // Places of a picture 16 pixels square and clear of its words and faces.
    const auto clear = [&](const demodata::SPictureClaim& c) {
        std::vector<SRect> spots;
        for (int y = 4; y + 20 <= c.height; y += 20)
            for (int x = 4; x + 20 <= c.width; x += 20) {
                const SRect spot{x, y, x + 16, y + 16};
                if (std::none_of(c.marks.begin(), c.marks.end(), [&](const auto& m) {
                        SRect common;
                        return IntersectRects(InflateRectBy(rectOf(m), 4), spot, &common) != 0;
                    }))
                    spots.push_back(spot);
            }
        return spots;
    };
    CTextLog log;
    const auto open = [&](CSurfaceSpriteView& window, const demodata::SPictureClaim& c) {
        ASSERT_EQ(window.Create(kLayer, {0, 0, c.width, c.height}, -1, nullptr), 1);
        const std::unique_ptr<CSurface> picture = LoadBoxPicture(kInfoBox2Pack, c.entry, 0);
        ASSERT_NE(picture, nullptr);
        window.CopySurface(picture.get(), nullptr, nullptr);
        window.ActivateView();
    };

    CSurfaceSpriteView pad;
    open(pad, *worded);
    const SRect over = rectOf(worded->marks[0]);
    const SRect covered = rectOf(worded->marks[1]);
    // A place for a figure three digits wide, on no line of a word and not under one.
    const std::vector<SRect> padSpots = clear(*worded);
    const auto alone = std::find_if(padSpots.begin(), padSpots.end(), [&](const SRect& spot) {
        return spot.left + 40 <= worded->width &&
               std::none_of(worded->marks.begin(), worded->marks.end(), [&](const auto& m) {
                   return m.top < spot.bottom + 4 && m.bottom > spot.top - 24;
               });
    });
    ASSERT_NE(alone, padSpots.end());
    pad.FillRect(&covered, pad.ColorToPixel(0x000000));
    {
        CSurfaceTextArea text(&pad);
        text.BeginDraw();
        text.DrawString({over.left, over.top}, "上");
        text.DrawString({over.right + 2, over.top}, "１２３");
        text.DrawString({alone->left, alone->top}, "４５６");
        text.EndDraw();
    }
    const std::vector<std::string> padFaults = FindLayoutFaults(pad, log);
    const std::vector<std::string> bare = FindBareFigures(pad, log);
    pad.Release();
    const auto any = [](const std::vector<std::string>& faults, const std::string& part) {
        return std::any_of(faults.begin(), faults.end(), [&part](const std::string& fault) {
            return fault.find(part) != std::string::npos;
        });
    };
    ASSERT_EQ(padFaults.size(), 2u) << ::testing::PrintToString(padFaults);
    EXPECT_TRUE(any(padFaults, "is covered by a drawing at " + named(covered)));
    EXPECT_TRUE(any(padFaults, "lies under the text \"" + platform::Big5ToUtf8("上") + "\""));
    ASSERT_EQ(bare.size(), 1u) << ::testing::PrintToString(bare);
    EXPECT_NE(bare[0].find(platform::Big5ToUtf8("４５６")), std::string::npos) << bare[0];

    log.Clear();
    CSurfaceSpriteView panel;
    open(panel, *faced);
    const auto face = std::find_if(faced->marks.begin(), faced->marks.end(),
                                   [](const auto& m) { return m.IsFace(); });
    const std::vector<SRect> spots = clear(*faced);
    ASSERT_GE(spots.size(), 2u);
    const SRect places[] = {rectOf(*face), spots[0], spots[1]};
    for (int id = 0; id < 3; ++id) {
        auto* button = new CPushButton();
        button->CRectView::Create(places[id], id, &panel);
        button->ActivateView();
    }
    {
        CSurfaceTextArea text(&panel);
        text.BeginDraw();
        text.DrawString({spots[1].left, spots[1].top}, "字");
        text.EndDraw();
    }
    const std::vector<std::string> panelFaults = FindLayoutFaults(panel, log);
    panel.DestroyChildren();
    panel.Release();
    ASSERT_EQ(panelFaults.size(), 1u) << ::testing::PrintToString(panelFaults);
    EXPECT_NE(panelFaults[0].find("button 1 at " + named(spots[0]) + " draws nothing of its own"),
              std::string::npos)
        << panelFaults[0];
}

// The caption check's own rules, on a window built on this edition's investment pad picture,
// each line written below the picture's caption and clear of its words: a label the screen
// writes itself captions the figure after it across a wide field, a name does not; a figure
// after another has no caption of its own unless joined to it by "+" or a "/" between them; a
// text with a unit names itself; a figure written in a button without a face of its own is the
// button's face.
TEST_F(LayoutTest, TheCaptionCheckKnowsTheScreensLabelsJoinedFiguresUnitsAndButtonFaces) {
    const std::vector<demodata::SPictureClaim> claims = demodata::PictureClaims(
        edition::kIsBase ? demodata::Folders::kBase : demodata::Folders::kEnhanced);
    const auto pad = std::find_if(claims.begin(), claims.end(), [](const auto& c) {
        return c.reader == "investment pad" && c.marks.size() >= 2;
    });
    ASSERT_NE(pad, claims.end());
    struct SLine {
        std::vector<std::pair<int, const char*>> texts;  // each at its x
        std::vector<const char*> bare;
    };
    const SLine lines[] = {
        {{{8, "金幣"}, {160, "１"}}, {}},
        {{{8, "北海"}, {100, "１２３"}}, {"１２３"}},
        {{{8, "金幣"}, {60, "１２"}, {120, "３４"}}, {"３４"}},
        {{{8, "金幣"}, {60, "１２+"}, {120, "３４"}}, {}},
        {{{8, "北海"}, {60, "５６+"}, {120, "７８"}}, {"５６+", "７８"}},
        {{{8, "金幣"}, {60, "１２"}, {90, "/"}, {102, "３４"}}, {}},
        {{{8, "北海"}, {60, "５６"}, {90, "/"}, {102, "７８"}}, {"５６", "７８"}},
        {{{8, "北海"}, {60, "２月"}, {120, "曲射砲２４門"}}, {}},
    };
    constexpr int kFirstLine = 48;
    constexpr int kLineStep = 16;
    const int cellTop = kFirstLine + static_cast<int>(std::size(lines)) * kLineStep;
    const SRect cell{140, cellTop, 188, cellTop + 18};
    ASSERT_LE(cell.bottom, pad->height - 24);
    CTextLog log;
    CSurfaceSpriteView window;
    ASSERT_EQ(window.Create(kLayer, {0, 0, pad->width, pad->height}, -1, nullptr), 1);
    const std::unique_ptr<CSurface> picture = LoadBoxPicture(kInfoBox2Pack, pad->entry, 0);
    ASSERT_NE(picture, nullptr);
    window.CopySurface(picture.get(), nullptr, nullptr);
    auto* day = new CPushButton();
    day->CRectView::Create(cell, 1, &window);
    day->ActivateView();
    window.ActivateView();
    {
        CSurfaceTextArea text(&window);
        text.BeginDraw();
        for (std::size_t n = 0; n < std::size(lines); ++n)
            for (const auto& [x, what] : lines[n].texts)
                text.DrawString({x, kFirstLine + kLineStep * static_cast<int>(n)}, what);
        text.DrawString({cell.left + 4, cell.top + 4}, "２８");
        text.EndDraw();
    }
    const std::vector<std::string> found = FindBareFigures(window, log);
    window.DestroyChildren();
    window.Release();
    std::vector<std::string> expected;
    for (const SLine& line : lines)
        for (const char* figure : line.bare)
            expected.push_back(platform::Big5ToUtf8(figure));
    ASSERT_EQ(found.size(), expected.size()) << ::testing::PrintToString(found);
    for (std::size_t n = 0; n < found.size(); ++n)
        EXPECT_EQ(found[n].rfind("\"" + expected[n] + "\" at ", 0), 0u) << found[n];
}

}  // namespace
}  // namespace nv7::test
