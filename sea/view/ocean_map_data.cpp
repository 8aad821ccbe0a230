/*
 * Keeps the world grid as one flat array of cell words, row after row from the north, and answers
 * position queries from it. The three loaders drop the old grid first and store a new one only
 * when its size is right, so a failed load leaves no grid. The position queries turn map units
 * into a cell, wrapping x and rounding y down, and read cells through GetCell, whose land answer
 * for rows outside the map or a missing grid spares them a null test.
 */
#include "sea/view/ocean_map_data.h"

#include <bit>
#include <climits>
#include <cstring>

#include "platform/file.h"
#include "platform/folders.h"

namespace nv7 {

namespace {

using ocean_map::kCellSize;
using ocean_map::kHeight;
using ocean_map::kWidth;

constexpr int kWorldWidth = kWidth * kCellSize;  // 40000 map units
// What a row outside the map reads as: a land tile, so nothing sails or is placed there.
constexpr std::uint16_t kOutsideCell = ocean_map::MakeCell(0, 14);

// Rounds towards minus infinity, where plain division rounds towards zero: y = -1 gives row -1,
// not row 0, so a point just north of the map is not taken for its first row.
int FloorDiv(int value, int divisor) {
    int q = value / divisor;
    if (value % divisor != 0 && value < 0) --q;
    return q;
}

// The remainder keeps the sign of the dividend, hence the correction: column -1 becomes 2499 and
// column 2500 becomes 0.
int WrapCellX(int cellX) {
    int m = cellX % kWidth;
    return m < 0 ? m + kWidth : m;
}

int WrapMapX(int x) {
    int m = x % kWorldWidth;
    return m < 0 ? m + kWorldWidth : m;
}

bool RowInside(int cellY) {
    return cellY >= 0 && cellY < kHeight;
}

// Neighbour row for the coast strip test: the rows wrap there as the columns do.
int WrapRow(int cellY) {
    // Row -1 becomes 1249, so a coast cell in the first row tests its northern strip against the
    // last row.
    int m = cellY % kHeight;
    return m < 0 ? m + kHeight : m;
}

// Steps of the eight directions: north-west, north, north-east, east, south-east, south,
// south-west, west.
constexpr int kStepX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
// Read in pairs with kStepX, so both tables must keep the same order. Adding 1 to the index turns
// one step clockwise, which PlaceInDirection relies on.
constexpr int kStepY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

}  // namespace

COceanMapData::~COceanMapData() = default;

// Cells are little-endian in the file; on a little-endian machine they are used as read.
static void CellsFromFileOrder(std::uint16_t* cells) {
    // Converting in place works because cell i is built from its own two bytes before it is
    // written over them.
    if constexpr (std::endian::native != std::endian::little) {
        auto* bytes = reinterpret_cast<std::uint8_t*>(cells);
        for (std::size_t i = 0; i < ocean_map::kCellCount; ++i) {
            cells[i] = static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        }
    }
}

int COceanMapData::Load() {
    Unload();
    auto path = platform::FindGameFile("World.dat");
    if (!path) return 0;
    platform::File file;
    if (!file.Open(*path, platform::File::Mode::Read)) return 0;
    if (file.Size() != static_cast<std::int64_t>(ocean_map::kFileSize)) return 0;
    // The words are read into a local buffer that becomes the grid only after a full read, so a
    // short read never leaves half a map behind.
    auto cells = std::make_unique_for_overwrite<std::uint16_t[]>(ocean_map::kCellCount);
    if (!file.Read(cells.get(), ocean_map::kFileSize)) return 0;
    CellsFromFileOrder(cells.get());
    cells_ = std::move(cells);
    return 1;
}

int COceanMapData::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    Unload();
    if (bytes.size() != ocean_map::kFileSize) return 0;
    auto cells = std::make_unique_for_overwrite<std::uint16_t[]>(ocean_map::kCellCount);
    std::memcpy(cells.get(), bytes.data(), ocean_map::kFileSize);
    CellsFromFileOrder(cells.get());
    cells_ = std::move(cells);
    return 1;
}

// The words are numbers in the machine's own order already, so no byte conversion takes place
// here.
int COceanMapData::LoadCells(std::span<const std::uint16_t> cells) {
    Unload();
    if (cells.size() != ocean_map::kCellCount) return 0;
    cells_ = std::make_unique_for_overwrite<std::uint16_t[]>(ocean_map::kCellCount);
    std::copy(cells.begin(), cells.end(), cells_.get());
    return 1;
}

