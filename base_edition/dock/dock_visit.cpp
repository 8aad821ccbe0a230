/*
 * Runs the dock's menu and carries out its commands on the world's own fleet, ship and person
 * records. The menu loop hands a choice to a command or to the bound DockQuestions, and works out
 * the entries on offer afresh each round. Commands put their choices to the player through that
 * interface, the presenter and the town's lists, and check the answers before using them on a
 * record. Ships change place by being sent to the town's dock and added again, so the order of
 * removing, forming and adding matters. Captains, posts and money are settled along the way,
 * directly in the shared tables.
 */
#include "base_edition/dock/dock_visit.h"

#include "base_edition/refit/shipyard_rules.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base_edition/dock/dock_ship_arrangement.h"
#include "base_edition/dock/fleet_line_views.h"
#include "base_edition/dock/proxy_fleet_organize.h"
#include "base_edition/dock/proxy_fleet_panel.h"
#include "base_edition/refit/shipyard_rules.h"
#include "base_edition/screens/person_list.h"
#include "base_edition/screens/present_ship.h"
#include "base_edition/screens/ship_list_box.h"
#include "edition/edition.h"
#include "sea/maps/select_town_route_map.h"
#include "town/facility_dialogue.h"
#include "town/facility_talk.h"
#include "town/fleet_dock_lists.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

// Both are handed to ListAvailableCommanders: 80 when seating a captain in the hero's fleet, 150
// when a person is to lead a local fleet. OfferedEntries and FormProxyFleet must use the same 150,
// or the menu would offer the command with nobody to choose.
constexpr int kCaptainMinimum = 80;
constexpr int kCommanderMinimum = 150;

// The numbers are looked up by the presenter, so they follow the message data and cannot be
// renumbered here. 806 is spoken through KeeperSays; the others go to Show or Ask.
enum : int {
    kMessageChooseSlot = 143,
    kMessageNoCaptainChosen = 144,
    kMessageChooseCaptain = 145,
    kMessageTooFewShips = 146,
    kMessageGiveUpShip = 148,
    kMessageAskGiveUpShip = 149,
    kMessageTooLittleMoney = 157,
    kMessageNoCommander = 158,
    kMessageNoFreeLocalFleet = 159,
    kMessageChooseShips = 160,
    kMessageAskShips = 162,
    kMessageChooseCommander = 164,
    kMessageAskCommander = 165,
    kMessageOrderNeeded = 176,
    kMessageAskNewOrder = 177,
    kMessageAskDissolve = 179,
    kMessageDissolved = 180,
    kMessageChooseFlagship = 183,
    kMessageFlagshipChanged = 186,
    kMessageCaptainStays = 187,
    kMessageAskFlagship = 188,
    kMessageMustCaptain = 806,
};

// The dock menu's entries.
enum DockEntry : int {
    // The order is a contract: a value is at once the answer of the menu, the index of its caption
    // in kTexts and the index of its flag in OfferedEntries. A new entry has to take the same
    // position in all three.
    kExchangeShips,
    kAppointCaptain,
    kChangeLine,
    kFormLocalFleet,
    kOrganizeLocalFleet,
    kChangeLocalFlagship,
    kDissolveLocalFleet,
    kLeaveDock,
    kDockEntryCount
};
// The captions are sized by the enum and the flags by the header's constant, so the two counts
// must agree.
static_assert(kDockEntryCount == CMpDock::kDockEntries);

void Show(int id, MessageArgs args = {}) {
    GetPresenter().ShowMessageId(id, args);
}
bool Ask(int id, MessageArgs args = {}) {
    return GetPresenter().AskYesNoId(id, args);
}

// The range is tested before the table is touched, so a chooser's answer can be passed in
// unchecked: a number outside the local fleets and a record not in use both give null.
CFleet* LocalFleetRecord(int fleet) {
    if (fleet < kFirstProxyFleet || fleet >= edition::kFleetCount) return nullptr;
    CFleet& record = GetFleetTable().GetFleet(fleet);
    return record.IsInUse() ? &record : nullptr;
}

