#pragma once
// The scenes the programs play (the ocean, the sea area and the towns), and the screens the
// scenes open.

namespace nv7 {

// Binds the programs' scene factory, the ocean scene's screens and the town's facilities. The
// base program's own town screen and facilities are bound after it, by base_edition's binders.
void BindProgramScenes();

}  // namespace nv7
