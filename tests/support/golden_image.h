#pragma once
// Golden pictures: a 5-6-5 picture is compared with tests/data/golden/NAME.png. Running the
// tests with NV7_REWRITE_GOLDEN=1 in the environment writes the pictures instead; look at them
// before committing. A mismatch writes the picture seen as NAME.actual.png in the working folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

namespace nv7::test {

// `pixels` holds `height` rows of `pitch` pixels; the first `width` of each row are compared.
::testing::AssertionResult MatchesGolden(const std::string& name, int width, int height,
                                         std::span<const std::uint16_t> pixels, int pitch);

}  // namespace nv7::test
