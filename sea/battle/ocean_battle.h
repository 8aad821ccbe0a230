#pragma once
// The sea battle, a mode of the ocean scene: opening it, its steps (the enemy flagships'
// steering, boarding, gunnery, the check that ends it) and its outcomes with their settlement,
// and closing it. The battle's state lies in the world's battle-unit and fleet tables (the lead
// fleet, the town under attack, the guns and shells); the part itself keeps only the count of
// steps between the world's ticks and which units land held back in the step's moves.
//
// It shows the battle through the scene's binding, reads the ocean grid for movement and
// placing, ends a running sea event through the sea events, and asks the panel around it for
// the little it shows (below). The scene runs its steps in the order of its simulation step.

#include <array>
#include <cstdint>
#include <functional>

#include "edition/edition.h"
#include "sea/ocean/ocean_scene_port.h"
#include "world/geometry.h"

namespace nv7 {

class CBattleGun;
class CFleet;
class CMobileShip;
class COceanMapData;
class COceanSeaEvents;
class CPerson;
class CSeaViewSink;
class CShell;

// What the battle asks of the ocean panel: its unit display, the commands a battle takes away,
// the sail buttons and the auto-move controls. Without a screen these do nothing.
class CBattlePanel {
public:
    virtual ~CBattlePanel() = default;
    // The panel's unit display shows the unit (none: the hero's flagship) / forgets it.
    virtual void ShowBattleUnit(int unit) = 0;
    virtual void ClearBattleUnit(int unit) = 0;
    // The crew, attack and search commands are taken away in battle and given back after.
    virtual void ShowBattleControls(bool battle) = 0;
    virtual void UpdateSailButtons() = 0;
    // The auto-move controls removed and the navigator stopped, when they are up.
    virtual void StopAutoMove() = 0;
};

class COceanBattle {
public:
    // Battle results.
    static constexpr int kBattleWon = 0;
    static constexpr int kBattleLost = 1;
    static constexpr int kBattleBrokeOff = 2;
    static constexpr int kBattleEnemyGone = 3;
    static constexpr int kBattleNone = 5;

    COceanBattle(const COceanMapData& map, const SVoyageBinding& binding, CBattlePanel& panel,
                 COceanSeaEvents& seaEvents);

    // The step count back to the start (the screen's set-up).
    void Reset() {
        m_battleTickCounter = 0;
        m_heldByLand = 0;
    }

    // ---- opening and closing (sea/battle/ocean_battle.cpp) ----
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

    // ---- the steps ----
    // Counts a battle step; true on the steps the world's clock ticks.
    bool IsBattleTickDue();
    // After a battle tick: won when no town is attacked and no enemy slot is left.
    void CheckBattleOver();
    void CheckDisengagement(int battleFleet);
    // Movement and tactics (sea/battle/ocean_battle_movement.cpp).
    void SteerEnemyFlagships();
    void MoveBattleUnit(CMobileShip& unit, std::uint8_t desired);
    // Gunnery (sea/battle/ocean_battle_gunnery.cpp).
    void StepGunnery();
    int TryFireGun(CBattleGun& gun);
    int FireUnitGun(CBattleGun& gun, CMobileShip& unit, SWorldPoint point);
    int FireFortGun(CBattleGun& gun, SWorldPoint point);
    int GetShellDamage(const CShell& shell);
    void WoundFlagshipCrew();
    // Boarding, ramming and sinking (sea/battle/ocean_battle_boarding.cpp).
    void StepBoarding();
    int TryRam(CMobileShip& a, CMobileShip& b);
    // 1 when the sinking ended the battle.
    int SinkUnit(CMobileShip& unit, CMobileShip* killer);
    // The killer of a sinking unit, when on the player's side, tells of it and gains by it.
    void CreditSinking(const CMobileShip& unit, CMobileShip* killer);

    // ---- outcomes (sea/battle/ocean_battle_outcomes.cpp) ----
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

private:
    CSeaViewSink* View() const { return m_binding.view; }
    COceanScenePort* Port() const { return m_binding.port; }

    void JoinAlly();
    void ReactToBattleStart(CPerson& person);
    void ScareEnemies();
    void StrikeUnit(CMobileShip& unit);
    // Ends the battle when the flagship that carries it for the fleet on that side (the hero's
    // own, an allied lead fleet, the enemy) is out of action and nothing else could end it; true
    // when it did.
    bool EndForLostFlagship(const CFleet& fleet, int side);
    // The fleet on that side (the lead fleet's when `lead`) has no ship left in action.
    void EndForBeatenFleet(const CFleet& fleet, int side, bool lead);
    bool CheckTownSurrender(SWorldPoint& reference);
    // Whether land held the unit back in its last move (see `MoveBattleUnit`).
    void MarkHeldByLand(const CMobileShip& unit, bool held);
    bool HeldByLand(const CMobileShip& unit) const;
    void ResolveShell(CShell& shell);
    void HitUnit(CMobileShip& unit, const CShell& shell);
    void Board(CMobileShip& a, CMobileShip& b);
    void CrewFight(CMobileShip& a, CMobileShip& b);
    void CaptureBoarded(CMobileShip& a, CMobileShip& b);
    // The side that fought a unit whose crew fell takes it: it strikes, its gun falls silent, the
    // panel lets it go and the taker's boarding officer tells of it; a ship taken for a force
    // other than the hero's is marked so. Taking the enemy's flagship wins the battle there and
    // then; true when it did.
    bool TakeBoarded(CMobileShip& taken, const CMobileShip& taker);
    void RunCreature36Scene();
    void FindCreatureTreasure();
    // Both settlements credit the hero's force and the battle closes with the outcome, whatever
    // became of the hero's fleet (a town taken, a fight with creatures).
    void SettleForHeroForce(int outcome);

    const COceanMapData& m_map;
    const SVoyageBinding& m_binding;
    CBattlePanel& m_panel;
    COceanSeaEvents& m_seaEvents;
    std::int32_t m_battleTickCounter = 0;
    // One bit a battle unit: land held it back in its last move.
    std::uint32_t m_heldByLand = 0;
};

}  // namespace nv7
