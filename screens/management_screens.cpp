/*
 * Puts the programs' real screens behind the ManagementScreens interface, so that code holding
 * only the interface can open them. Most overrides forward to a free function of the same name,
 * and the edition chosen at compile time decides which overrides exist; an operation left out
 * keeps the interface's default. In the base edition several overrides go through runner pointers
 * that setters fill, and fall back to the default while a pointer is null.
 * BindProgramManagementScreens installs the single screen object and also fills a few callbacks
 * that lead to the same screens from world events, event pictures and the renaming talk.
 */
#include "screens/management_screens.h"

#include <utility>
#include <vector>

#include "core/game_state.h"
#include "edition/edition.h"
#include "game/events/event_still.h"
#include "game/management_screens.h"
#include "screens/crew_view.h"
#include "screens/deck_chara_anime.h"
#include "screens/deck_personnel_view.h"
#include "screens/deck_remodel_view.h"
#include "screens/fleet_arrange_views.h"
#include "screens/fleet_information_view.h"
#include "screens/force_information_view.h"
#include "screens/item_information_view.h"
#include "screens/item_use.h"
#include "screens/organize_load_view.h"
#include "screens/person_information_view.h"
#include "screens/person_sort.h"
#include "screens/select_item_view.h"
#include "screens/select_object_func_view.h"
#include "screens/select_person_view.h"
#include "screens/select_ship_view.h"
#include "screens/supply_rate_view.h"
#include "town/guild/request_information_view.h"
#include "town/town_info.h"
#include "town/town_pickers.h"
#include "ui/shell/program_upcalls.h"
#include "ui/text/name_entry.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

#if NV7_EDITION == NV7_ENHANCED
constexpr std::uint32_t kCommissionLayer = 401;
#endif

// The runners are the only state behind the screen object, which has no fields of its own. They
// are read afresh at each call, so a runner may be set before or after the screens are bound, and
// null means that none is bound.
DeckScreenRunner g_deckViewRunner = nullptr;
DeckScreenRunner g_deckCheerRunner = nullptr;
DeckScreenRunner g_bootyRunner = nullptr;
PersonListRunner g_personListRunner = nullptr;
PersonPanelRunner g_personPanelRunner = nullptr;
FleetShipListRunner g_fleetShipListRunner = nullptr;
FleetListRunner g_fleetListRunner = nullptr;
ItemListRunner g_itemListRunner = nullptr;

