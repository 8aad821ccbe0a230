#pragma once
// The shortest-route search over the sea-route network, as a pure function of the segments'
// ends and lengths, so that the world and the data tools search alike.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace nv7 {

struct SRouteLink {
    int townA = 0;
    int townB = 0;
    std::uint32_t length = 0;
};

// The route from town a to town b with the fewest map units among those the hop-by-hop search
// finds: passes i = 0, 1, ... below `capacity` relax the segments of every town reached in i
// hops; a pass that changes nothing ends it. Writes the segments from a to b into `out` and
// returns their count; 0 when b is not reached within the capacity (or a == b). `admit` says
// whether a segment may be used; `noSegment` and `noTown` are the tables' none values.
template <class Admit>
int SearchShortestRoute(std::span<const SRouteLink> links, int townCount, int a, int b,
                        std::span<std::uint8_t> out, int capacity, Admit admit, int noSegment,
                        int noTown) {
    if (a < 0 || a >= townCount || b < 0 || b >= townCount || capacity <= 0) return 0;
    constexpr std::uint32_t kFar = std::numeric_limits<std::uint32_t>::max();
    struct Mark {
        int segmentIn;
        int previous;
        int hops;
        std::uint32_t distance;
    };
    std::vector<Mark> marks(static_cast<std::size_t>(townCount),
                            Mark{noSegment, noTown, capacity + 1, kFar});
    marks[static_cast<std::size_t>(b)] = Mark{noSegment, noTown, 0, 0};
    // The segments at each town, in segment order: a pass visits only those of the towns it
    // relaxes from, in the order a walk over every segment would meet them.
    const int linkCount = static_cast<int>(links.size());
    std::vector<int> first(static_cast<std::size_t>(townCount) + 1, 0);
    const auto forEachEnd = [&](int k, auto&& visit) {
        const SRouteLink& link = links[static_cast<std::size_t>(k)];
        if (link.townA >= 0 && link.townA < townCount) visit(link.townA);
        if (link.townB >= 0 && link.townB < townCount && link.townB != link.townA)
            visit(link.townB);
    };
    for (int k = 0; k < linkCount; ++k)
        forEachEnd(k, [&](int town) { ++first[static_cast<std::size_t>(town) + 1]; });
    for (int t = 0; t < townCount; ++t)
        first[static_cast<std::size_t>(t) + 1] += first[static_cast<std::size_t>(t)];
    std::vector<int> atTown(static_cast<std::size_t>(first.back()));
    std::vector<int> filled(first.begin(), first.end() - 1);
    for (int k = 0; k < linkCount; ++k)
        forEachEnd(k, [&](int town) {
            atTown[static_cast<std::size_t>(filled[static_cast<std::size_t>(town)]++)] = k;
        });
    // The towns a pass relaxes from are those the pass before reached (hops == pass), taken in
    // town order; one reached again in the same pass waits for the next.
    std::vector<int> frontier{b};
    std::vector<int> reached;
    std::vector<bool> queued(static_cast<std::size_t>(townCount), false);
    for (int pass = 0; pass < capacity; ++pass) {
        bool changed = false;
        std::sort(frontier.begin(), frontier.end());
        for (const int j : frontier) {
            const Mark from = marks[static_cast<std::size_t>(j)];
            if (from.hops != pass) continue;
            for (int i = first[static_cast<std::size_t>(j)];
                 i < first[static_cast<std::size_t>(j) + 1]; ++i) {
                const int k = atTown[static_cast<std::size_t>(i)];
                const SRouteLink& link = links[static_cast<std::size_t>(k)];
                if (!admit(k)) continue;
                const int s = link.townA == j ? link.townB : link.townA;
                if (s < 0 || s >= townCount) continue;
                // Lengths are sums of map distances; the sum stays far below the 32-bit limit,
                // but an unreached town's distance must never wrap into a short one.
                const std::uint64_t d = static_cast<std::uint64_t>(from.distance) + link.length;
                Mark& to = marks[static_cast<std::size_t>(s)];
                if (d < to.distance) {
                    to = Mark{k, j, from.hops + 1, static_cast<std::uint32_t>(d)};
                    changed = true;
                    if (!queued[static_cast<std::size_t>(s)]) {
                        queued[static_cast<std::size_t>(s)] = true;
                        reached.push_back(s);
                    }
                }
            }
        }
        if (!changed) break;
        frontier.swap(reached);
        reached.clear();
        for (const int t : frontier)
            queued[static_cast<std::size_t>(t)] = false;
    }
    const int n = marks[static_cast<std::size_t>(a)].hops;
    if (n > capacity || n > static_cast<int>(out.size())) return 0;
    // Walk from a back along the marks. A town improved late in the search may have left the
    // chain shorter or broken; such a walk gives no route rather than reading past the tables.
    int town = a;
    for (int i = 0; i < n; ++i) {
        const Mark& mark = marks[static_cast<std::size_t>(town)];
        if (mark.segmentIn == noSegment || mark.previous == noTown) return 0;
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(mark.segmentIn);
        town = mark.previous;
    }
    return town == b ? n : 0;
}

}  // namespace nv7
