// Fixed junction points of the sea-route network.
//
// Both editions' points are authored world data: the base edition's 154 named junctions are
// generated from worlddata/base_junctions.tsv, the enhanced edition's 164 points from
// worlddata/junctions.tsv.

#include "world/routes/junction.h"

#include <iterator>

#include "world/data/authored_world.h"
#include "worlddata/world_tables.h"

namespace nv7 {

static_assert(std::size(generated::kBaseJunctions) == edition::base::kJunctionCount);

void FillJunctionTable(std::span<SJunction, kJunctionCount> junctions) {
    if constexpr (edition::kIsBase) {
        int n = 0;
        for (const generated::SNamedJunctionSeed& seed : generated::kBaseJunctions) {
            junctions[n] = SJunction(n, seed.name, seed.x, seed.y);
            ++n;
        }
    } else {
        // The enhanced edition's points are authored world data (worlddata/junctions.tsv).
        const auto points = GetAuthoredJunctionPoints();
        for (int n = 0; n < kJunctionCount && n < static_cast<int>(points.size()); ++n) {
            junctions[n] = SJunction(n, "", points[n][0], points[n][1]);
        }
    }
}

}  // namespace nv7
