#include "tools/nv7pack/lib/route_cache_damage.h"

#include <algorithm>

namespace nv7::pack {

namespace {

// Record 1 is the route between towns 0 and 1.
constexpr std::size_t kFirstPairRecord = 1;

std::uint8_t* Record(std::vector<std::uint8_t>& bytes, std::size_t r) {
    return bytes.data() + r * kRouteCacheRecordBytes;
}

}  // namespace

std::vector<std::uint8_t> DamageRouteCache(std::span<const std::uint8_t> image,
                                           RouteCacheDamage damage) {
    std::vector<std::uint8_t> bytes(image.begin(), image.end());
    if (bytes.size() != kRouteCacheBytes) return bytes;
    switch (damage) {
        case RouteCacheDamage::Short:
            bytes.pop_back();
            break;
        case RouteCacheDamage::Long:
            bytes.push_back(kRouteCacheNoLink);
            break;
        case RouteCacheDamage::BadLinkByte:
            Record(bytes, kFirstPairRecord)[0] = kRouteCacheLinkCount;
            break;
        case RouteCacheDamage::CountAbove:
            Record(bytes, kFirstPairRecord)[kRouteCacheRecordLinks] = kRouteCacheRecordLinks + 1;
            break;
        case RouteCacheDamage::BrokenChain:
            // Reversed, a route of two or more links starts with the link that reaches the
            // higher town, which does not touch the lower one.
            for (std::size_t r = 0; r < kRouteCacheRecords; ++r) {
                std::uint8_t* record = Record(bytes, r);
                const std::size_t count = record[kRouteCacheRecordLinks];
                if (count < 2 || count > kRouteCacheRecordLinks) continue;
                std::reverse(record, record + count);
                break;
            }
            break;
    }
    return bytes;
}

}  // namespace nv7::pack