// A person without a record gives an empty name, so the caller can build its message without a
// test.
std::string FirstNameOf(int person) {
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    return record != nullptr ? record->GetFirstName() : std::string();
}

// The person leaves his seat among the flagship's posts, if he has one.
void ClearSeatOf(int person) {
    CPlayerFleetData& crew = GetFleetTable().GetPlayerFleetData();
    const int seat = crew.FindPersonSlot(person);
    if (seat != kNoPostSlot) crew.ClearPost(seat);
}

// AppointCaptain asks this when the slot choice is cancelled. Empty slots and ships not present
// are passed over, so a captaincy on such a ship does not count.
bool PlayerCaptainsAShip(const CFleet& hero) {
    for (int slot = 0; slot < kFleetShipPlaces; ++slot) {
        const CShip* ship = FindPresentShip(hero.GetShipIndex(slot));
        if (ship != nullptr && ship->GetCaptain() == PlayerNumber()) return true;
    }
    return false;
}

// The program's answers: the windows themselves.
class WindowDockQuestions final : public DockQuestions {
public:
    // Without base:: the name would find this member, which takes one argument, and the call would
    // not compile.
    int ChoosePersonRow(std::span<int> persons) override {
        return base::ChoosePersonRow(persons, kDockLayer);
    }
    // Mode 1 puts the captain's name under the ship's title, and false keeps the flagship in the
    // choice.
    int ChooseCaptainSlot() override { return ChooseFleetSlot(1, false, kDockLayer); }
    // The nv7:: is essential: the free function has the member's name and parameters, so an
    // unqualified call would call itself without end.
    void RunFleetOrderMenu(int fleet, bool showCancel) override {
        nv7::RunFleetOrderMenu(fleet, showCancel);
    }
    void RunShipArrangement() override { RunDockShipArrangement(kDockLayer); }
    void RunChangeLine() override { base::RunChangeLine(kDockLayer); }
    void RunOrganizeWindow(int fleet) override { RunOrganizeProxyFleet(fleet, kDockLayer); }
    void ShowLocalFleetPanel(int fleet) override { RunProxyFleetDissolutionView(fleet); }
};

// g_questions is never null: it starts at this object, and binding null leads back to it.
// GetDockQuestions relies on that when it dereferences without a test.
WindowDockQuestions g_windowQuestions;
DockQuestions* g_questions = &g_windowQuestions;

}  // namespace

DockQuestions& GetDockQuestions() {
    return *g_questions;
}

// The pointer is kept but not owned, so a bound object must live until another one, or null, is
// bound.
void BindDockQuestions(DockQuestions* questions) {
    g_questions = questions != nullptr ? questions : &g_windowQuestions;
}

// The row is looked up after the window has closed, because the window may have sorted the span in
// place. The two failures stay apart so that callers can leave on a cancel but ask again on a bad
// row: with three persons, row 1 gives persons[1], row 5 gives the person none, and row -1 gives
// -1.
int ChooseDockPerson(std::span<int> persons) {
    if (persons.empty()) return -1;
    const int row = GetDockQuestions().ChoosePersonRow(persons);
    if (row < 0) return -1;
    return row < static_cast<int>(persons.size()) ? persons[static_cast<std::size_t>(row)]
                                                  : edition::kPersonNone;
}

// Slot numbers are compared as they stand, without asking whether the ship is present, so a ship
// out of action is found too. The number that marks an empty slot would match the first empty
// slot; pass a real ship.
int FindFleetSlotOfShip(const CFleet& fleet, int ship) {
    for (int slot = 0; slot < kFleetShipPlaces; ++slot)
        if (fleet.GetShipIndex(slot) == ship) return slot;
    return kNoShipPlace;
}