int COceanMapData::ReplaceRegion(int cellX, int cellY, int width, int height,
                                 std::span<const std::uint16_t> cells) {
    // A rectangle wider than the map would wrap onto itself and write some cells twice, so it is
    // refused before anything changes.
    if (!cells_ || width <= 0 || height <= 0 || width > kWidth ||
        cells.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return 0;
    }
    for (int row = 0; row < height; ++row) {
        // The sum is made in 64 bits so that an extreme cellY cannot overflow. A skipped row still
        // uses up its part of the input, which keeps the later rows aligned.
        const std::int64_t y = std::int64_t{cellY} + row;
        if (y < 0 || y >= ocean_map::kHeight) continue;
        for (int column = 0; column < width; ++column) {
            const int x = WrapCellX(static_cast<int>((std::int64_t{cellX} + column) % kWidth));
            cells_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)] =
                cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(column)];
        }
    }
    return 1;
}

void COceanMapData::Unload() {
    cells_.reset();
}

std::uint16_t COceanMapData::GetCell(int cellX, int cellY) const {
    if (!cells_ || !RowInside(cellY)) return kOutsideCell;
    return cells_[static_cast<std::size_t>(cellY) * kWidth + WrapCellX(cellX)];
}

// Only a coast cell needs its offsets. These run from 0 to 15, so 0..4 and 11..15 are the edge
// strips and 5..10 is free. For example x = 163 lies in column 10 at offset 3, so land in column 9
// blocks it. Diagonal neighbours are not tested, and open sea is free even beside land.
int COceanMapData::IsBlocked(int x, int y) const {
    x = WrapMapX(x);
    const int cx = x / kCellSize;
    const int cy = FloorDiv(y, kCellSize);
    if (!RowInside(cy)) return 1;
    const std::uint16_t cell = GetCell(cx, cy);
    if (IsOpenSea(cell)) return 0;
    if (IsLand(cell)) return 1;
    const int ox = x - cx * kCellSize;
    const int oy = y - cy * kCellSize;
    if (ox < 5 && IsLandCell(cx - 1, cy)) return 1;
    if (ox >= 11 && IsLandCell(cx + 1, cy)) return 1;
    // The two strips cannot overlap, so each may return its neighbour's answer directly. The row
    // is wrapped first because GetCell would read a row outside the map as land.
    if (oy < 5) return IsLandCell(cx, WrapRow(cy - 1));
    if (oy >= 11) return IsLandCell(cx, WrapRow(cy + 1));
    return 0;
}

int COceanMapData::IsNearCoast(int x, int y) const {
    const int cx = WrapMapX(x) / kCellSize;
    const int cy = FloorDiv(y, kCellSize);
    if (!RowInside(cy)) return 0;
    // A row beyond the map reads as land, which is not coast.
    const int probes[5][2] = {{0, 0}, {0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const auto& probe : probes) {
        if (IsCoast(GetCell(cx + probe[0], cy + probe[1]))) return 1;
    }
    return 0;
}

int COceanMapData::IsClearOfLand(int x, int y) const {
    int cx = WrapMapX(x) / kCellSize;
    int cy = FloorDiv(y, kCellSize);
    if (!RowInside(cy) || IsLandCell(cx, cy)) return 0;
    // West, north, east, south; runs of 1, 1, 2, 2, ... 16, 16 cells.
    constexpr int kTurnX[4] = {-1, 0, 1, 0};
    constexpr int kTurnY[4] = {0, -1, 0, 1};
    // Two runs of each length make 2 x (1 + ... + 16) = 272 steps. They cover columns and rows -8
    // to +7 about the start, then column +8 from row -8 down to +8. A start in rows 0..7 or
    // 1242..1249 therefore leaves the map and gives 0. cx may run past the edge, as GetCell wraps
    // it.
    int turn = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int twice = 0; twice < 2; ++twice, turn = (turn + 1) % 4) {
            for (int i = 0; i < length; ++i) {
                cx += kTurnX[turn];
                cy += kTurnY[turn];
                if (!RowInside(cy) || IsLandCell(cx, cy)) return 0;
            }
        }
    }
    return 1;
}

