#pragma once
// The software fade: a picture split once into three planes of channel values, from which each
// step of a fade to black or white is computed and written back. Splitting once and computing
// on bytes keeps a step of a 640 x 480 picture well inside a frame.

#include <cstdint>
#include <vector>

namespace nv7 {

class CSurfaceBase;

class CFadeEffector {
public:
    CFadeEffector() = default;
    CFadeEffector(const CFadeEffector&) = delete;
    CFadeEffector& operator=(const CFadeEffector&) = delete;
    virtual ~CFadeEffector() = default;

    // Reads the surface's picture into the source planes; 0 when it cannot be read.
    int Capture(CSurfaceBase& surface);
    // The result of the step towards black or white: each channel moved by its largest value
    // times the larger (towards) or the smaller (away) of step / steps and elapsed / duration,
    // so that a fade never lags behind the clock. steps and duration of 0 or less: the plain
    // colour towards it, the picture itself away from it.
    void ComputeStep(bool black, bool towards, int step, int steps, std::uint32_t elapsed,
                     std::uint32_t duration);
    // Writes the result planes into the surface (the size captured); 0 when it cannot.
    int Write(CSurfaceBase& surface) const;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    // The largest value of channel 0 (red), 1 (green) or 2 (blue).
    int GetMaximum(int channel) const { return maximum_[channel]; }
    // A result channel value at (x, y).
    int GetResult(int channel, int x, int y) const;

private:
    int bytesPerPixel_ = 0;
    int shift_[3] = {};
    int maximum_[3] = {};
    std::uint32_t mask_[3] = {};
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> source_[3];
    std::vector<std::uint8_t> result_[3];
};

}  // namespace nv7
