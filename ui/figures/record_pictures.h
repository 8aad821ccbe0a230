#pragma once
// Pictures of the world's records, read from the game's picture packs: item pictures, ship
// stills, zodiac icons and ruins pictures. The records themselves hold no pictures; the screens
// ask here for the picture of a record.

#include <memory>

#include "core/rect.h"

namespace nv7 {

class CItem;
class CShipBase;
class CSurface;
class CSurfaceBase;

// A new surface of `size` holding BMP entry `entry` of the LW2 pack `file`. A picture of another
// size is stretched over it, so callers can rely on the size. None when the pack or the entry
// cannot be read or the surface cannot be made.
std::unique_ptr<CSurface> LoadPackPictureAtSize(const char* file, int entry, SSize size);

// The item's picture (picture = item number) of Item56.nv7 at 56 x 56 and of Item32.nv7 at
// 32 x 32; none when it cannot be loaded. The caller owns the surface.
std::unique_ptr<CSurface> LoadLargePicture(const CItem& item);
std::unique_ptr<CSurface> LoadSmallPicture(const CItem& item);

// A new 48 x 48 surface with the still picture of the ship's type (StlShip.nv7), keyed by its
// top-left colour; for the sea creatures and special hulls (types 34 and up) an empty surface
// filled with its colour key. None when the picture cannot be loaded. The caller owns it.
std::unique_ptr<CSurface> CreateStillPicture(const CShipBase& ship);

// A new 15 x 15 surface holding the sign's icon (picture `sign` of Zodiac.nv7); none for a sign
// outside 0-11 or when the icon cannot be loaded. The caller owns the surface.
std::unique_ptr<CSurface> CreateZodiacIcon(int sign);

// Draws ruins picture `picture` (of Remains.nv7) into the target: over the whole screen
// (0, 0)-(640, 480), or framed into (16, 16)-(624, 464). 0, drawing nothing, when the picture
// cannot be loaded.
int DrawRemainsPicture(CSurfaceBase* target, int picture, bool framed);

}  // namespace nv7
