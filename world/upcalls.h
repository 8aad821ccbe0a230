#pragma once
// The few screens and scenes above the world that the world's own update opens or asks:
// the sailor distribution, the rat hunt, the mini-games, the ocean scene's open-sea test and the
// town the player stands in. Bound at start-up by the program; tests bind scripted answers.

namespace nv7 {

class UpCalls {
public:
    virtual ~UpCalls() = default;

    // The sailor distribution with `sailors` not yet aboard, at the layer: 1 when a ship's crew
    // changed, 0 when none did or the fleet has no ship, -1 when the game quit. A nonzero result
    // ends the caller's question loop.
    virtual int RunCrewView(int sailors, int layer) = 0;
    // The rat hunt on the flagship's deck; 1 when the player succeeded.
    virtual int RunRatGame() = 0;
    // Mini-game 0-6 started by an event script; nonzero when the player succeeded.
    virtual int RunMiniGame(int game) = 0;
    // The hero's fleet has open sea all around (the caller checks the scene is the ocean).
    virtual bool IsHeroFleetInOpenSea() = 0;
    // The base edition's mice running over the flagship's deck as rats come aboard.
    virtual void RunMiceAnimation() {}
    // The town in which the player's town scene runs; the town table's none value otherwise.
    virtual int GetCurrentTownIndex() = 0;
    // The ocean map at a map position is land or too close to land for a ship. Until the ocean
    // scene answers, every position counts as blocked.
    virtual bool IsOceanBlocked(int x, int y) {
        (void)x;
        (void)y;
        return true;
    }
};

}  // namespace nv7
