/*
 * Supplies the shortest route between two towns from a table held in memory, filled either from a
 * saved file or by searching the network. CRouteCache::Build tries the file first; ParseRouteCache
 * checks the whole image against the built-in link ends, and a refusal leads to the searches and a
 * fresh file. TownPairIndex ties this together: the searches, the file's record order, the checks
 * and the lookups must agree on it. The segment lengths have to be computed before Build, because
 * the searches read them.
 */
#include "world/routes/route_cache.h"

#include <algorithm>
#include <string>

#include "platform/file.h"
#include "platform/folders.h"
#include "world/save/save_game.h"
#include "worlddata/world_tables.h"

namespace nv7::base {

namespace {

static_assert(std::size(generated::kBasePackedRoutes) == kRouteLinkCount);
// 3,698 records of 29 bytes. The 28 and 107242 written out in the refusal texts below rely on
// these sizes too, so a change of capacity has to reach them.
static_assert(kRouteCacheBytes == 107242);

// The pair (lower, higher town) of each record; (-1, -1) for the records that stand for none.
struct SPair {
    int lower = -1;
    int higher = -1;
};

// Inverts TownPairIndex by running it over every pair, so that a record number gives back its
// towns. The pairs fill records 1 to 3655; record 0 and records 3656 to 3697 keep (-1, -1). The
// table is made on the first call and shared afterwards.
const std::array<SPair, kRouteRecordCount>& RecordPairs() {
    static const auto pairs = [] {
        std::array<SPair, kRouteRecordCount> all{};
        for (int i = 0; i < kRouteTownCount; ++i)
            for (int j = i + 1; j < kRouteTownCount; ++j)
                all[static_cast<std::size_t>(TownPairIndex(i, j))] = {i, j};
        return all;
    }();
    return pairs;
}

// Whether the record's links lead from town `from` to town `to`, each link starting where the
// one before it ended.
bool LinksChain(const SRouteCacheRecord& record, std::span<const SRouteLink> links, int from,
                int to) {
    int town = from;
    for (int k = 0; k < record.count; ++k) {
        const int link = record.links[static_cast<std::size_t>(k)];
        if (link >= static_cast<int>(links.size())) return false;
        const SRouteLink& ends = links[static_cast<std::size_t>(link)];
        // A link can be sailed either way, so the walk leaves by whichever end it did not enter.
        // From town 3, a link 8-3 leads to 8, and a next link 8-20 leads to 20.
        if (town == ends.townA) {
            town = ends.townB;
        } else if (town == ends.townB) {
            town = ends.townA;
        } else {
            return false;
        }
    }
    return town == to;
}

// Why the record breaks the cache's rules; empty when it keeps them.
std::string RecordProblem(const SRouteCacheRecord& record, std::span<const SRouteLink> links,
                          const SPair& pair) {
    // This test must come first: LinksChain uses the count as its bound for reading the 28 link
    // places.
    if (record.count > kRouteRecordLinks)
        return "its count " + std::to_string(record.count) + " is above 28";
    for (int k = 0; k < kRouteRecordLinks; ++k) {
        const int link = record.links[static_cast<std::size_t>(k)];
        if (k < record.count ? link >= kRouteLinkCount : link != kNoRouteLink)
            return "its link byte " + std::to_string(k) + " is " + std::to_string(link);
    }
    if (pair.lower < 0)
        return record.count == 0 ? "" : "it stands for no pair of towns but holds links";
    if (record.count == 0 || LinksChain(record, links, pair.lower, pair.higher)) return "";
    return "its links do not lead from town " + std::to_string(pair.lower) + " to town " +
           std::to_string(pair.higher);
}

SRouteCacheRecord ToFileRecord(const STownAccess& access) {
    SRouteCacheRecord record;
    std::copy(access.segments.begin(), access.segments.end(), record.links.begin());
    record.count = access.count;
    return record;
}

void FromFileRecord(const SRouteCacheRecord& record, STownAccess& access) {
    std::copy(record.links.begin(), record.links.end(), access.segments.begin());
    access.count = record.count;
}

}  // namespace

// Town i's pairs with higher towns lie side by side, and the term i(i + 1) / 2 removes the places
// that pairs with lower or equal towns would take. Pair 0-1 gives 0 + 1 - 0 = 1, pair 0-85 gives
// 85, and pair 1-2 follows with 85 + 2 - 1 = 86.
int TownPairIndex(int a, int b) {
    if (a == b || a < 0 || b < 0 || a >= kRouteTownCount || b >= kRouteTownCount) return -1;
    const int i = std::min(a, b);
    const int j = std::max(a, b);
    return i * (kRouteTownCount - 1) + j - i * (i + 1) / 2;
}

std::span<const SRouteLink> GetBaseLinkEnds() {
    static const auto ends = [] {
        std::array<SRouteLink, kRouteLinkCount> all{};
        for (int k = 0; k < kRouteLinkCount; ++k)
            all[static_cast<std::size_t>(k)] = {generated::kBasePackedRoutes[k][0],
                                                generated::kBasePackedRoutes[k][1], 0};
        return all;
    }();
    return ends;
}

bool ParseRouteCache(std::span<const std::uint8_t> bytes, std::span<const SRouteLink> links,
                     RouteCacheRecords& records, std::string* problem) {
    const auto refuse = [&](std::string why) {
        if (problem != nullptr) *problem = std::move(why);
        return false;
    };
    if (bytes.size() != kRouteCacheBytes)
        return refuse(std::to_string(bytes.size()) + " bytes, not 107242");
    RouteCacheRecords read(kRouteRecordCount);
    const auto& pairs = RecordPairs();
    for (std::size_t r = 0; r < read.size(); ++r) {
        SRouteCacheRecord& record = read[r];
        // Records lie back to back. Record 86, the pair 1-2, starts at byte 86 x 29 = 2494 and has
        // its count at byte 2522.
        const std::uint8_t* at = bytes.data() + r * kRouteRecordBytes;
        std::copy(at, at + kRouteRecordLinks, record.links.begin());
        record.count = at[kRouteRecordLinks];
        std::string why = RecordProblem(record, links, pairs[r]);
        if (!why.empty()) return refuse("record " + std::to_string(r) + ": " + why);
    }
    records = std::move(read);
    return true;
}

std::vector<std::uint8_t> MakeRouteCacheImage(const RouteCacheRecords& records) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * kRouteRecordBytes);
    for (const SRouteCacheRecord& record : records) {
        bytes.insert(bytes.end(), record.links.begin(), record.links.end());
        bytes.push_back(record.count);
    }
    return bytes;
}

