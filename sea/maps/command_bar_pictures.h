#pragma once
// Which combtn.nv7 pictures the sea's command bars show: the ocean scene's bar and the route
// map's. The base edition's pack holds its pictures in the order its town's bar reads them; the
// sea's bars take the same pictures for the same commands, so that every button shows the name
// of what it does.

#include <array>

#include "edition/edition.h"

namespace nv7 {

// The normal picture (the pressed one follows it) of each command, in the ocean bar's order:
// the route map, deck posting, information, sailors and the system menu.
inline constexpr std::array<int, 5> kCommandBarPictures =
    edition::kIsBase ? std::array<int, 5>{6, 2, 0, 8, 4} : std::array<int, 5>{0, 2, 4, 6, 8};

}  // namespace nv7
