#pragma once
// The management screens (fleet, ship, deck, crew, person, cargo and item screens and the
// selection lists) as the scenes, towns and battles below them reach them: one interface that
// the programs bind at start-up and tests script.

#include <cstdint>
#include <span>
#include <vector>

#include "core/rect.h"
#include "world/ship/ship_element.h"

namespace nv7 {

// Every screen of the management screens that the scenes, towns and battles open, each running
// modally. The programs bind the real screens at start-up; every operation a binding does not
// override keeps the default here: the lists show the records' names in the object picker, and a
// screen without such a form answers as if the player had closed it at once.
struct ShipListRequest {
    std::span<const int> ships;
    // A fleet other than the hero's names its commander on its flagship's row; -1 for none.
    int fleet = -1;
    // The town whose condition prices the ships, or -1 (the rows then tell where a ship lies).
    int town = -1;
    // 2 the purchase price (the value doubled, no sailors aboard); else values as they are.
    int priceMode = 0;
    // The tab the list starts at (0 interior, 1 exterior); comes back as the player left it.
    int tab = 0;
};

class ManagementScreens {
public:
    virtual ~ManagementScreens() = default;

    // --- People
    virtual void ShowPersonList(std::span<const int> persons, std::uint32_t layer);
    // The chosen person, or the person none when cancelled or the list is empty. `sortKey` is
    // the order the list starts in; `allowEquip` offers the equipment command.
    virtual int ChoosePerson(std::span<const int> persons, int sortKey, bool allowEquip,
                             std::uint32_t layer);
    // The person panel for persons[start], paging through the list.
    virtual void ShowPersonInformation(std::span<const int> persons, int start,
                                       std::uint32_t layer);
    // The person panel of one person with the equipment command offered (the deck posting's
    // information mode); by default the panel as ShowPersonInformation shows it.
    virtual void ShowPersonEquipment(int person, std::uint32_t layer);

    // --- Ships and fleets
    virtual void ShowShipList(ShipListRequest& request);
    // The chosen row, or -1.
    virtual int ChooseShip(ShipListRequest& request);
    // A ship of the hero's fleet (those out of action left out), or the ship none; `tab` is the
    // tab the list opens on.
    virtual int ChooseFleetShip(int tab, bool leaveOutFlagship);
    // The position of the chosen fleet, force or town in the list, or -1.
    virtual int ChooseFleet(std::span<const int> fleets, std::uint32_t layer);
    virtual int ChooseForce(std::span<const int> forces, std::uint32_t layer);
    virtual int ChooseTown(std::span<const int> towns, std::uint32_t layer);
    // With `withOrders` the panel also offers the fleet orders; `at`: its top-left corner, or
    // none for the panel's own place.
    virtual void RunFleetInformationView(int fleet, bool withOrders, const SPoint* at,
                                         std::uint32_t layer);
    // `area`: the sea area the force panel speaks of, 8 for none.
    virtual void RunForceInformationView(int force, const SPoint* at, std::uint32_t layer,
                                         int area);
    // Nonzero when the flagship changed.
    virtual int RunChangeFormationView();
    // A proxy fleet's five ships, in and out; nonzero when confirmed (the ships then packed from
    // the first entry, the rest the ship none), else the ships are to be ignored.
    virtual int RunChangeProxyFleetView(int commander, std::span<int, 5> ships, bool newFleet);
    // Ships and sailors between the hero's fleet and the dock; nonzero when the flagship changed
    // (the crew's posts are then to be seated anew).
    virtual int RunShipChangeView();

    // --- Items
    // The chosen item, or the item none; `filter`: the item-kind tab the list starts at, in and
    // out; `mode`: 0 to look, 1 to buy, 2 to sell.
    virtual int ChooseItem(std::span<const int> items, int& filter, int mode, std::uint32_t layer);
    // The item screen over a list from items[first]; the item shown last.
    virtual int RunItemInformationView(std::span<const int> items, int first, std::uint32_t layer);
    // One item's card.
    virtual void ShowItemInformation(int item, std::uint32_t layer);
    // The chart of a treasure map item.
    virtual void ShowTreasureMap(int item);
    // The information of the commission in use.
    virtual void ShowCommission();

    // --- Cargo, supplies and crew
    // The cargo screen of the hero's fleet: from the harbour with no cells, else the cells (of a
    // ship leaving the fleet) to stow in the fleet's ships.
    virtual void RunOrganizeLoadView(std::span<const SShipLoad> cells, bool fromHarbour);
    // The cargo the player sets aside on the cargo screen, taken from the ships.
    virtual std::vector<SShipLoad> ChooseCargoToHandOut();
    // The water share of the hero's fleet.
    virtual void RunSupplyRateView(std::uint32_t layer);
    // The sailor distribution with `newSailors` to place: 1 when the ships' sailors changed, 0
    // when not, -1 when the game quit.
    virtual int RunCrewView(int newSailors, std::uint32_t layer);
    // After a victory: the beaten fleet's struck ships offered to the hero.
    virtual void TakeCapturedShips(int beatenFleet);

    // --- Deck
    virtual void RunDeckPersonnelView();
    virtual void RunDeckRemodelView(int ship);
    // The crew cheering on deck after a victory.
    virtual void RunDeckCharaAnime();
    // After a boarding win: the booty window over the beaten fleet's goods (base edition).
    virtual void RunBootyView();
};

// The bound screens; the defaults above while none is bound.
ManagementScreens& GetManagementScreens();
// Binds screens (none: the defaults); returns the previous binding.
ManagementScreens* BindManagementScreens(ManagementScreens* screens);

}  // namespace nv7
