/*
 * Loads one picture into a surface the caller owns, and prints a number through a buffer of 32
 * characters; neither helper keeps any state between calls.
 */
#include "town/exchange/exchange_pictures.h"

#include <array>

#include "core/format.h"
#include "ui/display/surface.h"

namespace nv7 {

std::unique_ptr<CSurface> LoadExchangePicture(const char* pack, int entry) {
    auto surface = std::make_unique<CSurface>();
    if (!surface->LoadPackImage(pack, entry, false)) return nullptr;
    return surface;
}

std::string FormatNumber(const char* format, std::int64_t n) {
    std::array<char, 32> out{};
    FormatInto(out, format, n);
    return out.data();
}

}  // namespace nv7
