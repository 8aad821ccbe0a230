/*
 * Runs the dock menu of the current town, where the player changes ships, captains and sailing
 * order and forms, reorders or dissolves proxy fleets. Run shows the menu again after each command
 * until the player leaves or the facility stops playing. The commands work on shared tables of
 * ships, fleets and persons and on the hero's post list, so a person is freed from his old place
 * before he gets a new one. Commands that can reorder the hero's ships take a snapshot of the crew
 * first and reseat it afterwards.
 */
#include "town/dock.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "edition/edition.h"
#include "game/held_items.h"
#include "game/management_screens.h"
#include "sea/maps/select_town_route_map.h"
#include "town/facility_dialogue.h"
#include "town/fleet_dock_lists.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kListLayer = 401;
constexpr int kCaptainMinimum = 80;
constexpr int kCommanderMinimum = 150;
// Taken when a proxy fleet is formed and counted back in, together with its profit or loss, when
// the fleet is dissolved.
constexpr std::int64_t kProxyFleetCost = 100000;

// While this is null the dock runs its own menu; a runner set here replaces the whole of
// CMpDock::Run.
DockRunner g_dockRunner = nullptr;

enum : int {
    kMessageChooseShip = 261,
    kMessageStaysCaptainless = 262,
    kMessageChooseCaptain = 263,
    kMessagePlayerTakesShip = 264,
    kMessageAskPlayerTakesShip = 265,
    kMessageAskCaptainless = 266,
    kMessageTooLittleMoney = 268,
    kMessageNoFreeProxyFleet = 269,
    kMessageChooseProxyShips = 270,
    kMessageChooseCommander = 271,
    kMessageAskCommander = 272,
    kMessageChooseToOrganize = 273,
    kMessageChooseToDissolve = 274,
    kMessageOrderNeeded = 275,
    kMessageAskNewOrder = 276,
    kMessageAskDissolve = 278,
    kMessageDissolved = 279,
};

// The order must match the texts and the visible flags in ChooseDockCommand. Run also relies on
// kLeaveDock following all commands that can change a fleet.
enum DockCommand : int {
    kExchangeShips,
    kAppointCaptains,
    kChangeOrder,
    kFormProxy,
    kOrganizeProxy,
    kDissolveProxy,
    kLeaveDock,
    kDockCommandCount
};

void Show(int id, MessageArgs args = {}) {
    GetPresenter().ShowMessageId(id, args);
}
bool AskBox(int id, MessageArgs args = {}) {
    return GetPresenter().AskYesNoId(id, args);
}

// The generic sailors are nine consecutive persons, from kFirstGenericSailor to
// kFirstGenericSailor + 8.
bool IsGenericSailor(int person) {
    return person >= edition::kFirstGenericSailor && person < edition::kFirstGenericSailor + 9;
}

// The person gives up whatever he held in the hero's fleet: his post, or else the captaincy of
// the fleet ship he commands.
void FreeFromFleet(int person, bool bothPostAndShip) {
    CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    const int slot = data.FindPersonSlot(person);
    // With bothPostAndShip false, someone who held a post loses only that, and the ships are
    // searched only for a person without one. With true, the search follows in either case.
    if (slot != kNoPostSlot) {
        data.ClearPost(slot);
        if (!bothPostAndShip) return;
    }
    // Without a hero fleet the count stays 0 and the loop is skipped; only the first n entries are
    // read.
    std::array<CShip*, kFleetShipPlaces> ships{};
    const CFleet* fleet = GetHeroFleet();
    const int n = fleet != nullptr ? fleet->GetShipRecords(ships) : 0;
    for (int i = 0; i < n; ++i) {
        if (ships[static_cast<std::size_t>(i)]->GetStoredCaptain() != person) continue;
        ships[static_cast<std::size_t>(i)]->SetCaptain(edition::kPersonNone);
        return;
    }
}

// The chosen ship becomes the flagship: every ship goes to the town, then the chosen one to
// place 0 and the others after it in their former order.
void MakeFlagship(int ship) {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    const int town = GetCurrentTownIndex();
    std::array<int, kFleetShipPlaces> former{};
    // The former order has to be read before the places are emptied. With ships 12, 7 and 30 and
    // 30 chosen, the fleet ends as 30, 12, 7.
    const int n = fleet->ListShipIndices(former, false);
    for (int place = 0; place < kFleetShipPlaces; ++place)
        fleet->RemoveShipToTown(place, town);
    fleet->AddShip(ship, 0);
    for (int i = 0; i < n; ++i)
        if (former[static_cast<std::size_t>(i)] != ship)
            fleet->AddShip(former[static_cast<std::size_t>(i)]);
    // The posts are reset once the ships have moved, so the caller has to restore the crew from a
    // snapshot it took beforehand.
    GetFleetTable().GetPlayerFleetData().ResetPosts();
}

