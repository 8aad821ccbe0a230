#pragma once
// The base program's title screens bound where the game object asks for them: the scenario
// choice of a new game, the cinema and the photo studio behind the title menu, and the ending
// of a complete story.

namespace nv7::base {

// Call once at start-up.
void BindTitleScreens();

}  // namespace nv7::base
