#include "world/ship/ship_title.h"

#include "core/big5.h"

namespace nv7 {

std::string ShipTitle(std::string_view name) {
    static constexpr std::string_view kMark = "號";
    // The last whole character of the name, walking from its start: a trail byte may look like
    // the mark's first byte.
    std::size_t last = 0;
    for (std::size_t i = 0; i < name.size();) {
        last = i;
        i += IsDBCSLeadByte(static_cast<unsigned char>(name[i])) ? 2 : 1;
    }
    std::string title(name);
    if (last + kMark.size() != name.size() || name.substr(last) != kMark) title += kMark;
    return title;
}

}  // namespace nv7
