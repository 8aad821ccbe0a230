#pragma once
// The ocean scene: the player's fleet at sea. This header holds its voyage: the state of the
// voyage (the course the helmsman steers to, the sails' running position, the town and village
// last asked about, the sea event last seen) and the operations one simulation step runs in
// order: the sea event on the voyage, the town and village approach or the auto-move, the world
// tick, the fleets met, the fleet's movement and the shown fleets' ships.
//
// What the voyage shows goes to a sea-view sink (sea/view/sea_view_sink.h), what it says to the
// presenter (world/presenter.h), and what it asks of the scene around it (scene requests,
// battles, events, music) to a scene port (sea/ocean/ocean_scene_port.h). With both bound to their
// recording forms the whole voyage runs without a screen (sea/ocean/headless_voyage.h).
//
// The screen of the scene (its run loop, set-up, panel and commands, sea/ocean/ocean_screen.cpp)
// and the sea battle are further operations of this class, each in its own files. The scene is a
// scene of the game's play loop and the top view of its own screen; its sea view asks it what a
// click on the sea means.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "edition/edition.h"
#include "game/scene.h"
#include "sea/view/map_view.h"
#include "sea/view/ocean_map_data.h"
#include "ui/views/view.h"
#include "world/geometry.h"

namespace nv7 {

class CBattleGun;
class CFleet;
class CMobileShip;
class CShell;
class CPerson;
class COceanScenePort;
class CSeaViewSink;
struct SOpeningLine;

struct SOceanScreen;

class COceanScene : public CScene, public CView, public COceanMapData, public CSeaViewOwner {
public:
    // Bits of the scene's own `flags`.
    static constexpr std::uint8_t kFlagRunningSails = 0x01;
    static constexpr std::uint8_t kFlagAutoTrim = 0x02;
    static constexpr std::uint8_t kFlagDoubleSpeed = 0x04;
    // No town / no village asked about.
    static int NoTown();
    static constexpr int kNoVillage = 25;

    // The buttons' command numbers.
    enum Command : int {
        kCommandRouteMap = 0,
        kCommandDeck = 1,
        kCommandInformation = 2,
        kCommandCrew = 3,
        kCommandSystem = 4,
        kCommandSailsLeft = 5,
        kCommandSailsRight = 6,
        kCommandAttack = 7,
        kCommandSearch = 8,
        kCommandAnchor = 9,
        kCommandHalfSail = 10,
        kCommandStop = 11,
        kCommandDoubleSpeed = 12,
    };

    COceanScene();
    ~COceanScene() override;

    // ---- the scene and its screen (sea/ocean/ocean_screen.cpp) ----
    SceneKind GetKind() const override { return SceneKind::Ocean; }
    // Builds the screen, runs the frame loop until the scene must end, tears the screen down.
    void Run(int samePlace, int firstRun) override;
    // Off during sea event 13; the battle track in battle; otherwise the voyage's track.
    void PlayBgm() override;
    // The screen in the order it is drawn up; 0 (and nothing left built) on any failure.
    int Setup();
    int Detach() override;
    int NavigateFocus(std::uint32_t buttons) override { return NavigateByOrder(buttons); }
    CView* GetDefaultChild() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    CView* GetShortcutView(int n) override;
    int OnWheel(int delta) override;
    // Steering keys turn the wheel; the sail keys turn the sails.
    int ProcessInput(std::uint32_t buttons) override;
    // Pauses or resumes.
    int OnCancel() override;
    // The sail-turning buttons hidden (and the sails trimmed by themselves) in auto-move and at
    // half sail without a free sail handler's seat.
    void UpdateSailButtons();
    void TurnSailsByHeldButtons();
    // The tip of the panel button under the pointer.
    void ShowButtonTip();
    // The stop and double-speed buttons of auto-move and patrol (off 0), or back to the sailing
    // controls (off 1).
    void SetAutoMoveButtons(int off);
    bool HasModeButtons() const;
    // The base edition queues the track of the sea area the fleet is in (outside battle).
    void QueueAreaMusic();
    int GetTurnStep() const { return m_turnStep; }
    int GetSailingTrack() const { return m_sailingTrack; }
    // The screen while it is built; none outside Run.
    SOceanScreen* GetScreen() const { return m_screen.get(); }

    // ---- what the sea view asks ----
    void OnMapObjectClicked(int unit) override;
    void SetApproachedVillage(int village) override { m_approachedVillage = village; }

