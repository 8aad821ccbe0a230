/*
 * Tests text entry with an on-screen character pad, from the character tables up to the whole
 * dialog. The first tests check the groups of Big5 characters, the next ones the single line that
 * inserts, deletes and places its caret by byte offset. The last ones run the pad itself, where a
 * group cell opens the letter box, a picked letter goes into the line, and confirming copies the
 * line to the caller's buffer. String literals must compile to Big5, two bytes a character, or the
 * capacities and offsets here no longer hold.
 */
#include "ui/views/text_pad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/text/kanji_manager.h"
#include "ui/widget_fixture.h"

namespace nv7 {
namespace {

using platform::Key;

// Lead byte first, as the character stands in a text.
std::string Big5(unsigned code) {
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

TEST(KanjiGroups, SizesNamesAndTheLevelTwoStretch) {
    CNv7KanjiManager kanji;
    struct Case {
        const char* name;
        int group, count;
    };
    const Case cases[] = {{"一", 0, 2},     {"二", 1, 23},    {"以上", 19, 1259},
                          {"英語", 50, 52}, {"記號", 51, 36}, {"十九", 18, 479}};
    // With a null buffer and a count of -1, GetChars writes nothing and returns the size of the
    // group.
    for (const Case& c : cases) {
        EXPECT_EQ(kanji.FindGroup(c.name), c.group) << c.group;
        EXPECT_EQ(kanji.GetChars(c.group, nullptr, 0, -1), c.count) << c.group;
    }
    int all = 0;
    for (int g = 0; g < 20; ++g)
        all += kanji.GetChars(g, nullptr, 0, -1);
    EXPECT_EQ(all, 13053);
    EXPECT_EQ(kanji.FindGroup(nullptr), -1);
    EXPECT_EQ(kanji.FindGroup("x"), -1);
    EXPECT_EQ(kanji.GetChars(20, nullptr, 0, -1), 0);  // groups 20-49 are empty
    EXPECT_EQ(kanji.GetChars(60, nullptr, 0, -1), 0);
    // The letter and symbol groups belong to the derived manager; the base one does not know their
    // names.
    CKanjiManager plain;
    EXPECT_EQ(plain.FindGroup("英語"), -1);

    // "二": 0xA442 up to 0xA454 (18), then 0xC940-0xC944.
    char chars[2 * 23 + 1];
    // Offsets are two bytes a character: 34 is the 18th and last of the first stretch, 36 the
    // first of the second, 44 the 23rd. An ASSERT, because the lines below read what was written.
    ASSERT_EQ(kanji.GetChars(1, chars, 0, -1), 23);
    EXPECT_EQ(std::string(chars, 2), Big5(0xA442));
    EXPECT_EQ(std::string(chars + 34, 2), Big5(0xA453));
    EXPECT_EQ(std::string(chars + 36, 2), Big5(0xC940));
    EXPECT_EQ(std::string(chars + 44, 2), Big5(0xC944));
    // The last page of "以上": 60 letters from row 109.
    char page[2 * 66 + 1];
    // Row 109 starts at letter 11 * 109 = 1199, and 1259 - 1199 leaves 60 of the 66 asked for. The
    // text is terminated after those, hence 120 bytes.
    EXPECT_EQ(kanji.GetChars(19, page, 11 * 109, 66), 60);
    EXPECT_EQ(std::strlen(page), 120u);
}

TEST(KanjiGroups, LettersAndSymbolsAreTheGivenCodes) {
    CNv7KanjiManager kanji;
    char chars[2 * 52 + 1];
    kanji.GetChars(50, chars, 0, -1);
    // Small letters come first, then capitals from byte 52. The small ones cross a gap in the
    // trail bytes: 0xA2E9 to 0xA2FE gives 22 letters, and the other four continue at 0xA340,
    // ending at 0xA343.
    EXPECT_EQ(std::string(chars, 2), Big5(0xA2E9));        // ａ
    EXPECT_EQ(std::string(chars + 50, 2), Big5(0xA343));   // ｚ
    EXPECT_EQ(std::string(chars + 52, 2), Big5(0xA2CF));   // Ａ
    EXPECT_EQ(std::string(chars + 102, 2), Big5(0xA2E8));  // Ｚ
    const unsigned symbols[] = {0xA140, 0xA2AF, 0xA2B8, 0xA2B9, 0xA2C2, 0xA145, 0xA141,
                                0xA1CF, 0xA1D0, 0xA1FE, 0xA1AF, 0xA149, 0xA153, 0xA145,
                                0xA14B, 0xA1ED, 0xA1B8, 0xA1B9, 0xA1B3, 0xA1B7};
    // Positions in the group of the codes above. 1 to 10 and 11 to 20 are unbroken runs, so only
    // their ends are checked; from 21 on every position is. 0xA145 is expected twice, at 21 and
    // 29.
    const int at[] = {0, 1, 10, 11, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    kanji.GetChars(51, chars, 0, -1);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(std::string(chars + 2 * at[i], 2), Big5(symbols[i])) << at[i];
}

class TextLineTest : public test::WidgetTest {
protected:
    // Builds the line anew, so no caret or text carries over between cases. It returns the one
    // member each time: a reference from an earlier call shows the new text. The capacity is in
    // bytes without the terminator, and SetText leaves the caret at the end.
    CTargetStringView& Line(const char* text, int capacity = 16) {
        line.Release();
        EXPECT_EQ(line.Create(capacity, 10, {16, 16, 208, 32}, 5, nullptr), 1);
        line.SetText(text);
        return line;
    }
    CTargetStringView line;
};

TEST_F(TextLineTest, InsertingAndDeletingWorkOnWholeCharacters) {
    struct Case {
        const char* text;
        int caret;  // -1: at the end
        const char* insert;
        int inserted;
        const char* result;
    };
    // Carets are byte offsets, so 4 stands after the second character. A text of 15 bytes has room
    // for a single-byte character but not for a double-byte one.
    const Case cases[] = {
        {"一二三四五六七", -1, "八", 1, "一二三四五六七八"},    // 7 characters take one more
        {"一二三四五六七八", -1, "九", 0, "一二三四五六七八"},  // full
        {"一二三四五六七", 4, "八", 1, "一二八三四五六七"},     // the middle, to 16 bytes
        {"一二三四五六七a", 4, "八", 0, "一二三四五六七a"},     // 15 bytes: refused
        {"一二三四五六七a", -1, "八", 0, "一二三四五六七a"},    // no half character at the end
        {"一二三四五六七a", -1, "b", 1, "一二三四五六七ab"},   {"ab", 1, "八", 1, "a八b"},
    };
    for (const Case& c : cases) {
        CTargetStringView& l = Line(c.text);
        if (c.caret >= 0) l.SetCaret(c.caret);
        EXPECT_EQ(l.InsertText(c.insert), c.inserted) << c.text;
        EXPECT_STREQ(l.GetText(), c.result);
    }
    // Delete: at 0 the first character; at 2 also the first, the caret back to 0; at the end the
    // last; a single-byte character whole.
    struct Delete {
        const char* text;
        int caret;
        const char* result;
        int caretAfter;
    };
    const Delete deletes[] = {{"一二三", 0, "二三", 0},  {"一二三", 2, "二三", 0},
                              {"一二三", -1, "一二", 4}, {"a二", 1, "二", 0},
                              {"一a", -1, "一", 2},      {"", 0, "", 0}};
    for (const Delete& d : deletes) {
        CTargetStringView& l = Line(d.text);
        if (d.caret >= 0) l.SetCaret(d.caret);
        l.DeleteChar();
        EXPECT_STREQ(l.GetText(), d.result) << d.text;
        EXPECT_EQ(l.GetCaret(), d.caretAfter) << d.text;
    }
}

TEST_F(TextLineTest, TextsAreCutAndTheCaretPlacedOnCharacterBoundaries) {
    // A text of odd length is cut before the character that does not fit.
    CTargetStringView& l = Line("a一二三四五六七八");
    // 17 bytes for a capacity of 16: cutting at 16 would keep the lead byte of the last character
    // alone, so 15 remain.
    EXPECT_STREQ(l.GetText(), "a一二三四五六七");
    struct Click {
        const char* text;
        int x, caret;
    };
    // The x counts from the line's left edge, at 8 pixels a byte, and rounds down to the start of
    // a character. 40 is byte 5, inside the third character, so the caret is 4; in a one-character
    // text it stops at the end, 2. In the mixed text 20 is byte 2, the second half of a character
    // that starts at 1.
    const Click clicks[] = {
        {"一二三四", 40, 4}, {"一", 40, 2}, {"a一二", 20, 1}, {"a一二", 24, 3}, {"a一二", 7, 0}};
    for (const Click& c : clicks) {
        CTargetStringView& t = Line(c.text);
        t.OnButtonDown({c.x, 4});
        EXPECT_EQ(t.GetCaret(), c.caret) << c.text << " " << c.x;
    }
    CTargetStringView& t = Line("a一二");
    t.SetCaret(2);  // inside the first double-byte character
    EXPECT_EQ(t.GetCaret(), 1);
    t.CaretRight();
    EXPECT_EQ(t.GetCaret(), 3);
    t.CaretLeft();
    t.CaretLeft();
    EXPECT_EQ(t.GetCaret(), 0);
    // Caret 0 stands at the left edge of the rectangle given to Create.
    EXPECT_EQ(t.GetCaretSprite()->GetScreenRect().left, 16);
}

TEST_F(TextLineTest, TheCaretBlinksEvery17Frames) {
    CTargetStringView& l = Line("一");
    CCaretSprite* caret = l.GetCaretSprite();
    int flips = 0;
    int last = caret->IsVisible();
    for (int frame = 1; frame <= 34; ++frame) {
        caret->Update();
        if (caret->IsVisible() != last) {
            ++flips;
            last = caret->IsVisible();
            // Checks when a flip happens; the count after the loop catches a caret that never
            // flips. In 34 updates the flips fall on 17 and 34.
            EXPECT_EQ(frame % 17, 0) << frame;
        }
    }
    EXPECT_EQ(flips, 2);
}

class TextPadTest : public test::WidgetTest {
protected:
    // The pad at its default place (208, 16): a group cell, the buttons.
    static SPoint GroupCell(int i) {
        // Five cells a row, 35 x 20 pixels each, with 6 added to land inside the cell. Group 19 is
        // column 4, row 3: (378, 162).
        return {208 + 24 + 35 * (i % 5) + 6, 16 + 80 + 20 * (i / 5) + 6};
    }
    static constexpr SPoint kConfirm{208 + 96, 16 + 216};
    static constexpr SPoint kCancel{208 + 176, 16 + 216};
    // The letter box at (200, 272): letter cell i.
    static SPoint Letter(int i) {
        // Eleven letters a row, 16 pixels apart, with rows 21 apart. Letter 18 is column 7, row 1:
        // (336, 319).
        return {200 + 16 + 16 * (i % 11) + 8, 272 + 16 + 21 * (i / 11) + 10};
    }
};

TEST_F(TextPadTest, ALetterPickedFromAGroupIsInsertedAndConfirmed) {
    SKIP_WITHOUT_TYPEFACE();
    char text[17] = "一";
    // The clicks are queued first because RunTextPad returns only once the pad is closed. Their
    // delays must rise in this order: the group has to be open before a letter is picked, and the
    // letter inserted before the confirmation.
    ClickSoon(GroupCell(1), 200);  // "二"
    ClickSoon(Letter(18), 600);    // its 19th character, 0xC940
    ClickSoon(kConfirm, 1000);
    EXPECT_EQ(RunTextPad(text, 16, 0), 1);
    EXPECT_EQ(std::string(text), "一" + Big5(0xC940));
    // Cancelled: the text is unchanged.
    ClickSoon(GroupCell(0), 200);
    ClickSoon(Letter(0), 600);
    ClickSoon(kCancel, 1000);
    EXPECT_EQ(RunTextPad(text, 16, 0), 0);
    EXPECT_EQ(std::string(text), "一" + Big5(0xC940));
}

TEST_F(TextPadTest, CancelOnTheLetterBoxEmptiesItAndOnThePadCancels) {
    SKIP_WITHOUT_TYPEFACE();
    char text[17] = "";
    CLetterSelectView* box = nullptr;
    // -2 means the group was not yet seen open, which keeps it apart from the box's own -1 for no
    // group. Likewise -1 below means the cells were not yet counted. Each block of the script thus
    // runs once, though the script is called again and again.
    int openGroup = -2;
    int cellsAfterCancel = -1;
    test::FrameScript watch([&] {
        CView* top = ViewManager().GetFocusChild();
        auto* pad = dynamic_cast<CTextPadView*>(top);
        if (pad == nullptr) {
            // Once the script gives the focus to the letter box, the pad is no longer the focus
            // child and has to be looked up among its siblings.
            for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling())
                if ((pad = dynamic_cast<CTextPadView*>(v)) != nullptr) break;
        }
        if (pad == nullptr) return;
        box = pad->GetLetterBox();
        if (box != nullptr && box->GetOpenGroup() == 19 && openGroup == -2) {
            openGroup = 19;
            // At the last page: 60 letters, cells 60-65 shown but choosing nothing.
            box->GetScrollBar()->SetPosition(200);
            EXPECT_EQ(box->GetScrollBar()->GetScrollPosition(), 109);
            EXPECT_EQ(box->GetPageLetterCount(), 60);
            EXPECT_TRUE(box->FindChild(65)->IsShown());
            EXPECT_EQ(box->OnChildCommand(box->FindChild(62), 62, NoTrigger()), 0);
            // The first Escape must reach the letter box. With the focus still on the pad it would
            // cancel the whole dialog.
            box->SetFocus(box->FindChild(0));
            ViewManager().SetFocus(box);
        }
        if (openGroup == 19 && box->GetOpenGroup() == -1 && cellsAfterCancel == -1) {
            cellsAfterCancel = 0;
            for (int i = 0; i < CLetterSelectView::kCells; ++i)
                cellsAfterCancel += box->FindChild(i)->IsShown();
        }
    });
    ClickSoon(GroupCell(19), 200);  // "以上"
    TapSoon(Key::Escape, 700);      // the letter box: emptied
    TapSoon(Key::Escape, 1200);     // the pad: cancelled
    EXPECT_EQ(RunTextPad(text, 16, 0), 0);
    EXPECT_EQ(openGroup, 19);
    EXPECT_EQ(cellsAfterCancel, 0);
    bool cancelSound = false;
    for (const auto& e : test::PlayedEffects())
        cancelSound |= e.effect == kEffectCancelled;
    EXPECT_TRUE(cancelSound);
}

// Sends the group command straight to the pad, without running the dialog. Eight characters fill
// all 16 bytes, so the box must stay hidden until one is deleted.
TEST_F(TextPadTest, AFullLineOpensNoGroup) {
    CTextPadView pad;
    ASSERT_EQ(pad.Create("一二三四五六七八", 16, 0, CTextPadView::kDefaultPosition), 1);
    pad.OnChildCommand(nullptr, CTextPadView::kFirstGroupId, NoTrigger());
    EXPECT_FALSE(pad.GetLetterBox()->IsShown());
    EXPECT_EQ(pad.GetLetterBox()->GetOpenGroup(), -1);
    pad.GetTarget()->DeleteChar();
    pad.OnChildCommand(nullptr, CTextPadView::kFirstGroupId, NoTrigger());
    EXPECT_TRUE(pad.GetLetterBox()->IsShown());
    EXPECT_EQ(pad.GetLetterBox()->GetOpenGroup(), 0);
    // Group 0 has two letters: nothing to scroll, and cells from 2 on are hidden, unlike the empty
    // cells on the last page of a long group.
    EXPECT_EQ(pad.GetLetterBox()->GetScrollBar(), nullptr);
    EXPECT_FALSE(pad.GetLetterBox()->FindChild(2)->IsShown());
    EXPECT_EQ(pad.GetDefaultChild()->GetId(), 1);
    pad.Release();
}

}  // namespace
}  // namespace nv7
