// The demo folder's sea-view packs hold every picture the sea view reads, at the sizes it
// relies on. Skipped where the demo folder has not been built (the sanitizer build).
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "core/bitmap.h"
#include "platform/folders.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/world_map_writer.h"

namespace nv7 {
namespace {

// A run of entries in one pack, first to last inclusive, that share a size and a palette choice.
struct Entry {
    const char* pack;
    int first, last;
    int width, height;
    int palette;  // -1: each entry's own
};

TEST(SeaDemoPictures, EveryEntryHasItsSize) {
    const std::filesystem::path demo = nv7::test::DemoDataDir();
    // Only ship.nv7 decides whether to skip: once it is there, a missing Chip, Sky or Weather pack
    // fails the test.
    if (!std::filesystem::exists(demo / "ship.nv7")) GTEST_SKIP() << "no demo folder";
    // The loads below name their packs without a path, so the game folder has to be set before
    // them.
    platform::SetGameFolder(demo);
    // The runs of each pack follow one another without a gap, so ship.nv7 is checked from entry 0
    // through 72.
    const Entry entries[] = {
        {"ship.nv7", 0, 33, 768, 64, 0},    {"ship.nv7", 34, 34, 128, 768, 0},
        {"ship.nv7", 35, 36, 128, 640, 0},  {"ship.nv7", 37, 37, 128, 1024, 0},
        {"ship.nv7", 38, 38, 768, 64, -1},  {"ship.nv7", 39, 41, 576, 64, 0},
        {"ship.nv7", 42, 42, 8, 8, 0},      {"ship.nv7", 43, 52, 32, 32, 0},
        {"ship.nv7", 53, 55, 12, 12, 0},    {"ship.nv7", 56, 62, 32, 32, 0},
        {"ship.nv7", 63, 63, 64, 320, 0},   {"ship.nv7", 64, 64, 64, 448, 0},
        {"ship.nv7", 65, 69, 64, 192, 0},   {"ship.nv7", 70, 71, 64, 8, -1},
        {"ship.nv7", 72, 72, 16, 128, 0},   {"Chip.nv7", 0, 0, 256, 256, 0},
        {"Chip.nv7", 1, 1, 48, 48, 0},      {"Chip.nv7", 2, 3, 32, 32, 0},
        {"Sky.nv7", 0, 13, 640, 128, -1},   {"Weather.nv7", 0, 0, 512, 480, 0},
        {"Weather.nv7", 1, 3, 32, 32, 0},   {"Weather.nv7", 4, 4, 432, 320, 0},
        {"Weather.nv7", 5, 12, 128, 64, 0},
    };
    for (const Entry& e : entries) {
        for (int n = e.first; n <= e.last; ++n) {
            CBitmap picture;
            // A palette of -1 becomes the entry's own number: Sky.nv7 entry 5 loads with palette
            // 5, while ship.nv7 entry 40 loads with palette 0.
            ASSERT_TRUE(picture.LoadIndexedBitmap(e.pack, n, e.palette < 0 ? n : e.palette))
                << e.pack << " " << n;
            EXPECT_EQ(picture.Width(), e.width) << e.pack << " " << n;
            EXPECT_EQ(picture.Height(), e.height) << e.pack << " " << n;
        }
    }
}

TEST(SeaDemoPictures, TheChipSheetHoldsEveryTileOfTheGridWithRedCoastWater) {
    const std::filesystem::path demo = nv7::test::DemoDataDir();
    if (!std::filesystem::exists(demo / "Chip.nv7")) GTEST_SKIP() << "no demo folder";
    platform::SetGameFolder(demo);
    CBitmap sheet;
    ASSERT_TRUE(sheet.LoadIndexedBitmap("Chip.nv7", 0, 0));
    const SRgbColor red{255, 0, 0};
    // The tiles the demo World.dat uses: sea, the coast shapes, land.
    std::vector<std::pair<int, int>> tiles = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    // Coast shapes fill rows of 16 from row 2 on, so shape 17 is at column 1, row 3. The check
    // below counts rows 2 to 4 as coast, which has room for 48 shapes.
    for (int k = 0; k < pack::kCoastShapeCount; ++k)
        tiles.push_back({k % 16, 2 + k / 16});
    for (int column = 0; column < 4; ++column)
        tiles.push_back({column, 14});
    for (const auto& [column, row] : tiles) {
        // One pixel is enough for either flag: painted needs a colour other than the default one,
        // water needs exactly the red above.
        bool painted = false, water = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const SRgbColor c = sheet.PixelRgb(column * 16 + x, row * 16 + y);
                painted |= !(c == SRgbColor{});
                water |= c == red;
            }
        // A tile left wholly in the default colour counts as missing from the sheet.
        EXPECT_TRUE(painted) << column << "," << row;
        // Only a coast tile has water to see through.
        EXPECT_EQ(water, row >= 2 && row <= 4) << column << "," << row;
    }
}

}  // namespace
}  // namespace nv7
