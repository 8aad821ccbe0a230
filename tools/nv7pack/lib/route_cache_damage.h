#pragma once
// Damaged forms of the base edition's route cache Route.nv7 (format: world/routes/route_cache.h),
// for tests of the program's reader: each breaks one rule the reader must hold the file to.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nv7::pack {

// The file: 3,698 records of 28 link bytes (links 0-169, 171 none) and a count.
inline constexpr std::size_t kRouteCacheRecords = 3698;
inline constexpr std::size_t kRouteCacheRecordLinks = 28;
inline constexpr std::size_t kRouteCacheRecordBytes = kRouteCacheRecordLinks + 1;
inline constexpr std::size_t kRouteCacheBytes = kRouteCacheRecords * kRouteCacheRecordBytes;
inline constexpr std::uint8_t kRouteCacheLinkCount = 170;
inline constexpr std::uint8_t kRouteCacheNoLink = 171;

enum class RouteCacheDamage {
    Short,        // the last byte missing
    Long,         // one byte too many
    BadLinkByte,  // a link of the first pair's record is 170, no link and not the none value
    CountAbove,   // the first pair's record counts 29 links
    BrokenChain,  // the first record of two or more links has them in the wrong order
};

// A damaged copy of a sound image of the cache; a copy of the image when it is not one.
std::vector<std::uint8_t> DamageRouteCache(std::span<const std::uint8_t> image,
                                           RouteCacheDamage damage);

}  // namespace nv7::pack
