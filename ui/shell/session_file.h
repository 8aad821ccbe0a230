#pragma once
// A recorded play session, as a text file: what a run of the program started from (program,
// random seed, settings, the files of the user's data folder), every input it received stamped
// with the frame it arrived in, and checks of what the program showed and held at the frames the
// player pressed something and when it ended. A replay feeds the input back at the same frames
// and compares the checks (ui/shell/session.h).
//
//   nv7 session 1
//   program nv7zt
//   seed 1234
//   settings 0 1 1 0 0 0 0
//   start-file SaveDat2.NV7 0123456789abcdef 41872
//   check 40 picture 0123456789abcdef world 0123456789abcdef screen CTitleMenuView
//   frame 40 move 320 240
//   frame 40 press left
//   frame 42 release left
//   frame 97 answer yes
//   end 1200 picture 0123456789abcdef world 0123456789abcdef screen none
//   end-file SaveDat0.NV7 0123456789abcdef 41872
//
// A session file is outside input (anyone may hand one over): the reader checks every line and
// every field, refuses anything it does not know and says which line is wrong and why. A session
// without its end line is one whose program never ended (it crashed or was killed while
// recording); it replays up to its last input.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace nv7 {

inline constexpr int kSessionVersion = 1;
// Bounds of what a session may hold; a file beyond them is refused rather than trusted.
inline constexpr std::size_t kMaxSessionBytes = 64u << 20;
inline constexpr std::size_t kMaxSessionLine = 512;
inline constexpr std::size_t kMaxScreenName = 200;
inline constexpr std::uint32_t kMaxSessionFrame = 0x7fffffff;

enum class SessionEventKind : std::uint8_t {
    Input,   // keyboard, mouse or controller
    Window,  // the window closed, the program told to quit, a menu key (Alt and a letter)
    Answer,  // the answer to a message box
};

struct SSessionEvent {
    std::uint32_t frame = 0;
    SessionEventKind kind = SessionEventKind::Input;
    platform::ScriptedInput input;  // Input (its time unused)
    platform::ScriptedEvent window{platform::ScriptedEventKind::Quit};  // Window
    platform::MessageBoxAnswer answer = platform::MessageBoxAnswer::Ok;  // Answer
};

// What the program showed and held at a frame: the hash of the last picture it presented, the
// hash of the world's saved state, and the screen in front.
struct SSessionCheck {
    std::uint32_t frame = 0;
    std::uint64_t picture = 0;
    std::uint64_t world = 0;
    std::string screen;

    bool operator==(const SSessionCheck&) const = default;
};

// A file of the user's data folder: its name (a plain file name) with the hash and size of its
// contents.
struct SSessionFile {
    std::string name;
    std::uint64_t hash = 0;
    std::uint64_t size = 0;

    bool operator==(const SSessionFile&) const = default;
};

struct SSession {
    std::string program;
    std::uint32_t seed = 0;
    SSettings settings;
    std::vector<SSessionFile> startFiles;
    std::vector<SSessionEvent> events;  // in frame order, as they came
    std::vector<SSessionCheck> checks;  // in frame order, one a frame at most
    bool ended = false;                 // the end line is there
    SSessionCheck end;                  // its frame: the frame the program ended in
    std::vector<SSessionFile> endFiles;
};

// Reads a session. False for a damaged or foreign file, with `error` saying which line is wrong
// and how ("line 12: a frame before the one of line 11").
bool ParseSession(std::string_view text, SSession& session, std::string& error);

// The lines of a session, each ending in '\n': the header (up to the start files), one event,
// one check, the end line and an end file. A recording writes them as the run goes.
std::string FormatSessionHeader(const SSession& session);
std::string FormatSessionEvent(const SSessionEvent& event);
std::string FormatSessionCheck(const SSessionCheck& check);
std::string FormatSessionEnd(const SSessionCheck& end);
std::string FormatSessionEndFile(const SSessionFile& file);
// The whole file: the header, then each frame's check before its events, then the end.
std::string FormatSession(const SSession& session);

// A plain file name a session may name: letters, digits, '.', '_' and '-', not starting with a
// dot, at most 64 characters.
bool IsSessionFileName(std::string_view name);

// The 64-bit FNV-1a hash the checks and files use.
std::uint64_t SessionHash(const void* data, std::size_t size,
                          std::uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace nv7
