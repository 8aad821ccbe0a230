#pragma once
// The management screens as the programs bind them for the scenes, towns and battles below.

namespace nv7 {

// Binds the program's management screens (once, at start-up).
void BindProgramManagementScreens();

}  // namespace nv7
