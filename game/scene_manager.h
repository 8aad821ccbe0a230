#pragma once
// The scene manager, the base of the game object: the current place of play and a second one
// (the place requested of another kind while it is pending, and after a switch the place left),
// the three scenes, and the changes of place with their events.
//
// A request for a place of the running kind changes the place at once; one of another kind is
// left pending, the running scene returns, and SwitchScene applies what moving between the two
// kinds means for the hero's fleet and the world before the other scene runs. Every change of
// place asks the event engine for the events of that moment; their scripts may hand back another
// place, which is then taken instead.
//
// Without a bound event engine no events run; without a scene of the current kind there is
// nothing to play and play ends.

#include <array>
#include <memory>

#include "game/events/event_engine.h"
#include "game/scene.h"
#include "game/scene_factory.h"
#include "ui/text/window_presenter.h"
#include "ui/views/view.h"

namespace nv7 {

class CSceneManager {
public:
    CSceneManager() = default;
    virtual ~CSceneManager();
    CSceneManager(const CSceneManager&) = delete;
    CSceneManager& operator=(const CSceneManager&) = delete;

    // The engine asked for the events of every change of place; none runs no events.
    void SetEventEngine(EventEngine* engine) { events_ = engine; }

    // Makes the ocean, sea-area and town scenes through the bound factory and chooses the first
    // place; 0 (and no scenes) when a scene could not be made.
    int CreateScenes();
    void DeleteScenes();
    // The place of the start of play or of a loaded game, also taken as the other place.
    void ChooseFirstPlace();
    // The world's first tick of a new game. What it tells is held until the first place's
    // screen is up: RunPlaceEvents shows it, or the end of the scene's run when it never asked.
    void RunFirstTick();
    // Shows the held news while the game is played; drops it once play has ended.
    void ShowHeldNews();
    // Runs the scene of the current kind; 1 while the game is played. A run that ends leaving
    // its place as it found it, nothing asked for, did not play it: play ends (back to the title)
    // rather than run it again to the same end. So does a round of runs that steps no frame.
    int RunScene(int firstRun);
    // Applies a pending change of kind and swaps the two places; nothing without one.
    void SwitchScene();
    int RequestScene(const SSceneDesc& place);
    int ChangePlace(const SSceneDesc& place, const SPlaceChange& change);
    int RunPlaceEvents();

    const SSceneDesc& CurrentSceneDesc() const { return current_; }
    const SSceneDesc& OtherSceneDesc() const { return other_; }
    // A place of another kind waits for SwitchScene.
    bool HasPendingScene() const { return pending_; }
    CScene* GetScene(SceneKind kind) const;
    CScene* GetRunningScene() const { return running_; }

    // The running scene's; without one the whole screen, and nothing.
    SRect GetViewRect() const;
    void Refresh(int what);
    // The enhanced edition's: the running scene's music.
    void PlayBgm();

protected:
    // Lets a test or the game object set the places directly.
    void SetCurrentSceneDesc(const SSceneDesc& place) { current_ = place; }

private:
    SSceneDesc RunEvents(const SEventOccasion& occasion, const SSceneDesc& place);
    // Play ends when the run of the place `begun` could not play it (see RunScene).
    void EndPlayThatCannotGoOn(const SSceneDesc& begun);
    // The side effects of leaving one kind of place for another.
    void LeaveTownForSeaArea();
    void LeaveOceanForTown();
    void EnterTownFromSeaArea(int town);
    void EnterOcean();

    SSceneDesc current_;
    SSceneDesc other_;
    std::array<std::unique_ptr<CScene>, 3> scenes_;  // ocean, sea area, town
    CScene* running_ = nullptr;
    bool pending_ = false;
    EventEngine* events_ = nullptr;
    std::unique_ptr<CHeldWorldNews> heldNews_;
    // Runs in a row that stepped no frame, each handing over to another kind at once: a few
    // follow one another when events move the player on, never this many.
    static constexpr int kFramelessRunLimit = 16;
    CFramelessRounds framelessRuns_{kFramelessRunLimit};
};

// The factory the programs bind for their scenes; none until bound. Returns the previous one.
CSceneFactory* BindSceneFactory(CSceneFactory* factory);
CSceneFactory* GetSceneFactory();

}  // namespace nv7
