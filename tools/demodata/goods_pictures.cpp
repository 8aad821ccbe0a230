// The goods' pictures for the demo folder: TItem48.nv7 (48 x 48) and TItem24.nv7 (24 x 24), one
// raw indexed entry per good (105), each showing the good's name (as much of it as 24 x 24
// holds) on its category's colour.
// Entry 0 carries the palette every entry is drawn in.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/world_names.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kGoods = 105;
constexpr int kCategories = 19;
// The first good of each category; the goods are grouped by category in good order.
constexpr std::array<int, kCategories> kFirstGoodOfCategory = {
    0, 11, 17, 22, 31, 35, 39, 42, 47, 51, 58, 62, 66, 73, 79, 84, 90, 94, 100};

// Palette indexes: black, white, then each category's colour and its shade.
enum : std::uint8_t { kBlack, kWhite, kFirstCategoryColour };
constexpr std::uint8_t kFirstCategoryShade = kFirstCategoryColour + kCategories;

int CategoryOf(int good) {
    int category = 0;
    while (category + 1 < kCategories && kFirstGoodOfCategory[category + 1] <= good)
        ++category;
    return category;
}

std::vector<pack::Rgb> GoodsPalette() {
    std::vector<pack::Rgb> palette{{0, 0, 0}, {255, 255, 255}};
    for (int c = 0; c < kCategories; ++c)
        palette.push_back(EntryColour(c));
    for (int c = 0; c < kCategories; ++c) {
        const pack::Rgb bg = EntryColour(c);
        palette.push_back({static_cast<std::uint8_t>(bg.r / 2), static_cast<std::uint8_t>(bg.g / 2),
                           static_cast<std::uint8_t>(bg.b / 2)});
    }
    return palette;
}

pack::Bytes GoodPicture(int good, int size, const std::vector<pack::Rgb>& palette) {
    const auto category = static_cast<std::uint8_t>(CategoryOf(good));
    Canvas c(size, size, palette, static_cast<std::uint8_t>(kFirstCategoryColour + category));
    c.Frame(size / 24 + 1, static_cast<std::uint8_t>(kFirstCategoryShade + category));
    // The good's name; the small picture keeps what fits of it.
    const std::string name = NameOr(Names().goods, good, "貨物");
    if (c.FitLabel(name, 2, 2, size - 2, size - 2, kWhite, kLabel) == 0)
        c.Label(name.substr(0, 2 * ((size - 4) / kSmallLabel)), size / 2, size / 2, kSmallLabel,
                kWhite);
    pack::IndexedImage image = c.Image();
    if (good != 0) image.palette.clear();
    return pack::WriteRawImage(image);
}

bool WriteGoodsPack(const std::filesystem::path& path, int size) {
    const std::vector<pack::Rgb> palette = GoodsPalette();
    std::vector<pack::Bytes> entries;
    for (int good = 0; good < kGoods; ++good)
        entries.push_back(GoodPicture(good, size, palette));
    if (!pack::WriteLW2File(path, entries)) {
        std::fprintf(stderr, "%s: cannot write the pack\n", path.filename().string().c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteGoodsPictures(const std::filesystem::path& folder) {
    return WriteGoodsPack(folder / "TItem48.nv7", 48) && WriteGoodsPack(folder / "TItem24.nv7", 24);
}

}  // namespace nv7::demodata
