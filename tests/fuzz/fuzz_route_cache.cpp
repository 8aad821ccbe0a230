// The base edition's route cache Route.nv7 is outside input: its reader must refuse any image that
// breaks the cache's rules without reading past it, and every table it takes must be one the
// navigators can follow: each pair's links lead from its lower town to its higher one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "world/routes/route_cache.h"

namespace {

using namespace nv7::base;

void CheckTaken(const RouteCacheRecords& records, std::span<const std::uint8_t> image) {
    if (records.size() != static_cast<std::size_t>(kRouteRecordCount)) __builtin_trap();
    if (MakeRouteCacheImage(records) != std::vector<std::uint8_t>(image.begin(), image.end()))
        __builtin_trap();
    const auto links = GetBaseLinkEnds();
    for (int i = 0; i < kRouteTownCount; ++i) {
        for (int j = i + 1; j < kRouteTownCount; ++j) {
            const SRouteCacheRecord& record =
                records[static_cast<std::size_t>(TownPairIndex(i, j))];
            if (record.count > kRouteRecordLinks) __builtin_trap();
            int town = i;
            for (int k = 0; k < record.count; ++k) {
                const nv7::SRouteLink& ends = links[record.links[static_cast<std::size_t>(k)]];
                town = town == ends.townA ? ends.townB : town == ends.townB ? ends.townA : -1;
                if (town < 0) __builtin_trap();
            }
            if (record.count > 0 && town != j) __builtin_trap();
        }
    }
}

void Parse(std::span<const std::uint8_t> image) {
    RouteCacheRecords records;
    if (ParseRouteCache(image, GetBaseLinkEnds(), records)) CheckTaken(records, image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    Parse(input);
    // A short input is also laid over the image of an empty table at the record its first two
    // bytes name, so that small inputs reach the checks of a record's links.
    if (size >= 2 && size < kRouteCacheBytes) {
        std::vector<std::uint8_t> image = MakeRouteCacheImage(RouteCacheRecords(kRouteRecordCount));
        const std::size_t record = (data[0] | data[1] << 8) % kRouteRecordCount;
        const std::size_t at = record * kRouteRecordBytes;
        const std::size_t n = std::min(size - 2, image.size() - at);
        std::copy_n(data + 2, n, image.begin() + static_cast<std::ptrdiff_t>(at));
        Parse(image);
    }
    return 0;
}
