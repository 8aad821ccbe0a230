#pragma once
// The commands of an event script: 16-bit words c (class = c >> 13, sub-operation =
// (c >> 8) & 0x1f, low byte = c & 0xff), two bytes unless the command carries more words or
// texts. A text inside a command is a NUL-terminated Big5 string, and such a command ends at the
// next even offset after the terminator.
//
// The decoder finds a command's length from the bytes alone, so that the interpreter, the
// checker and the listing agree on where each command ends; it never reads outside the script.

#include <cstdint>
#include <span>

#include "game/events/event_format.h"

namespace nv7 {

enum class ScriptClass : int {
    Flow = 0,
    Choice = 1,
    Display = 2,
    Sound = 3,
    Test = 4,
    Update = 5,
    Action = 6,
    Skip = 7,
};

// Display sub-operations.
namespace display_op {
inline constexpr int kMessage = 0;
inline constexpr int kCrewLine = 1;
inline constexpr int kBlackFade = 3;
inline constexpr int kWhiteFade = 4;
inline constexpr int kBackgroundColour = 5;
inline constexpr int kBackground = 6;
inline constexpr int kClearStills = 7;
inline constexpr int kStill = 8;
inline constexpr int kAnimation = 9;
inline constexpr int kCurtainSweep = 10;
inline constexpr int kGoldBox = 11;
}  // namespace display_op

// The second word of a message, test or update command that says the data follows inline.
inline constexpr std::uint16_t kInlineData = 0xffff;
// The crew line's nine texts, one per personality, follow its 24 fixed bytes.
inline constexpr std::uint32_t kCrewLineFixedBytes = 24;
inline constexpr int kCrewLineTexts = 9;

struct SEventCommand {
    ScriptClass klass = ScriptClass::Flow;
    int sub = 0;
    int low = 0;
    std::uint32_t length = 2;  // bytes
    // The whole command, its texts included, lies inside the script.
    bool whole = false;
    // The byte after the offset list of a choice menu, from which its inline texts count.
    std::uint32_t textBase = 0;
    int choices = 0;
};

// The command at byte `at` of the script.
SEventCommand DecodeEventCommand(std::span<const std::uint8_t> script, std::uint32_t at,
                                 const SEventFileLayout& layout);

// The u16 at `at` of the script, 0 when it does not lie inside.
std::uint16_t ScriptWord(std::span<const std::uint8_t> script, std::uint64_t at);

// The length of the NUL-terminated text at `at`, or -1 when it runs past the script.
std::int64_t ScriptTextLength(std::span<const std::uint8_t> script, std::uint64_t at);

}  // namespace nv7