void CRouteCache::Build() {
    m_searches = 0;
    m_wrote = false;
    if (ReadFile()) return;
    Compute();
    m_wrote = WriteFile();
}

bool CRouteCache::ReadFile() {
    const auto path = platform::FindFileIn(platform::UserDataFolder(), kRouteCacheFileName);
    if (!path) return false;
    platform::File file;
    // The size is checked before anything is read: a file of any other length is not the cache.
    if (!file.Open(*path, platform::File::Mode::Read) ||
        file.Size() != static_cast<std::int64_t>(kRouteCacheBytes))
        return false;
    std::vector<std::uint8_t> bytes(kRouteCacheBytes);
    RouteCacheRecords records;
    if (!file.Read(bytes.data(), bytes.size()) ||
        !ParseRouteCache(bytes, GetBaseLinkEnds(), records))
        return false;
    // The members are written only once the whole file has passed, so a refused file changes
    // nothing here.
    for (std::size_t r = 0; r < m_records.size(); ++r)
        FromFileRecord(records[r], m_records[r]);
    return true;
}

void CRouteCache::Compute() {
    for (STownAccess& record : m_records)
        record.Clear();
    for (int i = 0; i < kRouteTownCount; ++i) {
        for (int j = i + 1; j < kRouteTownCount; ++j) {
            STownAccess& record = m_records[static_cast<std::size_t>(TownPairIndex(i, j))];
            // The lower town goes first, so the links run from lower to higher as ParseRouteCache
            // demands when the file is read back. The count is at most 28 and fits the byte.
            record.count = static_cast<std::uint8_t>(
                FindShortestRoute(i, j, record.segments, kRouteRecordLinks, edition::kForceNone));
            ++m_searches;
        }
    }
}

bool CRouteCache::WriteFile() const {
    RouteCacheRecords records;
    records.reserve(m_records.size());
    for (const STownAccess& access : m_records)
        records.push_back(ToFileRecord(access));
    // The failure starts out naming the intended place, so the report has a path even when
    // WritablePath gives none.
    platform::WriteFailure failure{platform::UserDataFolder() / kRouteCacheFileName, 0};
    const auto path = platform::WritablePath(kRouteCacheFileName, &failure.error);
    if (path) {
        failure.path = *path;
        const auto bytes = MakeRouteCacheImage(records);
        if (platform::WriteWholeFile(*path, bytes.data(), bytes.size(), &failure.error))
            return true;
    }
    ReportWriteFailure(failure);
    return false;
}

const STownAccess& CRouteCache::GetRecord(int a, int b) const {
    // The result is a reference, so the answer for an invalid pair has to outlive the call.
    static const STownAccess kEmpty;
    const int r = TownPairIndex(a, b);
    return r < 0 ? kEmpty : m_records[static_cast<std::size_t>(r)];
}

CRouteCache& GetRouteCache() {
    static CRouteCache cache;
    return cache;
}

bool AreTownsLinked(int a, int b) {
    return GetRouteCache().GetRecord(a, b).GetCount() == 1;
}

}  // namespace nv7::base
