#pragma once
// World.dat, the ocean grid: choosing each cell's tile from a land mask, and the file's bytes.
//
// A land mask holds one byte per cell (2500 x 1250, row by row from the north; nonzero = land).
// Every cell that is not land but touches land (of its eight neighbours, x wrapping) becomes
// coast, so a ship never meets land straight from open sea; the rest is open sea.
//
// Tiles of the land-tile picture, for whoever draws it:
//   open sea  rows 0-1, columns 0-1: column = x parity, row = y parity (a checker of four tiles);
//   land      row 14, column = x parity + 2 * y parity;
//   coast     rows 2-4: tile number k (row 2 + k / 16, column k % 16) counts through the 47
//             shapes of CoastShapeIndex below.

#include <cstdint>
#include <span>
#include <vector>

#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

// Sides that are land: bit 0 north, 1 east, 2 south, 3 west.
// Corners that are land and not already covered by a land side: bit 0 north-east, 1 south-east,
// 2 south-west, 3 north-west.
inline constexpr int kCoastShapeCount = 47;
// The shape's number 0..46 (sides 0..15 in order, then the free corners in increasing order);
// -1 when a corner is given that a land side already covers.
int CoastShapeIndex(int sides, int corners);

std::uint16_t SeaCell(int cellX, int cellY);
std::uint16_t LandCell(int cellX, int cellY);
std::uint16_t CoastCell(int sides, int corners);

// The tiles of every cell from a land mask of 2500 x 1250 bytes; empty when the size is wrong.
std::vector<std::uint16_t> ClassifyWorldCells(std::span<const std::uint8_t> land);

// The bytes of World.dat; empty when the grid is not 2500 x 1250 cells.
Bytes WriteWorldMap(std::span<const std::uint16_t> cells);

}  // namespace nv7::pack
