/*
 * Runs the menus opened during play and the question asked before play is left. The information
 * menu collects person, ship, fleet and item numbers from the world's tables and hands them to the
 * management screens, or calls a runner for the three entries that can have one. The system menu
 * saves and loads through the game object and opens the options and display quality menus. Control
 * passes back through the program's state word: a choice that ends play writes a new state, and
 * the loops here test that state before each round.
 */
#include "game/play_menus.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/cstring.h"
#include "core/game_state.h"
#include "core/message_store.h"
#include "core/settings.h"
#include "edition/edition.h"
#include "game/held_items.h"
#include "game/nv7_game.h"
#include "platform/message_box.h"
#include "ui/display/display_manager.h"
#include "ui/text/name_entry.h"
#include "ui/views/menu.h"
#include "ui/views/pads.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/save/system_data.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::string_view kNoCompanionText = "沒有伙伴！";
constexpr int kNoTreasureMessage = 348;
constexpr int kAskQuitFairMessage = 340;
constexpr int kAskQuitMessage = 341;
constexpr std::string_view kModeNowFormat = "現在是%s。";
// The first commanders of the world's fleets are the hero's officers.
constexpr int kOfficerPersons = 39;
// The item-kind tab the treasure list starts at.
constexpr int kTreasureFilter = 7;

// Null until a setter below is called. The menu reads the pointer at each choice, so a runner set
// while the menu is open serves from the next choice on.
InformationListRunner g_fleetShipsListRunner = nullptr;
InformationListRunner g_dockShipsListRunner = nullptr;
InformationListRunner g_treasureListRunner = nullptr;

// Condition of the menu loops. It reads the state anew each round, so a change made inside a
// nested screen ends each enclosing loop in turn as control returns to it.
bool Playing() {
    return GetGameState() == GameState::Playing;
}

// --- What the information menu lists ---------------------------------------------------------

std::vector<int> CrewList() {
    std::vector<int> persons;
    // The player's seated crew come first; the commanders found in the loop below are appended
    // after them.
    GetFleetTable().GetPlayerFleetData().ListCrewNumbers(CPlayerFleetData::kCrewSeated, persons);
    const CFleet* hero = GetHeroFleet();
    for (int f = 0; f < edition::kFleetCount; ++f) {
        const CFleet& fleet = GetFleetTable().GetFleet(f);
        // The hero's fleet is recognised by its address in the fleet table, not by its number. It
        // is left out here, so its commander is not added by this loop. With no hero fleet the
        // pointer is null and matches no fleet.
        if (&fleet == hero || !fleet.IsInUse() || fleet.GetForceIndex() != HeroForceIndex())
            continue;
        // Persons up to number 38 are listed; a commander numbered 39 or higher is left out even
        // when the fleet belongs to the hero's force.
        if (fleet.GetCommanderIndex() < kOfficerPersons)
            persons.push_back(fleet.GetCommanderIndex());
    }
    return persons;
}

// Keeps the order of the ship places but closes the gaps: with ships at places 0 and 2 only,
// position 1 of the list is the ship at place 2. Without a hero fleet the list is empty, which
// ShowShips answers with false.
std::vector<int> HeroFleetShips() {
    std::vector<int> ships;
    if (const CFleet* hero = GetHeroFleet())
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (GetShipTable().FindShip(hero->GetShipIndex(place)) != nullptr)
                ships.push_back(hero->GetShipIndex(place));
    return ships;
}

// Lists ship numbers in rising order. The null test must stay first, since the other two tests
// read the record.
std::vector<int> TowedShips() {
    std::vector<int> ships;
    for (int s = 0; s < kSavedShipCount; ++s) {
        const CShip* ship = GetShipTable().FindShip(s);
        if (ship != nullptr && ship->IsShipPresent() && ship->IsTaken()) ships.push_back(s);
    }
    return ships;
}

// Unlike CrewList, this keeps the hero's own fleet in the list.
std::vector<int> HeroForceFleets() {
    std::vector<int> fleets;
    for (int f = 0; f < edition::kFleetCount; ++f) {
        const CFleet& fleet = GetFleetTable().GetFleet(f);
        if (fleet.IsInUse() && fleet.GetForceIndex() == HeroForceIndex()) fleets.push_back(f);
    }
    return fleets;
}

