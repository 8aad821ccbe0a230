/*
 * Holds the network of sea segments, finds routes over it and steers a traveller along them
 * waypoint by waypoint. The segments sit in one shared table unpacked from built-in records;
 * CTownRoute::Build then computes their lengths and the neighbour lists, which must happen before
 * routes are searched for. CRouteNavigator moves over a single segment, and CTownNavigator strings
 * segments together from a route list. In the base edition that list is looked up in the route
 * cache; otherwise PlanRoute searches for it and the navigator keeps and saves its own copy.
 */
#include "world/routes/town_route.h"

#include <algorithm>
#include <unordered_map>

#include "world/data/authored_world.h"
#include "world/routes/route_cache.h"
#include "world/routes/route_search.h"
#include "world/save/save_data_file.h"

namespace nv7 {

namespace {

constexpr int kTownCount = edition::kTownCount;
constexpr int kTownNone = edition::kTownNone;
constexpr int kForceNone = edition::kForceNone;
constexpr int kJunctionNone = edition::kJunctionCount + 1;
// Segment 63 is a favoured passage of the enhanced network: planning counts it shorter than it is.
constexpr int kFavouredSegment = 63;

// The query functions may be null, and a null one has a fallback here: towns count as in use,
// shares are 0, the sea area comes from the built-in culture and the player's force is kForceNone.
SRouteTownQueries& Queries() {
    static SRouteTownQueries queries;
    return queries;
}

bool TownInUse(int town) {
    const auto& q = Queries();
    return q.isInUse == nullptr || q.isInUse(town);
}

int TownShare(int town, int force) {
    const auto& q = Queries();
    return q.getShare == nullptr ? 0 : q.getShare(town, force);
}

int TownSeaArea(int town) {
    const auto& q = Queries();
    if (q.getSeaArea != nullptr) return q.getSeaArea(town);
    return GetBuiltInCultureSeaArea(GetBuiltInTownCulture(town));
}

using SegmentTable = std::array<SRouteSegment, kRouteSegmentCount>;

// The segments of the built-in packed records; lengths 0.
void UnpackSegments(SegmentTable& segments) {
    // A packed record is read as six bytes: the two end towns, then up to four junctions. They are
    // reordered into sailing order, town A first, the junctions between and town B last, so that a
    // walk up or down the places follows the passage.
    const auto records = GetPackedRouteRecords();
    for (int n = 0; n < kRouteSegmentCount; ++n) {
        SRouteSegment& segment = segments[static_cast<std::size_t>(n)];
        segment = SRouteSegment{};
        if (n >= static_cast<int>(records.size())) continue;
        const std::uint8_t* record = records[static_cast<std::size_t>(n)];
        segment.waypoints[0] = MakeLocatorHandle(static_cast<int>(LocatorKind::Town), record[0]);
        for (int j = 0; j < 4; ++j) {
            const int junction = record[2 + j];
            segment.waypoints[static_cast<std::size_t>(1 + j)] =
                junction == kJunctionNone
                    ? kNoLocator
                    : MakeLocatorHandle(static_cast<int>(LocatorKind::Junction), junction);
        }
        segment.waypoints[kRouteWaypointCount - 1] =
            MakeLocatorHandle(static_cast<int>(LocatorKind::Town), record[1]);
    }
}

SegmentTable& Segments() {
    // Unpacked on first use as well, so that nothing ever sees (or builds routes over) an empty
    // network.
    static SegmentTable segments = [] {
        SegmentTable table;
        UnpackSegments(table);
        return table;
    }();
    return segments;
}

int HandleTown(LocatorHandle handle) {
    if (handle == kNoLocator || LocatorHandleKind(handle) != static_cast<int>(LocatorKind::Town)) {
        return kTownNone;
    }
    return LocatorHandleIndex(handle);
}

// Where a waypoint places a fleet: the arrival point of the town or junction it names. A town
// record that is not (yet) a positioned object answers from the built-in fixed record.
bool WaypointPoint(LocatorHandle handle, SWorldPoint& point) {
    if (handle == kNoLocator) return false;
    if (const CLocator* locator = ResolveLocatorHandle(handle)) {
        point = locator->GetArrivalPoint();
        return true;
    }
    if (LocatorHandleKind(handle) == static_cast<int>(LocatorKind::Town)) {
        const int town = LocatorHandleIndex(handle);
        if (town < 0 || town >= kTownCount) return false;
        point = GetBuiltInTownArrivalPoint(town);
        return true;
    }
    // A junction has no fixed record to fall back on, so until its object resolves it has no point
    // and `point` stays as it was.
    return false;
}

}  // namespace

void BindRouteTownQueries(const SRouteTownQueries& queries) {
    Queries() = queries;
}

// ---- segments ----

int SRouteSegment::GetTownA() const {
    return HandleTown(waypoints[0]);
}

int SRouteSegment::GetTownB() const {
    return HandleTown(waypoints[kRouteWaypointCount - 1]);
}

int SRouteSegment::GetOtherTown(int town) const {
    if (town == GetTownA()) return GetTownB();
    if (town == GetTownB()) return GetTownA();
    return kTownNone;
}

bool SRouteSegment::BothTownsInUse() const {
    return TownInUse(GetTownA()) && TownInUse(GetTownB());
}

bool SRouteSegment::TouchesSeaArea(int area, bool both) const {
    const bool inA = TownSeaArea(GetTownA()) == area;
    const bool inB = TownSeaArea(GetTownB()) == area;
    return both ? inA && inB : inA || inB;
}

bool SRouteSegment::BothTownsShared(int force) const {
    return TownShare(GetTownA(), force) > 0 && TownShare(GetTownB(), force) > 0;
}

bool SRouteSegment::BothTownsPlayerShared() const {
    const auto& q = Queries();
    return BothTownsShared(q.getHeroForce == nullptr ? kForceNone : q.getHeroForce());
}

int SRouteSegment::GetWaypointPoints(std::span<SWorldPoint, kRouteWaypointCount> points) const {
    int count = 0;
    // Points are packed together: a place without a point is skipped, so points[2] need not belong
    // to waypoints[2]. Entries from the returned count onwards are not written.
    for (const LocatorHandle handle : waypoints) {
        SWorldPoint point;
        if (WaypointPoint(handle, point)) points[static_cast<std::size_t>(count++)] = point;
    }
    return count;
}

// Adds up the straight legs between successive points, so an empty junction place is bridged by
// one direct leg. Legs of (3, 4) and (6, 8) give 5 + 10 = 15. Fewer than two points give 0.
void SRouteSegment::ComputeLength() {
    std::array<SWorldPoint, kRouteWaypointCount> points;
    const int count = GetWaypointPoints(points);
    std::int64_t sum = 0;
    for (int i = 1; i < count; ++i) {
        const SWorldPoint d = AbsoluteMapDelta(points[static_cast<std::size_t>(i - 1)],
                                               points[static_cast<std::size_t>(i)]);
        sum += IntSqrt(static_cast<std::uint64_t>(static_cast<std::int64_t>(d.x) * d.x +
                                                  static_cast<std::int64_t>(d.y) * d.y));
    }
    length = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
}

void BuildRouteSegments() {
    UnpackSegments(Segments());
}

SRouteSegment* GetRouteSegment(int n) {
    if (n < 0 || n >= kRouteSegmentCount) return nullptr;
    return &Segments()[static_cast<std::size_t>(n)];
}

namespace {

using RouteLinks = std::array<SRouteLink, kRouteSegmentCount>;

// The routes found over every segment (the force none), by their ends, capacity and list size:
// an answer of the network alone, which the fleets ask for again and again as they sail between
// the same towns. The network's ends and lengths they were found on are kept beside them, and a
// network that is no longer the same forgets them all. Only routes found are kept: a search that
// finds none may have written part of a list, and is simply run again.
class CRouteMemo {
public:
    static constexpr int kMostPlaces = kTownAccessCapacity;