    // ---- binding and state ----
    // What the voyage shows and asks; both must stay bound while the voyage runs (null: nothing
    // is shown, every request is refused).
    void BindVoyage(CSeaViewSink* view, COceanScenePort* port);
    // The voyage state as the screen's set-up leaves it: flags clear, the sea event now running
    // as the last seen, nothing approached, the course the flagship's heading.
    void ResetVoyageState();
    std::uint8_t GetFlags() const { return m_flags; }
    void SetFlag(std::uint8_t bit, bool on);
    int GetCourseHeading() const { return m_courseHeading; }
    int GetApproachedTown() const override { return m_approachedTown; }
    void SetApproachedTown(int town) override { m_approachedTown = town; }
    int GetApproachedVillage() const override { return m_approachedVillage; }
    int GetLastSeaEvent() const { return m_lastSeaEvent; }
    // While paused no step runs and the course cannot be set.
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool on) { m_paused = on; }

    // One simulation step in its order; true when the scene must leave its loop (a request for
    // another scene was accepted or play ended).
    bool SimulationStep();
    // A frame's simulation: one step, or two full steps at double speed; a step that leaves the
    // loop ends the frame at once.
    bool FrameSteps();

    // ---- movement ----
    // One step of the player's fleet by wind, sails, current, crew and fittings, turning away
    // from land ahead.
    void MoveFleet();
    // The start of a voyage (or the scene's resumption); 0 ends the run at once.
    int BeginVoyage(bool samePlace);
    // The sails trimmed to the wind for a heading.
    void AutoSetSails(int heading, int windDirection);
    // "天氣‧晴", "天氣‧陰" or "天氣‧晴朗" by the world's weather.
    static const char* WeatherText();
    // The helmsman's course; nothing while paused or without a bound view.
    void SetCourse(int heading) override;
    // The flagship turns towards the course at its rate, the sails keeping their direction to
    // the wind unless the sail handlers are short.
    void SteerTo(int course);
    // The sails turn by delta (nothing while paused).
    void TurnSails(int delta);

    // ---- sea events on the voyage ----
    void UpdateSeaEvent();
    void CheckSeaEventChange();
    void PlaySeaEventSound();
    // Snow bites the people seated in the cabin kind; the first one hit says so unless it was
    // already said. Answers whether it has been said.
    bool ColdSnap(bool announced, int cabinKind);
    // The event fleet takes up creature ship n near the hero's fleet.
    void PrepareCreatureFleet(int ship);
    // Markers of the running event near the fleet (direction 9: each its own random one).
    void PlaceEventMarkers(int count, int direction);

    // ---- search, discovery, villages and port entry ----
    int GetSightRadius() const;
    void SearchCommand();
    void Search(int radius);
    static int CoastZone(SWorldPoint position);
    static int SupplyZone(SWorldPoint position);
    // The town whose entry circle the fleet lies in (the last such), 98 none; towns coming into
    // sight are discovered on the way.
    int DiscoverTowns(bool sailing);
    // 1 when the scene must end (the town scene was requested).
    int ApproachTown();
    int DiscoverVillages(bool sailing);
    void VisitVillage();

    // ---- encounters and the fleets shown ----
    void DropFarFleets();
    void AdmitNearFleets(bool atStart);
    void CheckEncounters();
    int AllyEncounter(int slot, int ally);
    int OtherEncounter(int slot, int fleet, int force, const std::string& direction);
    static std::string DirectionText(int dx, int dy);
    int FindNearForceFleet(int force) const;
    void AttackNearbyTown();
    void MoveComputerFleets();
    void FollowTracks();

    // ---- auto-move ----
    // 1 when the scene must end.
    int RunAutoMove();
    void AutoMoveFleet();

    // No land lies around the hero's fleet.
    bool IsHeroFleetInOpenSea() const;