// For open sea rect and coast are left untouched, so the caller must set them beforehand. Cell
// 0x00D3 is column 3, row 13: it gives the rectangle (48, 208, 64, 224) and coast = 1.
int COceanMapData::GetTileRect(STileRect& rect, std::uint16_t cell, int& coast) {
    if (IsOpenSea(cell)) return 0;
    const int column = ocean_map::TileColumn(cell);
    const int row = ocean_map::TileRow(cell);
    rect = {16 * column, 16 * row, 16 * column + 16, 16 * row + 16};
    coast = IsCoast(cell) ? 1 : 0;
    return 1;
}

int COceanMapData::PlaceInDirection(int x, int y, int& outX, int& outY, int direction,
                                    int distance) const {
    outX = x;
    outY = y;
    if (direction < 0 || direction > 7 || distance <= 0) return 0;
    int cx = WrapMapX(x) / kCellSize;
    int cy = FloorDiv(y, kCellSize);
    if (!RowInside(cy)) return 0;
    // A walk longer than the map is wide finds nothing a shorter one would not; the cap keeps
    // the search bounded whatever the caller asks.
    int wanted = distance < kMaxPlaceDistance ? distance : kMaxPlaceDistance;
    const int start = direction;
    int d = direction;
    int run = 0;
    while (run < wanted) {
        const int nx = WrapCellX(cx + kStepX[d]);
        const int ny = cy + kStepY[d];
        if (IsLandCell(nx, ny)) {
            // The walk stays on the land it met (never beyond the map's rows) and turns.
            if (RowInside(ny)) {
                cx = nx;
                cy = ny;
            }
            d = (d + 1) % 8;
            // Only an unbroken run of water counts, so meeting land starts the count again.
            run = 0;
            // Eight meetings with land bring the heading back to the start, and each full circle
            // lowers the demand by one cell. This ends the search: with distance 3 it gives up at
            // the third circle.
            if (d == start && --wanted == 0) return 0;
        } else {
            cx = nx;
            cy = ny;
            ++run;
        }
    }
    outX = cx * kCellSize + kCellSize / 2;
    outY = cy * kCellSize + kCellSize / 2;
    return 1;
}

int COceanMapData::SnapToCoastCentre(std::int32_t& fineX, std::int32_t& fineY) const {
    constexpr std::int64_t kFine = 128;
    // Fine positions are never negative in play; a negative one still maps to the cell it lies in.
    const std::int64_t mapX64 = (fineX >= 0 ? fineX : fineX - (kFine - 1)) / kFine;
    const std::int64_t mapY64 = (fineY >= 0 ? fineY : fineY - (kFine - 1)) / kFine;
    const int x = WrapMapX(static_cast<int>(mapX64 % kWorldWidth));
    // The range is tested on the 64-bit value, before it is narrowed to an int.
    if (mapY64 < 0 || mapY64 >= static_cast<std::int64_t>(kHeight) * kCellSize) return 0;
    const int cx = x / kCellSize;
    const int cy = static_cast<int>(mapY64) / kCellSize;
    const std::uint16_t cell = GetCell(cx, cy);
    if (IsOpenSea(cell)) return 0;
    int targetX = cx;
    int targetY = cy;
    if (IsLand(cell)) {
        // The nearest cell that is not land, ring by ring; within a ring the closest one wins.
        bool found = false;
        for (int ring = 1; ring <= kSnapSearchRings && !found; ++ring) {
            int best = INT_MAX;
            for (int dy = -ring; dy <= ring; ++dy) {
                // Visits only the border of the ring: the top and bottom rows cell by cell, the
                // rows between at their two ends. In ring 2 a middle row steps by 4, from -2 to 2.
                const int step = (dy == -ring || dy == ring) ? 1 : 2 * ring;
                for (int dx = -ring; dx <= ring; dx += step) {
                    const int ny = cy + dy;
                    if (!RowInside(ny) || IsLandCell(cx + dx, ny)) continue;
                    const int d2 = dx * dx + dy * dy;
                    // The strict comparison keeps the first of equally near cells, which is the
                    // northernmost and then the westernmost. The cell found may be open sea as
                    // well as coast.
                    if (d2 < best) {
                        best = d2;
                        targetX = WrapCellX(cx + dx);
                        targetY = ny;
                        found = true;
                    }
                }
            }
        }
        if (!found) return 0;
    }
    // Column 1 has its centre at map unit 24, which is 3072 in fine units. The largest column
    // gives about 5.1 million, well inside 32 bits.
    fineX = static_cast<std::int32_t>((targetX * kCellSize + kCellSize / 2) * kFine);
    fineY = static_cast<std::int32_t>((targetY * kCellSize + kCellSize / 2) * kFine);
    return 1;
}

}  // namespace nv7
