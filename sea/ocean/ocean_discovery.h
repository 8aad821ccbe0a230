#pragma once
// What the voyage finds and where it puts in: towns and villages come into sight and are
// discovered; at a town's entry circle (and at the end of an auto-move's route) the first mate
// asks once whether to put in, at a village whether to go ashore for its small menu of
// services; and the search command looks for treasures within sight, or sends the crew ashore
// near a coast, where the climate zone decides what they meet. It keeps the town and the
// village last asked about, so that the question is not asked again while the fleet stays.
//
// It shows and asks through the scene's binding, reads the ocean grid's coasts, starts the
// battle a town's events leave through the battle, and restarts the sea event's sound after a
// find.

#include <cstdint>

#include "sea/ocean/ocean_scene_port.h"
#include "world/geometry.h"

namespace nv7 {

class COceanBattle;
class COceanMapData;
class COceanSeaEvents;

class COceanDiscovery {
public:
    // No town / no village asked about.
    static int NoTown();
    static constexpr int kNoVillage = 25;

    COceanDiscovery(const COceanMapData& map, const SVoyageBinding& binding, COceanBattle& battle,
                    COceanSeaEvents& seaEvents);

    // Nothing asked about yet (the screen's set-up).
    void Reset();
    int GetApproachedTown() const { return m_approachedTown; }
    void SetApproachedTown(int town) { m_approachedTown = town; }
    int GetApproachedVillage() const { return m_approachedVillage; }
    void SetApproachedVillage(int village) { m_approachedVillage = village; }

    // ---- towns and villages (sea/ocean/ocean_discovery.cpp) ----
    // The town whose entry circle the fleet lies in (the last such), none; towns coming into
    // sight are discovered on the way.
    int DiscoverTowns(bool sailing);
    // 1 when the scene must end (the town scene was requested).
    int ApproachTown();
    int DiscoverVillages(bool sailing);
    void VisitVillage();
    // Auto-move's end: at the destination the same question as at a town's entry circle, and
    // the fleet sails on by hand whatever the answer; where the route cannot go on for want of
    // water or food, the first mate says so. 1 when the scene must end.
    int RunAutoMove();

    // ---- the search (sea/ocean/ocean_search.cpp) ----
    int GetSightRadius() const;
    // Command 8: the search within sight, its circle shown on the sea view meanwhile.
    void SearchCommand();
    void Search(int radius);
    static int CoastZone(SWorldPoint position);
    static int SupplyZone(SWorldPoint position);

private:
    CSeaViewSink* View() const { return m_binding.view; }
    COceanScenePort* Port() const { return m_binding.port; }

    // The first mate asks whether to put in at the town; yes requests its town scene. A battle
    // the town's events leave instead starts, led by the lead fleet.
    enum class Landfall { Stayed, Entered, Battle };
    Landfall OfferTown(int town, int leadFleet);
    void RunVillageMenu(int village);
    void FindTreasure(int item);
    void TellCoastOutcome(int outcome);

    const COceanMapData& m_map;
    const SVoyageBinding& m_binding;
    COceanBattle& m_battle;
    COceanSeaEvents& m_seaEvents;
    std::int32_t m_approachedTown = 0;
    std::int32_t m_approachedVillage = kNoVillage;
};

}  // namespace nv7
