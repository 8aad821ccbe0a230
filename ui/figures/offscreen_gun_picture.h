#pragma once
// The pictures of the gun types, which the ship screens and the sea battle show.

#include <memory>

namespace nv7 {

class CSurface;

// A new surface holding picture n of the gun picture archive; none when it cannot be read.
std::unique_ptr<CSurface> LoadGunPicture(int n);

}  // namespace nv7