// Each screen built so far replaces the object-picker default of the interface.
class CProgramManagementScreens final : public ManagementScreens {
public:
    // --- People and panels
    // The base edition's person panel and list are screens of their own.
#if NV7_EDITION == NV7_ENHANCED
    // The information menu's crew list: by post, the equipment command offered.
    void ShowPersonList(std::span<const int> persons, std::uint32_t layer) override {
        // The caller's span is read-only, so the list screen works on a copy and the caller's
        // order stays as it was.
        std::vector<int> list(persons.begin(), persons.end());
        nv7::ShowPersonList(list, kSortByPost, true, layer);
    }
    int ChoosePerson(std::span<const int> persons, int sortKey, bool allowEquip,
                     std::uint32_t layer) override {
        std::vector<int> list(persons.begin(), persons.end());
        return nv7::ChoosePerson(list, sortKey, allowEquip, layer);
    }
    void ShowPersonInformation(std::span<const int> persons, int start,
                               std::uint32_t layer) override {
        // Must come before the lookup below: with no persons even the fallback index 0 would lie
        // outside the span.
        if (persons.empty()) return;
        // The cast turns a negative start into a huge number, so one comparison catches both ends.
        // With 5 persons, 4 stays 4, while 5 and -1 both become 0.
        const auto at =
            static_cast<std::size_t>(start) < persons.size() ? static_cast<std::size_t>(start) : 0;
        nv7::ShowPersonInformation(persons[at], false, layer);
    }
    void ShowPersonEquipment(int person, std::uint32_t layer) override {
        // The same panel as ShowPersonInformation opens, but with the flag true instead of false.
        // The person number is passed on unchecked.
        nv7::ShowPersonInformation(person, true, layer);
    }
#else
    // The information menu's crew: the sortable list, and the panel of each person chosen
    // until the list is closed.
    void ShowPersonList(std::span<const int> persons, std::uint32_t layer) override {
        // Both runners are needed, since the list only answers a row and the panel has to show it.
        // With either one missing, the default takes over the whole operation.
        if (g_personListRunner == nullptr || g_personPanelRunner == nullptr) {
            ManagementScreens::ShowPersonList(persons, layer);
            return;
        }
        // The runner may reorder the persons it is given, so it gets a copy. The copy lives across
        // the loop, so an order chosen by the player is still there when the list opens again.
        std::vector<int> list(persons.begin(), persons.end());
        int row = 0;
        // An empty list is never opened. The state is tested again before each reopening, so the
        // list does not come back once the game has left Playing, for instance while a panel was
        // open.
        while (!list.empty() && GetGameState() == GameState::Playing) {
            // The row goes in as the first row and comes back as the choice, so after a panel
            // closes the list reopens at the person just viewed.
            row = g_personListRunner(list, row, layer);
            if (row < 0 || row >= static_cast<int>(list.size())) break;
            // The panel gets the list in its present order, so the row still points at the person
            // the player chose.
            g_personPanelRunner(list, row, nullptr, layer);
        }
    }
    void ShowPersonInformation(std::span<const int> persons, int start,
                               std::uint32_t layer) override {
        if (!ShowPersonPanel(persons, start, nullptr, layer))
            ManagementScreens::ShowPersonInformation(persons, start, layer);
    }
    // The base list answers a row; the person none is the base edition's own.
    int ChoosePerson(std::span<const int> persons, int sortKey, bool allowEquip,
                     std::uint32_t layer) override {
        // The sort key and the equipment flag reach only the default; the runner has no parameters
        // for them.
        if (g_personListRunner == nullptr)
            return ManagementScreens::ChoosePerson(persons, sortKey, allowEquip, layer);
        std::vector<int> list(persons.begin(), persons.end());
        const int row = g_personListRunner(list, 0, layer);
        // The row has to be looked up in the copy, not in the caller's span, because the runner
        // may have sorted it. If 12, 7, 30 became 7, 12, 30, row 0 means person 7, where the span
        // would give 12. A row outside the list, such as -1, gives the person none.
        return row >= 0 && row < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(row)]
                                                               : edition::kPersonNone;
    }
    // A ship of the hero's fleet (a figurehead to mount) from the list of his ships in action.
    int ChooseFleetShip(int tab, bool leaveOutFlagship) override {
        if (g_fleetShipListRunner == nullptr)
            return ManagementScreens::ChooseFleetShip(tab, leaveOutFlagship);
        return g_fleetShipListRunner(leaveOutFlagship);
    }
    int ChooseFleet(std::span<const int> fleets, std::uint32_t layer) override {
        if (g_fleetListRunner == nullptr) return ManagementScreens::ChooseFleet(fleets, layer);
        return g_fleetListRunner(fleets, layer);
    }
    // The facilities' own force and town lists, without their extra button.
    int ChooseForce(std::span<const int> forces, std::uint32_t layer) override {
        // Exists only to fill the list's parameter; it is not read after the call, so the caller
        // learns nothing but the chosen force.
        bool extra = false;
        return ChooseForceFromList(extra, forces, nullptr, layer);
    }
    int ChooseTown(std::span<const int> towns, std::uint32_t layer) override {
        bool extra = false;
        return RunTownSelectList(extra, towns, 0, nullptr, layer);
    }
#endif
    void RunFleetInformationView(int fleet, bool withOrders, const SPoint* at,
                                 std::uint32_t layer) override {
        nv7::RunFleetInformationView(fleet, withOrders, at, layer);
    }
    void RunForceInformationView(int force, const SPoint* at, std::uint32_t layer,
                                 int area) override {
        // Top-left corner that centres the view on a 640 x 480 screen, used when the caller gives
        // no point. A view 400 wide would start at x = (640 - 400) / 2 = 120.
        const SPoint centred{(640 - CForceInformationView::kWidth) / 2,
                             (480 - CForceInformationView::kHeight) / 2};
        nv7::RunForceInformationView(force, at != nullptr ? *at : centred, layer, area);
    }

    // --- Ships and fleets
