#pragma once
// What the deck screens ask of the hero's crew: the posts of the player's fleet and a person's
// first name.

#include <string>

namespace nv7 {
class CPlayerFleetData;
}  // namespace nv7

namespace nv7::base {

// The posts and crew of the player's fleet.
CPlayerFleetData& Posts();
// The person's first name; the empty text for a number outside the person table or a person
// without a record.
std::string FirstName(int person);

}  // namespace nv7::base
