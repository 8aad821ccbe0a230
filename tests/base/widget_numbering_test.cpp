// The base edition's widgets on its own numbering of infobox2.nv7 (the demo base folder's).
#include <gtest/gtest.h>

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
