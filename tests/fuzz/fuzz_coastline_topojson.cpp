// The coastline reader takes published topologies: any text must be read or refused without a
// crash, a hang or an out-of-bounds arc.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/coastline_topojson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<nv7::pack::GeoRing> rings;
    std::string error;
    nv7::pack::ReadTopoJsonRings(std::string_view(reinterpret_cast<const char*>(data), size),
                                 "land", rings, error);
    return 0;
}
