/*
 * Interprets an event script one command at a time. RunScriptCommands owns the loop and the branch
 * value; SEventScript holds the cursor, and its Step decodes the command there and hands it to a
 * method for its class. That method answers with a code that ends the script, stores a follow-up
 * script, sets the branch or simply goes on. Operands are read relative to the cursor, so the
 * runner advances it only after the step has finished.
 */
#include "game/events/event_script.h"

#include "game/events/event.h"
#include "game/events/event_condition.h"
#include "game/events/event_update.h"
#include "ui/views/view.h"
#include "world/game_context.h"
#include "world/presenter.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Asked before every command, so one that changes the game state stops the script before the next
// begins.
bool IsPlaying() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

// A flow end's stored value and the field of the record it fills.
constexpr std::uint16_t kStoreBit = 0x8000;
constexpr int kWaitUnitMs = 100;

}  // namespace

std::string_view CScriptMenuData::GetText(int i) const {
    return i >= 0 && i < m_count ? m_texts[static_cast<std::size_t>(i)] : std::string_view{};
}

// A text past the third is dropped, which keeps m_count within the array.
void CScriptMenuData::Add(std::string_view text) {
    if (m_count < static_cast<int>(m_texts.size()))
        m_texts[static_cast<std::size_t>(m_count++)] = text;
}

// The low word comes first: words 0x5678 and 0x1234 give 0x12345678.
std::uint32_t SEventScript::Long(std::uint32_t offset) const {
    return Word(offset) | (static_cast<std::uint32_t>(Word(offset + 2)) << 16);
}

// The position is 64 bits wide, so a text base plus an offset can't wrap round to an early byte. A
// negative length gives an empty text.
std::string_view SEventScript::Text(std::uint64_t at) const {
    const std::int64_t length = ScriptTextLength(m_script, at);
    if (length < 0) return {};
    return {reinterpret_cast<const char*>(m_script.data()) + at, static_cast<std::size_t>(length)};
}

std::string_view SEventScript::MessageText(int m) const {
    SEventMessage message;
    return m_event.GetMessage(m, message) ? message.text : std::string_view{};
}

SStepResult SEventScript::Step(int branch, std::uint32_t& length) {
    const SEventCommand c = DecodeEventCommand(m_script, m_cursor, kEditionEventLayout);
    // Set before the dispatch, so Flow can replace it with a jump's distance and the other classes
    // keep the command's own size.
    length = c.length;
    if (!c.whole) return {StepCode::End, 0};
    switch (c.klass) {
        case ScriptClass::Flow:
            return Flow(c, branch, length);
        case ScriptClass::Choice:
            return Choice(c);
        case ScriptClass::Display:
            return Display(c);
        case ScriptClass::Sound:
            return Sound(c);
        case ScriptClass::Test:
            return Test(c);
        case ScriptClass::Update:
            return Update(c);
        case ScriptClass::Action:
            return Action(c);
        case ScriptClass::Skip:
            break;
    }
    return {};
}

SStepResult SEventScript::Flow(const SEventCommand& c, int branch, std::uint32_t& length) {
    const std::uint16_t w = Word(2);
    switch (c.sub) {
        case 0:
            // The top bit separates storing from plain ending: 0x8005 stores 5, while a word
            // without that bit ends the script and leaves the record alone.
            if (w & kStoreBit) return {StepCode::Store, w & 0x7fff};
            return {StepCode::End, 0};
        case 1:
        case 2:
        case 3:
        case 4:
            // Jumps go forward from the command's start; 0 skips only the jump itself.
            if (c.sub == 1 || branch == c.sub - 2) length = 4u + w;
            return {};
        case 5:
            // A low byte of 5 waits 500 ms.
            ViewManager().WaitMilliseconds(static_cast<std::uint32_t>(c.low) * kWaitUnitMs);
            return {};
        default:
            return {};
    }
}

SStepResult SEventScript::Choice(const SEventCommand& c) {
    if (c.sub == 0) {
        GetPresenter().WaitClickWithMarker({0, 0, 640, 480}, 2);
        return {};
    }
    if (c.choices == 0) return {};
    CScriptMenuData menu;
    for (int i = 0; i < c.choices; ++i) {
        // Choice values follow the first word, at offsets 2, 4 and 6. The marks run down from the
        // top bit: 0x80 for the first, 0x40 for the second, 0x20 for the third.
        const std::uint16_t value = Word(2u + 2u * static_cast<std::uint32_t>(i));
        // Bit 7 - i of the low byte marks a choice that names a message.
        menu.Add((c.low & (0x80 >> i)) ? MessageText(value)
                                       : Text(std::uint64_t{c.textBase} + value));
    }
    const int choice = GetPresenter().RunChoiceMenu(menu.Texts());
    // An answer outside the menu ends the script, so later jumps never see a branch that matches
    // no choice.
    if (choice < 0 || choice >= menu.GetCount()) return {StepCode::End, 0};
    return {StepCode::Branch, choice};
}

SStepResult SEventScript::Test(const SEventCommand& c) {
    if (c.sub == 1) return {StepCode::Branch, m_event.HasHappened(Word(2)) ? 1 : 0};
    if (c.sub != 0) return {};
    std::uint32_t word = 0;
    // An eight-byte command carries the condition word itself at offset 4; otherwise the word at
    // offset 2 is an index into the event's condition table. A failed lookup leaves the earlier
    // branch value in force.
    if (c.length == 8) {
        word = Long(4);
    } else if (!m_event.GetConditionWord(Word(2), word)) {
        return {};  // a condition past the table does nothing
    }
    return {StepCode::Branch, EvaluateEventCondition(word, m_event)};
}

SStepResult SEventScript::Update(const SEventCommand& c) {
    if (c.sub != 0) return {};
    std::uint32_t word = 0;
    // Takes its word inline or from a table by the same length rule as Test, but the branch value
    // is left untouched.
    if (c.length == 8) {
        word = Long(4);
    } else if (!m_event.GetUpdateWord(Word(2), word)) {
        return {};  // an update past the table does nothing
    }
    SEventUpdateData(word).Apply(m_event);
    return {};
}

void RunScriptCommands(CEvent& event, std::span<const std::uint8_t> script, int record,
                       bool outcome) {
    SEventScript cursor(event, script);
    // The outcome doubles as the first branch value, so a script can jump on it before any test or
    // question.
    int branch = outcome ? 1 : 0;
    while (IsPlaying() && !cursor.IsAtEnd()) {
        std::uint32_t length = 2;
        const SStepResult result = cursor.Step(branch, length);
        if (result.code == StepCode::End) return;
        if (result.code == StepCode::Store) {
            std::uint32_t state = event.GetStateWord(record);
            // Just 14 bits are kept, the width of a script field in the state word, so bit 14 of
            // the stored value is lost.
            const std::uint32_t id = static_cast<std::uint32_t>(result.value) & 0x3fff;
            // A true outcome replaces the field at kTrueScriptShift and a false one the low field;
            // each leaves the other's script as it was. Storing 0 disables the record on the true
            // side alone.
            if (outcome) {
                state = (state & ~(0x3fffu << trigger_state::kTrueScriptShift)) |
                        (id << trigger_state::kTrueScriptShift);
                if (id == 0) state |= trigger_state::kDisabled;
            } else {
                state = (state & ~trigger_state::kFalseScript) | id;
            }
            event.SetStateWord(record, state);
            return;
        }
        // The branch stays until another command sets it, so several jumps can test one answer.
        if (result.code == StepCode::Branch) branch = result.value;
        cursor.Advance(length);
    }
}

}  // namespace nv7