void PutShipFirst(CFleet& fleet, int ship, int town) {
    // The line is copied before the slots are emptied, since it cannot be read back afterwards.
    // Both flags are false because the loop below removes the flagship and ships out of action as
    // well; one left off this list would stay behind in the dock.
    std::array<int, kFleetShipPlaces> former{};
    const int count = fleet.ListShipIndices(former, /*skipFlagship=*/false,
                                            /*skipOutOfAction=*/false);
    // A ship that is not in the fleet ends the call here, before anything has moved.
    if (std::find(former.begin(), former.begin() + count, ship) == former.begin() + count) return;
    for (int slot = 0; slot < kFleetShipPlaces; ++slot)
        fleet.RemoveShipToTown(slot, town);
    // The new flagship goes in while slot 0 is empty; the rest follow with no slot named. Ships
    // 12, 7, 30 with 30 put first become 30, 12, 7.
    fleet.AddShip(ship, 0);
    for (int i = 0; i < count; ++i)
        if (former[static_cast<std::size_t>(i)] != ship)
            fleet.AddShip(former[static_cast<std::size_t>(i)], kNoShipPlace);
}

// A fleet without a report counts as a balance of 0 and pays back the bare deposit. A profit of
// 25,000 gives 125,000; a loss of 130,000 gives -30,000.
std::int64_t LocalFleetSettlement(const CFleet& fleet) {
    const CProxyFleetReport* report = fleet.GetProxyFleetReport();
    const std::int64_t balance = report != nullptr ? report->GetProfit() : 0;
    return balance + kLocalFleetDeposit;
}

// ---- the dock ----

std::array<bool, CMpDock::kDockEntries> CMpDock::OfferedEntries() {
    // The limits follow from what a command needs: a captain can be appointed from two ships on,
    // while the line needs three, because with two the single escort has no other place to go. The
    // last three local fleet commands share one condition, a local fleet in this town.
    const int ships = CountHeroFleetShips();
    std::vector<int> list;
    const bool commanders = ListAvailableCommanders(list, false, kCommanderMinimum) > 0;
    const bool localFleets = ListBaseProxyFleetsInTown(GetCurrentTownIndex(), list) > 0;
    return {true, ships > 1, ships > 2, commanders, localFleets, localFleets, localFleets, true};
}

void CMpDock::Run(CTownScene& scene) {
    // Kept for RedrawHeader, which the commands call after money has moved.
    scene_ = &scene;
    // The refusal is settled once, before the first menu, and not asked again between commands.
    if (TownRefusesVisit() != 0) return;
    static constexpr std::array<std::string_view, kDockEntryCount> kTexts{
        "交換船舶",     "任命艦長",         "變更隊列",     "組成地方艦隊",
        "編組地方艦隊", "變更地方艦隊旗艦", "解散地方艦隊", "取消"};
    while (FacilityPlaying()) {
        switch (RunShownMenu(kTexts, OfferedEntries())) {
            case kExchangeShips:
                GetDockQuestions().RunShipArrangement();
                break;
            case kAppointCaptain:
                AppointCaptain();
                break;
            case kChangeLine:
                GetDockQuestions().RunChangeLine();
                break;
            case kFormLocalFleet:
                FormProxyFleet();
                break;
            case kOrganizeLocalFleet:
                OrganizeProxyFleet();
                break;
            case kChangeLocalFlagship:
                ChangeProxyFlagship();
                break;
            case kDissolveLocalFleet:
                DissolveProxyFleet();
                break;
            case kLeaveDock:
                return;
            // An answer outside the entries shows the menu again; the dock is left through the
            // last entry or when the game stops playing.
            default:
                break;
        }
    }
}

// The commands are public and can be called without Run or SetScene. With no scene the drawing is
// skipped, while the change of money still stands.
void CMpDock::RedrawHeader() {
    if (scene_ != nullptr) scene_->DrawTownHeader();
}

