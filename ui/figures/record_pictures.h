#pragma once
// Pictures of the world's records, read from the game's picture packs: item pictures, zodiac
// icons and ruins pictures (declared with their records) share the loader below.

#include <memory>

#include "core/rect.h"

namespace nv7 {

class CSurface;

// A new surface of `size` holding BMP entry `entry` of the LW2 pack `file`. A picture of another
// size is stretched over it, so callers can rely on the size. None when the pack or the entry
// cannot be read or the surface cannot be made.
std::unique_ptr<CSurface> LoadPackPictureAtSize(const char* file, int entry, SSize size);

}  // namespace nv7
