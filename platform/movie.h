#pragma once
// Movies: a file in any container and codecs FFmpeg knows, recognised by its content (the game's
// movie names have no extension), played into a rectangle of the window's client area while the
// program pumps its events (platform/window.h). On each pump the player decodes what has come
// due: the picture due now is scaled into the rectangle and presented in 5-6-5, and the sound is
// resampled to the mixer's rate and fed to a voice of its own on the wave line. What the movie
// has to report (its end) waits in a queue, and the next pump tells the window's handlers
// (WindowEvents::OnMovieEvent), who take the events without waiting.
//
// The movie runs on the clock (platform/clock.h): on the fake clock a test decides how far it
// has come. With the headless window and audio its pictures are captured and its sound plays
// silently on the clock.
//
// A movie file is outside input. Opening gives up after a few seconds of real time; one pump
// reads a bounded number of packets and keeps a bounded number of pictures; timestamps that run
// backwards or leap ahead are evened out; a stream that decodes to nothing for hundreds of
// packets is given up. So a file that is no movie is refused at once, a movie that cannot be
// decoded ends with kMovieErrorAbort, a movie that is cut short ends with kMovieComplete where
// its data ends, and no movie outlasts its own pictures and sound.

#include <cstdint>
#include <filesystem>

namespace nv7::platform {

// The events of a movie.
inline constexpr int kMovieComplete = 1;    // played to its end
inline constexpr int kMovieErrorAbort = 3;  // given up: what is left cannot be decoded

// A rectangle of the 640 x 480 client area.
struct MovieRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Starts the service; false when it cannot: the FFmpeg libraries found at run time are not the
// ones the program was built for, or a test said so.
bool MovieServiceStart();
// Closes any movie and ends the service.
void MovieServiceStop();
bool MovieServiceStarted();

// Opens a movie to play into `rect` (clipped to the client area). False, and nothing open, when
// the service is not started or the file holds neither pictures nor sound that can be decoded.
// One movie is open at a time: opening closes the one before.
bool OpenMovie(const std::filesystem::path& path, MovieRect rect);
// Plays the open movie from its start: the rectangle turns black until its first picture.
bool RunMovie();
// Moves the open movie's rectangle.
void SetMovieRect(MovieRect rect);
// Takes the open movie's next event without waiting; false when none waits.
bool NextMovieEvent(int& event);
// Stops and closes the movie: nothing more is presented, its voice goes, its events are dropped.
void CloseMovie();
bool MovieIsOpen();

// How far the open movie has come, for tests and benchmarks.
struct MovieProgress {
    bool open = false;
    bool running = false;
    bool ended = false;  // its last event was queued
    bool hasPicture = false;
    bool hasSound = false;
    int picturesShown = 0;
    std::uint64_t soundFramesQueued = 0;  // at the mixer's rate
    std::uint32_t soundVoice = 0;         // the mixer's voice of its sound; 0 without
};
MovieProgress CurrentMovieProgress();

// For benchmarks: decodes the open movie's next picture and scales it into the rectangle without
// presenting it; false when no picture is left.
bool DecodeNextMoviePicture();

// --- Headless control, for tests -----------------------------------------------------------

// The next MovieServiceStart fails.
void ScriptMovieServiceFailure();
// The open movie reports `event` now, as it would at its end or on giving up; the next pump
// announces it.
void ScriptMovieEvent(int event);

}  // namespace nv7::platform