    // Key gives each of the four values eight bits, and a kept route has room for kMostPlaces
    // segments. A request outside these ranges is searched for without the memo, since its key
    // could collide with another.
    static bool Holds(int a, int b, int capacity, std::size_t places) {
        return a >= 0 && a <= 0xff && b >= 0 && b <= 0xff && capacity > 0 &&
               capacity <= kMostPlaces && places <= static_cast<std::size_t>(kMostPlaces);
    }

    // Forgets everything when the network differs from the one the routes were found on.
    void Check(const RouteLinks& links) {
        const auto same = [](const SRouteLink& x, const SRouteLink& y) {
            return x.townA == y.townA && x.townB == y.townB && x.length == y.length;
        };
        if (m_known && std::equal(links.begin(), links.end(), m_links.begin(), same)) return;
        m_links = links;
        m_known = true;
        m_routes.clear();
    }

    // Writes a kept route into the list; its count, or -1 when none is kept.
    int Recall(int a, int b, int capacity, std::span<std::uint8_t> out) const {
        // The list size belongs to the key because the search refuses a route longer than the
        // list: the same towns can have a route for 28 places and none for 2. The key's match also
        // means that route.count entries fit in `out`.
        const auto found = m_routes.find(Key(a, b, capacity, out.size()));
        if (found == m_routes.end()) return -1;
        const SRoute& route = found->second;
        std::copy_n(route.segments.begin(), route.count, out.begin());
        return route.count;
    }

