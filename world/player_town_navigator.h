#pragma once
// The base edition's route navigator of the hero's fleet: it plans its own route over the
// segments whose towns all hold a share of the hero's force, into a list longer than the
// planned routes of other fleets, and the list is saved with the player's fleet data.

#include <array>
#include <cstdint>

#include "edition/edition.h"
#include "world/town_route.h"

namespace nv7::base {

inline constexpr int kPlayerTownAccessCapacity = 86;

// The player's planned route: segment numbers from the lower-numbered town to the higher.
struct SPlayerTownAccess {
    SPlayerTownAccess() { Clear(); }

    void Clear();
    int GetSegment(int i) const;
    int GetCount() const { return count; }
    int GetCapacity() const { return kPlayerTownAccessCapacity; }
    // The segment after (before) the place holding `segment`; none at the end or when absent.
    int GetNextSegment(int segment) const;
    int GetPreviousSegment(int segment) const;

    std::array<std::uint8_t, kPlayerTownAccessCapacity> segments{};
    std::uint8_t count = 0;
};

class CPlayerTownNavigator : public CRouteNavigator {
public:
    bool HasArrived() const override;
    int GetDestinationTown() const override;
    // Plans the route over the hero's force's towns and begins it; 0 when none was found.
    int StartRoute(int from, int to) override;
    // Starts the planned list from `from`: its first segment when from < to, else its last.
    int BeginTravel(int from, int to);
    // Starts the following segment of the plan from the current segment's end town.
    bool NextSegment();

    const SPlayerTownAccess& GetTownAccess() const { return m_access; }
    int GetStartTown() const { return m_start; }

    // The segment, the three waypoint places, start and destination town, then the list.
    bool Save(CSaveDataFile& file) const;
    // A field outside its range marks the file damaged.
    bool Load(CSaveDataFile& file);

private:
    std::uint8_t m_start = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_destination = static_cast<std::uint8_t>(edition::kTownNone);
    SPlayerTownAccess m_access;
};

}  // namespace nv7::base
