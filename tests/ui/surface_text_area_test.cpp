// Text written on surfaces: the glyph in the text colour over its shadow, the drawing context
// held across nested BeginDraw/EndDraw, own font sizes, and surfaces that cannot be drawn on.
#include <gtest/gtest.h>

#include "platform/text_face.h"
#include "support/golden_frame.h"
#include "ui/display/device_context.h"
#include "ui/display_fixture.h"
#include "ui/text/font.h"
#include "ui/text/surface_text_area.h"

namespace nv7 {
namespace {

using test::kBlue565;
using test::kWhite565;

constexpr std::uint16_t kBlack565 = 0x0000;
// 0xD0D0D0 in 5-6-5.
constexpr std::uint16_t kLightGrey565 = (26 << 11) | (52 << 5) | 26;

class SurfaceTextTest : public test::DisplayTest {
protected:
    void SetUp() override {
        if (!platform::TextFaceAvailable())
            GTEST_SKIP() << "the typeface " << platform::kTextFaceName << " is not installed";
        test::DisplayTest::SetUp();
        ASSERT_TRUE(ProgramFont().Create(kProgramFontCell));
        surface.Create({64, 32});
        surface.FillRect(nullptr, kBlue565);
    }
    void TearDown() override {
        if (!platform::TextFaceAvailable()) return;
        test::DisplayTest::TearDown();
    }
    std::uint16_t At(int x, int y) {
        platform::LockedPixels view;
        EXPECT_TRUE(surface.Lock(view));
        return view.Row(y)[x];
    }
    // Counts the pixels of each colour in the rectangle.
    int Count(const SRect& r, std::uint16_t colour) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(x, y) == colour ? 1 : 0;
        return n;
    }
    CSurface surface;
};

TEST_F(SurfaceTextTest, TextOverItsShadow) {
    struct Case {
        ColorRef text;
        std::uint16_t ink;
        std::uint16_t shadow;
    };
    for (const Case c : {Case{0xFFFFFF, kWhite565, kBlack565}, Case{0, kBlack565, kLightGrey565}}) {
        surface.FillRect(nullptr, kBlue565);
        CSurfaceTextArea area(&surface);
        area.SetTextColor(c.text);
        EXPECT_EQ(*area.LayoutText("中"), '\0');
        // Everything inside the character's two cells and the shadow's pixel beyond.
        EXPECT_GT(Count({0, 0, 13, 13}, c.ink), 10);
        EXPECT_GT(Count({0, 0, 13, 13}, c.shadow), 10);
        EXPECT_EQ(Count({0, 0, 64, 32}, kBlue565) + Count({0, 0, 13, 13}, c.ink) +
                      Count({0, 0, 13, 13}, c.shadow),
                  64 * 32);
        // The shadow lies one pixel right and down of the glyph: the glyph's lowest-rightmost
        // pixel has shadow at its diagonal neighbour.
        for (int y = 11; y >= 0; --y) {
            bool found = false;
            for (int x = 11; x >= 0 && !found; --x) {
                if (At(x, y) != c.ink) continue;
                EXPECT_EQ(At(x + 1, y + 1), c.shadow);
                found = true;
            }
            if (found) break;
        }
    }
}

TEST_F(SurfaceTextTest, TheContextIsHeldAcrossNestedDrawing) {
    CSurfaceTextArea area(&surface);
    EXPECT_EQ(area.CanDraw(), 0);
    area.BeginDraw();
    area.BeginDraw();
    EXPECT_EQ(area.CanDraw(), 1);
    area.LayoutText("ab");
    EXPECT_EQ(area.CanDraw(), 1);
    area.EndDraw();
    EXPECT_EQ(area.CanDraw(), 1);
    area.EndDraw();
    EXPECT_EQ(area.CanDraw(), 0);
    // An unmatched EndDraw changes nothing.
    area.EndDraw();
    EXPECT_EQ(area.GetDrawDepth(), 0);

    // The context gets its settings back at the end.
    std::unique_ptr<CDeviceContext> dc = surface.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetTextColor(), 0u);
    EXPECT_EQ(dc->GetFont(), nullptr);
}

TEST_F(SurfaceTextTest, NothingIsDrawnWithoutASurfaceOrOnALostOne) {
    CSurface empty;
    CSurfaceTextArea onEmpty(&empty);
    const char* text = "中";
    EXPECT_EQ(onEmpty.LayoutText(text), text);
    CSurfaceTextArea onNone(nullptr);
    EXPECT_EQ(onNone.LayoutText(text), text);
    EXPECT_EQ(empty.GetDC(), nullptr);

    Settings().surfaceOnVideo = 1;
    CSurface inVideo;
    ASSERT_TRUE(inVideo.Create({32, 16}));
    ASSERT_TRUE(inVideo.IsInVideoMemory());
    Display().GetVideoDevice()->LoseVideoMemory();
    CSurfaceTextArea onLost(&inVideo);
    EXPECT_EQ(onLost.LayoutText(text), text);
    EXPECT_EQ(inVideo.GetDC(), nullptr);
}

TEST_F(SurfaceTextTest, OwnFontSizes) {
    CSurfaceTextArea area(&surface);
    EXPECT_EQ(area.GetCharSize(), (SSize{6, 12}));
    EXPECT_EQ(area.SetFontSize({6, 12}), 1);
    EXPECT_EQ(area.SetFontSize({8, 16}), 1);
    EXPECT_EQ(area.GetCharSize(), (SSize{8, 16}));
    area.LayoutText("a");
    EXPECT_EQ(area.GetPen().x, 8);
    // Glyphs of the larger cell reach lower than a 12-pixel one could.
    area.HomePen();
    area.LayoutText("中");
    EXPECT_GT(Count({0, 12, 17, 17}, kWhite565), 0);
}

TEST_F(SurfaceTextTest, CharactersAreCutToTheSurface) {
    CSurfaceTextArea area(&surface);
    area.SetRect({-6, -6, 70, 40});
    area.LayoutText("中中中中中中");
    // Drawing half outside the surface leaves the pixels inside it right and touches nothing
    // else (the sanitizers would see a write outside).
    EXPECT_GT(Count({0, 0, 64, 32}, kWhite565), 0);
}

TEST_F(SurfaceTextTest, AMessagePage) {
    // The message box's text field: three rows of 24 full-width characters in 8 x 16 letters,
    // 8 pixels apart, black on white with the light shadow, line-break rules on.
    CSurface box;
    box.Create({464, 128});
    box.FillRect(nullptr, kWhite565);
    CSurfaceTextArea area(&box);
    area.SetTextColor(0);
    area.SetLineBreakRules(1);
    area.SetSpacing({0, 8});
    EXPECT_EQ(area.SetFontSize({8, 16}), 1);
    area.SetRect({48, 28, 432, 92});
    const char* text =
        "船隊抵達了里斯本港。港口裡擠滿了來自各地的商人，他們等待著從東方運來的絲綢、"
        "香料與瓷器。「提督，請到交易所看看吧。」\n第四行的文字要等下一頁。";
    const char* rest = area.LayoutText(text);
    EXPECT_STREQ(rest, "第四行的文字要等下一頁。");
    EXPECT_TRUE(
        test::MatchesGolden("message_page_8x16", test::CaptureSurface(*box.GetVideoSurface())));
}

}  // namespace
}  // namespace nv7