// Filters what the ship screens hand back: an index without a record, a ship not present, one
// beyond the saved ships or one docked elsewhere is refused.
bool IsDockedIn(int ship, int town) {
    const CShip* record = GetShipTable().FindShip(ship);
    return record != nullptr && record->IsShipPresent() && ship < kSavedShipCount &&
           record->GetDockTown() == town;
}

}  // namespace

int ChooseDockCommand() {
    static constexpr std::array<std::string_view, kDockCommandCount> kTexts{
        "交換船舶", "任命艦長", "變更隊列", "組成地方艦隊", "編組地方艦隊", "解散地方艦隊", "取消"};
    const int town = GetCurrentTownIndex();
    const bool severalShips = CountHeroFleetShips() > 1;
    // One list serves all three queries below, since only their counts matter here.
    std::vector<int> list;
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    // Forming needs a possible commander, a ship in this dock and a force in use. Money is not
    // part of the test; FormProxyFleet checks it and tells the player.
    const bool canForm = ListAvailableCommanders(list, false, kCommanderMinimum) > 0 &&
                         ListDockShips(list, town) > 0 && force != nullptr && force->IsInUse();
    const bool hasProxy = ListProxyFleetsInTown(town, list) > 0;
    // Captains and sailing order are offered only when the hero has more than one ship, and the
    // last two proxy commands only when such a fleet is in this town.
    const std::array<bool, kDockCommandCount> visible{true,     severalShips, severalShips, canForm,
                                                      hasProxy, hasProxy,     true};
    return RunShownMenu(kTexts, visible);
}

// Returns the runner that was set before, so that a caller can put it back; null restores the
// dock's own menu.
DockRunner SetDockRunner(DockRunner runner) {
    return std::exchange(g_dockRunner, runner);
}

void CMpDock::Run(CTownScene& scene) {
    if (g_dockRunner != nullptr) {
        g_dockRunner(scene);
        return;
    }
    // Kept for the commands, which redraw the town header through it. A replacement runner gets
    // the scene directly and leaves this member untouched.
    scene_ = &scene;
    if (TownRefusesVisit() != 0) return;
    while (FacilityPlaying()) {
        const int command = ChooseDockCommand();
        switch (command) {
            case kExchangeShips: {
                // The snapshot must come before the screen opens, because the screen may change
                // the fleet; a result of 0 skips the reseating.
                const SCrewSnapshot crew = TakeCrewSnapshot();
                if (GetManagementScreens().RunShipChangeView() != 0) ReseatCrew(crew);
                break;
            }
            case kAppointCaptains:
                AppointCaptains();
                break;
            case kChangeOrder: {
                const SCrewSnapshot crew = TakeCrewSnapshot();
                if (GetManagementScreens().RunChangeFormationView() != 0) ReseatCrew(crew);
                break;
            }
            case kFormProxy:
                FormProxyFleet();
                break;
            case kOrganizeProxy:
                OrganizeProxyFleet();
                break;
            case kDissolveProxy:
                DissolveProxyFleet();
                break;
            case kLeaveDock:
                return;
            default:
                break;
        }
        // The panel beside the menu lists the fleet's ships in their order (at the harbour): it
        // shows the fleet as the command left it, not as it was when the dock was opened.
        if (command >= 0 && command < kLeaveDock) scene_->RefreshTownHeader();
    }
}

void CMpDock::AppointCaptains() {
    // The list is made once and serves every ship appointed during this visit; if it is empty, the
    // command ends without a message.
    std::vector<int> candidates;
    ListAvailableCommanders(candidates, true, kCaptainMinimum);
    while (FacilityPlaying() && !candidates.empty()) {
        Show(kMessageChooseShip);
        int tab = 0;
        const int ship = GetManagementScreens().ChooseFleetShip(tab, true);
        // A choice that is no ship record ends the command; otherwise the player is asked for the
        // next ship after each appointment.
        if (GetShipTable().FindShip(ship) == nullptr) return;
        AppointCaptainOf(candidates, ship);
    }
}