#if NV7_EDITION == NV7_ENHANCED
    void ShowShipList(ShipListRequest& request) override {
        nv7::ShowShipList(request);
    }
    int ChooseShip(ShipListRequest& request) override {
        return nv7::ChooseShip(request);
    }
    int ChooseFleetShip(int tab, bool leaveOutFlagship) override {
        // The nv7:: prefix is essential here: inside the class the bare name finds this method
        // first, and with the same arguments it would call itself without end.
        return nv7::ChooseFleetShip(tab, leaveOutFlagship);
    }
    int ChooseFleet(std::span<const int> fleets, std::uint32_t layer) override {
        return nv7::ChooseFleet(fleets, layer);
    }
    int ChooseForce(std::span<const int> forces, std::uint32_t layer) override {
        return nv7::ChooseForce(forces, layer);
    }
    int ChooseTown(std::span<const int> towns, std::uint32_t layer) override {
        return nv7::ChooseTown(towns, layer);
    }
    int RunShipChangeView() override {
        return nv7::RunShipChangeView();
    }
    int RunChangeFormationView() override {
        return nv7::RunChangeFormationView();
    }
    // The span holds exactly five writable entries over the caller's own array, so whatever the
    // view changes in it is seen by the caller.
    int RunChangeProxyFleetView(int commander, std::span<int, 5> ships, bool newFleet) override {
        return nv7::RunChangeProxyFleetView(commander, ships, newFleet);
    }
#endif

    // --- Items, cargo and supplies
#if NV7_EDITION == NV7_ENHANCED
    int ChooseItem(std::span<const int> items, int& filter, int mode,
                   std::uint32_t layer) override {
        return nv7::ChooseItem(items, filter, mode, layer);
    }
#else
    int ChooseItem(std::span<const int> items, int& filter, int mode,
                   std::uint32_t layer) override {
        if (g_itemListRunner == nullptr)
            return ManagementScreens::ChooseItem(items, filter, mode, layer);
        // The filter is not handed to the runner, so the caller's value stays unchanged on this
        // path.
        return g_itemListRunner(items, mode, layer);
    }
#endif
    int RunItemInformationView(std::span<const int> items, int first,
                               std::uint32_t layer) override {
        return nv7::RunItemInformationView(items, first, nullptr, layer);
    }
    void ShowItemInformation(int item, std::uint32_t layer) override {
        nv7::ShowItemInformation(item, nullptr, layer);
    }
    void ShowTreasureMap(int item) override {
        // The item indexes the item table below, so a number outside 0 to kItemCount - 1 returns
        // before the lookup and shows nothing.
        if (item < 0 || item >= edition::kItemCount) return;
        // The chart is centred on the position stored with this very item; TreasureMapTarget is
        // not consulted here.
        const SWorldPoint at = GetItemTable().GetItem(item).GetPosition();
        nv7::ShowTreasureMap(at.x, at.y, {0, 0});
    }
#if NV7_EDITION == NV7_ENHANCED
    void RunOrganizeLoadView(std::span<const SShipLoad> cells, bool fromHarbour) override {
        nv7::RunOrganizeLoadView(cells, fromHarbour);
    }
    std::vector<SShipLoad> ChooseCargoToHandOut() override {
        return nv7::ChooseCargoToHandOut();
    }
    void TakeCapturedShips(int beatenFleet) override {
        nv7::TakeCapturedShips(beatenFleet);
    }
    void RunSupplyRateView(std::uint32_t layer) override {
        nv7::RunSupplyRateView(layer);
    }
#endif

    // The sailor distribution, both editions' forms.
    int RunCrewView(int newSailors, std::uint32_t layer) override {
        return nv7::RunCrewView(newSailors, layer);
    }

    // --- Commissions
#if NV7_EDITION == NV7_ENHANCED
    // The request card of the commission in hand.
    void ShowCommission() override {
        const CRequest& held = GetRequestTable().GetAcceptedRequest();
        // The table answers a reference whether or not a commission is held, so the in-use test is
        // what keeps an unused entry from being shown as a card.
        if (held.IsInUse()) ShowRequestInformation(false, held, nullptr, kCommissionLayer);
    }
#endif

    // --- Deck
