// The display commands of event scripts (class 2): messages, a crew member's line, fades, and
// the pictures of the event screen, decoded into the event engine's display operations.
#include "edition/edition.h"
#include "game/events/event.h"
#include "game/events/event_base_codes.h"
#include "game/events/event_numbers.h"
#include "game/events/event_script.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person.h"
#include "world/presenter.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// Fade steps by the low three bits of a fade command.
constexpr int kFadeSteps[8] = {12, 24, 64, 128, 0, 24, 24, 24};
constexpr int kMessageBoxSpeaker = 254;
// Kinds of event message.
constexpr int kPersonTalks = 0;
constexpr int kPostTalks = 1;
constexpr int kBoxOrCaption = 2;

// A number that is no event person shows nothing, so callers may pass on what a lookup gave them
// without checking it.
void Talk(int person, int placement, std::string_view text) {
    if (IsEventPerson(person)) GetPresenter().TalkAt(person, placement, text, {});
}

void BoxOrCaption(bool box, std::string_view text) {
    if (box)
        GetPresenter().ShowMessage(text, {});
    else
        GetPresenter().ShowCaption(text, {});
}

}  // namespace

// The mask is cleared before the kind is looked at, so even a kind that shows nothing lifts it.
void ShowEventMessage(int speaker, int kind, int placement, std::string_view text) {
    GetPresenter().ClearMask();
    switch (kind) {
        case kPersonTalks:
            Talk(speaker, placement, text);
            break;
        case kPostTalks:
            // ChooseSpeaker turns a post into a person, and Talk then applies its own check to the
            // result. Posts from 16 up are all asked for as 17.
            Talk(GetFleetTable().GetPlayerFleetData().ChooseSpeaker(speaker >= 16 ? 17 : speaker),
                 placement, text);
            break;
        case kBoxOrCaption:
            BoxOrCaption(speaker == kMessageBoxSpeaker, text);
            break;
        default:
            break;
    }
}

// Codes from 0 to kSpeakerPost17 are mapped to a person. Any other code, a negative one included,
// goes to the message box if it is kSpeakerMessageBox and to the caption if not.
void ShowEventMessageByCode(int speaker, int placement, std::string_view text) {
    GetPresenter().ClearMask();
    if (speaker >= 0 && speaker <= base::kSpeakerPost17) {
        Talk(base::EventSpeakerToPerson(speaker), placement, text);
        return;
    }
    BoxOrCaption(speaker == base::kSpeakerMessageBox, text);
}

// For example, 0xFE900000 gives speaker 254, kind 2 and placement 1, which is the message box. The
// base edition leaves the kind bits unread and decides by the speaker code alone.
void ShowEventMessageRecord(std::uint32_t head, std::string_view text) {
    const int speaker = static_cast<int>(head >> 24);
    const int placement = static_cast<int>((head >> 20) & 3);
    if constexpr (edition::kIsBase) {
        ShowEventMessageByCode(speaker, placement, text);
    } else {
        ShowEventMessage(speaker, static_cast<int>((head >> 22) & 3), placement, text);
    }
}

// Has two forms. Normally the second word is the number of a message in the table, whose head word
// says who speaks; with kInlineData there, the third word holds those fields and the text starts
// six bytes into the command.
void SEventScript::ShowMessageCommand() {
    const std::uint16_t second = Word(2);
    if (second != kInlineData) {
        SEventMessage message;
        // A number with no message shows nothing and leaves any mask in place.
        if (m_event.GetMessage(second, message)) ShowEventMessageRecord(message.head, message.text);
        return;
    }
    const std::uint16_t third = Word(4);
    const std::string_view text = Text(std::uint64_t{m_cursor} + 6);
    // The same fields as in a record's head, but in 16 bits: 0xFE90 gives speaker 254, kind 2 and
    // placement 1.
    const int speaker = (third >> 8) & 0xff;
    const int placement = (third >> 4) & 3;
    if constexpr (edition::kIsBase) {
        ShowEventMessageByCode(speaker, placement, text);
    } else {
        ShowEventMessage(speaker, (third >> 6) & 3, placement, text);
    }
}

// Picks one line out of several by the personality of whoever speaks for the post, so the same
// command reads differently with another crew.
void SEventScript::ShowCrewLine() {
    const std::uint16_t post = Word(22);
    const int placement = (post >> 6) & 3;
    const int speaker =
        GetFleetTable().GetPlayerFleetData().ChooseSpeaker(post < 4096 ? post >> 8 : 17);
    const CPerson* person = GetPersonTable().GetPersonRecord(speaker);
    if (person == nullptr) return;
    const int personality = person->GetPersonality();
    // The personality indexes the words of the command and shifts the mask below, so a value
    // outside the table must stop here.
    if (personality < 0 || personality >= kCrewLineTexts) return;
    // Personality 2 reads the word at offset 8 and tests bit 0x2000. A set bit makes the value a
    // message number; a clear one makes it an offset from the end of the command's fixed part.
    const std::uint16_t value = Word(4u + 2u * static_cast<std::uint32_t>(personality));
    const std::string_view text = (Word(2) & (0x8000u >> personality))
                                      ? MessageText(value)
                                      : Text(std::uint64_t{m_cursor} + kCrewLineFixedBytes + value);
    // Cleared only once there is a speaker with a usable personality, so the early returns leave
    // the mask alone.
    GetPresenter().ClearMask();
    Talk(speaker, placement, text);
}

