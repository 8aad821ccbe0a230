// Layout of Big5 text in a box: line breaks with and without the rules, line feeds, paging,
// vertical columns, centring, the format buffer, and texts that end inside a character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/text/text_area.h"

namespace nv7 {
namespace {

// A text area that records where each character was put, on a 6 x 12 cell.
class RecordingArea final : public CTextArea {
public:
    explicit RecordingArea(const SRect& box, int rules = 0) : CTextArea(&box, rules) {}

    int CanDraw() override { return drawable; }
    void BeginDraw() override { ++depth; }
    void EndDraw() override { --depth; }
    void DrawString(SPoint pen, std::string_view text) override {
        drawn.push_back({pen, std::string(text)});
    }
    SSize GetCharSize() override { return {6, 12}; }

    struct Drawn {
        SPoint pen;
        std::string text;
    };
    std::vector<Drawn> drawn;
    int drawable = 1;
    int depth = 0;

    // The rows of text as drawn, one string a row.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        int y = -1;
        for (const Drawn& d : drawn) {
            if (rows.empty() || d.pen.y != y) rows.emplace_back();
            y = d.pen.y;
            rows.back() += d.text;
        }
        return rows;
    }
};

// Ten full-width characters of 12 pixels.
constexpr SRect kTenWide{0, 0, 120, 100};

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(TextLayout, LineBreakRules) {
    const std::string plain = "中";
    struct Case {
        const char* what;
        std::string text;
        int rules;
        std::vector<std::string> rows;
    };
    const std::string nine = Repeat(plain, 9);
    const Case cases[] = {
        {"without rules a full line holds ten", Repeat(plain, 11), 0, {Repeat(plain, 10), plain}},
        {"with rules plain text breaks after nine", Repeat(plain, 11), 1, {nine, plain + plain}},
        {"a closing full stop takes the tenth cell", nine + "。" + plain, 1, {nine + "。", plain}},
        {"a closing bracket takes it too", nine + "」" + plain, 1, {nine + "」", plain}},
        {"the full-width comma does not", nine + "，" + plain, 1, {nine, "，" + plain}},
        {"an opening bracket leaves the second-to-last cell",
         Repeat(plain, 8) + "「" + plain,
         1,
         {Repeat(plain, 8), "「" + plain}},
        {"an opening bracket earlier stays",
         Repeat(plain, 7) + "「" + plain,
         1,
         {Repeat(plain, 7) + "「" + plain, ""}},
        {"single bytes fill the row", std::string(21, 'a'), 0, {std::string(20, 'a'), "a"}},
    };
    for (const Case& c : cases) {
        RecordingArea area(kTenWide, c.rules);
        const char* rest = area.LayoutText(c.text.c_str());
        EXPECT_EQ(*rest, '\0') << c.what;
        std::vector<std::string> rows = area.Rows();
        std::vector<std::string> expected = c.rows;
        if (!expected.empty() && expected.back().empty()) expected.pop_back();
        EXPECT_EQ(rows, expected) << c.what;
        EXPECT_EQ(area.depth, 0) << c.what;
    }
}

TEST(TextLayout, LineFeedsAndPaging) {
    // A trailing line feed: the pen stands at the next row and the rest is the terminator.
    {
        RecordingArea area({0, 0, 120, 100});
        const std::string text = "中文\n";
        const char* rest = area.LayoutText(text.c_str());
        EXPECT_EQ(rest, text.c_str() + text.size());
        EXPECT_EQ(area.GetPen().x, 0);
        EXPECT_EQ(area.GetPen().y, 12);
    }
    // Four lines in a box of three rows: three are drawn, the fourth comes back and continues
    // after the pen is homed.
    {
        RecordingArea area({0, 0, 120, 36});
        const std::string text = "一\n二\n三\n四";
        const char* rest = area.LayoutText(text.c_str());
        EXPECT_STREQ(rest, "四");
        EXPECT_EQ(area.Rows(), (std::vector<std::string>{"一", "二", "三"}));
        area.drawn.clear();
        area.HomePen();
        EXPECT_EQ(*area.LayoutText(rest), '\0');
        ASSERT_EQ(area.drawn.size(), 1u);
        EXPECT_EQ(area.drawn[0].pen.y, 0);
    }
    // A long line wraps and stops at the character that no longer fits.
    {
        RecordingArea area({0, 0, 24, 24});
        const std::string text = "一二三四五";
        EXPECT_STREQ(area.LayoutText(text.c_str()), "五");
        EXPECT_EQ(area.drawn.size(), 4u);
    }
}

TEST(TextLayout, NothingIsDrawnWithoutADrawingPlaceOrRoom) {
    RecordingArea area({0, 0, 120, 100});
    area.drawable = 0;
    const char* text = "中文";
    EXPECT_EQ(area.LayoutText(text), text);
    EXPECT_TRUE(area.drawn.empty());
    EXPECT_EQ(area.depth, 0);

    // A box narrower than a cell and lower than one takes nothing.
    RecordingArea tiny({0, 0, 5, 11});
    EXPECT_EQ(tiny.LayoutText(text), text);
    EXPECT_EQ(tiny.depth, 0);
    EXPECT_STREQ(tiny.LayoutText(nullptr), "");
}

TEST(TextLayout, ALeadByteAtTheEndEndsTheText) {
    // The bytes after the terminator must not be read: the buffer holds a lead byte, the
    // terminator, and a character that would be drawn if the walker stepped over.
    const char text[] = {'a', '\xA4', '\0', '\xA4', '\xA4', '\0'};
    RecordingArea area({0, 0, 120, 100});
    EXPECT_EQ(area.LayoutText(text), text + 2);
    EXPECT_EQ(area.Rows(), (std::vector<std::string>{"a"}));
}

TEST(TextLayout, VerticalColumns) {
    RecordingArea area({0, 0, 60, 36});
    area.SetVertical(1);
    area.SetSpacing({4, 0});
    area.SetPen({48, 0});
    EXPECT_EQ(*area.LayoutText("一二三四五"), '\0');
    ASSERT_EQ(area.drawn.size(), 5u);
    // Down the first column at the pen's x, then the next column w + spacing x to the left.
    const SPoint expected[] = {{48, 0}, {48, 12}, {48, 24}, {38, 0}, {38, 12}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(area.drawn[i].pen.x, expected[i].x) << i;
        EXPECT_EQ(area.drawn[i].pen.y, expected[i].y) << i;
    }
}

TEST(TextLayout, Centring) {
    {
        RecordingArea area({0, 0, 100, 50});
        area.DrawCentered("abcd\nef");
        ASSERT_EQ(area.drawn.size(), 6u);
        // The first line's block 24 x 12 in the middle; the next line at the box's left.
        EXPECT_EQ(area.drawn[0].pen.x, 38);
        EXPECT_EQ(area.drawn[0].pen.y, 19);
        EXPECT_EQ(area.drawn[4].pen.x, 0);
        EXPECT_EQ(area.drawn[4].pen.y, 31);
    }
    {
        // Escape sequences count for nothing in the measure, also when cut by the terminator.
        RecordingArea area({0, 0, 100, 50});
        area.DrawCentered(
            "\x1B"
            "Cxab");
        EXPECT_EQ(area.drawn[0].pen.x, 44);
        const char cut[] = {'a', '\x1B', 'A', '\0', 'z', 'z', '\0'};
        RecordingArea other({0, 0, 100, 50});
        EXPECT_EQ(*other.DrawCentered(cut), '\0');
        EXPECT_EQ(other.drawn[0].pen.x, 47);
    }
    {
        RecordingArea area({0, 0, 100, 50});
        area.SetPen({0, 20});
        area.DrawCenteredLine("abcd");
        EXPECT_EQ(area.drawn[0].pen.x, 38);
        EXPECT_EQ(area.drawn[0].pen.y, 20);
    }
}

TEST(TextLayout, FormatIsBoundedByItsBuffer) {
    RecordingArea area({0, 0, 6000, 12000});
    // The numbers are filled in, an argument that was not passed renders nothing.
    area.Format("%d-%s-%d", 7, "x");
    EXPECT_EQ(area.Rows(), (std::vector<std::string>{"7-x-"}));

    // A text longer than the buffer is cut on a character boundary: 1,023 bytes hold 511
    // double-byte characters and no half of the 512th.
    area.drawn.clear();
    area.HomePen();
    const std::string longText = Repeat("中", 600);
    area.Format("%s", longText.c_str());
    EXPECT_EQ(area.drawn.size(), 511u);
}

}  // namespace
}  // namespace nv7