// The held treasures without the item the commission asks for, by kind.
std::vector<int> Treasures() {
    // Removing the commission's item takes out every entry with its number, so a player who holds
    // nothing else gets an empty list and the no-treasure message.
    std::vector<int> items;
    ListHeldItems(items, nullptr, nullptr, kHeldAll);
    if (CommissionInUse()) std::erase(items, CommissionItem());
    SortItemsByKind(items);
    return items;
}

// False only when there is nothing to list at the start, which makes the menu disable its entry.
// If the last treasure goes while the list is open the answer is still true, and the next choice
// of the entry shows the message.
bool ShowTreasures() {
    ManagementScreens& screens = GetManagementScreens();
    std::vector<int> items = Treasures();
    if (items.empty()) {
        GetPresenter().ShowMessageId(kNoTreasureMessage, {});
        return false;
    }
    int filter = kTreasureFilter;
    while (Playing()) {
        const int chosen = screens.ChooseItem(items, filter, 0, kMenuScreenLayer);
        if (chosen == edition::kItemNone) break;
        // The information view starts from a position in the list, while the chooser answers an
        // item number. With items 12, 40 and 7 and item 40 chosen, the view starts at position 1;
        // an item not found starts it at 0.
        const auto at = std::find(items.begin(), items.end(), chosen);
        const int first = at != items.end() ? static_cast<int>(at - items.begin()) : 0;
        screens.RunItemInformationView(items, first, kMenuScreenLayer);
        // The treasures are listed again after the view, since what is held may have changed. Only
        // the counts are compared: 9 before and 8 after closes the list, while an equal count goes
        // on with the new one.
        const std::size_t before = items.size();
        items = Treasures();
        if (items.size() != before) break;
    }
    return true;
}

// The chooser answers a position in the list, not a fleet number: with fleets 0, 3 and 8, answer 1
// opens fleet 3. An answer outside the list closes the screen. The result is always true, so this
// entry is never disabled.
bool ShowFleets() {
    ManagementScreens& screens = GetManagementScreens();
    const std::vector<int> fleets = HeroForceFleets();
    while (Playing()) {
        const int chosen = screens.ChooseFleet(fleets, kMenuScreenLayer);
        if (chosen < 0 || chosen >= static_cast<int>(fleets.size())) break;
        screens.RunFleetInformationView(fleets[static_cast<std::size_t>(chosen)], true, nullptr,
                                        kMenuScreenLayer);
    }
    return true;
}

bool ShowShips(const std::vector<int>& ships) {
    if (ships.empty()) return false;
    // The ship lists open on the tab the player last looked at.
    static int tab = 0;
    ShipListRequest request;
    request.ships = ships;
    request.tab = tab;
    GetManagementScreens().ShowShipList(request);
    // One static tab serves the fleet's, docked and towed ships alike, so the tab left in one list
    // is where the next one opens. It lasts until the program ends.
    tab = request.tab;
    return true;
}

// The values are both the positions in the menu's entry array and the choices it answers, so their
// order must match the texts in RunInformationMenu. The last value is the count that sizes the
// array.
enum InformationEntry {
    kCrew,
    kShips,
    kDockShips,
    kTowedShips,
    kFleets,
    kTreasures,
    kCommission,
    kInformationBack,
    kInformationEntries
};

// Bound in the same way to the order of the texts in RunSystemMenu.
enum SystemEntry { kSave, kLoad, kEndGame, kOptions, kSeaSettings, kSystemBack, kSystemEntries };

}  // namespace

// Setting null brings back the built-in list; keeping the answer lets a caller restore the earlier
// runner later.
InformationListRunner SetFleetShipsListRunner(InformationListRunner runner) {
    return std::exchange(g_fleetShipsListRunner, runner);
}

InformationListRunner SetDockShipsListRunner(InformationListRunner runner) {
    return std::exchange(g_dockShipsListRunner, runner);
}

InformationListRunner SetTreasureListRunner(InformationListRunner runner) {
    return std::exchange(g_treasureListRunner, runner);
}

