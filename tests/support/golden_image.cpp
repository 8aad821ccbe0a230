/*
 * Compares a 5-6-5 picture with a stored PNG in 8-bit RGB. The pixels seen are first widened into
 * an RGB picture without row padding, which then serves three ends: it is written as the golden
 * picture when rewriting, compared with the golden byte for byte, or saved for a look when the
 * comparison fails.
 */
#include "support/golden_image.h"

#include <cstdlib>
#include <filesystem>

#include "tools/nv7pack/lib/png_image.h"

namespace nv7::test {
namespace {

// Each channel's top bits are repeated below it: green 32 becomes 128 | 2 = 130, and a full
// channel becomes 255.
std::uint32_t Rgb(std::uint16_t p) {
    const std::uint32_t r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    const std::uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4),
                        b = (b5 << 3) | (b5 >> 2);
    return (r << 16) | (g << 8) | b;
}

// Without the variable the folder is relative, so it is found only from a working folder that
// holds tests/data.
std::filesystem::path GoldenFolder() {
    const char* data = std::getenv("NV7_TEST_DATA");
    return std::filesystem::path(data ? data : "tests/data") / "golden";
}

}  // namespace

::testing::AssertionResult MatchesGolden(const std::string& name, int width, int height,
                                         std::span<const std::uint16_t> pixels, int pitch) {
    // The last row need not be padded to the pitch: width 3, height 2 and pitch 5 need 5 + 3 = 8
    // pixels.
    if (width <= 0 || height <= 0 || pitch < width ||
        pixels.size() < static_cast<std::size_t>(pitch) * (height - 1) + width)
        return ::testing::AssertionFailure() << name << ": no picture to compare";
    pack::RgbPicture seen(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            seen.Set(x, y, Rgb(pixels[static_cast<std::size_t>(y) * pitch + x]));
    const std::filesystem::path path = GoldenFolder() / (name + ".png");
    const char* rewrite = std::getenv("NV7_REWRITE_GOLDEN");
    // Only the exact value "1" rewrites.
    if (rewrite && std::string(rewrite) == "1") {
        if (!pack::WritePng(path, seen))
            return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    pack::RgbPicture golden;
    if (!pack::ReadPng(path, golden)) {
        pack::WritePng(name + ".actual.png", seen);
        return ::testing::AssertionFailure()
               << "no golden picture " << path << " (NV7_REWRITE_GOLDEN=1 writes it)";
    }
    if (golden.width != width || golden.height != height) {
        pack::WritePng(name + ".actual.png", seen);
        return ::testing::AssertionFailure()
               << name << ": golden picture is " << golden.width << " x " << golden.height
               << ", seen " << width << " x " << height;
    }
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Three bytes a pixel: at width 10, pixel (2, 1) starts at 36. One offset serves both
            // pictures because their sizes were found equal above.
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            // All 8 bits of a channel count here, so a golden pixel matches only if it holds
            // exactly the widened value.
            if (!std::equal(&golden.pixels[at], &golden.pixels[at] + 3, &seen.pixels[at])) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    pack::WritePng(name + ".actual.png", seen);
    return ::testing::AssertionFailure()
           << name << ": " << differing << " pixels differ, the first at (" << firstX << ", "
           << firstY << "); seen in " << name << ".actual.png";
}

}  // namespace nv7::test
