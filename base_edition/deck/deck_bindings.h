#pragma once
// The base program's deck screen and deck scenes, bound where the management screens and the
// world's up-calls ask for them: the deck posting screen, the crew's cheer after a complete
// victory, the mice when the rats come aboard, the rat hunt, the booty window of a boarding win,
// and the melee and duel of a boarding (the battle's close combat).

namespace nv7::base {

// Call once, after the program's management screens are bound.
void BindDeckScreens();

}  // namespace nv7::base