void CMpDock::AppointCaptainOf(std::span<const int> candidates, int ship) {
    CShip* record = GetShipTable().FindShip(ship);
    if (record == nullptr) return;
    // Taken before anything moves, and used only if the player takes the ship, which rebuilds the
    // fleet.
    const SCrewSnapshot crew = TakeCrewSnapshot();
    int person = edition::kPersonNone;
    while (FacilityPlaying()) {
        Show(kMessageChooseCaptain);
        const int chosen = GetManagementScreens().ChoosePerson(candidates, 0, false, kListLayer);
        // The player is handled first, with a question of his own instead of
        // CheckCaptainCandidate. Declining leads back to the list of persons.
        if (chosen == PlayerNumber()) {
            Show(kMessagePlayerTakesShip);
            if (!AskBox(kMessageAskPlayerTakesShip)) continue;
        } else if (GetPersonTable().GetPersonRecord(chosen) == nullptr) {
            // No person was chosen. A ship under a generic sailor just stays so, while a ship with
            // another captain loses him only if the player agrees.
            if (IsGenericSailor(record->GetCaptain()))
                Show(kMessageStaysCaptainless);
            else if (AskBox(kMessageAskCaptainless))
                record->SetCaptain(edition::kPersonNone);
            return;
        } else if (CheckCaptainCandidate(chosen) == 0) {
            continue;
        }
        person = chosen;
        break;
    }
    // Still none when the facility stopped playing before a choice was made; nothing has been
    // changed by then.
    if (person == edition::kPersonNone) return;
    // Must come before SetCaptain below: the search for his old ship could otherwise find the new
    // one and take the captaincy away again.
    FreeFromFleet(person, true);
    if (person == PlayerNumber()) MakeFlagship(ship);
    record->SetCaptain(person);
    if (person == PlayerNumber()) {
        ReseatCrew(crew);
        // Written after the reseating, so that the player holds his post whatever the older
        // snapshot put there.
        GetFleetTable().GetPlayerFleetData().SetPostPerson(kPlayerPostSlot, PlayerNumber());
    }
}

void CMpDock::FormProxyFleet() {
    std::vector<int> candidates;
    ListAvailableCommanders(candidates, false, kCommanderMinimum);
    // Money and a free fleet record are checked before any choice, so the player does not pick
    // people and ships in vain.
    if (HeroMoney() < kProxyFleetCost) {
        Show(kMessageTooLittleMoney);
        return;
    }
    const int fleetNumber = GetFleetTable().FindFreeProxyFleet();
    CFleet* fleet = GetFleetTable().GetFleetRecord(fleetNumber);
    if (fleet == nullptr) {
        Show(kMessageNoFreeProxyFleet);
        return;
    }
    const int town = GetCurrentTownIndex();
    int commander = edition::kPersonNone;
    std::array<int, kFleetShipPlaces> ships{};
    // Nothing is changed inside this loop. A refused candidate, a declined question or a cancelled
    // ship screen returns to the choice of commander, and choosing no person gives up the whole
    // command.
    while (FacilityPlaying()) {
        Show(kMessageChooseCommander);
        const int chosen = GetManagementScreens().ChoosePerson(candidates, 0, false, kListLayer);
        const CPerson* person = GetPersonTable().GetPersonRecord(chosen);
        if (person == nullptr) return;
        if (CheckCaptainCandidate(chosen) == 0) continue;
        const std::string first = person->GetFirstName();
        const std::string last = person->GetLastName();
        const MessageArg names[] = {first, last};
        if (!AskBox(kMessageAskCommander, names)) continue;
        Show(kMessageChooseProxyShips);
        // Cleared on every round, so ships picked for an earlier candidate do not carry over to
        // the next.
        ships.fill(edition::kShipNone);
        if (GetManagementScreens().RunChangeProxyFleetView(chosen, ships, true) == 0) continue;
        commander = chosen;
        break;
    }
    if (commander == edition::kPersonNone) return;
    // With false, a commander who held a post gives up that post alone.
    FreeFromFleet(commander, false);
    fleet->Form(commander, town);
    // Only ships lying in this dock can join: a ship of another fleet is never in two.
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (IsDockedIn(ships[static_cast<std::size_t>(place)], town))
            fleet->AddShip(ships[static_cast<std::size_t>(place)], place);
    // A ship dropped by the dock test leaves its place empty between others, hence the compacting
    // after the loop.
    fleet->CompactShips();
    // The new fleet may not keep the order it was formed with, so the menu comes back, without a
    // cancel entry, until another order is set or the facility stops playing.
    while (FacilityPlaying()) {
        RunFleetOrderMenu(fleetNumber, false);
        if (fleet->GetOrder() != kOrderFormed) break;
        Show(kMessageOrderNeeded);
    }
    // Paid only once the fleet exists; every earlier way out costs nothing. A hero with 250000
    // keeps 150000.
    ChangeHeroMoney(-kProxyFleetCost);
    if (scene_ != nullptr) scene_->DrawTownHeader();
}

