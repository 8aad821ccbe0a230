/*
 * Plans a trip between two towns as a list of segment numbers and travels it one segment at a
 * time. StartRoute fills the list and starts the first segment, and NextSegment moves on from the
 * end town of the current one. The list runs from the lower-numbered town to the higher whatever
 * the direction of travel, so a trip towards a lower number reads it backwards.
 */
#include "world/player_town_navigator.h"

#include <algorithm>

#include "world/force_element.h"
#include "world/save_data_file.h"

namespace nv7::base {

// The neighbour searches never look at count, so places without a segment must hold
// kNoRouteSegment for a forward trip to end there.
void SPlayerTownAccess::Clear() {
    segments.fill(static_cast<std::uint8_t>(kNoRouteSegment));
    count = 0;
}

int SPlayerTownAccess::GetSegment(int i) const {
    if (i < 0 || i >= kPlayerTownAccessCapacity) return kNoRouteSegment;
    return segments[static_cast<std::size_t>(i)];
}

int SPlayerTownAccess::GetNextSegment(int segment) const {
    for (int i = 0; i + 1 < kPlayerTownAccessCapacity; ++i)
        if (segments[static_cast<std::size_t>(i)] == segment) return GetSegment(i + 1);
    return kNoRouteSegment;
}

// With 7, 12, 30 in the list, the segment before 12 is 7; 7 itself sits at place 0, which the loop
// does not test, so it gives none.
int SPlayerTownAccess::GetPreviousSegment(int segment) const {
    for (int i = kPlayerTownAccessCapacity - 1; i > 0; --i)
        if (segments[static_cast<std::size_t>(i)] == segment) return GetSegment(i - 1);
    return kNoRouteSegment;
}

bool CPlayerTownNavigator::HasArrived() const {
    // The qualified call gives the current segment's end town; the override returns m_destination
    // and would make the comparison always true.
    return CRouteNavigator::HasArrived() && CRouteNavigator::GetDestinationTown() == m_destination;
}

int CPlayerTownNavigator::GetDestinationTown() const {
    return m_destination;
}

int CPlayerTownNavigator::StartRoute(int from, int to) {
    m_access.Clear();
    // From 9 to 4 is searched as 4 to 9, and BeginTravel then starts with the last segment.
    const int count = FindShortestRoute(std::min(from, to), std::max(from, to), m_access.segments,
                                        kPlayerTownAccessCapacity, HeroForceIndex());
    m_access.count = static_cast<std::uint8_t>(count);
    if (count <= 0) return 0;
    return BeginTravel(from, to);
}

int CPlayerTownNavigator::BeginTravel(int from, int to) {
    SetIdle();
    m_start = static_cast<std::uint8_t>(from);
    m_destination = static_cast<std::uint8_t>(to);
    const int count = m_access.GetCount();
    if (count <= 0) return 0;
    const int segment = from < to ? m_access.GetSegment(0) : m_access.GetSegment(count - 1);
    return StartSegment(segment, from);
}

bool CPlayerTownNavigator::NextSegment() {
    const int next = m_start <= m_destination ? m_access.GetNextSegment(m_segment)
                                              : m_access.GetPreviousSegment(m_segment);
    if (next == kNoRouteSegment) return false;
    return StartSegment(next, CRouteNavigator::GetDestinationTown()) != 0;
}

bool CPlayerTownNavigator::Save(CSaveDataFile& file) const {
    bool ok = file.WriteU8(m_segment) && file.WriteU8(m_last) && file.WriteU8(m_next) &&
              file.WriteU8(m_end) && file.WriteU8(m_start) && file.WriteU8(m_destination);
    // All 86 places are written whatever the count, so the saved size stays fixed and Load can
    // read the same order back.
    for (const std::uint8_t segment : m_access.segments)
        ok = ok && file.WriteU8(segment);
    return ok && file.WriteU8(m_access.count);
}

bool CPlayerTownNavigator::Load(CSaveDataFile& file) {
    bool ok = file.ReadU8(m_segment) && file.ReadU8(m_last) && file.ReadU8(m_next) &&
              file.ReadU8(m_end) && file.ReadU8(m_start) && file.ReadU8(m_destination);
    for (std::uint8_t& segment : m_access.segments)
        ok = ok && file.ReadU8(segment);
    ok = ok && file.ReadU8(m_access.count);
    const auto segmentOk = [](int s) { return s < kRouteSegmentCount || s == kNoRouteSegment; };
    const auto townOk = [](int t) { return t < edition::kTownCount || t == edition::kTownNone; };
    // A value out of range marks the file damaged but leaves the result alone, which tells only
    // whether the reads succeeded. m_end must be 0 or the last waypoint, and a count equal to the
    // capacity is a full list.
    bool sound = segmentOk(m_segment) && m_last < kRouteWaypointCount &&
                 (m_next < kRouteWaypointCount || m_next == kPastSegmentEnd) &&
                 (m_end == 0 || m_end == kRouteWaypointCount - 1) && townOk(m_start) &&
                 townOk(m_destination) && m_access.count <= kPlayerTownAccessCapacity;
    for (const std::uint8_t segment : m_access.segments)
        sound = sound && segmentOk(segment);
    if (!sound) file.MarkDamaged();
    return ok;
}

}  // namespace nv7::base