// Which entries are visible is settled once, before the loop; which are enabled can change after
// each choice. Both start afresh when the menu is opened again, because the entries are local to
// the call.
void RunInformationMenu() {
    std::array<SElementalMenuEntry, kInformationEntries> entries{{
        {"海員"},
        {"船資訊"},
        {"船塢的船"},
        {"拖航中的船"},
        {"艦隊資訊"},
        {"持有寶物"},
        {"委託資訊"},
        {"返回", 1, 1, 1},
    }};
    // The base program lists the ships in every town's dock, the enhanced one those of the
    // discovered towns.
    std::vector<int> docked;
    if constexpr (edition::kIsBase)
        entries[kDockShips].visible = ListShipsInAnyDock(docked, false) > 0 ? 1 : 0;
    else
        entries[kDockShips].visible = ListDockShips(docked, edition::kTownNone) > 0 ? 1 : 0;
    // The edition test comes first, so the base edition hides the entry without scanning the
    // ships.
    entries[kTowedShips].visible = !edition::kIsBase && !TowedShips().empty() ? 1 : 0;
    entries[kCommission].visible = !edition::kIsBase && CommissionInUse() ? 1 : 0;
    while (Playing()) {
        const int choice = RunElementalMenu(entries.data(), kInformationEntries);
        // A negative choice leaves the menu just as the back entry does.
        if (choice < 0 || choice == kInformationBack) break;
        // Stays true for the commission, whose screen reports no result, so that entry is not
        // disabled after use.
        bool shown = true;
        switch (choice) {
            case kCrew: {
                // The crew is listed at each choice, so the list follows changes made since the
                // menu opened. An empty one shows the message and then disables the entry.
                const std::vector<int> crew = CrewList();
                shown = !crew.empty();
                if (shown)
                    GetManagementScreens().ShowPersonList(crew, kMenuScreenLayer);
                else
                    GetPresenter().ShowMessage(kNoCompanionText, {});
                break;
            }
            case kShips:
                if (g_fleetShipsListRunner != nullptr)
                    shown = g_fleetShipsListRunner() != 0;
                else
                    shown = ShowShips(HeroFleetShips());
                break;
            case kDockShips:
                if (g_dockShipsListRunner != nullptr) {
                    shown = g_dockShipsListRunner() != 0;
                } else {
                    // The docks are listed again at each choice instead of relying on the
                    // visibility test above, which may be out of date by now.
                    ListDockShips(docked, edition::kTownNone);
                    shown = ShowShips(docked);
                }
                break;
            case kTowedShips:
                shown = ShowShips(TowedShips());
                break;
            case kFleets:
                shown = ShowFleets();
                break;
            case kTreasures:
                if (g_treasureListRunner != nullptr)
                    shown = g_treasureListRunner() != 0;
                else
                    shown = ShowTreasures();
                break;
            case kCommission:
                GetManagementScreens().ShowCommission();
                break;
            default:
                break;
        }
        // The entry stays in its place but can no longer be chosen while this menu is open.
        // Choosing the treasures with none held, for example, shows the message once and then
        // disables entry 5.
        if (!shown) entries[static_cast<std::size_t>(choice)].enabled = 0;
    }
}

int ConfirmQuit(bool overWindow) {
    // With play already over there is nothing left to ask, so the caller may go ahead.
    if (!Playing()) return 1;
    const bool fair = TheGame().IsFair();
    const int message = fair ? kAskQuitFairMessage : kAskQuitMessage;
    if (!overWindow) return GetPresenter().AskYesNoId(message, {}) ? 1 : 0;
    // The message box takes the text itself where the presenter takes a message number. A missing
    // text becomes an empty one, so the question can still be answered.
    const char* text = GetMessageText(message);
    const platform::MessageBoxAnswer answer = platform::ShowMessageBox(
        text != nullptr ? text : "", edition::kWindowTitle, platform::MessageBoxButtons::YesNo,
        fair ? platform::MessageBoxIcon::Exclamation : platform::MessageBoxIcon::None);
    return answer == platform::MessageBoxAnswer::Yes ? 1 : 0;
}

