#pragma once
// The base edition's route navigator of the hero's fleet: it plans its own route over the
// segments whose towns all hold a share of the hero's force, into a list longer than the cached
// routes that computer fleets follow, and the list is saved with the player's fleet data.

#include <cstdint>

#include "edition/edition.h"
#include "world/routes/town_route.h"

namespace nv7::base {

inline constexpr int kPlayerTownAccessCapacity = 86;

// The player's planned route: segment numbers from the lower-numbered town to the higher.
struct SPlayerTownAccess : TRouteList<kPlayerTownAccessCapacity> {};

class CPlayerTownNavigator : public CTownNavigator {
public:
    // Plans the route over the hero's force's towns and begins it; 0 when none was found.
    int StartRoute(int from, int to) override;
    const SPlayerTownAccess& GetTownAccess() const override { return m_access; }

    // The navigator's six bytes, then the 86 places of the list and its count.
    bool Save(CSaveDataFile& file) const override;
    // A field outside its range marks the file damaged.
    bool Load(CSaveDataFile& file) override;

private:
    SPlayerTownAccess m_access;
};

}  // namespace nv7::base
