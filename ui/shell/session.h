#pragma once
// Recorded play sessions, a testing aid of both programs (not a game feature).
//
// Recording (--record FILE) writes down everything a run of the program depends on: the random
// seed, the settings, the files of the user's data folder it starts with, and every input it
// receives (keys, mouse, controller, the window's close box and menu keys, the answers to message
// boxes), each stamped with the frame it arrived in. Replaying (--replay FILE) feeds the same
// input back at the same frames, so that the run is the same on any machine and at any speed.
//
// What makes it exact: in a session the program reads its input from the headless input, fed only
// at the frame step's hook (the recording feeds it the player's captured events there, the replay
// the recorded ones); the clock is a fake one that moves by the program's waits (a recording keeps
// it at the wall clock's pace, a replay runs as fast as the machine does); sound is the headless
// mixer, which plays on that clock; the desktop's focus and painting events are left out; the
// random generator starts from the recorded seed.
//
// At each frame where something is pressed the recording notes a check (the hash of the last
// picture presented, the hash of the world's saved state, the screen in front), and when the
// program ends, the same with the files of the user's data folder. A replay compares them: a
// different screen, or an input the program does not take where the session gives it, means the
// session no longer fits the program, and the replay stops there and says where; different
// pictures, world or saves are reported with the frame and screen where they first differ, and the
// replay goes on to the end and writes the session with the checks it met, for refreshing a
// session on purpose after a screen changed.
//
// Random input (--random-input SEED) is a player who presses anything; with --record its session
// is kept, so that a failure the soak test finds replays.

#include <cstdint>
#include <string>

namespace nv7 {

struct SSessionOptions {
    std::string record;  // --record FILE
    std::string replay;  // --replay FILE
    std::string out;     // --out FOLDER: where a replay writes what it reached
    std::string saves;   // --saves FOLDER: the files a replay's user data folder starts with
    bool randomInput = false;  // --random-input SEED
    std::uint32_t randomSeed = 0;
    std::uint32_t frames = 0;  // --frames N: a recording told to quit after N frames (0: never)
    bool watch = false;  // --watch: a replay at the recorded pace, on the display the system has
    bool pictures = false;  // --pictures: a replay writes the picture of every check
};

// A replay's statuses besides 0 (everything as recorded) and the program's own.
inline constexpr int kReplayDiffers = 3;  // it followed the session; pictures, world or files differ
inline constexpr int kReplayLost = 4;     // the session no longer fits the program
// An output of the replay (its result, a picture, the session it met) could not be written: this
// status comes before any other, whose evidence in the output folder would be missing.
inline constexpr int kReplayOutputFailed = 5;
inline constexpr int kSessionRefused = 2;  // the session cannot start (unreadable, damaged, ...)

// Starts the session the options ask for (nothing when none); before the program runs. False,
// after a message on standard error, when it cannot start: a session file unreadable or damaged,
// the files it starts from not there, a recording that cannot be written.
bool BeginSession(const SSessionOptions& options);
bool SessionRuns();
bool SessionReplays();

// Once the settings are read (and the program about to use them): a replay puts the recorded
// ones in their place; a recording writes them down with the rest of its header.
void SettleSessionSettings();

// After the program ran and ended with `status`: ends the recording, or judges the replay and
// writes what it reached. Returns the status the program ends with.
int EndSession(int status);

}  // namespace nv7