// Three entries end play by writing the state word, and the loop condition then closes the menu.
// After the other entries, or when the player backs out of one of these three, the menu is shown
// again.
void RunSystemMenu(int noSeaSettings) {
    std::array<SElementalMenuEntry, kSystemEntries> entries{{
        {"儲存進度"},
        {"載入進度"},
        {"遊戲結束"},
        {"選項"},
        {"海上設定"},
        {"返回", 1, 1, 1},
    }};
    entries[kSeaSettings].visible = noSeaSettings ? 0 : 1;
    CNv7Game& game = TheGame();
    while (Playing()) {
        const int choice = RunElementalMenu(entries.data(), kSystemEntries);
        if (choice < 0 || choice == kSystemBack) break;
        switch (choice) {
            case kSave: {
                int endsPlay = 0;
                // Both answers are needed: a save that was not made keeps play going whatever
                // endsPlay holds, and a save that was made ends it only when endsPlay is set.
                if (game.SaveSlot(endsPlay) && endsPlay) SetGameState(GameState::Title);
                break;
            }
            case kLoad:
                // Only the slot is chosen here. The new state asks for the load, which is not done
                // inside the menu.
                if (game.ChooseLoadSlot()) SetGameState(GameState::LoadRequested);
                break;
            case kEndGame:
                if (ConfirmQuit(false)) SetGameState(GameState::Title);
                break;
            case kOptions:
                RunOptionsMenu();
                break;
            case kSeaSettings:
                RunDisplayQualityMenu();
                break;
            default:
                break;
        }
    }
}

void RunOptionsMenu() {
    static constexpr const char* kTexts[] = {"背景音樂", "音效", "變更主角姓名", "變更勢力名稱",
                                             "取消"};
    CStringMenuData menu(kTexts, 5);
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    while (Playing()) {
        const int choice = RunGameMenu(menu);
        if (choice < 0 || choice == 4) break;
        // The first two menu positions are passed on unchanged: 0 for the music and 1 for the
        // sound effects.
        if (choice == 0 || choice == 1) {
            RunVolumeSetting(choice, kMenuScreenLayer);
        } else if (choice == 2) {
            // The editor works on copies, each with one character more than the name's capacity
            // for the closing null. The player's record is written only after the edit is
            // accepted, so a cancelled edit changes none of the three parts.
            CString first(kNamePartCapacity + 1, player.GetFirstName().c_str());
            CString middle(kNamePartCapacity + 1, player.GetMiddleName().c_str());
            CString last(kNamePartCapacity + 1, player.GetLastName().c_str());
            if (EditPlayerName(first, middle, last, true, kCurrentHero, kMenuScreenLayer)) {
                player.SetFirstName(first.GetText());
                player.SetMiddleName(middle.GetText());
                player.SetLastName(last.GetText());
                TheGame().Refresh(0);
            }
        } else {
            // Choice 3, the force name, which follows the same rule: edit a copy, then store it
            // and refresh the game only when accepted.
            CString name(kForceNameCapacity + 1, player.GetForceName().c_str());
            if (EditForceName(name, true, kMenuScreenLayer)) {
                player.SetForceName(name.GetText());
                TheGame().Refresh(1);
            }
        }
    }
}

// Asks once and returns, without a loop like the other menus. An entry's position is also the
// display mode it sets, so the first three entries must keep their order.
void RunDisplayQualityMenu() {
    std::array<SElementalMenuEntry, 4> entries{{
        {"畫質優先"},
        {"標準"},
        {"速度優先"},
        {"取消", 1, 1, 1},
    }};
    // The device is asked for only once the display is initialized.
    const bool device3d =
        GetDisplay().IsInitialized() != 0 && GetDisplay().GetDevice3D() != nullptr;
    entries[0].enabled = Settings().rendering3d != 0 && device3d ? 1 : 0;
    SSystemData& system = GetSystemData();
    // Without a 3D device, mode 0 cannot stay in force. It is changed to 1 before the current mode
    // is announced, and the change remains even if the player then cancels.
    if (!device3d && system.GetDisplayMode() == 0) system.SetDisplayMode(1);
    const int mode = system.GetDisplayMode();
    // A stored mode outside 0 to 2 has no entry to name it, so no message is shown. Mode 1 gives
    // the text 現在是標準。
    if (mode >= 0 && mode < 3) {
        const MessageArg args[] = {std::string_view(entries[static_cast<std::size_t>(mode)].text)};
        GetPresenter().ShowMessage(kModeNowFormat, args);
    }
    const int choice = RunElementalMenu(entries.data(), 4);
    // The cancel entry, 3, and a negative choice leave the mode as it is.
    if (choice >= 0 && choice < 3) system.SetDisplayMode(choice);
}

}  // namespace nv7
