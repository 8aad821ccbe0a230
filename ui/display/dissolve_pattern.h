#pragma once
// The order of the game's dissolve: a picture is copied over another in 16 steps, each step
// copying the pixel at one place of every 4 x 4 block.

#include <array>

#include "core/rect.h"

namespace nv7 {

// The place inside each 4 x 4 block that step s copies.
inline constexpr std::array<SPoint, 16> kDissolvePattern = {{{1, 1},
                                                             {3, 3},
                                                             {2, 0},
                                                             {1, 3},
                                                             {3, 0},
                                                             {0, 0},
                                                             {2, 2},
                                                             {0, 2},
                                                             {3, 1},
                                                             {0, 3},
                                                             {1, 0},
                                                             {3, 2},
                                                             {0, 1},
                                                             {2, 3},
                                                             {2, 1},
                                                             {1, 2}}};

}  // namespace nv7
