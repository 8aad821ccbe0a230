// The demo folders' deck pictures: a room's name stays in sight under every figure the deck
// screens post in the room. The enhanced deck stands a figure 8 pixels down in its 56 x 56 cell,
// the base deck 4 pixels right and 8 down; every frame of every
// figure's sheets is laid over every room's picture at that place, and no pixel of the figure
// may cover a pixel of the room's name. Skipped where the demo folders have not been built.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/rect.h"
#include "platform/folders.h"
#include "support/test_paths.h"

namespace nv7 {
namespace {

constexpr SRgbColor kInk{20, 20, 40};  // the rooms' names
constexpr int kRoomSize = 56;
constexpr int kFigureHeight = 48;

struct SDeck {
    const char* name;
    std::filesystem::path folder;
    std::vector<int> rooms;                // deckscrn.nv7 entries
    std::vector<std::string> figurePacks;  // packs of figure sheets
    int figureEntries;                     // entries 0.. of each pack
    SPoint standing;                       // where a figure's frame stands in the cell
};

// The pixels of a room's name, in the room's coordinates.
std::vector<SPoint> NamePixels(const CBitmap& room) {
    std::vector<SPoint> name;
    for (int y = 0; y < room.Height(); ++y)
        for (int x = 0; x < room.Width(); ++x)
            if (room.PixelRgb(x, y) == kInk) name.push_back({x, y});
    return name;
}

TEST(DemoDeckLabels, EveryRoomsNameShowsUnderEveryFigurePostedInIt) {
    std::vector<std::string> enhancedPacks;
    for (int pack = 0; pack <= 38; ++pack) {
        char name[16];
        std::snprintf(name, sizeof name, "CHARA%02d.NV7", pack);
        enhancedPacks.emplace_back(name);
    }
    std::vector<int> enhancedRooms;
    for (int entry = 0; entry <= 20; ++entry)
        enhancedRooms.push_back(entry);
    enhancedRooms.push_back(28);
    std::vector<int> baseRooms;
    for (int entry = 9; entry <= 29; ++entry)
        baseRooms.push_back(entry);
    const SDeck decks[] = {
        {"enhanced", test::DemoDataDir(), enhancedRooms, enhancedPacks, 22, {0, 8}},
        {"base", test::BaseDemoDataDir(), baseRooms, {"dkchara.nv7"}, 492, {4, 8}},
    };
    const std::filesystem::path previous = platform::GameFolder();
    int checked = 0;
    for (const SDeck& deck : decks) {
        if (!std::filesystem::exists(deck.folder / "deckscrn.nv7")) continue;
        platform::SetGameFolder(deck.folder);
        std::vector<std::vector<SPoint>> names;
        for (const int entry : deck.rooms) {
            CBitmap room;
            ASSERT_TRUE(room.LoadPackBitmap("deckscrn.nv7", entry)) << deck.name << " " << entry;
            ASSERT_EQ(room.Width(), kRoomSize);
            names.push_back(NamePixels(room));
            EXPECT_GT(names.back().size(), 10u) << deck.name << " room " << entry << " is named";
        }
        for (const std::string& pack : deck.figurePacks)
            for (int entry = 0; entry < deck.figureEntries; ++entry) {
                CBitmap sheet;
                if (!sheet.LoadPackBitmap(pack.c_str(), entry)) continue;
                // The deck's poses: frames 48 high, at most a cell wide.
                if (sheet.Width() > kRoomSize || sheet.Height() % kFigureHeight != 0) continue;
                const SRgbColor key = sheet.PixelRgb(0, 0);
                for (int top = 0; top < sheet.Height(); top += kFigureHeight)
                    for (std::size_t r = 0; r < names.size(); ++r)
                        for (const SPoint p : names[r]) {
                            const int x = p.x - deck.standing.x;
                            const int y = p.y - deck.standing.y;
                            if (x < 0 || y < 0 || x >= sheet.Width() || y >= kFigureHeight)
                                continue;
                            ++checked;
                            ASSERT_EQ(sheet.PixelRgb(x, top + y), key)
                                << deck.name << ": " << pack << " entry " << entry
                                << " covers the name of room "
                                << deck.rooms[static_cast<std::size_t>(r)] << " at " << p.x << ","
                                << p.y;
                        }
            }
    }
    platform::SetGameFolder(previous);
    if (checked == 0) GTEST_SKIP() << "no demo folder";
}

}  // namespace
}  // namespace nv7
