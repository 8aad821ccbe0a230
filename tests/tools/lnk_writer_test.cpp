/*
 * Packs a few files into one archive with the writer and reads them back through the program's own
 * CLnkFile, comparing their order, sizes and bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file.h"
#include "support/temp_folder.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lnk_writer.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;

TEST(LnkWriter, RoundTripsAFolderOfMixedFiles) {
    test::TempFolder folder;
    pack::IndexedImage image{3, 2, {0, 1, 2, 2, 1, 0}, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}};
    const pack::Bytes bmp = pack::WriteBmp8(image);
    // The bytes step by 7 modulo 256; as 7 is odd, the first 256 of the 300 take every value once,
    // zero included.
    std::string binary(300, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>(i * 7);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"a.bmp", std::string(bmp.begin(), bmp.end())},
        {"empty.txt", ""},
        {"text.txt", "a line\r\nanother\r\n"},
        {"blob.bin", binary},
    };
    std::vector<fs::path> paths;
    for (const auto& [name, contents] : files) {
        paths.push_back(folder.WriteGameFile("in/" + name, contents));
    }
    const fs::path archivePath = folder.Game() / "DeckShip.nv7";
    ASSERT_TRUE(pack::WriteLnkFromFiles(archivePath, paths));

    CLnkFile archive;
    // Written as DeckShip.nv7 but opened in lower case, so the archive has to be found whatever
    // the case of its name.
    ASSERT_TRUE(archive.Open("deckship.nv7"));
    ASSERT_EQ(archive.GetCount(), files.size());
    // The last entry has to end where the file ends, with nothing after it.
    EXPECT_EQ(archive.GetEntryOffset(static_cast<int>(files.size()) - 1) +
                  archive.GetEntrySize(static_cast<int>(files.size()) - 1),
              fs::file_size(archivePath));
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::vector<std::uint8_t> data;
        ASSERT_TRUE(archive.ReadEntry(static_cast<int>(i), data));
        EXPECT_EQ(std::string(data.begin(), data.end()), files[i].second) << files[i].first;
    }
    // An input that does not exist makes the writer report failure.
    EXPECT_FALSE(pack::WriteLnkFromFiles(folder.Game() / "x.nv7", {{folder.Game() / "nope"}}));
}

}  // namespace
}  // namespace nv7
