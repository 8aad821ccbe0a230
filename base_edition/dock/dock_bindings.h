#pragma once
// The base program's dock windows bound where the shared code asks for them: the renaming
// talk's ship choice goes through the fleet slot chooser.

namespace nv7::base {

// Call once at start-up.
void BindDockScreens();

}  // namespace nv7::base
