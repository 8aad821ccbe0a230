#pragma once
// The world's ocean grid made from coastline polygons: land raster, the southern cap, the small
// islands towns stand on, the straits ships must be able to pass, then each cell's tile.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/land_raster.h"

namespace nv7::pack {

// A water way kept open whatever the coastline data's resolution makes of it.
struct WorldChannel {
    std::string_view name;
    std::vector<GeoPoint> line;
    int halfWidth = 0;  // cells cleared on each side of the line
};

// The straits that matter to the voyage (Bosporus and Dardanelles, Gibraltar, Messina, the
// Sound, Bab-el-Mandeb, Hormuz, Malacca and Singapore, Sunda, the Caribbean passages) and the
// rivers ships sailed up to ports (Thames, Elbe, Shatt al-Arab, Musi, Chao Phraya).
std::span<const WorldChannel> WorldChannels();

// An island a town stands on that is too small for any cell of the grid to be more than half
// land: the cell at its middle is kept as land, so that the town's mark has a coast to stand on.
struct WorldIsland {
    std::string_view name;
    GeoPoint middle;
};

// Such islands: St Helena and New Providence (Nassau).
std::span<const WorldIsland> WorldIslands();

// Land mask from rings, with the cap, the kept islands and then the channels applied.
std::vector<std::uint8_t> BuildWorldLandMask(std::span<const GeoRing> rings,
                                             std::span<const WorldIsland> islands,
                                             std::span<const WorldChannel> channels);

// The cells of World.dat from a coastline file (TopoJSON, possibly gzip-compressed, whose
// object `objectName` holds the land polygons); empty with a reason in `error` on failure.
std::vector<std::uint16_t> GenerateWorldCells(const std::filesystem::path& coastline,
                                              std::string_view objectName, std::string& error);

}  // namespace nv7::pack
