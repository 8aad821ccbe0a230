// The calls of the message and talk windows: by text or message id, by speaker, ship post or
// hero, as statements or as yes/no questions.
#include "core/message_store.h"
#include "ui/text/message_window.h"
#include "ui/views/menu.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The span only views the caller's argument list, which lasts until the end of the calling
// expression; it may be used during the call but not stored.
FormatArgs Span(FormatArgList args) {
    return {args.begin(), args.size()};
}

// A question's answer: "是" is yes; "否", the cancel key and a quit are no.
int IsYes(int choice) {
    return choice == CYesNoMenuData::kYes ? 1 : 0;
}

// A null speaker is allowed: ShowTalkBox then shows the plain message box instead of a portrait.
int Say(const CPerson* speaker, int id, FormatArgList args) {
    return ShowTalkBox(nullptr, 0, speaker, GetMessageText(id), Span(args));
}

// The menu is a local object, which is enough because the window has closed by the time
// ShowTalkBox returns.
int Ask(const CPerson* speaker, int id, FormatArgList args) {
    CYesNoMenuData yesNo;
    return IsYes(ShowTalkBox(&yesNo, 0, speaker, GetMessageText(id), Span(args)));
}

CPerson* CrewSpeaker(int post) {
    return GetFleetTable().GetPlayerFleetData().ChooseSpeakerRecord(post);
}

CPerson* Player() {
    return &GetPersonTable().GetPlayerPerson();
}

}  // namespace

int ShowMessage(const char* format, FormatArgList args) {
    return ShowMessageBox(nullptr, format, Span(args));
}

int ShowMessageId(int id, FormatArgList args) {
    return ShowMessageBox(nullptr, GetMessageText(id), Span(args));
}

int AskYesNo(const char* format, FormatArgList args) {
    CYesNoMenuData yesNo;
    return IsYes(ShowMessageBox(&yesNo, format, Span(args)));
}

// Goes through the talk box with no speaker, which ends in the same plain message box that
// AskYesNo uses.
int AskYesNoId(int id, FormatArgList args) {
    return Ask(nullptr, id, args);
}

int TalkAt(const CPerson* speaker, int placement, const char* format, FormatArgList args) {
    return ShowTalkBox(nullptr, placement, speaker, format, Span(args));
}

int Talk(const CPerson* speaker, const char* format, FormatArgList args) {
    return TalkAt(speaker, 0, format, args);
}

int TalkMessage(const CPerson* speaker, int id, FormatArgList args) {
    return Say(speaker, id, args);
}

int TalkYesNoMessage(const CPerson* speaker, int id, FormatArgList args) {
    return Ask(speaker, id, args);
}

// The speaker serves twice, first to choose the id from the table and then as the one shown saying
// it.
int TalkMessageForSpeaker(const CPerson* speaker, SpeakerMessageTable table, FormatArgList args) {
    return Say(speaker, PickMessageForSpeaker(speaker, table), args);
}

int TalkYesNoMessageForSpeaker(const CPerson* speaker, SpeakerMessageTable table,
                               FormatArgList args) {
    return Ask(speaker, PickMessageForSpeaker(speaker, table), args);
}

int CrewTalkMessage(int post, int id, FormatArgList args) {
    return Say(CrewSpeaker(post), id, args);
}

// The crew member is looked up once, so the entry is chosen for the same person whose portrait
// appears.
int CrewTalkMessageForSpeaker(int post, SpeakerMessageTable table, FormatArgList args) {
    return TalkMessageForSpeaker(CrewSpeaker(post), table, args);
}

int CrewAskYesNoForSpeaker(int post, SpeakerMessageTable table, FormatArgList args) {
    return TalkYesNoMessageForSpeaker(CrewSpeaker(post), table, args);
}

// For a table that starts with -1, 120, hero 0 has no entry of his own and gets 120 from the
// search below, while hero 1 gets 120 directly.
int PickMessageForHeroNumber(HeroMessageTable table, int hero) {
    if (hero < 0 || hero >= edition::kHeroCount) hero = GetGameContext().CurrentHero();
    // The number is checked again because the current hero may itself be out of range; he then
    // gets the first present entry instead of an index outside the table.
    if (hero >= 0 && hero < edition::kHeroCount && table[static_cast<std::size_t>(hero)] != -1)
        return table[static_cast<std::size_t>(hero)];
    for (const int id : table)
        if (id != -1) return id;
    return -1;
}

// A current hero out of range needs no test here, since the called function handles it.
int PickMessageForHero(HeroMessageTable table) {
    return PickMessageForHeroNumber(table, GetGameContext().CurrentHero());
}

int HeroTalkMessage(int id, FormatArgList args) {
    return Say(Player(), id, args);
}

int HeroTalkMessageForHero(HeroMessageTable table, FormatArgList args) {
    return Say(Player(), PickMessageForHero(table), args);
}

}  // namespace nv7
