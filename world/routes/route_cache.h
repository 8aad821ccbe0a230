#pragma once
// The base edition's route cache: the shortest route between every pair of its 86 towns, one
// record of up to 28 links per pair, and the file Route.nv7 in the user's data folder that keeps
// the table between runs of the program (computing it takes 3,655 searches).
//
// Route.nv7 has no header and no checksum: the 3,698 records in record order, each its 28 link
// bytes (171 = none) and its count, 107,242 bytes. The file is outside input. It is taken only
// when it is exactly that long, every count is at most 28, the links below the count are links
// 0-169 and the rest 171, the records that stand for no pair are empty and each record's links
// lead from its lower town to its higher one; any other file is replaced by the computed table.
// A file that cannot be written leaves the computed table in use for the run.
//
// The format's pieces use the base edition's numbers in both editions' builds, so the data tools
// and the fuzz target read the file as the base edition does.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "edition/edition.h"
#include "world/routes/route_search.h"
#include "world/routes/town_route.h"

namespace nv7::base {

inline constexpr int kRouteTownCount = edition::base::kTownCount;
inline constexpr int kRouteTownNone = edition::base::kTownNone;
inline constexpr int kRouteLinkCount = edition::base::kRouteSegmentCount;
inline constexpr int kNoRouteLink = kRouteLinkCount + 1;
inline constexpr int kRouteRecordLinks = kTownAccessCapacity;
inline constexpr int kRouteRecordBytes = kRouteRecordLinks + 1;
inline constexpr int kRouteRecordCount = 3698;
inline constexpr std::size_t kRouteCacheBytes =
    static_cast<std::size_t>(kRouteRecordCount) * kRouteRecordBytes;
inline constexpr const char* kRouteCacheFileName = "Route.nv7";

// The record of the route between towns a and b in either order: i x 85 + j - i(i + 1) / 2 with
// i the lower and j the higher; -1 for one town twice or a town outside 0-85.
int TownPairIndex(int a, int b);

// One record as the file keeps it.
struct SRouteCacheRecord {
    std::array<std::uint8_t, kRouteRecordLinks> links;
    std::uint8_t count = 0;

    SRouteCacheRecord() { links.fill(static_cast<std::uint8_t>(kNoRouteLink)); }
    friend bool operator==(const SRouteCacheRecord&, const SRouteCacheRecord&) = default;
};
using RouteCacheRecords = std::vector<SRouteCacheRecord>;

// The two end towns of each of the base edition's 170 links (lengths 0).
std::span<const SRouteLink> GetBaseLinkEnds();

// Reads a Route.nv7 image into `records` (kRouteRecordCount of them); false, and `records` left
// as it was, when the image breaks any rule above, the first broken rule then told in `problem`
// when one is given. `links` gives the links' end towns.
bool ParseRouteCache(std::span<const std::uint8_t> bytes, std::span<const SRouteLink> links,
                     RouteCacheRecords& records, std::string* problem = nullptr);
// The file image of kRouteRecordCount records.
std::vector<std::uint8_t> MakeRouteCacheImage(const RouteCacheRecords& records);

// The route cache of the running base edition, built with the route network.
class CRouteCache {
public:
    // Reads Route.nv7 from the user's data folder; when it is missing or unsound, computes every
    // pair over the segments with the network's search and writes the file afresh. The segments'
    // lengths must be computed first.
    void Build();

    // The cached route between two towns (either order); an empty record for one town twice or
    // a town outside the table.
    const STownAccess& GetRecord(int a, int b) const;
    // How many route searches the last Build ran (0 when it read the file).
    int GetSearchCount() const { return m_searches; }
    // Whether the last Build wrote Route.nv7.
    bool WroteFile() const { return m_wrote; }

private:
    bool ReadFile();
    void Compute();
    bool WriteFile() const;

    std::array<STownAccess, kRouteRecordCount> m_records{};
    int m_searches = 0;
    bool m_wrote = false;
};

CRouteCache& GetRouteCache();

// Whether the two towns are linked: the cached route between them is a single link. A direct
// link whose shortest route runs through a third town does not link its towns, and a town is
// never linked with itself.
bool AreTownsLinked(int a, int b);

}  // namespace nv7::base
