// The demo pictures' labels: drawn in the program's typeface, broken onto two lines rather than
// lost when one is too long for its picture, and the numerals of pictures told apart by their
// place in a row.
#include <gtest/gtest.h>

#include <string>

#include "tools/demodata/panels.h"

namespace nv7::demodata {
namespace {

int InkedRows(const Canvas& c, std::uint8_t ink) {
    int rows = 0;
    for (int y = 0; y < c.Height(); ++y) {
        bool inked = false;
        for (int x = 0; x < c.Width(); ++x)
            inked = inked || c.Image().pixels[static_cast<std::size_t>(y * c.Width() + x)] == ink;
        rows += inked ? 1 : 0;
    }
    return rows;
}

TEST(DemoLabels, ALabelTooWideForOneLineTakesTwoAndOneThatCannotFitIsLeftOut) {
    if (!LabelFaceAvailable()) GTEST_SKIP() << "no typeface";
    // Five characters are 60 pixels wide at the smallest size: too wide for a 56-pixel figure.
    const std::string name = "早川新之助";
    ASSERT_EQ(LabelWidth(name, kSmallLabel), 60);
    ASSERT_EQ(LabelWidth("AB" + name, kSmallLabel), 72);  // a single byte is half as wide

    Canvas wide(56, 40, {{0, 0, 0}, {255, 255, 255}}, 0);
    EXPECT_EQ(wide.FitLabel(name, 0, 0, 56, 40, 1, kSmallLabel), kSmallLabel);
    EXPECT_GT(InkedRows(wide, 1), kSmallLabel) << "the name stands on two lines";

    Canvas flat(56, 12, {{0, 0, 0}, {255, 255, 255}}, 0);
    EXPECT_EQ(flat.FitLabel(name, 0, 0, 56, 12, 1, kSmallLabel), 0);
    EXPECT_EQ(InkedRows(flat, 1), 0);

    // The largest size that fits is taken.
    Canvas room(200, 40, {{0, 0, 0}, {255, 255, 255}}, 0);
    EXPECT_EQ(room.FitLabel("碼頭", 0, 0, 200, 40, 1), kHugeLabel);
}

TEST(DemoLabels, ChineseNumerals) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{0, "零"},       {7, "七"},         {10, "十"},           {12, "十二"},
                 {20, "二十"},    {99, "九十九"},    {100, "一百"},        {105, "一百零五"},
                 {110, "一百一十"}, {119, "一百一十九"}, {399, "三百九十九"}, {1000, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ChineseNumeral(c.n), c.text) << c.n;
}

}  // namespace
}  // namespace nv7::demodata
