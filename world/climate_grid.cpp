// The climate grids of the world: seasonal wind (months 0-5 and 6-11) and sea current, generated
// from the authored grids of worlddata/climate/.

#include <iterator>

#include "world/climate.h"
#include "worlddata/climate_tables.h"

namespace nv7 {

static_assert(std::size(generated::kClimateGrid) == kClimateGridCells);

std::span<const std::uint16_t, kClimateGridCells> GetClimateGrid() {
    return generated::kClimateGrid;
}

}  // namespace nv7
