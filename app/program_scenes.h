#pragma once
// The scenes the programs play (the ocean, the sea area and the towns), and the screens the
// scenes open.

namespace nv7 {

// Binds the programs' scene factory and the ocean scene's screens.
void BindProgramScenes();

}  // namespace nv7
