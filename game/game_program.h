#pragma once
// What the programs bind of the game flow before the program entry runs: the game object as the
// world's game context and as the run of each pass, its scenes, the question before the window
// closes in play, and the event engine.

namespace nv7 {

void BindGameToProgram();

}  // namespace nv7