#if NV7_EDITION == NV7_ENHANCED
    void RunDeckPersonnelView() override {
        nv7::RunDeckPersonnelView();
    }
    void RunDeckCharaAnime() override {
        nv7::RunDeckCharaAnime();
    }
    // The shipyard's "改造".
    void RunDeckRemodelView(int ship) override {
        nv7::RunDeckRemodelView(ship);
    }
#else
    void RunDeckPersonnelView() override {
        if (g_deckViewRunner != nullptr)
            g_deckViewRunner();
        else
            ManagementScreens::RunDeckPersonnelView();
    }
    void RunDeckCharaAnime() override {
        if (g_deckCheerRunner != nullptr)
            g_deckCheerRunner();
        else
            ManagementScreens::RunDeckCharaAnime();
    }
    void RunBootyView() override {
        if (g_bootyRunner != nullptr)
            g_bootyRunner();
        else
            ManagementScreens::RunBootyView();
    }
#endif
};

}  // namespace

// Like the setters below, this swaps in the new runner and answers the old one, so a caller can
// put the earlier runner back later. Setting null returns the operation to its default.
DeckScreenRunner SetDeckViewRunner(DeckScreenRunner runner) {
    return std::exchange(g_deckViewRunner, runner);
}

DeckScreenRunner SetDeckCheerRunner(DeckScreenRunner runner) {
    return std::exchange(g_deckCheerRunner, runner);
}

DeckScreenRunner SetBootyRunner(DeckScreenRunner runner) {
    return std::exchange(g_bootyRunner, runner);
}

PersonListRunner SetPersonListRunner(PersonListRunner runner) {
    return std::exchange(g_personListRunner, runner);
}

PersonPanelRunner SetPersonPanelRunner(PersonPanelRunner runner) {
    return std::exchange(g_personPanelRunner, runner);
}

bool ShowPersonPanel(std::span<const int> persons, int start, const SPoint* at,
                     std::uint32_t layer) {
    // The answer tells only whether a runner was there to call, which is how ShowPersonInformation
    // knows to use the default instead. The persons and the start are not checked here.
    if (g_personPanelRunner == nullptr) return false;
    g_personPanelRunner(persons, start, at, layer);
    return true;
}

FleetShipListRunner SetFleetShipListRunner(FleetShipListRunner runner) {
    return std::exchange(g_fleetShipListRunner, runner);
}

FleetListRunner SetFleetListRunner(FleetListRunner runner) {
    return std::exchange(g_fleetListRunner, runner);
}

ItemListRunner SetItemListRunner(ItemListRunner runner) {
    return std::exchange(g_itemListRunner, runner);
}

void BindProgramManagementScreens() {
    // Static because only its address is handed over: the object has to outlive this function for
    // as long as the interface may call it.
    static CProgramManagementScreens screens;
    BindManagementScreens(&screens);
    // The world's own openings of the distribution (lost and found sailors, crewless ships).
    ProgramUpCalls().Slots().runCrewView = [](int sailors, int layer) {
        return nv7::RunCrewView(sailors, static_cast<std::uint32_t>(layer));
    };
    // The event pictures show an item's card as the item screens draw it.
    EventPictureCalls().drawItemCard = [](CSurface& surface, int item) {
        return DrawItemCard(surface, item);
    };
    // And a town's picture of a kind (a facility's view) over the whole background; a number
    // outside the town table, from a script, leaves the background as it is.
    EventPictureCalls().drawTownPicture = [](CSurface& surface, int town, int kind) {
        // The range test must precede GetTown, which would otherwise be asked for a town outside
        // the table. False reports that nothing was drawn.
        if (town < 0 || town >= edition::kTownCount) return false;
        return DrawTownPicture(surface, GetTownTable().GetTown(town), kind);
    };
    // The renaming talk picks a ship of the hero's fleet from the ship list (the base program's
    // dock binds its own chooser).
    if constexpr (!edition::kIsBase)
        SetFleetShipChooser([] {
            // The screens are fetched when the talk asks, not when this is bound, so the chooser
            // follows whatever is bound at that time. The false keeps the flagship among the ships
            // offered.
            const int ship = GetManagementScreens().ChooseFleetShip(0, false);
            // The chooser answers -1 for no ship, while the ship list answers the edition's own
            // none, so a cancelled choice is translated here.
            return ship != edition::kShipNone ? ship : -1;
        });
}

}  // namespace nv7