void SEventScript::ShowBackground(const SEventCommand& c) {
    const SEventTransition transition = SEventTransition::FromByte(c.low);
    const std::uint16_t w = Word(2);
    const int number = w & 0x3ff;
    // The top two bits choose the kind of background and the low ten its number; bits 10 to 13
    // matter only to a town. So 0x0C05 is town background 5 with 3 as the second argument, and
    // 0x4005 is event picture 5.
    switch (w >> 14) {
        case 0:
            m_event.ShowTownBackground(number, (w >> 10) & 0xf, transition);
            break;
        case 1:
            m_event.ShowEventPicture(number, transition);
            break;
        case 2:
            // The base edition has no ruins backgrounds.
            if constexpr (!edition::kIsBase) m_event.ShowRemainsBackground(number, transition);
            break;
        default:
            break;
    }
}

void SEventScript::ShowStill(const SEventCommand& c) {
    const std::uint16_t w = Word(2);
    SEventStillDesc desc;
    desc.kind = (w >> 8) & 3;
    desc.number = w & 0xff;
    // The top bit marks an anchored still, whose place is the four bits from bit 11: 0x9205 is
    // number 5 of kind 2 at anchor 2. Such a still reads no further words.
    if (w & 0x8000) {
        desc.anchored = 1;
        desc.x = (w >> 11) & 0xf;
    } else {
        // Read as signed, so a still can begin left of or above the origin: 0xFFF0 is -16.
        desc.x = static_cast<std::int16_t>(Word(4));
        desc.y = static_cast<std::int16_t>(Word(6));
    }
    m_event.AddStill(desc, SEventTransition::FromByte(c.low));
}

// Whatever the command, the result is the default one: a display command neither ends the script
// nor changes the branch value.
SStepResult SEventScript::Display(const SEventCommand& c) {
    switch (c.sub) {
        case display_op::kMessage:
            ShowMessageCommand();
            break;
        case display_op::kCrewLine:
            ShowCrewLine();
            break;
        case display_op::kBlackFade:
        case display_op::kWhiteFade: {
            const bool black = c.sub == display_op::kBlackFade;
            // Masking to three bits keeps the index inside the table of eight. Bit 7 gives the
            // direction, so 0x82 fades from the colour in 64 steps and 0x02 fades to it in 64.
            const int steps = kFadeSteps[c.low & 7];
            if (c.low & 0x80)
                GetPresenter().FadeFromColour(black, steps);
            else
                GetPresenter().FadeToColour(black, steps);
            break;
        }
        case display_op::kBackgroundColour: {
            // With a low byte of 0x11 and a second word of 0x2233 the colour becomes 0x00332211.
            const std::uint16_t second = Word(2);
            const std::uint16_t third = Word(4);
            // The colour as 0x00BBGGRR: red in the low byte, blue and green in the second word.
            const std::uint32_t colour = static_cast<std::uint32_t>(c.low) |
                                         (static_cast<std::uint32_t>(second >> 8) << 8) |
                                         (static_cast<std::uint32_t>(second & 0xff) << 16);
            m_event.ShowBackgroundColor(colour, SEventTransition::FromWord(third),
                                        (third & 0x80) != 0);
            break;
        }
        case display_op::kBackground:
            ShowBackground(c);
            break;
        case display_op::kClearStills:
            m_event.ClearStills();
            break;
        case display_op::kStill:
            ShowStill(c);
            break;
        case display_op::kAnimation:
            m_event.PlayAnimation(c.low);
            break;
        case display_op::kCurtainSweep:
            // The sweep needs both words after the first, so a command of another length is passed
            // over. The low byte packs three values: 0x98 gives 2 from the top two bits, 1 from
            // bit 3 and 1 from bits 4 and 5.
            if (c.length == 6) {
                m_event.RunCurtainSweep({Word(4) & 0x3ff, c.low >> 6, (c.low >> 3) & 1,
                                         (c.low >> 4) & 3, Word(2) & 0x1ff});
            }
            break;
        case display_op::kGoldBox:
            // The mask lets 3 through, which SetGoldBox treats like 1.
            m_event.GetScreen().SetGoldBox(c.low & 3);
            break;
        default:
            break;
    }
    return {};
}

}  // namespace nv7
