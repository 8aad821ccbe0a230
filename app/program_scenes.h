#pragma once
// The scenes the programs play: the real ones where they exist, the game flow's stand-ins for
// the others, and the screens the ocean scene opens.

namespace nv7 {

// Binds the programs' scene factory and the ocean scene's screens.
void BindProgramScenes();

}  // namespace nv7
