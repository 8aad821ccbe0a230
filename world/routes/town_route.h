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
// Places of a fleet's planned route list and of a cached route record, in both editions; the
// base edition's list of 86 places is the player's own (player_town_navigator.h).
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

// Unpacks the built-in packed records into the segments again (program start; the first use
// unpacks them too); lengths 0 until the network is built.
void BuildRouteSegments();
// Segment n, none outside the table.
SRouteSegment* GetRouteSegment(int n);

// The route from town a to town b over the segments the force may use (the force none: every
// segment; else those where the force holds a share in both towns), within `capacity` segments.
// Writes the segments from a to b and returns their count; 0 when there is none.
int FindShortestRoute(int a, int b, std::span<std::uint8_t> segments, int capacity, int force);

// A list of route segments from the lower-numbered town of a route to the higher, as a
// navigator reads it: a fleet's planned list, the player's longer list, or a cached record.
struct SRouteArray {
    SRouteArray() = default;
    virtual ~SRouteArray() = default;
    SRouteArray(const SRouteArray&) = default;
    SRouteArray& operator=(const SRouteArray&) = default;

    virtual void Clear() = 0;
    // Place i; none outside the list's places.
    virtual int GetSegment(int i) const = 0;
    virtual int GetCount() const = 0;
    virtual int GetCapacity() const = 0;

    // The segment after (before) the first place holding `segment`; none when it is the last
    // (first) or absent.
    int GetNextSegment(int segment) const;
    int GetPreviousSegment(int segment) const;
};

// A route list of N places and its count.
template <int N>
struct TRouteList : SRouteArray {
    TRouteList() { TRouteList::Clear(); }

    void Clear() override {
        segments.fill(static_cast<std::uint8_t>(kNoRouteSegment));
        count = 0;
    }
    int GetSegment(int i) const override {
        return i < 0 || i >= N ? kNoRouteSegment : segments[static_cast<std::size_t>(i)];
    }
    int GetCount() const override { return count; }
    int GetCapacity() const override { return N; }

    std::array<std::uint8_t, N> segments{};
    std::uint8_t count = 0;
};

// The planned route of a fleet, and a record of the base edition's route cache.
struct STownAccess : TRouteList<kTownAccessCapacity> {};

// The places of a route list and then its count, one byte each, as a save keeps them. Loading
// clears `sound` when a place is no segment and not the none value, or the count exceeds the
// places.
bool SaveRouteList(CSaveDataFile& file, std::span<const std::uint8_t> places, std::uint8_t count);
bool LoadRouteList(CSaveDataFile& file, std::span<std::uint8_t> places, std::uint8_t& count,
                   bool& sound);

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

// Travels a route of several segments between two towns, reading the segments from its route
// list. The enhanced edition plans each fleet's list itself (over the segments a force may use);
// the base edition's fleets look theirs up in the route cache, so their list is the cached
// record of the two towns and only the six bytes of the navigator itself are saved. (The
// player's navigator of the base edition keeps a longer list of its own, player_town_navigator.h.)
class CTownNavigator : public CRouteNavigator {
public:
    bool HasArrived() const override;
    // The route's destination town.
    int GetDestinationTown() const override;
    // Enhanced edition: the first segment joining the towns. Base edition: BeginTravel over the
    // cached route of the two towns.
    int StartRoute(int from, int to) override;
    // The route list: the planned list (enhanced), the cached record of (lower, higher) town
    // (base).
    virtual const SRouteArray& GetTownAccess() const;

    // Plans the route and begins it; 0 when none was found. Enhanced edition: the shortest
    // route over the segments the force may use (force none: every segment). Base edition: the
    // cached route, whatever the force.
    int PlanRoute(int from, int to, int force);
    // Idle, then starts the list from `from`: its first segment when from < to, else its last;
    // 0 (and idle) when the list is empty.
    int BeginTravel(int from, int to);
    // Starts the following segment of the list from the current segment's end town: forward
    // from the lower town, backward from the higher.
    bool NextSegment();

    int GetStartTown() const { return m_start; }

    // The segment, the three waypoint places, start and destination town; the enhanced edition
    // then its planned list and count.
    virtual bool Save(CSaveDataFile& file) const;
    // A segment, place or town out of range (a damaged save) marks the file damaged in the
    // base edition; the enhanced edition leaves the navigator idle with an empty plan.
    virtual bool Load(CSaveDataFile& file);

protected:
    // The six bytes of the navigator itself.
    bool SaveOwnBytes(CSaveDataFile& file) const;
    // Reads them back; `sound` is cleared when one is out of range.
    bool LoadOwnBytes(CSaveDataFile& file, bool& sound);

    std::uint8_t m_start = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_destination = static_cast<std::uint8_t>(edition::kTownNone);

private:
    // The enhanced edition's planned list (unused in the base edition, see above).
    STownAccess m_access;
};

// The neighbour lists of every town, derived once from the segments; in the base edition also
// the table of shortest routes between every pair of towns (route_cache.h).
class CTownRoute {
public:
    // Computes the segments' lengths and the neighbour lists (base edition: then reads or
    // computes the route cache); nothing once built.
    void Build();
    // Makes the next Build compute afresh (a new run of the program, as far as the network goes).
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

// Whether two towns neighbour each other on the network: a segment joins them (enhanced
// edition), the cached route between them is a single link (base edition, base::AreTownsLinked).
bool AreRouteNeighbours(int town, int other);

// Appends a town to a neighbour list unless it is there already or the list is full; returns
// whether it is in the list afterwards.
bool AddNeighbourTown(std::span<std::uint8_t, kRouteNeighbourCapacity> list, int& count, int town);

}  // namespace nv7
