#pragma once
// Golden pictures for screen tests: a part of a captured 5-6-5 frame compared pixel for pixel
// with a PNG of tests/data/golden/. With NV7_REWRITE_GOLDEN=1 in the environment the PNG is
// written from the capture instead (and the test passes), so that an intended change of a
// picture is one run followed by a look at the new files.
//
// The PNGs hold the 5-6-5 values widened to 8 bits by repeating their top bits, which narrows
// back exactly; they are written by this helper only (8-bit RGB, no row filters).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/rect.h"
#include "platform/video_surface.h"

namespace nv7::test {

struct Picture565 {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;

    std::uint16_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// The part of the last presented frame (the whole frame for none).
Picture565 CaptureFrame(const platform::CapturedFrameSink& sink, const SRect* part = nullptr);
// A part of a picture.
Picture565 CropPicture(const Picture565& picture, const SRect& part);
// The part of a surface's picture.
Picture565 CaptureSurface(const platform::VideoSurface& surface, const SRect* part = nullptr);

// Compares with tests/data/golden/<name>.png, or rewrites it under the switch. On a mismatch
// the capture is written beside the build as <name>.actual.png for a look.
::testing::AssertionResult MatchesGolden(const std::string& name, const Picture565& picture);

}  // namespace nv7::test
