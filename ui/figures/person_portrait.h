#pragma once
// Persons' portraits: the bust picture of the talk boxes and the small framed portrait cut from
// it for the person screens.

#include <memory>

namespace nv7 {

class CPerson;
class CSurface;

// The person's bust picture (bustup.nv7), and the 80 x 96 part of it at the person's crop
// corner; none when the picture cannot be loaded. The caller owns the surface.
std::unique_ptr<CSurface> CreatePortrait(const CPerson& person);
std::unique_ptr<CSurface> CreateFramedPortrait(const CPerson& person);

}  // namespace nv7
