// The gun pictures: entry n of the gun picture archive at the picture's own size.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "ui/display/surface.h"
#include "ui/display_fixture.h"
#include "ui/figures/offscreen_gun_picture.h"

namespace nv7 {
namespace {

pack::Bytes Plain(int width, int height, pack::Rgb colour) {
    pack::IndexedImage image{width, height, {}, {colour}};
    image.pixels.assign(static_cast<std::size_t>(width * height), 0);
    return pack::WriteBmp8(image);
}

class GunPictureTest : public test::DisplayTest {
protected:
    test::TempFolder folder;
};

TEST_F(GunPictureTest, AGunPictureIsItsEntryOfTheArchive) {
    const std::vector<pack::Bytes> entries{Plain(24, 16, {255, 0, 0}), Plain(40, 20, {0, 0, 255})};
    ASSERT_TRUE(pack::WriteLW2File(folder.Game() / "Gun.nv7", entries));
    const std::unique_ptr<CSurface> picture = LoadGunPicture(1);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetBounds(), (SRect{0, 0, 40, 20}));
    EXPECT_EQ(picture->MatchColor({39, 19}, -1), test::kBlue565);
    // A picture past the archive's entries, or a missing archive, gives none.
    EXPECT_EQ(LoadGunPicture(2), nullptr);
    EXPECT_EQ(LoadGunPicture(-1), nullptr);
    std::filesystem::remove(folder.Game() / "Gun.nv7");
    EXPECT_EQ(LoadGunPicture(0), nullptr);
}

}  // namespace
}  // namespace nv7
