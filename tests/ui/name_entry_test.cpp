#include "ui/text/name_entry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/widget_fixture.h"
#include "support/damaged_pack.h"
#include "support/demo_packs.h"

namespace nv7 {
namespace {

using platform::Key;

// The player name view at (16, 16) is 240 wide: the pad lies at (256, 16); its letter box at
// (248, 272).
class NameEntryTest : public test::WidgetTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteFirstGroupPack, folder.Game()));
        test::WidgetTest::SetUp();
    }
    // Schedules one pad: type `letters` (group cell, letter cell) and confirm or cancel.
    std::uint32_t Pad(std::uint32_t t, SPoint pad, int letters, bool confirm) {
        for (int i = 0; i < letters; ++i) {
            Click(t, pad.x + 30, pad.y + 86);                  // group "一"
            Click(t + 400, pad.x - 8 + 24, pad.y + 256 + 26);  // its first letter
            t += 800;
        }
        Click(t, pad.x + (confirm ? 96 : 176), pad.y + 216);
        return t + 600;
    }
    static constexpr SPoint kPlayerPad{256, 16};
};

// Three parts with an empty middle name, and a force's name: with the demo pictures, and with
// none of infobox2.nv7's readable, when each name view stands on a plain plate of its usual size
// and its pad lies beside it as before.
TEST_F(NameEntryTest, ThreePartsWithAnEmptyMiddleNameWithAndWithoutThePictures) {
    SKIP_WITHOUT_TYPEFACE();
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "pictures that cannot be read" : "the demo pictures");
        if (damaged) {
            ASSERT_TRUE(test::DamageAllPackEntries(folder.Game() / "infobox2.nv7"));
        }
        CString first(17, "");
        CString middle(17, "");
        CString last(17, "");
        std::uint32_t t = Now() + 300;
        t = Pad(t, kPlayerPad, 1, true);  // first name
        t = Pad(t, kPlayerPad, 0, true);  // empty middle name
        t = Pad(t, kPlayerPad, 2, true);  // last name
        EXPECT_EQ(EditPlayerName(first, middle, last, false, 0, 500), 1);
        EXPECT_STREQ(first.GetText(), "一");
        EXPECT_STREQ(middle.GetText(), "");
        EXPECT_STREQ(last.GetText(), "一一");
        CString force(19, "");
        Pad(Now() + 300, {208, 16}, 1, true);
        EXPECT_EQ(EditForceName(force, false, 500), 1);
        EXPECT_STREQ(force.GetText(), "一");
    }
}

TEST_F(NameEntryTest, CancelPathsKeepTheCallersNames) {
    SKIP_WITHOUT_TYPEFACE();
    CString first(17, "甲");
    CString middle(17, "");
    CString last(17, "乙");
    // Last name cancelled: back to the middle name; middle cancelled: back to the first;
    // first cancelled: abandoned, the caller's names unchanged.
    std::uint32_t t = Now() + 300;
    t = Pad(t, kPlayerPad, 1, true);
    t = Pad(t, kPlayerPad, 0, true);
    t = Pad(t, kPlayerPad, 0, false);
    t = Pad(t, kPlayerPad, 0, false);
    t = Pad(t, kPlayerPad, 0, false);
    EXPECT_EQ(EditPlayerName(first, middle, last, false, 0, 500), 0);
    EXPECT_STREQ(first.GetText(), "甲");
    EXPECT_STREQ(last.GetText(), "乙");
}

TEST_F(NameEntryTest, ANoToTheQuestionStartsAgainAtTheFirstName) {
    SKIP_WITHOUT_TYPEFACE();
    CString first(17, "");
    CString middle(17, "");
    CString last(17, "");
    std::uint32_t t = Now() + 300;
    t = Pad(t, kPlayerPad, 1, true);
    t = Pad(t, kPlayerPad, 0, true);
    t = Pad(t, kPlayerPad, 1, true);
    Tap(t + 500, Key::Escape);  // no
    t += 1300;
    // The pad opens on the first name again: a letter added there, the other two kept.
    t = Pad(t, kPlayerPad, 1, true);
    t = Pad(t, kPlayerPad, 0, true);
    t = Pad(t, kPlayerPad, 0, true);
    Tap(t + 500, Key::Enter);  // yes
    EXPECT_EQ(EditPlayerName(first, middle, last, true, 0, 500), 1);
    EXPECT_STREQ(first.GetText(), "一一");
    EXPECT_STREQ(middle.GetText(), "");
    EXPECT_STREQ(last.GetText(), "一");
}

TEST_F(NameEntryTest, ShipAndForceNames) {
    SKIP_WITHOUT_TYPEFACE();
    char name[kShipNameCapacity + 1] = "甲";
    // Deleted to empty and confirmed: empty, 0.
    ClickSoon({208 + 110, 16 + 48}, 300);
    ClickSoon({208 + 96, 16 + 216}, 700);
    EXPECT_EQ(EditShipName(name, 500), 0);
    EXPECT_STREQ(name, "");
    std::strcpy(name, "甲");
    ClickSoon({208 + 176, 16 + 216}, 300);
    EXPECT_EQ(EditShipName(name, 500), 0);
    EXPECT_STREQ(name, "甲");
    ClickSoon({208 + 96, 16 + 216}, 300);
    EXPECT_EQ(EditShipName(name, 500), 1);

    // The force name view is 192 wide at (0, 0): the pad at (208, 16).
    CString force(19, "");
    Pad(Now() + 300, {208, 16}, 0, true);  // empty: ends with 0
    EXPECT_EQ(EditForceName(force, false, 500), 0);
    Pad(Now() + 300, {208, 16}, 2, true);
    EXPECT_EQ(EditForceName(force, false, 500), 1);
    EXPECT_STREQ(force.GetText(), "一一");
}

TEST_F(NameEntryTest, HeroThreeShowsItsPortraitAndThePartMarker) {
    CPlayerNameView view;
    ASSERT_EQ(view.Create(500, 3, nullptr), 1);
    view.ActivateView();
    EXPECT_EQ(view.CRectView::GetRect(), (SRect{16, 16, 256, 144}));
    view.MarkPart(1);
    EXPECT_EQ(view.GetMarker()->GetScreenRect(), (SRect{128, 80, 240, 96}));
    EXPECT_EQ(CPlayerNameView::PartRect(2), (SRect{112, 96, 224, 112}));
    RunUntil(Now() + 100);
    if constexpr (!edition::kIsBase) {
        // FirstGrp 9 in its own colour fills (16, 16)-(96, 112) of the picture.
        const std::uint16_t portrait = Shown(16 + 40, 16 + 20);
        CSurface hero;
        ASSERT_TRUE(hero.LoadIndexedImage("FirstGrp.nv7", 9, 9, false));
        platform::LockedPixels pixels;
        ASSERT_TRUE(hero.Lock(pixels));
        EXPECT_EQ(portrait, pixels.Row(10)[20]);
    }
    view.MarkPart(CPlayerNameView::kNoPart);
    EXPECT_FALSE(view.GetMarker()->IsShown());
    view.Release();
}

}  // namespace
}  // namespace nv7
