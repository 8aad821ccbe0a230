#pragma once
// The display's pixel format and the conversion of colours (0x00BBGGRR) to raw pixels.

#include <cstdint>

namespace nv7 {

// A colour as the game writes it: red in the low byte, then green, then blue.
using ColorRef = std::uint32_t;
constexpr ColorRef MakeColorRef(int red, int green, int blue) {
    return static_cast<ColorRef>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

struct SPixelFormat {
    int bitCount = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

// The 5-6-5 format every surface of the program uses.
inline constexpr SPixelFormat kPixelFormat565{16, 0xF800, 0x07E0, 0x001F};

class CPixelInformation {
public:
    virtual ~CPixelInformation() = default;

    void Set(const SPixelFormat& format);
    const SPixelFormat& Format() const { return format_; }

    // Each component moved to the top byte, shifted down by the mask's zero bits above it and
    // masked.
    std::uint32_t ColorToPixel(ColorRef color) const;

    // Number of zero bits above each mask's highest set bit (0 to 31).
    int RedZeroBits() const { return redZeroBits_; }
    int GreenZeroBits() const { return greenZeroBits_; }
    int BlueZeroBits() const { return blueZeroBits_; }

private:
    SPixelFormat format_;
    int redZeroBits_ = 0;
    int greenZeroBits_ = 0;
    int blueZeroBits_ = 0;
};

// Position of a mask's lowest set bit (0 for an empty mask) and its largest channel value (the
// mask shifted down): what a software effect needs to work on one channel.
int MaskShift(std::uint32_t mask);
std::uint32_t MaskMaximum(std::uint32_t mask);

// The bits of a pixel that belong to no colour channel, within its 2, 3 or 4 bytes; 0 for other
// sizes. bytesPerPixel may be none.
std::uint32_t GetAlphaMask(const SPixelFormat& format, int* bytesPerPixel);

}  // namespace nv7
