// The demo folder's fitting pictures (deckscrn.nv7 21-27) stay legible where the ship list's
// exterior rows shrink them: 56 x 56 drawn into 32 x 32, the armour into 24 x 24, by the
// program's own stretching copy. Shrunk so, each still carries its short name glyph for glyph.
// Skipped where the demo folder has not been built or the typeface is missing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/bitmap.h"
#include "platform/folders.h"
#include "platform/pixel_blit.h"
#include "support/test_paths.h"
#include "support/written_label.h"
#include "tools/demodata/panels.h"

namespace nv7 {
namespace demo_fitting_pictures_test {

constexpr SRgbColor kInk{20, 20, 40};  // the fittings' names

// The picture shrunk to size x size as the ship list draws it: whether each pixel is in ink.
std::vector<std::uint8_t> ShrunkInk(const CBitmap& picture, int size) {
    const int w = picture.Width(), h = picture.Height();
    std::vector<std::uint8_t> ink(static_cast<std::size_t>(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ink[static_cast<std::size_t>(y * w + x)] = picture.PixelRgb(x, y) == kInk ? 1 : 0;
    std::vector<std::uint8_t> shrunk(static_cast<std::size_t>(size * size));
    platform::detail::BlitPixels<std::uint8_t>({shrunk.data(), size}, {0, 0, size, size},
                                               {ink.data(), w}, {0, 0, w, h}, false, false, 0,
                                               false);
    return shrunk;
}

TEST(DemoFittingPictures, NamesReadWhereTheShipListShrinksThem) {
    const std::filesystem::path folder = test::DemoDataDir();
    if (!std::filesystem::exists(folder / "deckscrn.nv7")) GTEST_SKIP() << "no demo folder";
    if (!demodata::LabelFaceAvailable()) GTEST_SKIP() << "no typeface";
    const std::filesystem::path previous = platform::GameFolder();
    platform::SetGameFolder(folder);
    struct SFitting {
        const char* name;  // as the picture names it
        int shown;         // the side of its square in the list
    };
    // Bow sail, stern sail, the two armour plates, bow gun, stern gun, ram.
    const SFitting fittings[7] = {{"首帆", 32}, {"尾帆", 32}, {"裝甲", 24}, {"裝甲", 24},
                                  {"首砲", 32}, {"尾砲", 32}, {"撞角", 32}};
    for (int k = 0; k < 7; ++k) {
        CBitmap picture;
        ASSERT_TRUE(picture.LoadPackBitmap("deckscrn.nv7", 21 + k)) << "fitting " << k;
        ASSERT_EQ(picture.Width(), 56);
        const int size = fittings[k].shown;
        const std::vector<std::uint8_t> ink = ShrunkInk(picture, size);
        const auto at = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < size && y < size &&
                   ink[static_cast<std::size_t>(y * size + x)] != 0;
        };
        EXPECT_TRUE(test::WritesLabel(at, size, size, fittings[k].name))
            << "fitting " << k << " does not read " << size << " pixels wide";
    }
    platform::SetGameFolder(previous);
}

}  // namespace demo_fitting_pictures_test
}  // namespace nv7
