#pragma once
// The sea-route network: route segments joining two towns through up to four junctions, each
// town's neighbour list, the shortest route between two towns, and the navigators that follow a
// segment waypoint by waypoint and a planned route segment by segment.

#include <array>
#include <cstdint>
#include <span>

#include "edition/edition.h"
#include "world/geometry.h"
#include "world/locator.h"

namespace nv7 {

class CLocator;
class CSaveDataFile;

inline constexpr int kRouteSegmentCount = edition::kRouteSegmentCount;
inline constexpr int kNoRouteSegment = kRouteSegmentCount + 1;
inline constexpr int kRouteNeighbourCapacity = edition::kRouteNeighbourCapacity;
inline constexpr int kTownAccessCapacity = 28;
inline constexpr int kRouteWaypointCount = 6;
// Waypoint index of a navigator that has passed its segment's last waypoint.
inline constexpr int kPastSegmentEnd = 7;

// What the network asks of the town table. The town table binds its own answers; until it does,
// every town exists, no force holds a share and a town's sea area is its culture's.
struct SRouteTownQueries {
    bool (*isInUse)(int town) = nullptr;
    int (*getShare)(int town, int force) = nullptr;
    int (*getSeaArea)(int town) = nullptr;
    int (*getHeroForce)() = nullptr;
};
void BindRouteTownQueries(const SRouteTownQueries& queries);

struct SRouteSegment {
    // Length in map units, 0 until the network is built.
    std::int32_t length = 0;
    // Town A, junctions 1-4 (-1 for none), town B, in travel order.
    std::array<LocatorHandle, kRouteWaypointCount> waypoints{-1, -1, -1, -1, -1, -1};

    int GetTownA() const;
    int GetTownB() const;
    // The other end seen from a town; the town none when the town is neither end.
    int GetOtherTown(int town) const;

    bool BothTownsInUse() const;
    // With both set, whether both end towns lie in the sea area; else whether either does.
    bool TouchesSeaArea(int area, bool both) const;
    bool BothTownsShared(int force) const;
    bool BothTownsPlayerShared() const;

    // The arrival points of the waypoints that are present, in order; returns their count.
    int GetWaypointPoints(std::span<SWorldPoint, kRouteWaypointCount> points) const;
    // Sum of the straight distances between consecutive waypoints.
    void ComputeLength();
};

// Unpacks the built-in packed records into the segments (program start); lengths stay 0.
void BuildRouteSegments();
// Segment n, none outside the table.
SRouteSegment* GetRouteSegment(int n);

// The route from town a to town b over the segments the force may use (the force none: every
// segment; else those where the force holds a share in both towns), within `capacity` segments.
// Writes the segments from a to b and returns their count; 0 when there is none.
int FindShortestRoute(int a, int b, std::span<std::uint8_t> segments, int capacity, int force);

// The planned route of a navigator: segment numbers from the lower-numbered town to the higher.
struct STownAccess {
    STownAccess() { Clear(); }
    virtual ~STownAccess() = default;
    STownAccess(const STownAccess&) = default;
    STownAccess& operator=(const STownAccess&) = default;

    virtual void Clear();
    virtual int GetSegment(int i) const;
    virtual int GetCount() const { return count; }
    virtual int GetCapacity() const { return kTownAccessCapacity; }

    // The segment after (before) the first place holding `segment`; none when it is the last
    // (first) or absent.
    int GetNextSegment(int segment) const;
    int GetPreviousSegment(int segment) const;

    std::array<std::uint8_t, kTownAccessCapacity> segments{};
    std::uint8_t count = 0;
};

// Follows one segment waypoint by waypoint.
class CRouteNavigator {
public:
    CRouteNavigator() = default;
    virtual ~CRouteNavigator() = default;
    CRouteNavigator(const CRouteNavigator&) = default;
    CRouteNavigator& operator=(const CRouteNavigator&) = default;

    virtual bool HasArrived() const;
    // The town at the end of the current segment; the town none when idle.
    virtual int GetDestinationTown() const;
    // Idle, then the first segment joining the two towns, started from `from`; 0 when none.
    virtual int StartRoute(int from, int to);

    // Travels the segment from the given end town; 0 (and no change) when it is neither end.
    int StartSegment(int segment, int town);
    // Moves on one waypoint; false once past the segment's end.
    bool Advance();
    void SetIdle();

    LocatorHandle GetNextWaypoint() const;
    LocatorHandle GetLastWaypoint() const;
    CLocator* GetNextWaypointObject() const;
    CLocator* GetLastWaypointObject() const;
    // Where the next waypoint places a fleet (its arrival point); false when there is none.
    bool GetNextWaypointPoint(SWorldPoint& point) const;
    // The same for the waypoint last passed.
    bool GetLastWaypointPoint(SWorldPoint& point) const;

    int GetSegment() const { return m_segment; }
    int GetLastIndex() const { return m_last; }
    int GetNextIndex() const { return m_next; }
    int GetEndIndex() const { return m_end; }

protected:
    const SRouteSegment* CurrentSegment() const;

    std::uint8_t m_segment = static_cast<std::uint8_t>(kNoRouteSegment);
    std::uint8_t m_last = 0;
    std::uint8_t m_next = kPastSegmentEnd;
    std::uint8_t m_end = 0;
};

// Plans a route of several segments between two towns and travels it.
class CTownNavigator : public CRouteNavigator {
public:
    bool HasArrived() const override;
    // The route's destination town.
    int GetDestinationTown() const override;
    virtual STownAccess& GetTownAccess() { return m_access; }
    virtual const STownAccess& GetTownAccess() const { return m_access; }

    // Plans the shortest route (force none: no filter) and begins it; 0 when none was found.
    int PlanRoute(int from, int to, int force);
    // Starts the planned list from `from`: its first segment when from < to, else its last.
    int BeginTravel(int from, int to);
    // Starts the following segment of the plan from the current segment's end town.
    bool NextSegment();

    int GetStartTown() const { return m_start; }

    bool Save(CSaveDataFile& file) const;
    // Fields out of range (a damaged save) leave the navigator idle with an empty plan.
    bool Load(CSaveDataFile& file);

private:
    std::uint8_t m_start = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_destination = static_cast<std::uint8_t>(edition::kTownNone);
    STownAccess m_access;
};

// The neighbour lists of every town, derived once from the segments.
class CTownRoute {
public:
    // Computes the segments' lengths and the neighbour lists; nothing once built.
    void Build();
    // Makes the next Build compute afresh.
    void Reset() { m_built = false; }
    bool IsBuilt() const { return m_built; }

    bool IsNeighbour(int town, int other) const;
    // Copies the town's list; returns its count (0 for a town outside the table).
    int GetNeighbours(int town, std::span<std::uint8_t, kRouteNeighbourCapacity> out) const;

private:
    bool m_built = false;
    std::array<std::array<std::uint8_t, kRouteNeighbourCapacity>, edition::kTownCount> m_lists{};
    std::array<int, edition::kTownCount> m_counts{};
};

CTownRoute& GetTownRoute();

// Appends a town to a neighbour list unless it is there already or the list is full; returns
// whether it is in the list afterwards.
bool AddNeighbourTown(std::span<std::uint8_t, kRouteNeighbourCapacity> list, int& count, int town);

}  // namespace nv7
