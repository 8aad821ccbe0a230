#pragma once
// The event script interpreter: runs one script for one trigger record and one outcome. It shows
// messages and pictures, asks questions, plays music and sounds, tests conditions, changes the
// world, starts mini-games, moves fleets, changes the place and ends the game. A branch value
// carried through the script lets later commands jump on an answer, a test or a game's result.
//
// The cursor knows the script's size: a command, a jump target or a text that crosses the end
// ends the script. Jumps only go forward, so every script ends.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/events/event_command.h"

namespace nv7 {

class CEvent;

// What a step tells the runner.
enum class StepCode : int {
    End = 0,     // end the script
    Store = 1,   // end it and store the value as the record's script for the outcome
    Branch = 2,  // set the branch value and go on
    Next = 3,    // go on
};

struct SStepResult {
    StepCode code = StepCode::Next;
    int value = 0;
};

// The choices of a choice command: two or three texts, no cancel entry.
class CScriptMenuData {
public:
    int GetCount() const { return m_count; }
    std::string_view GetText(int i) const;
    int GetCancelIndex() const { return -1; }
    void Add(std::string_view text);
    // The texts, for the presenter's menu.
    std::span<const std::string_view> Texts() const {
        return std::span<const std::string_view>(m_texts).first(static_cast<std::size_t>(m_count));
    }

private:
    std::array<std::string_view, 3> m_texts{};
    int m_count = 0;
};

class SEventScript {
public:
    SEventScript(CEvent& event, std::span<const std::uint8_t> script)
        : m_event(event), m_script(script) {}

    // Executes the command under the cursor with the current branch value; `length` gets the
    // bytes the cursor moves on by when the runner goes on (a jump's distance included).
    SStepResult Step(int branch, std::uint32_t& length);
    std::uint32_t GetCursor() const { return m_cursor; }
    void Advance(std::uint32_t length) { m_cursor += length; }
    bool IsAtEnd() const { return m_cursor >= m_script.size(); }

private:
    SStepResult Flow(const SEventCommand& c, int branch, std::uint32_t& length);
    SStepResult Choice(const SEventCommand& c);
    SStepResult Display(const SEventCommand& c);
    SStepResult Sound(const SEventCommand& c);
    SStepResult Test(const SEventCommand& c);
    SStepResult Update(const SEventCommand& c);
    SStepResult Action(const SEventCommand& c);
    void ShowMessageCommand();
    void ShowCrewLine();
    void ShowBackground(const SEventCommand& c);
    void ShowStill(const SEventCommand& c);

    std::uint16_t Word(std::uint32_t offset) const {
        return ScriptWord(m_script, m_cursor + offset);
    }
    std::uint32_t Long(std::uint32_t offset) const;
    // The NUL-terminated text at a byte of the script (inside it: the command was whole).
    std::string_view Text(std::uint64_t at) const;
    // The text of message m of the file's message table; empty when there is none.
    std::string_view MessageText(int m) const;

    CEvent& m_event;
    std::span<const std::uint8_t> m_script;
    std::uint32_t m_cursor = 0;
};

// Runs the script until it ends or the game is no longer being played; a stored value becomes
// the record's script for the outcome (on a true outcome 0 also disables the record).
void RunScriptCommands(CEvent& event, std::span<const std::uint8_t> script, int record,
                       bool outcome);

// An event message: kind 0 the person talks (the player's own record for the hero), 1 whoever
// speaks for ship post `speaker` (16 and above: 17), 2 the message box for speaker 254 and the
// caption strip for any other, 3 nothing. Any screen mask is lifted first.
void ShowEventMessage(int speaker, int kind, int placement, std::string_view text);
// A message record's first word gives speaker (bits 24-31), kind (22-23) and placement (20-21).
void ShowEventMessageRecord(std::uint32_t head, std::string_view text);
// The base edition's message by speaker code (game/events/event_base_codes.h).
void ShowEventMessageByCode(int speaker, int placement, std::string_view text);

}  // namespace nv7
