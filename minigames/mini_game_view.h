#pragma once
// The frame every puzzle screen runs in: a sprite screen of its own, the screen view built,
// shown and run modally until the game stores its result, then torn down so that the sprite
// screens, the view tree and the surfaces are as the runner found them. A quit (game state 5)
// ends the modal run at once; the teardown still happens.

#include "ui/views/sprite_view.h"

namespace nv7 {

class CMiniGameView : public CSurfaceSpriteView {
public:
    // Makes the 640 x 480 view, its background and its pieces; 0 when a picture or surface
    // cannot be made (the game is then lost; the player is told of the files that could not be
    // read).
    virtual int CreateGame() = 0;
    // Runs once the view is shown, before the modal run (a game that explains itself does so
    // here); 0 skips the modal run, the game then lost.
    virtual int PrepareGame() { return 1; }
    // The game's own count for event counter 3 (moves, crossings, pours, turns), or -1 when the
    // game leaves the counter to its screen or alone.
    virtual int GameCounter() const { return -1; }
    // Deletes the child buttons and the game's own sprites, then the view's surface.
    void Release() override;
};

// Runs a game's screen: the view's modal result (0 when it could not be made).
int RunMiniGameView(CMiniGameView& view);

// Event counter 3 after a game: a count the script tests, kept below the unset value 0xFFFF as
// the script's own additions are.
void StoreEventCounter3(int value);

}  // namespace nv7
