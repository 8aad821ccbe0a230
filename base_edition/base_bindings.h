#pragma once
// Where the base program's own screens plug into the shared code: each folder of base_edition/
// binds its screens to the runners the shared code declares, and this binds them all.

namespace nv7::base {

// Call once at start-up, after the program's shared scenes, management screens and mini-games
// are bound: the base screens take the place of shared ones.
void BindBaseEdition();

}  // namespace nv7::base
