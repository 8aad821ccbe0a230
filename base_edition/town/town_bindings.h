#pragma once
// The base program's town bound where the shared town asks for it: its town screen, its own
// tavern, palace, governor's house and plaza in place of the shared facility objects, the
// harbour's supply offer, supply screen and cargo screen, and the first visit to a town's ruins.

namespace nv7::base {

// Call once at start-up, after the shared facilities are bound.
void BindTownFacilities();

}  // namespace nv7::base
