/*
 * Passes the crew's lines to the presenter, choosing the message by the speaker's personality.
 * Each function asks for the weather to be redrawn before the talk starts, and accepts a null
 * view, which only skips that redraw.
 */
#include "sea/ocean/voyage_talk.h"

#include "sea/view/sea_view_sink.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kHeroLineLength = 7;

MessageArgs Span(VoyageArgs args) {
    // An initializer list's array lasts only for the caller's full expression, so the result must
    // not be kept beyond the call.
    return MessageArgs(args.begin(), args.size());
}

void RedrawWeather(CSeaViewSink* view) {
    if (view != nullptr) view->InvalidateWeather();
}

}  // namespace

void CrewSays(CSeaViewSink* view, int post, const VoyageLine& line, VoyageArgs args) {
    RedrawWeather(view);
    CrewTalkMessageForSpeaker(post, line, Span(args));
}

bool CrewAsks(CSeaViewSink* view, int post, const VoyageLine& line, VoyageArgs args) {
    RedrawWeather(view);
    const int speaker = GetFleetTable().GetPlayerFleetData().ChooseSpeaker(post);
    const int id = PickMessageForSpeaker(GetPersonTable().GetPersonRecord(speaker), line);
    // When no message is found the question is not put, and the answer is the same false as a
    // "no".
    return id != -1 && GetPresenter().TalkYesNoMessage(speaker, id, Span(args));
}

void PersonSaysLine(CSeaViewSink* view, int person, const VoyageLine& line, VoyageArgs args) {
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return;
    RedrawWeather(view);
    const int id = PickMessageForSpeaker(record, line);
    if (id != -1) GetPresenter().TalkMessage(person, id, Span(args));
}

void HeroSaysOwn(CSeaViewSink* view, int first) {
    RedrawWeather(view);
    const int hero = GetGameContext().CurrentHero();
    // With first 100, hero 3 says message 103; a hero outside 0 to 6 falls back to message 100.
    const int id = hero >= 0 && hero < kHeroLineLength ? first + hero : first;
    GetPresenter().TalkMessage(hero, id, {});
}

}  // namespace nv7