void CMpDock::OrganizeProxyFleet() {
    const int town = GetCurrentTownIndex();
    const int fleetNumber = ChooseProxyFleetAt(town, 0);
    CFleet* fleet = GetFleetTable().GetFleetRecord(fleetNumber);
    if (fleet == nullptr) return;
    fleet->CompactShips();
    std::array<int, kFleetShipPlaces> ships{};
    for (int place = 0; place < kFleetShipPlaces; ++place)
        ships[static_cast<std::size_t>(place)] = fleet->GetShipIndex(place);
    // The screen edits the copied list, not the fleet, so a result of 0 leaves the ships where
    // they are.
    if (GetManagementScreens().RunChangeProxyFleetView(fleet->GetCommanderIndex(), ships, false) ==
        0)
        return;
    // All ships go ashore first. Those that stay in the fleet then pass the dock test below just
    // as newly added ones do, and those taken out simply remain in the town.
    for (int place = 0; place < kFleetShipPlaces; ++place)
        fleet->RemoveShipToTown(place, town);
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (IsDockedIn(ships[static_cast<std::size_t>(place)], town))
            fleet->AddShip(ships[static_cast<std::size_t>(place)], place);
    fleet->CompactShips();
    // A new order is optional here, as the fleet already has one, so this menu can be cancelled.
    if (AskBox(kMessageAskNewOrder)) RunFleetOrderMenu(fleetNumber, true);
}

void CMpDock::DissolveProxyFleet() {
    const int town = GetCurrentTownIndex();
    const int fleetNumber = ChooseProxyFleetAt(town, 1);
    CFleet* fleet = GetFleetTable().GetFleetRecord(fleetNumber);
    if (fleet == nullptr) return;
    GetManagementScreens().RunFleetInformationView(fleetNumber, false, nullptr, kListLayer);
    // The player has just seen the fleet's information; declining leaves fleet and money as they
    // were.
    if (!AskBox(kMessageAskDissolve)) return;
    Show(kMessageDissolved);
    // The balance is read before the record is given up; a loss beyond the deposit takes money.
    const CProxyFleetReport* report = fleet->GetProxyFleetReport();
    // A profit of 20000 pays out 120000, and a loss of 130000 gives -30000, which the hero has to
    // pay. Without a report just the deposit comes back.
    const std::int64_t balance = (report != nullptr ? report->GetProfit() : 0) + kProxyFleetCost;
    fleet->Disband(town);
    ChangeHeroMoney(balance);
    if (scene_ != nullptr) scene_->RefreshTownHeader();
}

void CMpDock::RunFleetOrderMenu(int fleet, bool showCancel) {
    // The nv7:: prefix is needed: without it the name would find this member, which would call
    // itself without end.
    nv7::RunFleetOrderMenu(fleet, showCancel);
}

// A purpose of 0 asks which fleet to organize, any other value which to dissolve; the choice
// itself is the same. Callers must be ready for kFleetNone, returned when the town has no such
// fleet or no valid row was picked.
int ChooseProxyFleetAt(int town, int purpose) {
    std::vector<int> fleets;
    if (ListProxyFleetsInTown(town, fleets) == 0) return edition::kFleetNone;
    Show(purpose == 0 ? kMessageChooseToOrganize : kMessageChooseToDissolve);
    const int row = GetManagementScreens().ChooseFleet(fleets, kListLayer);
    if (row < 0 || row >= static_cast<int>(fleets.size())) return edition::kFleetNone;
    // The screen answers with a row of the list, not a fleet number: row 1 of the fleets 31 and 35
    // means fleet 35.
    return fleets[static_cast<std::size_t>(row)];
}

}  // namespace nv7
