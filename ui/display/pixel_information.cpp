/*
 * Turns 0x00BBGGRR colours into raw pixels and works out shifts and maxima from channel masks. Set
 * must run before ColorToPixel: until then the masks are empty and each colour becomes pixel 0.
 */
#include "ui/display/pixel_information.h"

#include <bit>

namespace nv7 {
namespace {

int ZeroBitsAbove(std::uint32_t mask) {
    // An empty mask counts as 0, because countl_zero would answer 32 and shifting a 32-bit value
    // by 32 is undefined.
    return mask ? std::countl_zero(mask) : 0;
}

}  // namespace

void CPixelInformation::Set(const SPixelFormat& format) {
    format_ = format;
    redZeroBits_ = ZeroBitsAbove(format.redMask);
    greenZeroBits_ = ZeroBitsAbove(format.greenMask);
    blueZeroBits_ = ZeroBitsAbove(format.blueMask);
}

std::uint32_t CPixelInformation::ColorToPixel(ColorRef color) const {
    const std::uint32_t red = (color & 0xFF) << 24;
    const std::uint32_t green = ((color >> 8) & 0xFF) << 24;
    const std::uint32_t blue = ((color >> 16) & 0xFF) << 24;
    // For 5-6-5, green 0x80 becomes 0x80000000, goes down 21 bits to 0x400 and passes the mask
    // 0x07E0.
    return ((red >> redZeroBits_) & format_.redMask) |
           ((green >> greenZeroBits_) & format_.greenMask) |
           ((blue >> blueZeroBits_) & format_.blueMask);
}

int MaskShift(std::uint32_t mask) {
    return mask ? std::countr_zero(mask) : 0;
}

std::uint32_t MaskMaximum(std::uint32_t mask) {
    return mask >> MaskShift(mask);
}

std::uint32_t GetAlphaMask(const SPixelFormat& format, int* bytesPerPixel) {
    const int bytes = format.bitCount / 8;
    if (bytesPerPixel) *bytesPerPixel = bytes;
    std::uint32_t all;
    switch (bytes) {
        case 2:
            all = 0xFFFF;
            break;
        case 3:
            all = 0xFFFFFF;
            break;
        case 4:
            all = 0xFFFFFFFF;
            break;
        default:
            return 0;
    }
    return all & ~(format.redMask | format.greenMask | format.blueMask);
}

}  // namespace nv7
