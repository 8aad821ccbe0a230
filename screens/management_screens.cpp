#include "screens/management_screens.h"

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
#include "town/town_pickers.h"
#include "ui/shell/program_upcalls.h"
#include "ui/text/name_entry.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/town/request_element.h"
#include "world/world.h"

#if NV7_EDITION == NV7_BASE
#include "base_edition/screens/information_lists.h"
#include "base_edition/screens/person_list.h"
#include "base_edition/screens/person_panel.h"
#include "base_edition/screens/ship_information_view.h"
#endif

namespace nv7 {
namespace {

#if NV7_EDITION == NV7_ENHANCED
constexpr std::uint32_t kCommissionLayer = 401;
#else
constexpr std::uint32_t kBaseListLayer = 401;
#endif

// Each screen built so far replaces the object-picker default of the interface.
class CProgramManagementScreens final : public ManagementScreens {
public:
    // --- People and panels
    // The base edition's person panel and list are screens of their own.
#if NV7_EDITION == NV7_ENHANCED
    // The information menu's crew list: by post, the equipment command offered.
    void ShowPersonList(std::span<const int> persons, std::uint32_t layer) override {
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
        if (persons.empty()) return;
        const auto at =
            static_cast<std::size_t>(start) < persons.size() ? static_cast<std::size_t>(start) : 0;
        nv7::ShowPersonInformation(persons[at], false, layer);
    }
    void ShowPersonEquipment(int person, std::uint32_t layer) override {
        nv7::ShowPersonInformation(person, true, layer);
    }
#else
    // The information menu's crew: the sortable list, and the panel of each person chosen
    // until the list is closed.
    void ShowPersonList(std::span<const int> persons, std::uint32_t layer) override {
        std::vector<int> list(persons.begin(), persons.end());
        int row = 0;
        while (!list.empty() && GetGameState() == GameState::Playing) {
            row = base::ChoosePersonSorted(list, row, nullptr, layer);
            if (row < 0 || row >= static_cast<int>(list.size())) break;
            base::ShowPersonInformation(list, row, nullptr, layer);
        }
    }
    void ShowPersonInformation(std::span<const int> persons, int start,
                               std::uint32_t layer) override {
        base::ShowPersonInformation(persons, start, nullptr, layer);
    }
    // The base list answers a row; the person none is the base edition's own.
    int ChoosePerson(std::span<const int> persons, int /*sortKey*/, bool /*allowEquip*/,
                     std::uint32_t layer) override {
        std::vector<int> list(persons.begin(), persons.end());
        return base::ChoosePersonOfRow(list, layer);
    }
    // A ship of the hero's fleet (a figurehead to mount) from the base list of his ships in
    // action, each row naming its captain.
    int ChooseFleetShip(int /*tab*/, bool leaveOutFlagship) override {
        return base::ChooseFleetShip(base::DrawShipRow, nullptr, kBaseListLayer, leaveOutFlagship);
    }
    // The fleet rows name the commander beside the fleet.
    int ChooseFleet(std::span<const int> fleets, std::uint32_t layer) override {
        std::vector<ObjectRef> refs;
        for (const int fleet : fleets)
            refs.push_back(MakeObjectRef(static_cast<int>(ClassCode::Fleet), fleet));
        return base::ChooseObjectRow(refs, 0, base::DrawFleetRow, nullptr, layer);
    }
    // The facilities' own force and town lists, without their extra button.
    int ChooseForce(std::span<const int> forces, std::uint32_t layer) override {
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
    int RunChangeProxyFleetView(int commander, std::span<int, 5> ships, bool newFleet) override {
        return nv7::RunChangeProxyFleetView(commander, ships, newFleet);
    }
#endif

    // --- Items, cargo and supplies
    int ChooseItem(std::span<const int> items, int& filter, int mode,
                   std::uint32_t layer) override {
        return nv7::ChooseItem(items, filter, mode, layer);
    }
    int RunItemInformationView(std::span<const int> items, int first,
                               std::uint32_t layer) override {
        return nv7::RunItemInformationView(items, first, nullptr, layer);
    }
    void ShowItemInformation(int item, std::uint32_t layer) override {
        nv7::ShowItemInformation(item, nullptr, layer);
    }
    void ShowTreasureMap(int item) override {
        if (item < 0 || item >= edition::kItemCount) return;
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
    // The base program's, through its slots.
    void RunDeckPersonnelView() override {
        if (DeckScreenSlots().runDeckView)
            DeckScreenSlots().runDeckView();
        else
            ManagementScreens::RunDeckPersonnelView();
    }
    void RunDeckCharaAnime() override {
        if (DeckScreenSlots().runCheer)
            DeckScreenSlots().runCheer();
        else
            ManagementScreens::RunDeckCharaAnime();
    }
    void RunBootyView() override {
        if (DeckScreenSlots().runBooty) DeckScreenSlots().runBooty();
    }
#endif
};

}  // namespace

SDeckScreenSlots& DeckScreenSlots() {
    static SDeckScreenSlots slots;
    return slots;
}

void BindProgramManagementScreens() {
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
    // The renaming talk picks a ship of the hero's fleet from the ship list (the base program's
    // dock binds its own chooser).
    if constexpr (!edition::kIsBase)
        SetFleetShipChooser([] {
            const int ship = GetManagementScreens().ChooseFleetShip(0, false);
            return ship != edition::kShipNone ? ship : -1;
        });
}

}  // namespace nv7
