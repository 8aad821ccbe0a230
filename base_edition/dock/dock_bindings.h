#pragma once
// The base program's dock bound where the shared code asks for it: the harbour's and the
// shipyard's dock runs the base dock, the fleet panel's detail button dissolves a proxy fleet,
// and the renaming talk's ship choice goes through the fleet slot chooser.

namespace nv7::base {

// Call once at start-up.
void BindDockScreens();

}  // namespace nv7::base
