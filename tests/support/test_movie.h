#pragma once
// Small movies for tests, written with the platform's encoder: 64 x 48 pictures at 25 a second,
// the first half red and the second half blue, and a tone as long as the pictures.

#include <cstdint>
#include <filesystem>

namespace nv7::test {

inline constexpr int kTestMoviePictureMs = 40;

struct TestMovie {
    int pictures = 20;  // the movie's length in pictures
    bool shown = true;  // false: the pictures are left out, only the sound is written
    bool sound = true;
};

// Writes the movie; fails the running test when it cannot.
void WriteTestMovie(const std::filesystem::path& path, const TestMovie& movie = {});
// The movie's length in milliseconds.
inline int TestMovieMs(const TestMovie& movie) {
    return movie.pictures * kTestMoviePictureMs;
}

// Whether a 5-6-5 pixel is mostly red, or mostly blue (the codec blurs the exact colours).
bool IsRedPixel(std::uint16_t pixel);
bool IsBluePixel(std::uint16_t pixel);

}  // namespace nv7::test
