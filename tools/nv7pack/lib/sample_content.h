#pragma once
// Deterministic stand-ins for the game's content (pictures and texts) with its kind of
// redundancy, for placeholder data, compression tests and benchmarks.

#include <cstddef>
#include <cstdint>

#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

// An 8-bit picture, width x height, row by row: a gradient sky, a banded sea, filled shapes,
// outlines and a block of noise.
Bytes SamplePicture(int width, int height, std::uint32_t seed);
// English prose of `size` bytes made of sentences of common words.
Bytes SampleEnglishText(std::size_t size, std::uint32_t seed);
// Big5-coded prose of `size` bytes (an even count): two-byte characters from a few hundred with
// uneven frequencies, full-width punctuation and line breaks.
Bytes SampleBig5Text(std::size_t size, std::uint32_t seed);

}  // namespace nv7::pack
