// The base edition's widgets on its own numbering of infobox2.nv7 (the demo base folder's).
#include <gtest/gtest.h>

#include <vector>

#include "ui/sprites/box_pictures.h"
#include "ui/views/list_box.h"
#include "ui/views/pads.h"
#include "ui/widget_fixture.h"

namespace nv7 {
namespace {

class BaseWidgetTest : public test::WidgetTest {};

TEST_F(BaseWidgetTest, PadsTakeTheirPicturesFromTheBaseNumbers) {
    // Pads sized by their pictures: the volume pad is entry 22, the investment pad entry 6.
    CVolumePadView volume(CVolumePadView::kMusic);
    ASSERT_EQ(volume.Create(kPadLayer), 1);
    EXPECT_EQ(volume.CRectView::GetRect(), (SRect{16, 16, 360, 112}));
    volume.Release();
    CInvestmentPadView invest;
    ASSERT_EQ(invest.Create(100, 1000, kPadLayer), 1);
    EXPECT_EQ(invest.CRectView::GetRect(), (SRect{208, 16, 432, 256}));
    invest.Release();
    // The cells' faces: entry 12 (investment) and 14 (volume) are 32 x 32.
    for (int entry : {12, 14, 15, 27, 29}) {
        const auto picture = LoadBoxPicture(kInfoBox2Pack, entry, 0);
        ASSERT_NE(picture, nullptr) << entry;
    }
    EXPECT_EQ(LoadBoxPicture(kInfoBox2Pack, 22, 0)->GetWidth(), 344);
}

// A box writes its word where no button of the screens over it covers it: under each button the
// box shows its plain ground. The picker (entry 8) under the person list's "重新排列" and close
// button and the plain picker's close button; the person pages (3 and 4) under their "前",
// "次", "翻頁" and close buttons at the foot's right.
TEST_F(BaseWidgetTest, BoxWordsLieClearOfTheButtonsOverThem) {
    struct Case {
        int entry;
        std::vector<SRect> buttons;
    };
    const Case cases[] = {
        {8, {{8, 216, 104, 232}, {376, 216, 440, 232}, {192, 216, 256, 232}}},
        {3,
         {{248, 200, 288, 216}, {296, 200, 336, 216}, {344, 200, 384, 216}, {392, 200, 440, 216}}},
        {4,
         {{248, 200, 288, 216}, {296, 200, 336, 216}, {344, 200, 384, 216}, {392, 200, 440, 216}}},
    };
    for (const Case& c : cases) {
        const auto picture = LoadBoxPicture(kInfoBox2Pack, c.entry, 0);
        ASSERT_NE(picture, nullptr) << c.entry;
        platform::LockedPixels pixels;
        ASSERT_TRUE(picture->Lock(pixels)) << c.entry;
        const std::uint32_t ground = pixels.Row(picture->GetHeight() / 2)[picture->GetWidth() / 2];
        for (const SRect& button : c.buttons) {
            ASSERT_LE(button.bottom, picture->GetHeight()) << c.entry;
            int covered = 0;
            for (int y = button.top; y < button.bottom; ++y)
                for (int x = button.left; x < button.right; ++x)
                    covered += pixels.Row(y)[x] != ground ? 1 : 0;
            EXPECT_EQ(covered, 0) << c.entry << " under " << button.left << ", " << button.top;
        }
    }
}

TEST_F(BaseWidgetTest, TheSelectedRowIsFramedOnlyInRedAndOnlyWithTheFocus) {
    CRectView owner;
    owner.Create({0, 0, 640, 480}, -1, nullptr);
    owner.ActivateView();
    auto* list = new CListBox();
    ASSERT_EQ(list->Create(16, 16, 5, 0, 10, {0, 0, 200, 192}, 0, &owner), 1);
    list->ActivateView();
    auto at = [&](int x, int y) -> std::uint32_t {
        platform::LockedPixels pixels;
        return list->Lock(pixels) ? pixels.Row(y)[x] : 0xFFFFFFFF;
    };
    const std::uint32_t clear = list->ColorToPixel(0xFF00FF);
    list->RedrawRows();
    EXPECT_EQ(at(0, 0), clear);
    EXPECT_EQ(at(1, 1), clear);
    owner.SetFocus(list);
    EXPECT_EQ(at(0, 0), list->ColorToPixel(0x0000FF));
    EXPECT_EQ(at(1, 1), clear);
    owner.DestroyChildren();
    owner.Detach();
}

}  // namespace
}  // namespace nv7
