/*
 * Gives facilities short calls for talk: who speaks, what names go into a line, and which line
 * suits the speaker. Name lookups turn a missing record into empty text, so callers can build
 * arguments without testing first. The crew and hero calls pick a message number from a table,
 * treat -1 as no line, and pass the rest to the presenter. RunShownMenu does the same for menus
 * with hidden entries.
 */
#include "town/facility_talk.h"

#include "core/random.h"
#include "edition/edition.h"
#include "town/town_info.h"
#include "ui/text/message_window.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

MessageArgs Span(TalkArgs args) {
    return {args.begin(), args.size()};
}

}  // namespace

// Looks the keeper up by facility number, whereas TownKeeperEntry takes the keeper entry itself.
// Both give the none person when there is no current town.
int FacilityKeeper(int facility) {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetFacilityKeeperNumber(facility) : edition::kPersonNone;
}

int TownKeeperEntry(int entry) {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetKeeperNumber(entry) : edition::kPersonNone;
}

// The range is checked before the table is read. The result is a view and not a copy, unlike the
// strings returned for towns, forces and areas.
std::string_view GoodName(int good) {
    return good >= 0 && good < edition::kTradeGoodCount
               ? std::string_view(GetTradingItemTable().GetTradingItem(good).name)
               : std::string_view();
}

std::string TownName(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr ? record->GetName() : std::string();
}

std::string ForceName(int force) {
    const CForce* record = GetForceTable().GetForceRecord(force);
    return record != nullptr ? record->GetName() : std::string();
}

std::string SeaAreaName(int area) {
    const SSeaArea* record = GetSeaArea(area);
    return record != nullptr ? std::string(record->name) : std::string();
}

std::string_view FormOfAddress() {
    return GetPersonTable().GetPlayerPerson().GetSex() != 0 ? "大姊" : "老爺";
}

// The current hero's number doubles as his person number, which is how HeroSays names him as the
// speaker.
int PlayerNumber() {
    return GetGameContext().CurrentHero();
}

std::string PlayerFirstName() {
    return GetPersonTable().GetPlayerPerson().GetFirstName();
}

std::string PlayerLastName() {
    return GetPersonTable().GetPlayerPerson().GetLastName();
}

void PersonSays(int person, int id, TalkArgs args) {
    GetPresenter().TalkMessage(person, id, Span(args));
}

bool PersonAsks(int person, int id, TalkArgs args) {
    return GetPresenter().TalkYesNoMessage(person, id, Span(args));
}

void MessageBox(int id, TalkArgs args) {
    GetPresenter().ShowMessageId(id, Span(args));
}

CPerson* PostHolder(int post) {
    return GetFleetTable().GetPlayerFleetData().GetShipPostHolderRecord(post);
}

// The speaker's record selects the line and his number voices it, so both lookups must use the
// same post. Without a line the crew stays silent.
void CrewSays(int post, std::span<const int, 9> table, TalkArgs args) {
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    const int id = PickMessageForSpeaker(data.ChooseSpeakerRecord(post), table);
    if (id != -1) GetPresenter().TalkMessage(data.ChooseSpeaker(post), id, Span(args));
}

bool CrewAsks(int post, std::span<const int, 9> table, TalkArgs args) {
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    const int id = PickMessageForSpeaker(data.ChooseSpeakerRecord(post), table);
    // No line means no question, and that counts as consent, so the caller carries on as if the
    // answer had been yes.
    if (id == -1) return true;
    return GetPresenter().TalkYesNoMessage(data.ChooseSpeaker(post), id, Span(args));
}

void CrewSaysId(int post, int id, TalkArgs args) {
    GetPresenter().TalkMessage(GetFleetTable().GetPlayerFleetData().ChooseSpeaker(post), id,
                               Span(args));
}

// The table is handed on with a length of kHeroCount, so it must hold an entry for every hero; -1
// keeps the hero silent.
void HeroSays(HeroLines table, TalkArgs args) {
    const int id = PickMessageForHero(HeroMessageTable(table.data(), edition::kHeroCount));
    if (id != -1) GetPresenter().TalkMessage(PlayerNumber(), id, Span(args));
}

int PickRandom(const std::vector<int>& list) {
    // An empty list is caught here because there is no valid index to draw; callers must check for
    // -1.
    if (list.empty()) return -1;
    return list[static_cast<std::size_t>(Random(static_cast<int>(list.size())))];
}

// The menu sees only the shown entries, and `index` maps its answer back to the full list. With
// shown = true, false, true the map is 0, 2, so choosing the second visible line returns 2.
// Callers can therefore switch on fixed positions whatever is hidden.
int RunShownMenu(std::span<const std::string_view> texts, std::span<const bool> shown) {
    std::vector<std::string_view> visible;
    std::vector<int> index;
    // Stops at the shorter span, so a text without a flag is left out.
    for (std::size_t i = 0; i < texts.size() && i < shown.size(); ++i) {
        if (!shown[i]) continue;
        visible.push_back(texts[i]);
        index.push_back(static_cast<int>(i));
    }
    const int chosen = GetPresenter().RunStringMenu(visible);
    // Any answer outside the visible entries becomes -1, before it can be used as an index.
    if (chosen < 0 || chosen >= static_cast<int>(index.size())) return -1;
    return index[static_cast<std::size_t>(chosen)];
}

}  // namespace nv7
