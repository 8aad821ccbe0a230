#pragma once
// What the world reads and sets of the game object above it: the game state word, the hero
// being played, the current place and the revisions of the heroes' event files.

#include <cstdint>

#include "core/game_state.h"
#include "core/rect.h"
#include "world/scene_desc.h"

namespace nv7 {

class GameContext {
public:
    virtual ~GameContext() = default;

    // The game object answers with the program's one game state word (core/game_state.h).
    virtual GameState GetGameState() const = 0;
    virtual void SetGameState(GameState state) = 0;
    // A game over is to be introduced by the game-over speech.
    virtual void SetGameOverSpeech(bool on) = 0;
    virtual int CurrentHero() const = 0;
    virtual const SSceneDesc& CurrentSceneDesc() const = 0;
    // The running scene's view rectangle; the whole screen without a running scene.
    virtual SRect GetSceneViewRect() const { return {0, 0, 640, 480}; }
    // The running scene starts its own music again (the scene manager's PlayBgm); nothing
    // without a running scene.
    virtual void PlaySceneBgm() {}
    // The revision word of hero h's event file, which a save records and a load compares.
    virtual std::uint32_t EventFileRevision(int hero) const = 0;
};

}  // namespace nv7
