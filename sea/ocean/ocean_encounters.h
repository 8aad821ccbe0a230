#pragma once
// The fleets the ocean scene shows beside the player's (ocean slots 1-3): far ones leave, near
// ones come in, and a shown fleet that comes alongside is met once: its events run, pirates and
// forces at war attack, allies ask the player to join their wars, and a town at war within
// reach starts a battle with its harbour. The shown fleets' ships follow their fleets. Whether
// a fleet was met is the fleet's own mark; the part keeps no state of its own.
//
// It talks through the scene's binding, opens its battles and moves fleeing escorts through the
// battle, and restarts the sea event's sound when a meeting passed off quietly.

#include <string>

#include "sea/ocean/ocean_scene_port.h"

namespace nv7 {

class COceanBattle;
class COceanSeaEvents;

class COceanEncounters {
public:
    COceanEncounters(const SVoyageBinding& binding, COceanBattle& battle,
                     COceanSeaEvents& seaEvents);

    // Far fleets leave their ocean slots; near ones come in (at the start those alongside,
    // during the voyage those coming into sight).
    void DropFarFleets();
    void AdmitNearFleets(bool atStart);
    // Each shown fleet alongside is met once; the first battle that starts ends the check.
    void CheckEncounters();
    int AllyEncounter(int slot, int ally);
    int OtherEncounter(int slot, int fleet, int force, const std::string& direction);
    // "最近距離" within ten map units, else the compass point of the offset.
    static std::string DirectionText(int dx, int dy);
    int FindNearForceFleet(int force) const;
    void AttackNearbyTown();
    // The shown fleets' flagships take their fleets' places; every fleet's escorts follow its
    // flagship's track (in battle a fleeing escort runs on its own).
    void MoveComputerFleets();
    void FollowTracks();

private:
    CSeaViewSink* View() const { return m_binding.view; }
    COceanScenePort* Port() const { return m_binding.port; }

    bool BattleAgainst(int slot, int fleet, int attacker, const SOpeningLine* line);

    const SVoyageBinding& m_binding;
    COceanBattle& m_battle;
    COceanSeaEvents& m_seaEvents;
};

}  // namespace nv7
