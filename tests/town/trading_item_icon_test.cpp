// Goods pictures: the good's entry of its pack, drawn with the palette of the pack's entry 0.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "town/exchange/trading_item_icon.h"
#include "ui/display/surface.h"
#include "ui/display_fixture.h"
#include "world/town/trading_item_element.h"

namespace nv7 {
namespace {

// A raw indexed picture of one palette index; entry 0 carries the palette.
pack::Bytes Plain(int side, std::uint8_t index, std::vector<pack::Rgb> palette = {}) {
    pack::IndexedImage image{side, side, {}, std::move(palette)};
    image.pixels.assign(static_cast<std::size_t>(side * side), index);
    return pack::WriteRawImage(image);
}

class TradingItemIconTest : public test::DisplayTest {
protected:
    void WritePack(const char* name, const std::vector<pack::Bytes>& entries) {
        ASSERT_TRUE(pack::WriteLW2File(folder.Game() / name, entries));
    }
    test::TempFolder folder;
};

TEST_F(TradingItemIconTest, AGoodsPictureIsItsEntryInThePaletteOfEntryZero) {
    const std::vector<pack::Rgb> palette{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int side : {48, 24}) {
        WritePack(side == 48 ? "TItem48.nv7" : "TItem24.nv7",
                  {Plain(side, 0, palette), Plain(side, 2), Plain(side, 1)});
    }
    struct Case {
        std::unique_ptr<CSurface> (*create)(const CTradingItem&);
        int side;
    };
    const Case cases[] = {{CreateTradingItemIcon48, 48}, {CreateTradingItemIcon24, 24}};
    const std::uint32_t colours[] = {test::kRed565, test::kBlue565, test::kGreen565};
    CTradingItem good;
    for (const Case& c : cases) {
        for (int n = 0; n < 3; ++n) {
            good.SetIndex(n);
            const std::unique_ptr<CSurface> icon = c.create(good);
            ASSERT_NE(icon, nullptr) << c.side << " " << n;
            EXPECT_EQ(icon->GetBounds(), (SRect{0, 0, c.side, c.side}));
            EXPECT_EQ(icon->MatchColor({c.side - 1, c.side - 1}, -1), colours[n]) << n;
        }
        // A good past the pack's entries has no picture, and neither has any good once the
        // palette entry is unreadable or the pack is gone.
        good.SetIndex(104);
        EXPECT_EQ(c.create(good), nullptr) << c.side;
    }
    WritePack("TItem48.nv7", {pack::Bytes{1, 2, 3}, Plain(48, 0)});
    good.SetIndex(1);
    EXPECT_EQ(CreateTradingItemIcon48(good), nullptr);
    std::filesystem::remove(folder.Game() / "TItem24.nv7");
    EXPECT_EQ(CreateTradingItemIcon24(good), nullptr);
}

}  // namespace
}  // namespace nv7