// One round appoints one captain, and the loop goes on until the slot choice is cancelled. The
// candidates are listed once, before the first round, so a new appointment does not alter who is
// on the list. The two-ship limit repeats the menu's, since the method can be called directly.
void CMpDock::AppointCaptain() {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr || CountHeroFleetShips() <= 1) {
        Show(kMessageTooFewShips);
        return;
    }
    std::vector<int> candidates;
    ListAvailableCommanders(candidates, true, kCaptainMinimum);
    const int player = PlayerNumber();
    const int town = GetCurrentTownIndex();
    CPlayerFleetData& seats = GetFleetTable().GetPlayerFleetData();
    while (FacilityPlaying()) {
        // Who sits where, to seat them again should the flagship change.
        const SCrewSnapshot crew = TakeCrewSnapshot();
        Show(kMessageChooseSlot);
        const int slot = GetDockQuestions().ChooseCaptainSlot();
        if (slot < 0 || slot >= kFleetShipPlaces) {
            // The player may not leave the dock without a ship of his own.
            if (PlayerCaptainsAShip(*hero)) return;
            KeeperSays(kFacilityShipyard, kMessageMustCaptain);
            continue;
        }
        const int number = hero->GetShipIndex(slot);
        CShip* ship = FindPresentShip(number);
        if (ship == nullptr || candidates.empty()) continue;
        bool playerMoved = false;
        // Giving away the player's own ship needs a yes. The flag is remembered because the crew
        // must be seated again at the end of the round, even though the new captain is someone
        // else.
        if (ship->GetCaptain() == player) {
            Show(kMessageGiveUpShip);
            if (!Ask(kMessageAskGiveUpShip)) continue;
            playerMoved = true;
        }
        int person = edition::kPersonNone;
        bool cancelled = false;
        while (FacilityPlaying()) {
            Show(kMessageChooseCaptain);
            const int chosen = ChooseDockPerson(candidates);
            // A cancel leaves the list, while a row outside it or a person who may not be
            // reassigned brings the list up again.
            if (chosen < 0) {
                cancelled = true;
                break;
            }
            if (GetPersonTable().GetPersonRecord(chosen) == nullptr ||
                CanReassignPerson(chosen, true, true) == 0)
                continue;
            person = chosen;
            break;
        }
        // Cancelling the person list still has an effect: the chosen ship loses its captain. If
        // that was the player's ship, the slot choice cannot be cancelled out of the dock until he
        // commands a present ship again.
        if (cancelled) {
            Show(kMessageNoCaptainChosen);
            ship->SetCaptain(edition::kPersonNone);
            continue;
        }
        // Cancels were handled above, so nobody is chosen here only when the game has stopped
        // playing.
        if (person == edition::kPersonNone) return;
        // He leaves whatever ship he captained before, and his seat.
        for (int s = 0; s < kFleetShipPlaces; ++s) {
            CShip* other = FindPresentShip(hero->GetShipIndex(s));
            if (other == nullptr || other->GetCaptain() != person) continue;
            // This has to come before the new appointment, or the search could find the newly
            // given ship and clear it again. Stopping at the first match rests on a person
            // captaining one ship of the fleet at most.
            other->SetCaptain(edition::kPersonNone);
            break;
        }
        if (person == player) playerMoved = true;
        ClearSeatOf(person);
        // The ship the player takes becomes the flagship. From here on the slot is stale, while
        // the ship number and pointer still name the right ship. ResetPosts drops the seating, so
        // ReseatCrew has to work from the snapshot taken at the top of the round.
        if (person == player) {
            PutShipFirst(*hero, number, town);
            seats.ResetPosts();
        }
        ship->SetCaptain(person);
        if (playerMoved) {
            ReseatCrew(crew);
            seats.SetPostPerson(kPlayerPostSlot, person);
        }
    }
}

