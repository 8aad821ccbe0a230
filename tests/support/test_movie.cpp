/*
 * Encodes a short two-colour movie with an optional tone, and tells its two colours apart in 5-6-5
 * pixels. WriteTestMovie gathers sizes, a picture callback and sound samples into one encoding and
 * passes it to the encoder. The pixel predicates leave wide margins around the colours the
 * callback paints.
 */
#include "support/test_movie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/movie_encoder.h"

namespace nv7::test {

void WriteTestMovie(const std::filesystem::path& path, const TestMovie& movie) {
    platform::MovieEncoding encoding;
    encoding.width = 64;
    encoding.height = 48;
    encoding.framesPerSecond = 1000 / kTestMoviePictureMs;
    encoding.frameCount = movie.shown ? movie.pictures : 0;
    // The division rounds down, so an odd count gives blue the extra picture: 5 pictures are 2 red
    // and 3 blue.
    encoding.drawPicture = [half = movie.pictures / 2](int n, std::vector<std::uint8_t>& rgb) {
        for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
            rgb[i] = n < half ? 230 : 20;
            rgb[i + 1] = 20;
            rgb[i + 2] = n < half ? 20 : 230;
        }
    };
    if (movie.sound) {
        // Taken from the movie's length, not from frameCount, so the tone keeps its full length
        // when the pictures are left out.
        const int frames = encoding.soundRate * TestMovieMs(movie) / 1000;
        for (int i = 0; i < frames; ++i) {
            const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 0.06));
            encoding.sound.push_back(v);
            encoding.sound.push_back(v);
        }
    }
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(platform::EncodeMovie(path, encoding, error)) << error;
}

// The painted red 230 becomes 28 of 31 in five bits and the blue 20 becomes 2, well inside both
// limits.
bool IsRedPixel(std::uint16_t pixel) {
    return (pixel >> 11) > 20 && (pixel & 0x1F) < 8;
}

bool IsBluePixel(std::uint16_t pixel) {
    return (pixel >> 11) < 8 && (pixel & 0x1F) > 20;
}

}  // namespace nv7::test
