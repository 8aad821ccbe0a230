#pragma once
// The mini-games by number, as the event script's mini-game command starts them: 0 coin
// sliding, 1 coin Nim, 2 ferry crossing, 3 water jugs, 4 chase, 5 find the differences, 6 stone
// wall. Any other number (7-255) succeeds at once without a game; the base edition plays coin
// Nim whatever the number. Each game returns non-zero when the player succeeded.

namespace nv7 {

inline constexpr int kMiniGameCount = 7;

int RunMiniGame(int game);

// Puts the games into the program's up-calls.
void BindMiniGames();

}  // namespace nv7
