/*
 * Plans the hero's fleet route afresh for each trip and passes it to the base navigator to travel;
 * the planned list is saved right behind the navigator's own bytes.
 */
#include "world/fleet/player_town_navigator.h"

#include <algorithm>

#include "world/force/force_element.h"
#include "world/save/save_data_file.h"

namespace nv7::base {

int CPlayerTownNavigator::StartRoute(int from, int to) {
    m_access.Clear();
    // The list is kept from lower town to higher, so a trip from 9 to 4 is searched as 4 to 9;
    // BeginTravel still gets the real direction.
    const int count = FindShortestRoute(std::min(from, to), std::max(from, to), m_access.segments,
                                        kPlayerTownAccessCapacity, HeroForceIndex());
    m_access.count = static_cast<std::uint8_t>(count);
    if (count <= 0) return 0;
    return BeginTravel(from, to);
}

bool CPlayerTownNavigator::Save(CSaveDataFile& file) const {
    const bool ok = SaveOwnBytes(file);
    return SaveRouteList(file, m_access.segments, m_access.count) && ok;
}

bool CPlayerTownNavigator::Load(CSaveDataFile& file) {
    bool sound = true;
    bool ok = LoadOwnBytes(file, sound);
    ok = LoadRouteList(file, m_access.segments, m_access.count, sound) && ok;
    if (!sound) file.MarkDamaged();
    return ok;
}

}  // namespace nv7::base
