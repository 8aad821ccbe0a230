#pragma once
// The screens between "new game" on the title menu and the start of the game: the hero choice
// and the hero's profile, and the event gallery's hero menu built on the same buttons.

#include <array>

namespace nv7 {

class SGameSeed;

// The hero choice and the profile until a profile is confirmed: 1 with the seed holding the
// choices; 0 when the player backs out of the hero choice or the game quits. The seed starts
// from the first hero and changes only when a hero is chosen and when a profile is confirmed;
// in the base edition only when a profile is confirmed.
int RunNewGameScreens(SGameSeed& seed);

// The base program chooses its hero on one screen of silhouettes with the profile beside the
// chosen hero, which takes the place of these screens: its program sets the runner at start-up,
// and the setter answers the runner it replaces.
using NewGameScreensRunner = int (*)(SGameSeed& seed);
NewGameScreensRunner SetNewGameScreensRunner(NewGameScreensRunner runner);

// The event gallery's hero menu: hero 0-6, or 8 when cancelled or the game quits. A hero whose
// flag is 0 is veiled and cannot be chosen.
int RunScenarioMenu(const std::array<int, 7>& flags);

}  // namespace nv7