    void Keep(int a, int b, int capacity, std::span<const std::uint8_t> out, int count) {
        SRoute route;
        route.count = static_cast<std::uint8_t>(count);
        std::copy_n(out.begin(), count, route.segments.begin());
        m_routes[Key(a, b, capacity, out.size())] = route;
    }

private:
    struct SRoute {
        std::uint8_t count = 0;
        std::array<std::uint8_t, kMostPlaces> segments{};
    };

    static std::uint32_t Key(int a, int b, int capacity, std::size_t places) {
        // Towns 3 and 10 with capacity 28 and 28 places give 0x1C1C0A03. Swapping the towns gives
        // another key, as it must, because the list runs from a to b.
        return static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b) << 8 |
               static_cast<std::uint32_t>(capacity) << 16 |
               static_cast<std::uint32_t>(places) << 24;
    }

    RouteLinks m_links{};
    bool m_known = false;
    std::unordered_map<std::uint32_t, SRoute> m_routes;
};

CRouteMemo& RouteMemo() {
    static CRouteMemo memo;
    return memo;
}

}  // namespace

int FindShortestRoute(int a, int b, std::span<std::uint8_t> segments, int capacity, int force) {
    // The table is looked up once: the links and the search read it for every segment.
    const SegmentTable& table = Segments();
    RouteLinks links;
    for (int k = 0; k < kRouteSegmentCount; ++k) {
        const SRouteSegment& segment = table[static_cast<std::size_t>(k)];
        // A negative length is raised to 0, since -1 turned unsigned would become 4,294,967,295
        // and close the segment to the search.
        links[static_cast<std::size_t>(k)] = {
            segment.GetTownA(), segment.GetTownB(),
            static_cast<std::uint32_t>(std::max<std::int32_t>(segment.length, 0))};
    }
    // Routes for a particular force stay out of the memo: they depend on town shares, which can
    // change while the links stay equal and Check would see nothing.
    const bool remembered =
        force == kForceNone && CRouteMemo::Holds(a, b, capacity, segments.size());
    CRouteMemo& memo = RouteMemo();
    if (remembered) {
        memo.Check(links);
        const int count = memo.Recall(a, b, capacity, segments);
        if (count >= 0) return count;
    }
    const auto admit = [force, &table](int k) {
        return force == kForceNone || table[static_cast<std::size_t>(k)].BothTownsShared(force);
    };
    const int count = SearchShortestRoute(std::span<const SRouteLink>(links), kTownCount, a, b,
                                          segments, capacity, admit, kNoRouteSegment, kTownNone);
    if (remembered && count > 0) memo.Keep(a, b, capacity, segments, count);
    return count;
}

// ---- route lists ----

int SRouteArray::GetNextSegment(int segment) const {
    for (int i = 0; i < GetCapacity(); ++i)
        if (GetSegment(i) == segment) return GetSegment(i + 1);
    return kNoRouteSegment;
}

int SRouteArray::GetPreviousSegment(int segment) const {
    for (int i = GetCapacity() - 1; i >= 0; --i)
        if (GetSegment(i) == segment) return GetSegment(i - 1);
    return kNoRouteSegment;
}

bool SaveRouteList(CSaveDataFile& file, std::span<const std::uint8_t> places, std::uint8_t count) {
    bool ok = true;
    for (const std::uint8_t segment : places)
        ok = ok && file.WriteU8(segment);
    return ok && file.WriteU8(count);
}

bool LoadRouteList(CSaveDataFile& file, std::span<std::uint8_t> places, std::uint8_t& count,
                   bool& sound) {
    bool ok = true;
    for (std::uint8_t& segment : places)
        ok = ok && file.ReadU8(segment);
    ok = ok && file.ReadU8(count);
    // `ok` tells whether the bytes could be read and `sound` whether their values are allowed.
    // `sound` is only ever lowered here, so a caller can gather it over several loads.
    sound = sound && count <= places.size();
    for (const std::uint8_t segment : places)
        sound = sound && (segment < kRouteSegmentCount || segment == kNoRouteSegment);
    return ok;
}

