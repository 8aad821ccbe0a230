#pragma once
// The running sea event as the player watches it: its sounds, the crew's talk and fright, the
// objects of the event on the sea (markers) and what a ship that touches one suffers, the sea
// creatures that come up to fight, and the events that end on their own. The fleet simulation
// starts and ends most events; this part acts on the elapsed time of the running one and keeps
// the event it saw last, so that it notices when the event changes.
//
// It shows and asks through the scene's binding, places markers and creatures on the ocean
// grid, and opens the creatures' battles through the battle.

#include <cstdint>

#include "sea/ocean/ocean_scene_port.h"

namespace nv7 {

class CMobileShip;
class COceanBattle;
class COceanMapData;

class COceanSeaEvents {
public:
    COceanSeaEvents(const COceanMapData& map, const SVoyageBinding& binding, COceanBattle& battle);

    // The event running now becomes the last seen (the screen's set-up).
    void Reset();
    int GetLastSeaEvent() const { return m_lastSeaEvent; }

    // Once a simulation step, first thing.
    void UpdateSeaEvent();
    // Once a frame and after each world tick; acts only on the tick an event started or ended.
    void CheckSeaEventChange();
    // The running event's looping sound again (the scene resumed, a screen closed).
    void PlaySeaEventSound();
    // Snow bites the people seated in the cabin kind; the first one hit says so unless it was
    // already said. Answers whether it has been said.
    bool ColdSnap(bool announced, int cabinKind);
    // The event fleet takes up creature ship n near the hero's fleet.
    void PrepareCreatureFleet(int ship);
    // Markers of the running event near the fleet (direction 9: each its own random one).
    void PlaceEventMarkers(int count, int direction);
    // The hazard markers drift, and a ship of the hero's fleet that touches one suffers it
    // (sea/ocean/ocean_hazards.cpp).
    void StepSeaHazards();

private:
    CSeaViewSink* View() const { return m_binding.view; }
    COceanScenePort* Port() const { return m_binding.port; }

    void StartEventSound(int effect);
    // The creature of a battle event comes up beside the fleet and the battle starts.
    void StartCreatureBattle(int ship);
    void RunWhale(std::uint32_t t);
    void RunDolphins(std::uint32_t t);
    void RunSeaMonsterStart();
    void RunThunderFright();
    void TouchMarker(CMobileShip& unit, int place, int kind);

    const COceanMapData& m_map;
    const SVoyageBinding& m_binding;
    COceanBattle& m_battle;
    // The event (0..25, 27 none) current at the previous check.
    std::int32_t m_lastSeaEvent = 27;
};

}  // namespace nv7
