#include "game/events/event_command.h"

#include <algorithm>

namespace nv7 {
namespace {

constexpr std::uint64_t EvenAfter(std::uint64_t n) {
    return (n + 1) & ~std::uint64_t{1};
}

// The even offset after the text at `text`; 0 when the text runs past the script.
std::uint64_t AfterText(std::span<const std::uint8_t> script, std::uint64_t text) {
    const std::int64_t length = ScriptTextLength(script, text);
    return length < 0 ? 0 : EvenAfter(text + static_cast<std::uint64_t>(length) + 1);
}

// Fixed bytes of the commands without texts; 0 for those whose length depends on their data.
std::uint32_t FixedLength(std::span<const std::uint8_t> script, std::uint32_t at,
                          const SEventCommand& c, const SEventFileLayout& layout) {
    const std::uint16_t second = ScriptWord(script, std::uint64_t{at} + 2);
    switch (c.klass) {
        case ScriptClass::Flow:
            return c.sub <= 4 ? 4 : 2;
        case ScriptClass::Choice:
            return c.sub == 1 || c.sub == 2 ? 0 : 2;
        case ScriptClass::Display:
            switch (c.sub) {
                case display_op::kMessage:
                    return second == kInlineData ? 0 : 6;
                case display_op::kCrewLine:
                    return 0;
                case display_op::kBackgroundColour:
                    return 6;
                case display_op::kBackground:
                    return 4;
                case display_op::kStill:
                    return (second & 0x8000) ? 4 : 8;
                case display_op::kCurtainSweep:
                    return layout.curtainSweep ? 6 : 2;
                default:
                    return 2;
            }
        case ScriptClass::Test:
            if (c.sub == 0) return second == kInlineData ? 8 : 4;
            return c.sub == 1 ? 4 : 2;
        case ScriptClass::Update:
            if (c.sub == 0) return second == kInlineData ? 8 : 4;
            return 2;
        case ScriptClass::Action:
            return c.sub == 3 ? 4 : 2;
        case ScriptClass::Sound:
        case ScriptClass::Skip:
            return 2;
    }
    return 2;
}

// The end of a command with texts (absolute in the script); 0 when a text runs past it.
std::uint64_t TextCommandEnd(std::span<const std::uint8_t> script, std::uint32_t at,
                             SEventCommand& c) {
    if (c.klass == ScriptClass::Choice) {
        c.choices = c.sub + 1;
        c.textBase = at + 2u + 2u * static_cast<std::uint32_t>(c.choices);
        if (!FitsIn(script.size(), at, c.textBase - at)) return 0;
        // The command ends after the text at the last choice's offset, whether that choice is
        // inline or names a message.
        const std::uint16_t last = ScriptWord(script, c.textBase - 2u);
        return AfterText(script, std::uint64_t{c.textBase} + last);
    }
    if (c.sub == display_op::kMessage) return AfterText(script, std::uint64_t{at} + 6);
    // The crew line ends after its furthest inline text.
    if (!FitsIn(script.size(), at, kCrewLineFixedBytes)) return 0;
    const std::uint16_t messageBits = ScriptWord(script, std::uint64_t{at} + 2);
    std::uint64_t end = std::uint64_t{at} + kCrewLineFixedBytes;
    for (int i = 0; i < kCrewLineTexts; ++i) {
        if (messageBits & (0x8000u >> i)) continue;
        const std::uint16_t offset = ScriptWord(script, std::uint64_t{at} + 4 + 2u * i);
        const std::uint64_t after =
            AfterText(script, std::uint64_t{at} + kCrewLineFixedBytes + offset);
        if (after == 0) return 0;
        end = std::max(end, after);
    }
    return end;
}

}  // namespace

std::uint16_t ScriptWord(std::span<const std::uint8_t> script, std::uint64_t at) {
    return FitsIn(script.size(), at, 2) ? ReadU16At(script, static_cast<std::size_t>(at)) : 0;
}

std::int64_t ScriptTextLength(std::span<const std::uint8_t> script, std::uint64_t at) {
    if (at >= script.size()) return -1;
    const auto begin = script.begin() + static_cast<std::ptrdiff_t>(at);
    const auto nul = std::find(begin, script.end(), std::uint8_t{0});
    return nul == script.end() ? -1 : nul - begin;
}

SEventCommand DecodeEventCommand(std::span<const std::uint8_t> script, std::uint32_t at,
                                 const SEventFileLayout& layout) {
    SEventCommand c;
    const std::uint16_t word = ScriptWord(script, at);
    c.klass = static_cast<ScriptClass>(word >> 13);
    c.sub = (word >> 8) & 0x1f;
    c.low = word & 0xff;
    if (!FitsIn(script.size(), at, 2)) return c;
    const std::uint32_t fixed = FixedLength(script, at, c, layout);
    if (fixed != 0) {
        c.length = fixed;
        c.whole = FitsIn(script.size(), at, fixed);
        return c;
    }
    const std::uint64_t end = TextCommandEnd(script, at, c);
    if (end == 0 || end > script.size()) {
        // A text that runs past the script: the command is not whole.
        c.length = static_cast<std::uint32_t>(script.size() - at);
        return c;
    }
    c.length = static_cast<std::uint32_t>(end - at);
    c.whole = true;
    return c;
}

}  // namespace nv7
