#pragma once
// The authored world of worlddata/: towns, cultures, ruins, the towns' start state, junctions and
// route segments, read from their UTF-8 tables, checked, and turned into the fixed records the
// program is built with.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/goods_tables.h"

namespace nv7::pack {

inline constexpr int kWorldTownCount = 97;
inline constexpr int kWorldTownNone = 98;
inline constexpr int kWorldCultureCount = 21;
inline constexpr int kWorldCultureNone = 22;
inline constexpr int kWorldRuinCount = 25;
inline constexpr int kWorldRuinNone = 25;
inline constexpr int kWorldJunctionCount = 164;
inline constexpr int kWorldJunctionNone = 165;
inline constexpr int kWorldRouteCount = 200;
// The base edition's network: 170 links between towns 0-85 through junctions 0-153.
inline constexpr int kBaseRouteCount = 170;
inline constexpr int kBaseTownCount = 86;
inline constexpr int kBaseJunctionCount = 154;
inline constexpr int kBaseJunctionNone = 155;
inline constexpr int kWorldForceCount = 25;
inline constexpr int kWorldForceNone = 26;
inline constexpr int kWorldTradeGoodCount = 105;
inline constexpr int kWorldTradeGoodNone = 106;
inline constexpr int kWorldFacilityCount = 12;
inline constexpr int kWorldCount = 2;
inline constexpr int kFixedTownRecordSize = 132;
inline constexpr int kPackedRouteSize = 6;

// Map units from degrees: x 20,000 at the prime meridian, y 10,000 at the equator, 111.1 units
// to a degree.
std::int32_t MapXFromLongitude(double longitude);
std::int32_t MapYFromLatitude(double latitude);

struct WorldPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct TownProduct {
    int good = kWorldTradeGoodNone;
    int development = 0;
    int quantity = 0;
};

struct TownInfluence {
    int force = kWorldForceNone;
    int share = 0;
};

struct TownStart {
    bool inUse = true;
    int development = 0;
    int armament = 0;
    std::vector<TownInfluence> influence;
};

struct TownRow {
    std::string name;  // UTF-8
    bool city = false;
    int culture = kWorldCultureNone;
    WorldPoint position;
    WorldPoint arrival;
    int ruins = kWorldRuinNone;
    std::vector<TownProduct> products;
    std::uint32_t facilities = 0;
    std::array<TownStart, kWorldCount> start;
};

struct CultureRow {
    std::string name;
    int seaArea = 8;
    int trait0 = 7;
    int trait1 = 7;
    std::array<int, kWorldCount> ruler{};
};

// A junction of the base edition: its short name (UTF-8) and place.
struct NamedJunction {
    std::string name;
    WorldPoint point;
};

struct RouteRow {
    int townA = 0;
    int townB = 0;
    std::vector<int> junctions;  // in travel order from town A
};

struct WorldTables {
    std::vector<TownRow> towns;                // kWorldTownCount
    std::vector<CultureRow> cultures;          // kWorldCultureCount
    std::vector<std::string> ruins;            // kWorldRuinCount
    std::vector<WorldPoint> junctions;         // kWorldJunctionCount
    std::vector<RouteRow> routes;              // kWorldRouteCount
    std::vector<RouteRow> baseRoutes;          // kBaseRouteCount
    std::vector<NamedJunction> baseJunctions;  // kBaseJunctionCount
};

// Reads the tables of a worlddata folder. Every fault found goes to errors as
// "file:line: text"; the result is true when there was none.
bool LoadWorldTables(const std::filesystem::path& folder, WorldTables& tables,
                     std::vector<std::string>& errors);

// Reads one table from text (the name is for the messages); used by LoadWorldTables.
enum class WorldTableKind {
    Towns,
    Cultures,
    Ruins,
    TownStart,
    Junctions,
    Routes,
    BaseRoutes,
    BaseJunctions
};
bool ParseWorldTable(WorldTableKind kind, std::string_view name, std::string_view text,
                     WorldTables& tables, std::vector<std::string>& errors);

// The 132-byte fixed town record of a world (0 or 1). A town asks for its own product a base
// price of half the good's standard price (`goods`: the trade goods in number order).
std::array<std::uint8_t, kFixedTownRecordSize> BuildFixedTownRecord(const WorldTables& tables,
                                                                    std::span<const GoodRow> goods,
                                                                    int world, int town);
// The 6-byte packed route record: town A, town B, four junctions (`none` for a missing one: 165,
// or 155 for the base edition's links).
std::array<std::uint8_t, kPackedRouteSize> BuildPackedRoute(const RouteRow& route,
                                                            int none = kWorldJunctionNone);

}  // namespace nv7::pack