// Refusals and choices come first, and the hero's fleet is left alone until a commander and his
// ships have both been confirmed. After that point there is no way back for the player: the ships
// move, the fleet is formed, and flagship and order must be chosen.
void CMpDock::FormProxyFleet() {
    std::vector<int> candidates;
    if (ListAvailableCommanders(candidates, false, kCommanderMinimum) == 0) {
        Show(kMessageNoCommander);
        return;
    }
    // The money is tested here, before any question, but taken only at the very end.
    if (HeroMoney() < kLocalFleetDeposit) {
        Show(kMessageTooLittleMoney);
        return;
    }
    const int fleetNumber = GetFleetTable().FindFreeProxyFleet();
    CFleet* fleet = GetFleetTable().GetFleetRecord(fleetNumber);
    // Both tests are needed: a number below the local fleets could still have a record, and
    // forming over it would overwrite another fleet.
    if (fleet == nullptr || fleetNumber < kFirstProxyFleet) {
        Show(kMessageNoFreeLocalFleet);
        return;
    }
    const int town = GetCurrentTownIndex();
    // Set only once the ships are confirmed as well, so it doubles as the end condition of the
    // outer loop.
    int commander = edition::kPersonNone;
    std::vector<int> chosenShips;
    // The commander, then his ships; cancelling the ships asks for the commander again.
    while (FacilityPlaying() && commander == edition::kPersonNone) {
        Show(kMessageChooseCommander);
        const int person = ChooseDockPerson(candidates);
        if (person < 0) return;
        const CPerson* record = GetPersonTable().GetPersonRecord(person);
        if (record == nullptr || CanReassignPerson(person, false, false) == 0) continue;
        const std::string first = record->GetFirstName();
        const std::string last = record->GetLastName();
        const MessageArg names[] = {first, last};
        if (!Ask(kMessageAskCommander, names)) continue;
        while (FacilityPlaying()) {
            Show(kMessageChooseShips);
            std::vector<int> list;
            // Listed anew each time round, because the chooser's rows are positions in exactly
            // this list.
            ListFleetAndDockShips(list, town, false);
            // The hero's flagship stays his, whoever captains it.
            if (const CFleet* own = GetHeroFleet()) std::erase(list, own->GetShipIndex(0));
            std::array<int, kMarkedRowsSize> marked{};
            if (ChooseShipsAtTown(list, marked, kFleetShipPlaces, town, false) < 0) break;
            chosenShips.clear();
            // Marks outside the list are skipped and the count is held to the five places. The
            // order of the marks becomes the order of the fleet: marks 2, 0, -1 on ships 7, 12, 30
            // give 30, then 7.
            for (const int row : marked)
                if (row >= 0 && row < static_cast<int>(list.size()) &&
                    chosenShips.size() < static_cast<std::size_t>(kFleetShipPlaces))
                    chosenShips.push_back(list[static_cast<std::size_t>(row)]);
            if (chosenShips.empty()) break;
            ShowFleetMemberShips(chosenShips);
            if (Ask(kMessageAskShips)) {
                commander = person;
                break;
            }
        }
    }
    // Still none means the game stopped playing during the choices; nothing has been moved yet.
    if (commander == edition::kPersonNone) return;

    CFleet* hero = GetHeroFleet();
    // The commander gives up his post and his ship before the chosen ships are handled. If his own
    // ship is among them, he is then not announced below as a captain who stays behind.
    ClearSeatOf(commander);
    if (hero != nullptr)
        for (int s = 0; s < kFleetShipPlaces; ++s)
            if (CShip* ship = FindPresentShip(hero->GetShipIndex(s));
                ship != nullptr && ship->GetStoredCaptain() == commander)
                ship->SetCaptain(edition::kPersonNone);
    const std::string player = PlayerFirstName();
    for (const int number : chosenShips) {
        CShip* ship = FindPresentShip(number);
        if (ship == nullptr) continue;
        const CPerson* captain = GetPersonTable().GetPersonRecord(ship->GetStoredCaptain());
        if (captain != nullptr && captain->IsInPlayerForce()) {
            const std::string first = captain->GetFirstName();
            const std::string name = ship->GetShipName();
            const MessageArg args[] = {first, name, player};
            Show(kMessageCaptainStays, args);
        }
        ship->SetCaptain(edition::kPersonNone);
        if (hero != nullptr) {
            // The slot is searched for again for each ship because CompactShips closes the gap:
            // from 5, 8, 9, removing 8 moves 9 from slot 2 to slot 1. Ships already in the dock
            // have no slot here and stay where they are.
            const int slot = FindFleetSlotOfShip(*hero, number);
            if (slot != kNoShipPlace) {
                hero->RemoveShipToTown(slot, town);
                hero->CompactShips();
            }
        }
    }
    // Form comes after the removals, so the ships lie in the dock when they are added. An answer
    // of 0 ends the command before the deposit is charged.
    if (fleet->Form(commander, town) == 0) return;
    // The place moves on by AddShip's answer, so a ship answered with 0 leaves no gap and the next
    // one tries the same place.
    int place = 0;
    for (const int number : chosenShips)
        place += fleet->AddShip(number, place);

    // There is no cancel: an answer that is no present ship, or a no, asks again.
    while (FacilityPlaying()) {
        Show(kMessageChooseFlagship);
        const int ship = ChooseShipOfFleet(fleetNumber);
        const CShip* record = FindPresentShip(ship);
        if (record == nullptr) continue;
        const std::string first = FirstNameOf(commander);
        const std::string name = record->GetShipName();
        const MessageArg args[] = {first, name};
        if (!Ask(kMessageAskFlagship, args)) continue;
        PutShipFirst(*fleet, ship, town);
        break;
    }
    // A local fleet never stays without an order; the deposit is paid once, even on quitting.
    GetDockQuestions().RunFleetOrderMenu(fleetNumber, false);
    // kOrderFormed stands for a fleet that has not been given an order yet.
    while (FacilityPlaying() && fleet->GetOrder() == kOrderFormed) {
        Show(kMessageOrderNeeded);
        GetDockQuestions().RunFleetOrderMenu(fleetNumber, false);
    }
    ChangeHeroMoney(-kLocalFleetDeposit);
    RedrawHeader();
}

