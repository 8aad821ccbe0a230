#pragma once
// CD audio: music as the tracks of a disc. A "disc" is a folder named after the disc's label
// (any letter case) that holds one WAV file per track, "track02.wav" for track 2 ("Track02.WAV",
// "track02.cdda.wav" and "02.wav" serve too). It is looked for in the game folder, then where
// the system mounts removable media (/media/<user>/, /run/media/<user>/, /media/). Without it
// the open answers none and the engine plays its music from the music archive instead.
//
// Tracks play through the program's mixer on the CD line, one at a time, once or looping, with
// one track queued to follow; stopping may fade out. The position is reported as CD audio gives
// it: track, minutes, seconds and frames of 1/75 second. With the headless audio (platform/
// audio.h) tracks play silently on the clock.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace nv7::platform {

inline constexpr int kNoDisc = -1;
inline constexpr int kCdFramesPerSecond = 75;

// Starts CD audio; false only when it cannot start at all (headless: when a test says so).
// Without a sound device the tracks still play, silently, on the clock.
bool CdAudioInitialize();
// Closes the disc and ends CD audio.
void CdAudioTerminate();

// The disc of that label: a handle, or kNoDisc when CD audio is not started or no such folder
// exists. One disc is open at a time; opening another closes the first.
int CdAudioOpen(std::string_view label);
// Stops the track and closes the disc; nothing for kNoDisc.
void CdAudioClose(int disc);

// Every call on a handle that is not the open disc does nothing and answers false.
// Plays `track` from its start in place of whatever plays; false when the disc has no such
// track (nothing plays then).
bool CdAudioPlayTrack(int disc, int track, bool loop);
// `track` follows the track now playing when it ends (its pass, when it loops); with nothing
// playing it starts at once.
bool CdAudioNextPlayTrack(int disc, int track, bool loop);
// Stops the track, at once for 0 or fading out over that many milliseconds; the queued track is
// dropped.
bool CdAudioStop(int disc, std::uint32_t fadeMilliseconds);
bool CdAudioPause(int disc);
bool CdAudioResume(int disc);
// True while a track plays (or fades out); false while paused.
bool CdAudioIsPlaying(int disc);

struct CdPlayPosition {
    int track = 0;
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    // As CD audio packs it: track in the low byte, then minutes, seconds and frames.
    std::uint32_t Packed() const {
        return static_cast<std::uint32_t>(track & 0xFF) |
               (static_cast<std::uint32_t>(minutes & 0xFF) << 8) |
               (static_cast<std::uint32_t>(seconds & 0xFF) << 16) |
               (static_cast<std::uint32_t>(frames & 0xFF) << 24);
    }
};
// A track's position `frames` frames of a sound of `rate` frames a second into it.
CdPlayPosition CdPositionAt(int track, std::uint64_t frames, int rate);

// The position in the track playing (or paused); false when no track plays.
bool CdAudioGetPlayingPos(int disc, CdPlayPosition& position);

// The folder of the disc with this label; nothing when there is none or the label is not a plain
// folder name.
std::optional<std::filesystem::path> FindDiscFolder(std::string_view label);

// --- Headless control, for tests -----------------------------------------------------------

// The next CdAudioInitialize fails.
void ScriptCdAudioFailure();

}  // namespace nv7::platform
