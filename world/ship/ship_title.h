#pragma once
// How the screens show a ship's name.

#include <string>
#include <string_view>

namespace nv7 {

// A ship's name as the screens show it: the name with "號" after it. Names are held bare; a name
// that already ends in "號" (one a player typed, or one of an older save) takes no second one.
std::string ShipTitle(std::string_view name);

}  // namespace nv7
