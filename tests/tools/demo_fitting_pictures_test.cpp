// The demo folder's fitting pictures (deckscrn.nv7 21-27) stay legible where the ship list's
// exterior rows shrink them: 56 x 56 drawn into 32 x 32, the armour into 24 x 24. Their names,
// shrunk so, stand no lower than the smallest label the demo pictures write at their own size.
// Skipped where the demo folder has not been built or the typeface is missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/bitmap.h"
#include "platform/folders.h"
#include "support/test_paths.h"
#include "tools/demodata/panels.h"

namespace nv7 {
namespace demo_fitting_pictures_test {

constexpr SRgbColor kInk{20, 20, 40};  // the fittings' names

// Rows from the first to the last that hold a pixel of the label.
int InkHeight(const CBitmap& picture) {
    int top = picture.Height(), bottom = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.PixelRgb(x, y) == kInk) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom < top ? 0 : bottom - top + 1;
}

// The height of the ink of the smallest label the demo pictures write, for a name of two
// characters.
int SmallestLabelHeight() {
    int top = demodata::kSmallLabel, bottom = -1;
    demodata::DrawLabel(demodata::Big5Of("船首"), 40, demodata::kSmallLabel / 2,
                        demodata::kSmallLabel, [&](int, int y) {
                            top = std::min(top, y);
                            bottom = std::max(bottom, y);
                        });
    return bottom < top ? 0 : bottom - top + 1;
}

TEST(DemoFittingPictures, NamesReadWhereTheShipListShrinksThem) {
    const std::filesystem::path folder = test::DemoDataDir();
    if (!std::filesystem::exists(folder / "deckscrn.nv7")) GTEST_SKIP() << "no demo folder";
    if (!demodata::LabelFaceAvailable()) GTEST_SKIP() << "no typeface";
    const int smallest = SmallestLabelHeight();
    ASSERT_GT(smallest, 0);
    const std::filesystem::path previous = platform::GameFolder();
    platform::SetGameFolder(folder);
    // Bow sail, stern sail, the two armour plates, bow gun, stern gun, ram.
    constexpr int kShown[7] = {32, 32, 24, 24, 32, 32, 32};
    for (int k = 0; k < 7; ++k) {
        CBitmap picture;
        ASSERT_TRUE(picture.LoadPackBitmap("deckscrn.nv7", 21 + k)) << "fitting " << k;
        ASSERT_EQ(picture.Width(), 56);
        const int shrunk = InkHeight(picture) * kShown[k] / picture.Height();
        EXPECT_GE(shrunk, smallest) << "fitting " << k << ": its name stands " << shrunk
                                    << " pixels high in the ship list";
    }
    platform::SetGameFolder(previous);
}

}  // namespace demo_fitting_pictures_test
}  // namespace nv7