    // ---- the sea battle (sea/battle/ocean_battle*.cpp) ----
    // Battle results.
    static constexpr int kBattleWon = 0;
    static constexpr int kBattleLost = 1;
    static constexpr int kBattleBrokeOff = 2;
    static constexpr int kBattleEnemyGone = 3;
    static constexpr int kBattleNone = 5;
    // Opens a battle against the fleet (the event fleet the sea creatures, the fleet none the
    // town under attack) led by the player-side fleet; 0 when the scene change refused it.
    int StartBattle(int opponent, int leadFleet, const SOpeningLine* line);
    // Closes the battle with the result, or runs the battle an event chains on.
    void EndBattle(int outcome);
    // The attack command: the picker's choice (given the scene's sea view) of a fleet, or of
    // the town it put under attack, opens a battle led by the hero.
    struct SBattleChoice {
        int fleet = edition::kFleetNone;
        int town = edition::kTownNone;
    };
    void CommandAttack(const std::function<SBattleChoice(CSeaViewSink*)>& picker);
    void SpreadBattleFleets(bool justDeparted);
    // Counts a battle step; true on the steps the world's clock ticks.
    bool IsBattleTickDue();
    // After a battle tick: won when no town is attacked and no enemy slot is left.
    void CheckBattleOver();
    // The steps after the movement, in order; true when play left the battle's scene.
    bool BattleSteps();
    void CheckDisengagement(int battleFleet);
    // Movement and tactics.
    void SteerEnemyFlagships();
    void MoveBattleUnit(CMobileShip& unit, std::uint8_t desired);
    // Gunnery.
    void StepGunnery();
    int TryFireGun(CBattleGun& gun);
    int FireUnitGun(CBattleGun& gun, CMobileShip& unit, SWorldPoint point);
    int FireFortGun(CBattleGun& gun, SWorldPoint point);
    int GetShellDamage(const CShell& shell);
    void WoundFlagshipCrew();
    // Boarding, ramming and sinking.
    void StepBoarding();
    int TryRam(CMobileShip& a, CMobileShip& b);
    // 1 when the sinking ended the battle.
    int SinkUnit(CMobileShip& unit, CMobileShip* killer);
    // Sea hazards.
    void StepSeaHazards();
    // Outcomes.
    void WinBattle(int kind);
    void CaptureTown(int town);
    void LoseBattle(int kind);
    void EndCreatureBattle(int kind, bool announce);
    // What an outcome leaves for the settlements: the outcome (a battle result), the force
    // credited or debited (or the force none), the hero's ships lost to the enemy (type + 100) and
    // the captured sailors to distribute.
    struct SBattleResult {
        int outcome = kBattleWon;
        int force = edition::kForceNone;
        std::array<int, 5> lostShips{};
        int lostCount = 0;
        std::int64_t extraSailors = 0;
    };
    // A victory's spoils: the beaten main fleet (the last enemy slot's) and the struck ships'
    // sailors.
    struct SBattleSpoils {
        int beatenFleet = edition::kFleetNone;
        std::int64_t sailors = 0;
    };
    int TakeSpoils(SBattleSpoils& spoils);
    // 0 when the hero's fleet was wiped out.
    int SettleHeroFleet(SBattleResult& result);
    void SettleOtherFleets(const SBattleResult& result);

protected:
    // The bound sink and port; null when none is bound.
    CSeaViewSink* View() const { return m_view; }
    COceanScenePort* Port() const { return m_port; }

private:
    // The battle's parts.
    void JoinAlly();
    void ReactToBattleStart(CPerson& person);
    void ScareEnemies();
    void StrikeUnit(CMobileShip& unit);
    bool CheckTownSurrender(SWorldPoint& reference);
    void ResolveShell(CShell& shell);
    void HitUnit(CMobileShip& unit, const CShell& shell);
    void Board(CMobileShip& a, CMobileShip& b);
    void CrewFight(CMobileShip& a, CMobileShip& b);
    void CaptureBoarded(CMobileShip& a, CMobileShip& b);
    void TouchMarker(CMobileShip& unit, int place, int kind);
    void RunCreature36Scene();
    void FindCreatureTreasure();
    // The panel's unit display (none: the hero's flagship) and its forgetting a unit; the
    // battle's command buttons.
    void ShowBattleUnit(int unit);
    void ClearBattleUnit(int unit);
    void ShowBattleControls(bool battle);
    // The auto-move controls removed and the navigator stopped, when they are up.
    void StopAutoMove();

    // The voyage's event sounds.
    void StartEventSound(int effect);
    // The creature of a battle event comes up beside the fleet and the battle starts.
    void StartCreatureBattle(int ship);
    void RunWhale(std::uint32_t t);
    void RunDolphins(std::uint32_t t);
    void RunSeaMonsterStart();
    void RunThunderFright();
    void FindTreasure(int item);
    void TellCoastOutcome(int outcome);
    void RunVillageMenu(int village);
    bool BattleAgainst(int slot, int fleet, int attacker, const SOpeningLine* line);

    // The screen's parts of Run.
    void RunFrameLoop();
    void TearDown();
    void OnCommand(int id);
    void ToggleAnchor();
    void ToggleHalfSail();
    void EndModeSailing();
    void ShowPause(bool on);
    // Commands 9 and 10 show their second faces (anchored, half sail) or their first.
    void ShowToggleFaces(int command, bool second);
    // The double-speed button shows the face of the speed now.
    void ShowSpeedFace();

    CSeaViewSink* m_view = nullptr;
    COceanScenePort* m_port = nullptr;
    std::unique_ptr<SOceanScreen> m_screen;
    std::int32_t m_turnStep = 1;
    std::int32_t m_sailingTrack = 27;
    // The file whose reading made the last set-up fail; none when no file is to blame.
    const char* m_setupFailure = nullptr;

    std::uint8_t m_flags = 0;
    std::int32_t m_lastSeaEvent = 27;
    std::int32_t m_approachedTown = 0;
    std::int32_t m_approachedVillage = kNoVillage;
    std::uint8_t m_courseHeading = 0;
    std::int32_t m_battleTickCounter = 0;
    bool m_paused = false;
};

}  // namespace nv7