// ---- one segment ----

const SRouteSegment* CRouteNavigator::CurrentSegment() const {
    return GetRouteSegment(m_segment);
}

void CRouteNavigator::SetIdle() {
    m_segment = static_cast<std::uint8_t>(kNoRouteSegment);
    m_last = 0;
    // This is also the mark of arrival, but HasArrived asks for a current segment as well, so an
    // idle navigator does not count as arrived.
    m_next = kPastSegmentEnd;
    m_end = 0;
}

// The town given decides the direction: from town A the places are walked upwards, from town B
// downwards. Everything is tested before the first field is written, so a return of 0 leaves the
// navigator as it was.
int CRouteNavigator::StartSegment(int segment, int town) {
    const SRouteSegment* s = GetRouteSegment(segment);
    if (s == nullptr || town == kTownNone) return 0;
    int start = 0;
    int end = 0;
    if (town == s->GetTownA()) {
        start = 0;
        end = kRouteWaypointCount - 1;
    } else if (town == s->GetTownB()) {
        start = kRouteWaypointCount - 1;
        end = 0;
    } else {
        return 0;
    }
    const int step = end > start ? 1 : -1;
    int next = start + step;
    // Empty junction places are passed over: leaving town A with places 1 and 2 empty and 3 filled
    // makes 3 the next one. The end place stops the walk even with no junction filled.
    while (next != end && s->waypoints[static_cast<std::size_t>(next)] == kNoLocator)
        next += step;
    m_segment = static_cast<std::uint8_t>(segment);
    m_last = static_cast<std::uint8_t>(start);
    m_next = static_cast<std::uint8_t>(next);
    m_end = static_cast<std::uint8_t>(end);
    return 1;
}

bool CRouteNavigator::Advance() {
    const SRouteSegment* s = CurrentSegment();
    if (s == nullptr || m_next >= kRouteWaypointCount) return false;
    // Takes the next waypoint as reached. A false result covers both a finished segment and an
    // idle navigator; HasArrived tells the two apart.
    m_last = m_next;
    if (m_last == m_end) {
        m_next = kPastSegmentEnd;
        return false;
    }
    const int step = m_end > m_last ? 1 : -1;
    int next = m_last + step;
    while (next != m_end && s->waypoints[static_cast<std::size_t>(next)] == kNoLocator) {
        next += step;
    }
    m_next = static_cast<std::uint8_t>(next);
    return true;
}

LocatorHandle CRouteNavigator::GetNextWaypoint() const {
    const SRouteSegment* s = CurrentSegment();
    if (s == nullptr || m_next >= kRouteWaypointCount) return kNoLocator;
    return s->waypoints[m_next];
}

LocatorHandle CRouteNavigator::GetLastWaypoint() const {
    const SRouteSegment* s = CurrentSegment();
    if (s == nullptr || m_last >= kRouteWaypointCount) return kNoLocator;
    return s->waypoints[m_last];
}

CLocator* CRouteNavigator::GetNextWaypointObject() const {
    const LocatorHandle handle = GetNextWaypoint();
    return handle == kNoLocator ? nullptr : ResolveLocatorHandle(handle);
}

CLocator* CRouteNavigator::GetLastWaypointObject() const {
    const LocatorHandle handle = GetLastWaypoint();
    return handle == kNoLocator ? nullptr : ResolveLocatorHandle(handle);
}

bool CRouteNavigator::GetNextWaypointPoint(SWorldPoint& point) const {
    return WaypointPoint(GetNextWaypoint(), point);
}

bool CRouteNavigator::GetLastWaypointPoint(SWorldPoint& point) const {
    return WaypointPoint(GetLastWaypoint(), point);
}

bool CRouteNavigator::HasArrived() const {
    return CurrentSegment() != nullptr && m_next == kPastSegmentEnd;
}

int CRouteNavigator::GetDestinationTown() const {
    const SRouteSegment* s = CurrentSegment();
    if (s == nullptr || m_end >= kRouteWaypointCount) return kTownNone;
    // Still valid after arrival, because Advance leaves the segment and its end place alone;
    // NextSegment depends on this to know where the following segment starts.
    return HandleTown(s->waypoints[m_end]);
}

