/*
 * Answers look-ups into the generated world tables. Indexes are checked first, and one outside its
 * table gives null, a zero point, an empty name or a number meaning none. A town's points and
 * culture are not stored apart but read from its raw fixed record at byte offsets, with world 0
 * standing for both worlds.
 */
#include "world/data/authored_world.h"

#include <cstddef>
#include <iterator>

#include "edition/edition.h"
#include "worlddata/world_tables.h"

namespace nv7 {

namespace {

constexpr int kTownCount = static_cast<int>(std::size(generated::kTownNames));
constexpr int kWorldCount = static_cast<int>(std::size(generated::kFixedTownRecords));

// Joins four bytes, lowest first, so neither the record's alignment nor the machine's byte order
// matters; FF FF FF FF gives -1. The bytes are widened to unsigned before shifting, which keeps
// the top byte out of a sign bit.
std::int32_t ReadS32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
        static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

}  // namespace

const std::uint8_t* GetBuiltInTownRecord(int world, int town) {
    if (world < 0 || world >= kWorldCount || town < 0 || town >= kTownCount) return nullptr;
    return generated::kFixedTownRecords[world][town];
}

SWorldPoint GetBuiltInTownPosition(int town) {
    const std::uint8_t* record = GetBuiltInTownRecord(0, town);
    if (record == nullptr) return {};
    return {ReadS32(record + 20), ReadS32(record + 24)};
}

SWorldPoint GetBuiltInTownArrivalPoint(int town) {
    const std::uint8_t* record = GetBuiltInTownRecord(0, town);
    if (record == nullptr) return {};
    return {ReadS32(record + 28), ReadS32(record + 32)};
}

// None is the culture count plus one, so with 21 cultures an unknown town gives 22.
int GetBuiltInTownCulture(int town) {
    const std::uint8_t* record = GetBuiltInTownRecord(0, town);
    return record == nullptr ? static_cast<int>(std::size(generated::kCultures)) + 1 : record[37];
}

// The none value of GetBuiltInTownCulture falls outside the table and gives 8, so the two calls
// can be chained without a test between them.
int GetBuiltInCultureSeaArea(int culture) {
    if (culture < 0 || culture >= static_cast<int>(std::size(generated::kCultures))) return 8;
    return generated::kCultures[culture].seaArea;
}

const char* GetBuiltInTownName(int town) {
    return town < 0 || town >= kTownCount ? "" : generated::kTownNames[town];
}

const char* GetBuiltInRuinName(int ruin) {
    return ruin < 0 || ruin >= static_cast<int>(std::size(generated::kRuinNames))
               ? ""
               : generated::kRuinNames[ruin];
}

const char* GetBuiltInCultureName(int culture) {
    return culture < 0 || culture >= static_cast<int>(std::size(generated::kCultures))
               ? ""
               : generated::kCultures[culture].name;
}

std::span<const std::int32_t[2]> GetAuthoredJunctionPoints() {
    return generated::kJunctionPoints;
}

std::span<const std::uint8_t[kPackedRouteRecordSize]> GetPackedRouteRecords() {
    // Outside a template the branch not taken is still compiled, so both route tables must exist
    // in either edition.
    if constexpr (edition::kIsBase) {
        return generated::kBasePackedRoutes;
    } else {
        return generated::kPackedRoutes;
    }
}

}  // namespace nv7
