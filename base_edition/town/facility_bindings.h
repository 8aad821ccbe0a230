#pragma once
// The base program's own forms of the tavern, the palace and the governor's house, bound in
// place of the shared facility objects.

namespace nv7::base {

// Call once at start-up, after the shared facilities are bound.
void BindFacilityScreens();

}  // namespace nv7::base
