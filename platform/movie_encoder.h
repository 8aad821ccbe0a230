#pragma once
// Writing a movie, for the demo data and for tests: pictures drawn by the caller and a sound
// given as samples, encoded as MPEG-1 video with MPEG audio layer II in an MPEG program stream,
// a file any FFmpeg reads back (platform/movie.h), whatever its name.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace nv7::platform {

struct MovieEncoding {
    int width = 320;  // even
    int height = 240;
    int framesPerSecond = 25;
    int frameCount = 0;
    // Draws picture n (0 up) into `rgb`: width x height pixels of red, green and blue bytes,
    // rows packed.
    std::function<void(int n, std::vector<std::uint8_t>& rgb)> drawPicture;
    // The sound: 16-bit stereo, interleaved, at `soundRate` frames a second; none when empty.
    int soundRate = 44100;
    std::vector<std::int16_t> sound;
};

// Writes the movie to `path`; false with a reason in `error` when it cannot.
bool EncodeMovie(const std::filesystem::path& path, const MovieEncoding& movie, std::string& error);

}  // namespace nv7::platform
