// The game's data is never taken from the user's data folder: a pack, World.dat or a world data
// library found there is ignored, as if it were not there (see platform/folders.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/lw2.h"
#include "platform/file.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/ocean_map_format.h"
#include "support/temp_folder.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/lw2_writer.h"
#include "world/data/dll_manager.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;

TEST(UserFolderData, PacksMapsAndLibrariesThereAreIgnored) {
    test::TempFolder folder;
    const std::vector<pack::Bytes> entries = {pack::Bytes{1, 2, 3}};
    ASSERT_TRUE(pack::WriteLW2File(folder.UserData() / "Title.nv7", entries));
    ASSERT_TRUE(platform::WriteWholeFile(folder.UserData() / "World.dat",
                                         std::string(ocean_map::kFileSize, '\0').data(),
                                         ocean_map::kFileSize));
    fs::copy_file(fs::path(nv7::test::WorldLibraryDir()) / "World0.DLL",
                  folder.UserData() / "World0.DLL");

    EXPECT_FALSE(LW2("Title.nv7").IsOpen());
    COceanMapData map;
    EXPECT_EQ(map.Load(), 0);
    CDllManager library(0);
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_NE(library.GetProblem().find(folder.Game().string()), std::string::npos)
        << "the problem names the game folder: " << library.GetProblem();

    // The same files in the game folder serve.
    for (const char* name : {"Title.nv7", "World.dat", "World0.DLL"})
        fs::rename(folder.UserData() / name, folder.Game() / name);
    EXPECT_TRUE(LW2("Title.nv7").IsOpen());
    EXPECT_EQ(map.Load(), 1);
    EXPECT_TRUE(library.Load(0)) << library.GetProblem();
}

}  // namespace
}  // namespace nv7
