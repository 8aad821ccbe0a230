/*
 * Splits a 5-6-5 picture into three byte planes, shifts the channel values towards black or white,
 * and packs them back into pixels. Capture must come first, since it sets the size, masks and
 * planes that the other methods read. ComputeStep then reads the source planes and overwrites the
 * result planes, which Write puts into a surface.
 */
#include "ui/display/fade_effector.h"

#include <algorithm>
#include <array>

#include "ui/display/pixel_information.h"
#include "ui/display/surface.h"

namespace nv7 {
namespace {

// value x part / whole, a whole of 0 or less counting as all of it.
std::int64_t Share(std::int64_t value, std::int64_t part, std::int64_t whole) {
    if (whole <= 0) return value;
    // The clamp keeps the answer between 0 and value even when part runs past whole. Division
    // rounds down: 63 x 5 / 16 gives 19.
    return value * std::clamp<std::int64_t>(part, 0, whole) / whole;
}

}  // namespace

int CFadeEffector::Capture(CSurfaceBase& surface) {
    platform::LockedPixels view;
    if (!surface.Lock(view)) return 0;
    // Every surface of the program is 5-6-5: two bytes a pixel, three channels by their masks.
    const SPixelFormat& format = kPixelFormat565;
    bytesPerPixel_ = format.bitCount / 8;
    const std::uint32_t masks[3] = {format.redMask, format.greenMask, format.blueMask};
    for (int c = 0; c < 3; ++c) {
        mask_[c] = masks[c];
        shift_[c] = MaskShift(masks[c]);
        maximum_[c] = static_cast<int>(MaskMaximum(masks[c]));
    }
    width_ = view.width;
    height_ = view.height;
    const std::size_t count = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    for (int c = 0; c < 3; ++c) {
        source_[c].resize(count);
        result_[c].resize(count);
    }
    std::size_t i = 0;
    for (int y = 0; y < height_; ++y) {
        const std::uint16_t* row = view.Row(y);
        for (int x = 0; x < width_; ++x, ++i) {
            for (int c = 0; c < 3; ++c)
                source_[c][i] = static_cast<std::uint8_t>((row[x] & mask_[c]) >> shift_[c]);
        }
    }
    // Until the first ComputeStep the result is the picture itself, so Write would put it back
    // unchanged.
    for (int c = 0; c < 3; ++c)
        result_[c] = source_[c];
    return 1;
}

void CFadeEffector::ComputeStep(bool black, bool towards, int step, int steps,
                                std::uint32_t elapsed, std::uint32_t duration) {
    for (int c = 0; c < 3; ++c) {
        const int m = maximum_[c];
        const std::int64_t byStep = Share(m, step, steps);
        const std::int64_t byClock = Share(m, elapsed, duration);
        // With green's maximum of 63, step 4 of 16 gives 15 and 500 of 1000 elapsed gives 31, so
        // towards takes 31 and away takes 15.
        const int amount =
            static_cast<int>(towards ? std::max(byStep, byClock) : std::min(byStep, byClock));
        // One table a channel: the step is the same for every pixel.
        std::array<std::uint8_t, 256> table;
        // The limits at 0 and the maximum keep a value from wrapping, or from spilling into a
        // neighbouring channel when Write shifts it back.
        for (int v = 0; v < 256; ++v)
            table[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(
                black ? std::max(v - amount, 0) : std::min(v + amount, m));
        // Starting from the source each time keeps rounding from adding up and lets steps be
        // computed in any order.
        std::transform(source_[c].begin(), source_[c].end(), result_[c].begin(),
                       [&table](std::uint8_t v) { return table[v]; });
    }
}

int CFadeEffector::Write(CSurfaceBase& surface) const {
    platform::LockedPixels view;
    // Before a Capture bytesPerPixel_ is 0, so this fails without locking. The size must match
    // exactly, because the planes are indexed with the captured width.
    if (bytesPerPixel_ != 2 || !surface.Lock(view) || view.width != width_ ||
        view.height != height_)
        return 0;
    std::size_t i = 0;
    for (int y = 0; y < height_; ++y) {
        std::uint16_t* row = view.Row(y);
        for (int x = 0; x < width_; ++x, ++i) {
            row[x] = static_cast<std::uint16_t>((result_[0][i] << shift_[0]) |
                                                (result_[1][i] << shift_[1]) |
                                                (result_[2][i] << shift_[2]));
        }
    }
    return 1;
}

int CFadeEffector::GetResult(int channel, int x, int y) const {
    if (channel < 0 || channel > 2 || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return result_[channel][static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)];
}

}  // namespace nv7
