#include <gtest/gtest.h>

#include "core/rect.h"

namespace nv7 {
namespace {

TEST(Rect, MapRectBetweenRectsMapsEdgeByEdge) {
    struct Case {
        SRect from, rect, to;
        int result;
        SRect out;
    } cases[] = {
        // Same size: a plain offset.
        {{10, 10, 50, 30}, {20, 15, 30, 25}, {0, 0, 40, 20}, 1, {10, 5, 20, 15}},
        // Twice the size: right and bottom are measured from the far edges.
        {{0, 0, 10, 10}, {0, 0, 5, 10}, {0, 0, 20, 20}, 1, {0, 0, 10, 20}},
        // Empty source rectangle or empty result.
        {{5, 5, 5, 9}, {5, 5, 5, 9}, {0, 0, 4, 4}, 0, {}},
        {{0, 0, 10, 10}, {3, 0, 3, 10}, {0, 0, 10, 10}, 0, {}},
    };
    for (const Case& c : cases) {
        SRect out{};
        EXPECT_EQ(MapRectBetweenRects(c.from, c.rect, c.to, &out), c.result);
        if (c.result) {
            EXPECT_EQ(out, c.out);
        }
    }
    EXPECT_EQ(MapPointBetweenRects({0, 0, 10, 10}, {5, 5}, {100, 100, 120, 140}),
              (SPoint{110, 120}));
    EXPECT_EQ(MapPointBetweenRects({7, 8, 7, 10}, {5, 5}, {0, 0, 1, 1}), (SPoint{7, 8}));
}

TEST(Rect, IntersectUnionLerpAndFit) {
    SRect out;
    EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {5, 5, 20, 20}, &out), 1);
    EXPECT_EQ(out, (SRect{5, 5, 10, 10}));
    EXPECT_EQ(IntersectRects({0, 0, 10, 10}, {10, 0, 20, 10}, &out), 0);
    EXPECT_EQ(IntersectRectOrEmpty({0, 0, 10, 10}, {10, 0, 20, 10}), SRect{});
    EXPECT_EQ(UnionRects({0, 0, 1, 1}, {5, 6, 7, 8}), (SRect{0, 0, 7, 8}));
    EXPECT_EQ(InflateRectBy({5, 5, 10, 10}, 2, 1), (SRect{3, 4, 12, 11}));

    EXPECT_EQ(LerpPoint({0, 0}, {100, 50}, 1, 4), (SPoint{25, 12}));
    EXPECT_EQ(LerpPoint({0, 0}, {100, 50}, 1, 0), (SPoint{100, 50}));
    EXPECT_EQ(LerpRect({0, 0, 10, 10}, {10, 10, 30, 30}, 1, 2), (SRect{5, 5, 20, 20}));

    // A 4:3 picture in a wide box keeps the full height; in a tall box the full width.
    EXPECT_EQ(FitAspectRect({4, 3}, {0, 0, 200, 60}, 1000), (SRect{60, 0, 140, 60}));
    EXPECT_EQ(FitAspectRect({4, 3}, {0, 0, 40, 300}, 1000), (SRect{0, 135, 40, 165}));
    EXPECT_EQ(FitAspectRect({0, 3}, {1, 2, 3, 4}, 1000), (SRect{1, 2, 3, 4}));
}

TEST(Rect, TextMeasuresCountHalfWidthUnitsAndSkipEscapes) {
    struct Case {
        const char* text;
        int units, characters, wide;
    } cases[] = {
        {"abc", 3, 3, 0},
        {"\xA4\xA4\xA4\xE5x", 5, 3, 1},  // two Big5 characters and one ASCII
        {"a\x1B"
         "A9b\x1B"
         "xc",
         3, 3, 0},              // ESC A x takes three bytes, other escapes two
        {"ab\ncdef", 2, 2, 0},  // only the first line
        {"a\xA4", 2, 2, 0},     // a lead byte at the end counts as one byte
        {"a\x1B", 1, 1, 0},     // an escape cut short by the end
        {"a\x1B"
         "A",
         1, 1, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        int characters = -1, wide = -1;
        EXPECT_EQ(MeasureTextLine(c.text, &characters, &wide), c.units) << c.text;
        EXPECT_EQ(characters, c.characters) << c.text;
        EXPECT_EQ(wide, c.wide) << c.text;
    }
    EXPECT_EQ(MeasureText("ab\n\xA4\xA4\xA4\xA4\xA4\xA4\nc"), (SSize{6, 3}));
    EXPECT_EQ(MeasureText(""), (SSize{0, 0}));
    EXPECT_EQ(TextBoxSize("abc\nd", {8, 16}, {2, 4}), (SSize{3 * 10 - 2, 2 * 20 - 4}));
    EXPECT_EQ(TextBoxSize("", {8, 16}, {2, 4}), (SSize{0, 0}));

    EXPECT_EQ(CentreTextRect({0, 0, 100, 50}, "abcd", {10, 20}, false), (SRect{30, 15, 70, 35}));
    EXPECT_EQ(CentreTextRect({0, 0, 100, 100}, "\xA4\xA4\xA4\xA4", {10, 20}, true),
              (SRect{40, 30, 60, 70}));
    EXPECT_EQ(CentreTextRect({0, 0, 100, 100}, "", {10, 20}, true), SRect{});
}

}  // namespace
}  // namespace nv7