int CRouteNavigator::StartRoute(int from, int to) {
    SetIdle();
    for (int k = 0; k < kRouteSegmentCount; ++k) {
        // GetOtherTown answers kTownNone for a segment that does not touch `from`, so without the
        // last test a request for kTownNone would match such a segment. The first match in table
        // order is taken, whatever its length.
        if (Segments()[static_cast<std::size_t>(k)].GetOtherTown(from) == to && to != kTownNone) {
            return StartSegment(k, from);
        }
    }
    return 0;
}

// ---- route of several segments ----

bool CTownNavigator::HasArrived() const {
    // At a town on the way the segment is finished but its end is not m_destination; that is the
    // moment for NextSegment.
    return CRouteNavigator::HasArrived() && CRouteNavigator::GetDestinationTown() == m_destination;
}

int CTownNavigator::GetDestinationTown() const {
    return m_destination;
}

int CTownNavigator::StartRoute(int from, int to) {
    if constexpr (edition::kIsBase) return BeginTravel(from, to);
    return CRouteNavigator::StartRoute(from, to);
}

const SRouteArray& CTownNavigator::GetTownAccess() const {
    if constexpr (edition::kIsBase) return base::GetRouteCache().GetRecord(m_start, m_destination);
    return m_access;
}

int CTownNavigator::PlanRoute(int from, int to, int force) {
    if constexpr (edition::kIsBase) {
        (void)force;
        return StartRoute(from, to);
    }
    m_access.Clear();
    // The search runs from the lower town to the higher whichever way the journey goes, so the
    // list has the same order as a cache record, and BeginTravel and NextSegment can serve both
    // editions.
    const int count = FindShortestRoute(std::min(from, to), std::max(from, to), m_access.segments,
                                        kTownAccessCapacity, force);
    m_access.count = static_cast<std::uint8_t>(count);
    if (count <= 0) return 0;
    return BeginTravel(from, to);
}

int CTownNavigator::BeginTravel(int from, int to) {
    SetIdle();
    // The towns are set ahead of GetTownAccess, which looks the list up by them in the base
    // edition. When no route exists the navigator is idle but still names the towns asked for.
    m_start = static_cast<std::uint8_t>(from);
    m_destination = static_cast<std::uint8_t>(to);
    const SRouteArray& access = GetTownAccess();
    const int count = access.GetCount();
    // An empty list (no route between the towns) has no first segment to start.
    if (count <= 0) return 0;
    // A list for towns 12 and 30 runs from 12 to 30. Sailing 12 to 30 starts with its first
    // segment, sailing 30 to 12 with its last used one, and NextSegment then steps through the
    // list the same way.
    const int segment = from < to ? access.GetSegment(0) : access.GetSegment(count - 1);
    return StartSegment(segment, from);
}

bool CTownNavigator::NextSegment() {
    const SRouteArray& access = GetTownAccess();
    const int next = m_start <= m_destination ? access.GetNextSegment(m_segment)
                                              : access.GetPreviousSegment(m_segment);
    if (next == kNoRouteSegment) return false;
    return StartSegment(next, CRouteNavigator::GetDestinationTown()) != 0;
}

bool CTownNavigator::SaveOwnBytes(CSaveDataFile& file) const {
    // LoadOwnBytes reads the six bytes in this order, so the two must change together.
    return file.WriteU8(m_segment) && file.WriteU8(m_last) && file.WriteU8(m_next) &&
           file.WriteU8(m_end) && file.WriteU8(m_start) && file.WriteU8(m_destination);
}

bool CTownNavigator::LoadOwnBytes(CSaveDataFile& file, bool& sound) {
    const bool ok = file.ReadU8(m_segment) && file.ReadU8(m_last) && file.ReadU8(m_next) &&
                    file.ReadU8(m_end) && file.ReadU8(m_start) && file.ReadU8(m_destination);
    const auto townOk = [](int t) { return t < kTownCount || t == kTownNone; };
    sound = sound && (m_segment < kRouteSegmentCount || m_segment == kNoRouteSegment) &&
            m_last < kRouteWaypointCount &&
            (m_next < kRouteWaypointCount || m_next == kPastSegmentEnd) &&
            (m_end == 0 || m_end == kRouteWaypointCount - 1) && townOk(m_start) &&
            townOk(m_destination);
    return ok;
}

