#include "world/sea_event/sea_event_crewless_ships.h"

#include <array>
#include <string>
#include <string_view>

#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/sea_event/sea_event_lines.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kNoSailorsMessage = 365;
constexpr sea_lines::Line kNoSailorsLine{2705, 2706, 2707, -1, 2708, 2709, 2710, 2711, -1};
constexpr sea_lines::Line kAbandonQuestion{2712, 2713, 2714, -1, 2715, 2716, 2717, -1, 2718};
constexpr int kCrewViewLayer = 401;
// Menus shown, and ships taken up, in one check; whatever is left is asked again by the next.
constexpr int kMaxRounds = 100;

bool Playing() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

// The ship's captain when he is someone other than the player; the none person otherwise.
int OtherCaptain(const CFleet& fleet, int place) {
    const CShip* ship = fleet.GetFleetShip(place).GetShip();
    const int captain = ship ? ship->GetStoredCaptain() : edition::kPersonNone;
    if (captain == GetGameContext().CurrentHero() ||
        GetPersonTable().GetPersonRecord(captain) == nullptr)
        return edition::kPersonNone;
    return captain;
}

std::string ShipName(const CFleet& fleet, int place) {
    const CShipBase* ship = fleet.GetFleetShip(place).GetShipObject();
    return ship ? ship->GetShipName() : std::string();
}

void Announce(const CFleet& fleet, int place) {
    const int captain = OtherCaptain(fleet, place);
    const MessageArg args[] = {ShipName(fleet, place)};
    if (place == 0 || captain == edition::kPersonNone)
        GetPresenter().ShowMessageId(kNoSailorsMessage, args);
    else
        sea_lines::PersonSays(captain, kNoSailorsLine, {args[0]});
}

bool AskToAbandon(const CFleet& fleet, int place) {
    int speaker = OtherCaptain(fleet, place);
    if (speaker == edition::kPersonNone)
        speaker = GetFleetTable().GetPlayerFleetData().ChooseSpeaker(kPostFirstMate);
    const int id =
        PickMessageForSpeaker(GetPersonTable().GetPersonRecord(speaker), kAbandonQuestion);
    const MessageArg args[] = {ShipName(fleet, place)};
    return GetPresenter().TalkYesNoMessage(speaker, id, args);
}

// The menu until the ship is dealt with: manned through the distribution view (which says so
// by a nonzero answer) or abandoned. False when play ends or the rounds run out first.
bool DealWithShip(CFleet& fleet, int place) {
    static constexpr std::array<std::string_view, 2> kChoices{"編組水手", "放棄船"};
    for (int round = 0; round < kMaxRounds && Playing(); ++round) {
        const int choice = GetPresenter().RunStringMenu(kChoices);
        if (choice == 0 && GetUpCalls().RunCrewView(0, kCrewViewLayer) != 0) return true;
        if (choice == 1 && AskToAbandon(fleet, place)) {
            fleet.LoseShip(place);
            return true;
        }
    }
    return false;
}

}  // namespace

bool SettleHeroShipsWithoutSailors(CFleet& fleet) {
    for (int round = 0; round < kMaxRounds && Playing(); ++round) {
        const int place = fleet.FindShipWithoutSailors();
        if (place == kNoShipPlace) break;
        Announce(fleet, place);
        if (fleet.GetSailorCount() <= 0) return false;
        if (!DealWithShip(fleet, place)) break;
    }
    return true;
}

}  // namespace nv7
