#pragma once
// What the exchange's screens share: their pictures, read at their own size, and the numbers
// they print in fixed-width columns.

#include <cstdint>
#include <memory>
#include <string>

namespace nv7 {

class CSurface;

// A new surface holding BMP entry `entry` of the LW2 pack at its size; none when it cannot be
// read, so that a screen draws nothing in its place.
std::unique_ptr<CSurface> LoadExchangePicture(const char* pack, int entry);
// The number through the bounded formatter ("%6d", "%8d").
std::string FormatNumber(const char* format, std::int64_t n);

}  // namespace nv7
