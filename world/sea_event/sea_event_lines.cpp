/*
 * Turns message ids into speech. Posts and persons get an id picked from a nine-entry line to suit
 * the speaker, while the sailor and the hero are handed a plain id; announcing adds experience for
 * the post once the line has been spoken.
 */
#include "world/sea_event/sea_event_lines.h"

#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::sea_lines {

namespace {

constexpr int kCreatureSound = 30;
constexpr int kHeroLineLength = 7;

MessageArgs Span(Args args) {
    return MessageArgs(args.begin(), args.size());
}

}  // namespace

void PostSays(int post, const Line& line, Args args) {
    CrewTalkMessageForSpeaker(post, line, Span(args));
}

void PostAnnounces(int post, const Line& line, int second, Args args) {
    PostSays(post, line, args);
    GetFleetTable().GetPlayerFleetData().GiveShipPostExperience(post, 0, second);
}

// An unknown person or a pick of -1 passes in silence.
void PersonSays(int person, const Line& line, Args args) {
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return;
    const int id = PickMessageForSpeaker(record, line);
    if (id != -1) GetPresenter().TalkMessage(person, id, Span(args));
}

void SailorSays(const CFleet& fleet, int id) {
    GetPresenter().TalkMessage(fleet.GetSailorPerson(), id, {});
}

void HeroSays(int id) {
    GetPresenter().TalkMessage(GetGameContext().CurrentHero(), id, {});
}

// Heroes 0 to 6 have their own wording: with first 605, hero 3 says 608, and a hero outside that
// range says 605.
void HeroSaysLine(int first) {
    const int hero = GetGameContext().CurrentHero();
    HeroSays(hero >= 0 && hero < kHeroLineLength ? first + hero : first);
}

void PlayCreatureSound() {
    GetPresenter().PlayEffect(kCreatureSound, 2, 1);
}

}  // namespace nv7::sea_lines