void CMpDock::ChangeProxyFlagship() {
    const int town = GetCurrentTownIndex();
    CFleet* fleet = LocalFleetRecord(ChooseProxyFleet(town, 1));
    if (fleet == nullptr) return;
    Show(kMessageChooseFlagship);
    const int ship = ChooseShipOfFleet(fleet->GetIndex());
    const CShip* record = FindPresentShip(ship);
    // PutShipFirst does nothing for a ship outside the fleet, but the message of success would
    // still be shown, so membership is tested here as well.
    if (record == nullptr || FindFleetSlotOfShip(*fleet, ship) == kNoShipPlace) return;
    PutShipFirst(*fleet, ship, town);
    const std::string fleetName = fleet->GetName();
    const std::string shipName = record->GetShipName();
    const MessageArg args[] = {fleetName, shipName};
    Show(kMessageFlagshipChanged, args);
}

void CMpDock::OrganizeProxyFleet() {
    const int fleet = ChooseProxyFleet(GetCurrentTownIndex(), 0);
    if (LocalFleetRecord(fleet) == nullptr) return;
    GetDockQuestions().RunOrganizeWindow(fleet);
    // A new order is optional for an existing fleet, so this menu has its cancel, unlike the one
    // after forming.
    if (Ask(kMessageAskNewOrder)) GetDockQuestions().RunFleetOrderMenu(fleet, true);
}

// Nothing is changed until the yes. The settlement may be negative, and adding it then charges the
// hero.
void CMpDock::DissolveProxyFleet() {
    const int town = GetCurrentTownIndex();
    const int number = ChooseProxyFleet(town, 2);
    CFleet* fleet = LocalFleetRecord(number);
    if (fleet == nullptr) return;
    GetDockQuestions().ShowLocalFleetPanel(number);
    if (!Ask(kMessageAskDissolve)) return;
    Show(kMessageDissolved);
    // The books are read before the record is given up.
    const std::int64_t settlement = LocalFleetSettlement(*fleet);
    fleet->Disband(town);
    ChangeHeroMoney(settlement);
    RedrawHeader();
}

}  // namespace nv7::base
