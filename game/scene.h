#pragma once
// A scene: the ocean, the sea-area map or the town. Each lives for the whole of play; its Run
// plays the game object's current place until the scene asks for a place of another kind (the
// request is then pending) or the game leaves play. A scene reaches its manager through the
// helpers below, for changes of place within its own kind and the events of its place.

#include <cstdint>

#include "core/rect.h"
#include "world/scene_desc.h"

namespace nv7 {

class CSceneManager;

// Why the place changed within one kind: a code and a value, the value being the outcome a
// battle's end hands to its events (5: none).
struct SPlaceChange {
    static constexpr std::int32_t kNoOutcome = 5;
    static constexpr std::int32_t kTownArrival = 13;

    std::int32_t code = 0;
    std::int32_t value = kNoOutcome;

    static SPlaceChange TownEntry(std::int32_t mode) {
        return {mode == kTownArrival ? 1 : 0, kNoOutcome};
    }
    static SPlaceChange BattleStart() { return {3, kNoOutcome}; }
    static SPlaceChange BattleEnd(std::int32_t outcome) {
        return outcome == kNoOutcome ? SPlaceChange{2, kNoOutcome} : SPlaceChange{4, outcome};
    }
};

class CScene {
public:
    CScene() = default;
    virtual ~CScene() = default;
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

    virtual SceneKind GetKind() const = 0;
    // Plays the current place. `samePlace`: it is the place the scene left last; `firstRun`:
    // the first run of a new game.
    virtual void Run(int samePlace, int firstRun) = 0;
    // Where the scene shows its place; the whole screen unless a scene says otherwise.
    virtual SRect GetViewRect() const { return WholeScreen(); }
    // Something shown changed: 0 the hero's name, 1 the force's name.
    virtual void Refresh(int /*what*/) {}
    // Starts the place's music (the enhanced edition's manager asks for it; the base edition's
    // scenes start their own).
    virtual void PlayBgm() {}

    // --- What a scene asks of its manager (all answer 0 without one) ---
    // A place of another kind becomes pending (1) and the scene's Run should return; a place of
    // this kind becomes current at once (0).
    int RequestScene(const SSceneDesc& place);
    // A change within this kind, with the events it brings; 1 while the game is played.
    int ChangePlace(const SSceneDesc& place, const SPlaceChange& change);
    int ChangeTownMode(int mode);
    int EnterBattle(int fleet);
    int LeaveBattle(int start, int outcome);
    // The events of the place as it stands; 1 while played and the kind stayed.
    int RunPlaceEvents();
    CSceneManager* GetManager() const { return manager_; }
    static SRect WholeScreen();

private:
    friend class CSceneManager;
    CSceneManager* manager_ = nullptr;
};

}  // namespace nv7
