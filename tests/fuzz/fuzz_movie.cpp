// Movie files: opened, played on a fake clock for as long as a movie of a few seconds lasts, and
// closed. A file that opens must end by itself (its end or its giving up) within that time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <system_error>
#include <string>

#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/movie.h"
#include "platform/window.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace nv7::platform;
    // The player reads files: each input is written to one of this run's own.
    static const struct TempFile {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("nv7_fuzz_movie_" + std::to_string(std::random_device{}()));
        ~TempFile() {
            std::error_code ec;
            std::filesystem::remove(path, ec);
        }
    } file;
    const std::filesystem::path& path = file.path;
    static WindowEvents events;
    static const bool ready = [] {
        UseFakeClock(1000);
        UseHeadlessWindow();
        UseHeadlessAudio();
        return CreateMainWindow("fuzz", false, &events) && MovieServiceStart();
    }();
    if (!ready || !WriteWholeFile(path, data, size)) return 0;
    if (OpenMovie(path, {0, 0, 640, 480}) && RunMovie()) {
        int event = 0;
        // The seeds last well under ten seconds; a damaged movie lasts no longer than its data.
        for (int pump = 0; pump < 300 && !NextMovieEvent(event); ++pump) {
            AdvanceFakeClock(34);
            PumpEvents();
        }
    }
    CloseMovie();
    return 0;
}
