/*
 * Makes the grid of ocean tiles from a coastline file. GenerateWorldCells reads the text, takes
 * the land rings from it, has BuildWorldLandMask turn them into a mask and passes that to
 * ClassifyWorldCells, which picks the tiles. The fixed lists of channels and islands correct what
 * the rings alone would give at the grid's resolution. Those corrections overwrite mask cells, so
 * their order decides which one wins where two meet.
 */
#include "tools/nv7pack/lib/world_map_generator.h"

#include "tools/nv7pack/lib/coastline_topojson.h"
#include "tools/nv7pack/lib/world_map_writer.h"

namespace nv7::pack {

namespace {

// The coastline data ends near 85 degrees south; beyond it is the Antarctic ice.
constexpr double kSouthernCap = -84.0;

}  // namespace

std::span<const WorldChannel> WorldChannels() {
    // Lines run through the middle of each strait, longitude then latitude in degrees.
    static const std::vector<WorldChannel> channels = {
        {"Bosporus", {{28.98, 40.99}, {29.02, 41.05}, {29.06, 41.12}, {29.12, 41.24}}, 0},
        {"Dardanelles", {{26.15, 40.00}, {26.38, 40.13}, {26.68, 40.40}, {27.00, 40.50}}, 0},
        {"Gibraltar", {{-6.20, 35.95}, {-5.60, 35.97}, {-5.00, 36.10}}, 0},
        {"Messina", {{15.66, 38.30}, {15.62, 38.20}, {15.56, 38.05}}, 0},
        {"Sound", {{12.55, 56.20}, {12.63, 56.03}, {12.70, 55.75}, {12.80, 55.40}}, 0},
        {"Bab-el-Mandeb", {{42.90, 13.30}, {43.35, 12.60}, {43.80, 12.30}}, 0},
        {"Hormuz", {{55.80, 26.40}, {56.40, 26.55}, {56.90, 26.00}}, 0},
        {"Malacca",
         {{98.50, 5.50},
          {100.20, 3.50},
          {101.50, 2.50},
          {102.80, 1.50},
          {103.60, 1.20},
          {103.90, 1.20},
          {104.40, 1.30},
          {105.00, 1.50}},
         0},
        {"Sunda", {{105.40, -6.90}, {105.75, -6.10}, {105.95, -5.80}, {106.20, -5.60}}, 0},
        {"Windward Passage", {{-73.60, 19.30}, {-73.90, 20.00}, {-74.10, 20.60}}, 1},
        {"Mona Passage", {{-67.90, 17.70}, {-67.70, 18.30}, {-67.60, 18.90}}, 1},
        {"Florida Straits", {{-83.00, 23.90}, {-81.00, 24.00}, {-79.80, 25.00}}, 1},
        {"Yucatan Channel", {{-86.20, 20.90}, {-85.80, 21.80}, {-85.40, 22.60}}, 1},
        // Rivers that sea-going ships sailed up to their ports.
        {"Thames", {{1.20, 51.50}, {0.75, 51.50}, {0.40, 51.45}, {0.07, 51.49}, {-0.08, 51.50}}, 0},
        {"Elbe",
         {{8.40, 53.95}, {8.70, 53.88}, {9.14, 53.89}, {9.42, 53.78}, {9.60, 53.60}, {9.97, 53.54}},
         0},
        {"Shatt al-Arab",
         {{48.75, 29.80}, {48.53, 29.95}, {48.28, 30.34}, {48.05, 30.48}, {47.81, 30.51}},
         0},
        {"Musi", {{105.05, -2.25}, {104.90, -2.40}, {104.85, -2.70}, {104.76, -2.99}}, 0},
        {"Chao Phraya",
         {{100.58, 13.40},
          {100.58, 13.55},
          {100.50, 13.75},
          {100.50, 13.90},
          {100.53, 14.05},
          {100.57, 14.35}},
         0},
    };
    return channels;
}

std::span<const WorldIsland> WorldIslands() {
    // Static for the same reason as the channels: callers keep only a span. The points are
    // longitude first here too.
    static const std::vector<WorldIsland> islands = {
        {"St Helena", {-5.71, -15.95}},
        {"New Providence", {-77.38, 25.03}},
    };
    return islands;
}

std::vector<std::uint8_t> BuildWorldLandMask(std::span<const GeoRing> rings,
                                             std::span<const WorldIsland> islands,
                                             std::span<const WorldChannel> channels) {
    std::vector<std::uint8_t> land = RasteriseLand(rings);
    CloseSouthOf(land, kSouthernCap);
    // Islands go in before the channels, so a cell claimed by both ends as water and the passage
    // stays open; in the opposite order an island could block it.
    for (const WorldIsland& island : islands)
        MakeLand(land, island.middle);
    for (const WorldChannel& channel : channels)
        OpenChannel(land, channel.line, channel.halfWidth);
    return land;
}

std::vector<std::uint16_t> GenerateWorldCells(const std::filesystem::path& coastline,
                                              std::string_view objectName, std::string& error) {
    std::string text;
    if (!ReadMaybeCompressedFile(coastline, text)) {
        error = "cannot read " + coastline.string();
        return {};
    }
    std::vector<GeoRing> rings;
    if (!ReadTopoJsonRings(text, objectName, rings, error)) return {};
    // Without this test an object holding no polygons would pass as a world of open sea with just
    // the southern cap and the listed islands.
    if (rings.empty()) {
        error = "no land polygons in " + coastline.string();
        return {};
    }
    return ClassifyWorldCells(BuildWorldLandMask(rings, WorldIslands(), WorldChannels()));
}

}  // namespace nv7::pack
