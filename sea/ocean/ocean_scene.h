#pragma once
// The ocean scene: the player's fleet at sea, a scene of the game's play loop and the top view
// of its own screen. It is made of parts, each with its own state and header:
//
//   the voyage      (sea/ocean/ocean_voyage.h)      movement, wind and current, sails, speed
//   the battle      (sea/battle/ocean_battle.h)     the sea battle's steps and outcomes
//   the sea events  (sea/ocean/ocean_sea_events.h)  the running sea event and its hazards
//   the discovery   (sea/ocean/ocean_discovery.h)   search, towns and villages, putting in
//   the encounters  (sea/ocean/ocean_encounters.h)  the fleets shown and met
//   the panel       (sea/ocean/ocean_panel.h)       the screen and its commands
//
// The scene composes them: it holds the ocean grid they read (its COceanMapData base), binds
// the sea view and the scene port they show through and ask through, runs the frame loop and
// each simulation step in its order, starts the voyage and plays the voyage's music.
//
// What the voyage shows goes to a sea-view sink (sea/view/sea_view_sink.h), what it says to the
// presenter (world/presenter.h), and what it asks of the scene around it (scene requests,
// battles, events, music) to a scene port (sea/ocean/ocean_scene_port.h). With both bound to
// their recording forms the whole voyage runs without a screen (sea/ocean/headless_voyage.h).

#include <cstdint>

#include "game/scene.h"
#include "sea/battle/ocean_battle.h"
#include "sea/ocean/ocean_discovery.h"
#include "sea/ocean/ocean_encounters.h"
#include "sea/ocean/ocean_panel.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/ocean/ocean_sea_events.h"
#include "sea/ocean/ocean_voyage.h"
#include "sea/view/map_view.h"
#include "sea/view/ocean_map_data.h"
#include "ui/views/view.h"

namespace nv7 {

class COceanScene;

// What the voyage asks of the game while the scene's screen runs: the scene manager through the
// scene's own requests, the event engine for the voyage's occasions, the music and the screens
// of the item and of a battle's settlement.
class COceanScreenPort : public COceanScenePort {
public:
    explicit COceanScreenPort(COceanScene& scene) : scene_(scene) {}
    int RequestScene(const SSceneDesc& place) override;
    int StartBattle(int opponent, int attacker, const SOpeningLine* line) override;
    void EndBattle(int outcome) override;
    int RunPlaceEvents() override;
    SSceneDesc RunEventsHere(const SVoyageOccasion& occasion) override;
    void PlayBgm() override;
    void StopMusic() override;
    void ShowItemInformation(int item) override;
    void TakeCapturedShips(int fleet) override;
    void RunDeckCharaAnime() override;
    void RunBootyView() override;

private:
    COceanScene& scene_;
};

class COceanScene : public CScene, public CView, public COceanMapData, public CSeaViewOwner {
public:
    COceanScene();
    ~COceanScene() override;

    // ---- the scene ----
    SceneKind GetKind() const override { return SceneKind::Ocean; }
    // Builds the screen, runs the frame loop until the scene must end, tears the screen down.
    // Without a flagship afloat in the hero's fleet (a damaged save continued) there is nothing
    // to sail: the damaged-save words, and play goes back to the title.
    void Run(int samePlace, int firstRun) override;
    // Off during sea event 13; the battle track in battle; otherwise the voyage's track.
    void PlayBgm() override;
    // The base edition queues the track of the sea area the fleet is in (outside battle).
    void QueueAreaMusic();
    int GetSailingTrack() const { return m_sailingTrack; }
    // The screen in the order it is drawn up; 0 (and nothing left built) on any failure.
    int Setup();

    // ---- the scene's view: the panel answers ----
    int Detach() override;
    int NavigateFocus(std::uint32_t buttons) override { return NavigateByOrder(buttons); }
    CView* GetDefaultChild() override { return m_panel.GetDefaultChild(); }
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    CView* GetShortcutView(int n) override { return m_panel.GetShortcutView(n); }
    int OnWheel(int delta) override;
    int ProcessInput(std::uint32_t buttons) override;
    int OnCancel() override;

    // ---- what the sea view asks ----
    void OnMapObjectClicked(int unit) override { m_panel.OnMapObjectClicked(unit); }
    int GetApproachedTown() const override { return m_discovery.GetApproachedTown(); }
    void SetApproachedTown(int town) override { m_discovery.SetApproachedTown(town); }
    int GetApproachedVillage() const override { return m_discovery.GetApproachedVillage(); }
    void SetApproachedVillage(int village) override { m_discovery.SetApproachedVillage(village); }
    void SetCourse(int heading) override { m_voyage.SetCourse(heading); }

    // ---- binding and the steps ----
    // What the voyage shows and asks; both must stay bound while the voyage runs (null: nothing
    // is shown, every request is refused).
    void BindVoyage(CSeaViewSink* view, COceanScenePort* port);
    // The voyage state as the screen's set-up leaves it: flags clear, the sea event now running
    // as the last seen, nothing approached, the course the flagship's heading.
    void ResetVoyageState();
    // The start of a voyage (or the scene's resumption); 0 ends the run at once.
    int BeginVoyage(bool samePlace);
    // One simulation step in its order; true when the scene must leave its loop (a request for
    // another scene was accepted or play ended). Nothing while paused; a cancel in the frames
    // the step passes does not pause.
    bool SimulationStep();
    // A frame's simulation: one step, or two full steps at double speed; a step that leaves the
    // loop ends the frame at once.
    bool FrameSteps();
    // Before a frame is drawn: sailing, the sea picture is composed again; paused, the picture
    // stands still and the screen is drawn again only when something on it (a tip, the wheel, a
    // menu) changed.
    void PreparePictures();

    // ---- the parts ----
    COceanVoyage& Voyage() { return m_voyage; }
    COceanBattle& Battle() { return m_battle; }
    COceanSeaEvents& SeaEvents() { return m_seaEvents; }
    COceanDiscovery& Discovery() { return m_discovery; }
    COceanEncounters& Encounters() { return m_encounters; }
    COceanPanel& Panel() { return m_panel; }
    const COceanPanel& Panel() const { return m_panel; }

private:
    void RunFrameLoop();
    void TearDown();
    // The parts of one step in their order (SimulationStep's answer).
    bool PlayStep();

    SVoyageBinding m_binding;
    COceanScreenPort m_port{*this};
    COceanVoyage m_voyage{*this, m_binding};
    COceanBattle m_battle{*this, m_binding, m_panel, m_seaEvents};
    COceanSeaEvents m_seaEvents{*this, m_binding, m_battle};
    COceanDiscovery m_discovery{*this, m_binding, m_battle, m_seaEvents};
    COceanEncounters m_encounters{m_binding, m_battle, m_seaEvents};
    COceanPanel m_panel{m_binding, m_voyage, m_battle, m_discovery};
    std::int32_t m_sailingTrack = 27;
    // Set while a simulation step runs: the frames it passes take no pause.
    bool m_inStep = false;
    // The file whose reading made the last set-up fail; none when no file is to blame.
    const char* m_setupFailure = nullptr;
};

}  // namespace nv7
