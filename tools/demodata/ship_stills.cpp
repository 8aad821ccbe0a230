// StlShip.nv7 for the demo folder: the 48 x 48 still picture of each ship type 0-33 (the sea
// creatures and special hulls, types 34 and up, have none), a ship with its type's name on the
// sail, in an LW2 pack of 8-bit BMP entries. Its top-left pixel is the magenta of the colour key the pictures are keyed
// with.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demodata/panels.h"
#include "tools/demodata/world_names.h"
#include "tools/demodata/steps.h"
#include "tools/nv7pack/lib/image_writer.h"
#include "tools/nv7pack/lib/lw2_writer.h"

namespace nv7::demodata {
namespace {

constexpr int kShipTypesWithStills = 34;
constexpr int kStillSize = 48;

enum : std::uint8_t { kKey, kHull, kSail, kWhite };

pack::Bytes ShipStill(int type) {
    const pack::Rgb hull = EntryColour(type);
    Canvas c(kStillSize, kStillSize, {{255, 0, 255}, hull, {230, 220, 190}, {255, 255, 255}}, kKey);
    // A hull with a sail above it, and the type's name on the sail.
    c.Fill(6, 32, 42, 40, kHull);
    c.Fill(10, 40, 38, 43, kHull);
    c.Fill(23, 4, 25, 32, kHull);
    c.Fill(2, 4, 46, 31, kSail);
    c.FitLabel(NameOr(Names().shipTypes, type, "船"), 3, 5, 45, 30, kHull, kSmallLabel);
    return pack::WriteBmp8(c.Image());
}

}  // namespace

bool WriteShipStills(const std::filesystem::path& folder) {
    std::vector<pack::Bytes> entries;
    for (int type = 0; type < kShipTypesWithStills; ++type)
        entries.push_back(ShipStill(type));
    if (!pack::WriteLW2File(folder / "StlShip.nv7", entries)) {
        std::fprintf(stderr, "StlShip.nv7: cannot write the pack\n");
        return false;
    }
    return true;
}

}  // namespace nv7::demodata
