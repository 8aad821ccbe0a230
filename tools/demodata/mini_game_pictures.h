#pragma once
// The mini-games' pictures, entries 11 on of EvItem.nv7 (after the event stills 0-10).

#include <vector>

#include "tools/demodata/panels.h"

namespace nv7::demodata {

// Enhanced: 11-38; base: coin Nim's 11-14.
std::vector<SPicture> MiniGamePictures(bool base);

}  // namespace nv7::demodata