bool CTownNavigator::Save(CSaveDataFile& file) const {
    const bool ok = SaveOwnBytes(file);
    // The base edition saves no list: the two towns are enough to find it in the cache again.
    if constexpr (edition::kIsBase) return ok;
    return SaveRouteList(file, m_access.segments, m_access.count) && ok;
}

bool CTownNavigator::Load(CSaveDataFile& file) {
    bool sound = true;
    bool ok = LoadOwnBytes(file, sound);
    if constexpr (edition::kIsBase) {
        if (!sound) file.MarkDamaged();
        return ok;
    }
    ok = LoadRouteList(file, m_access.segments, m_access.count, sound) && ok;
    // Unsound values are dropped here and the navigator is left idle, while the return value still
    // reports the reading alone; the base edition marks the file as damaged instead.
    if (!sound) {
        SetIdle();
        m_start = static_cast<std::uint8_t>(kTownNone);
        m_destination = static_cast<std::uint8_t>(kTownNone);
        m_access.Clear();
    }
    return ok;
}

// ---- neighbours ----

bool AddNeighbourTown(std::span<std::uint8_t, kRouteNeighbourCapacity> list, int& count, int town) {
    // True means the town is in the list on return, newly added or not, so two segments joining
    // the same towns take one place.
    for (int i = 0; i < count && i < kRouteNeighbourCapacity; ++i) {
        if (list[static_cast<std::size_t>(i)] == town) return true;
    }
    // A full list takes no more: a ninth neighbour would be written past its places.
    if (count >= kRouteNeighbourCapacity) return false;
    list[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(town);
    return true;
}

void CTownRoute::Build() {
    if (m_built) return;
    // Lengths come before everything that searches. A junction whose object does not resolve yet
    // is left out of the sum, and m_built keeps a later call from computing it again.
    for (SRouteSegment& segment : Segments())
        segment.ComputeLength();
    if constexpr (!edition::kIsBase) {
        // Multiplying first keeps the precision: 1005 gives 8040 / 10 = 804, whereas dividing
        // first would give 800.
        if (SRouteSegment* favoured = GetRouteSegment(kFavouredSegment))
            favoured->length = favoured->length * 8 / 10;
    }
    // GetNeighbours copies whole lists, so the unused places have to hold the none value.
    for (auto& list : m_lists)
        list.fill(static_cast<std::uint8_t>(kTownNone));
    m_counts.fill(0);
    for (const SRouteSegment& segment : Segments()) {
        const int a = segment.GetTownA();
        const int b = segment.GetTownB();
        if (a < 0 || a >= kTownCount || b < 0 || b >= kTownCount) continue;
        AddNeighbourTown(m_lists[static_cast<std::size_t>(a)],
                         m_counts[static_cast<std::size_t>(a)], b);
        AddNeighbourTown(m_lists[static_cast<std::size_t>(b)],
                         m_counts[static_cast<std::size_t>(b)], a);
    }
    // The table of shortest routes is set up whether or not its file could be read or written.
    if constexpr (edition::kIsBase) base::GetRouteCache().Build();
    m_built = true;
}

bool CTownRoute::IsNeighbour(int town, int other) const {
    if (town < 0 || town >= kTownCount) return false;
    const auto& list = m_lists[static_cast<std::size_t>(town)];
    const int count = m_counts[static_cast<std::size_t>(town)];
    // The search stops at the count, so asking for kTownNone does not match the filling of the
    // unused places.
    return std::find(list.begin(), list.begin() + count, other) != list.begin() + count;
}

int CTownRoute::GetNeighbours(int town,
                              std::span<std::uint8_t, kRouteNeighbourCapacity> out) const {
    if (town < 0 || town >= kTownCount) return 0;
    std::copy(m_lists[static_cast<std::size_t>(town)].begin(),
              m_lists[static_cast<std::size_t>(town)].end(), out.begin());
    return m_counts[static_cast<std::size_t>(town)];
}

CTownRoute& GetTownRoute() {
    static CTownRoute route;
    return route;
}

bool AreRouteNeighbours(int town, int other) {
    // The editions differ: with a direct segment of 100 and a way round of 40 + 40, the cached
    // route has two segments and the base edition says no, while the neighbour list says yes.
    if constexpr (edition::kIsBase) return base::AreTownsLinked(town, other);
    return GetTownRoute().IsNeighbour(town, other);
}

}  // namespace nv7
