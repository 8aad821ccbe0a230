/*
 * These are the default management screens, used while nothing else is bound. The list screens
 * turn record numbers into object references, show them in one modal picker and hand back either
 * the row or the number at that row, depending on what the caller expects. Screens without a list
 * form do nothing or return the answer of a screen closed at once. One static pointer, shared by
 * the two functions at the end, decides whether callers reach a bound object or these defaults.
 */
#include "game/management_screens.h"

#include <array>
#include <vector>

#include "edition/edition.h"
#include "game/held_items.h"
#include "ui/views/select_object_view.h"
#include "world/fleet/fleet_element.h"
#include "world/object_ref.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Each picker here opens on this layer; the layer arguments of the methods below are not used.
constexpr std::uint32_t kPickerLayer = 401;

// The picker over records of one class: the chosen row, or -1.
int PickRecords(ClassCode code, std::span<const int> numbers) {
    // The picker gets a raw pointer into this vector, so it must stay alive until the modal call
    // returns.
    std::vector<ObjectRef> refs;
    refs.reserve(numbers.size());
    // The order is kept one to one, because callers use the returned row as an index into their
    // own list.
    for (const int n : numbers)
        refs.push_back(MakeObjectRef(static_cast<int>(code), n));
    return RunSelectObjectView(refs.data(), static_cast<int>(refs.size()), nullptr, -1, nullptr,
                               kPickerLayer);
}

// The number in the list at the chosen row, or `none`.
int PickedNumber(ClassCode code, std::span<const int> numbers, int none) {
    // With numbers {12, 40, 7}, row 1 gives 40. A cancelled picker gives -1, which fails the range
    // check and yields `none`, as does any row of an empty list.
    const int row = PickRecords(code, numbers);
    return row >= 0 && row < static_cast<int>(numbers.size())
               ? numbers[static_cast<std::size_t>(row)]
               : none;
}

// Returns the pointer by reference so that BindManagementScreens can assign through it. The
// pointer does not own the screens.
ManagementScreens*& BoundScreens() {
    static ManagementScreens* screens = nullptr;
    return screens;
}

}  // namespace

void ManagementScreens::ShowPersonList(std::span<const int> persons, std::uint32_t) {
    PickRecords(ClassCode::Person, persons);
}

// The sort key and the equipment command have no form in the picker: the persons stand in the
// caller's order.
int ManagementScreens::ChoosePerson(std::span<const int> persons, int, bool, std::uint32_t) {
    return PickedNumber(ClassCode::Person, persons, edition::kPersonNone);
}

void ManagementScreens::ShowPersonInformation(std::span<const int> persons, int start,
                                              std::uint32_t) {
    // The list is cut to the one person at `start`, so there is no paging. With three persons, a
    // start of 3 or -1 opens nothing.
    if (start >= 0 && start < static_cast<int>(persons.size()))
        PickRecords(ClassCode::Person, persons.subspan(static_cast<std::size_t>(start), 1));
}

void ManagementScreens::ShowPersonEquipment(int person, std::uint32_t layer) {
    // The span covers the parameter itself, which lives until the modal call ends. The call is
    // virtual, so an override of ShowPersonInformation serves this screen too.
    ShowPersonInformation(std::span<const int>(&person, 1), 0, layer);
}

void ManagementScreens::ShowShipList(ShipListRequest& request) {
    PickRecords(ClassCode::Ship, request.ships);
}

int ManagementScreens::ChooseShip(ShipListRequest& request) {
    // Returns the row, not the ship number, unlike ChooseFleetShip. The request's tab stays as the
    // caller set it.
    return PickRecords(ClassCode::Ship, request.ships);
}

int ManagementScreens::ChooseFleetShip(int, bool leaveOutFlagship) {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return edition::kShipNone;
    std::array<int, kFleetShipPlaces> ships{};
    const int count = hero->ListShipIndices(ships, leaveOutFlagship, true);
    // Without a ship to offer, the answer is the ship none and no picker opens.
    if (count <= 0) return edition::kShipNone;
    return PickedNumber(ClassCode::Ship, std::span(ships).first(static_cast<std::size_t>(count)),
                        edition::kShipNone);
}

int ManagementScreens::ChooseFleet(std::span<const int> fleets, std::uint32_t) {
    return PickRecords(ClassCode::Fleet, fleets);
}

int ManagementScreens::ChooseForce(std::span<const int> forces, std::uint32_t) {
    return PickRecords(ClassCode::Force, forces);
}

int ManagementScreens::ChooseTown(std::span<const int> towns, std::uint32_t) {
    return PickRecords(ClassCode::Town, towns);
}

// Collects the occupied places in order and skips the empty ones. A fleet number without a record
// leaves the list empty. The choice is dropped, since this is only a display.
void ManagementScreens::RunFleetInformationView(int fleet, bool, const SPoint*, std::uint32_t) {
    std::vector<int> ships;
    if (const CFleet* record = GetFleetTable().GetFleetRecord(fleet)) {
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (record->GetShipIndex(place) != edition::kShipNone)
                ships.push_back(record->GetShipIndex(place));
    }
    PickRecords(ClassCode::Ship, ships);
}

void ManagementScreens::RunForceInformationView(int, const SPoint*, std::uint32_t, int) {}

int ManagementScreens::RunChangeFormationView() {
    return 0;
}

int ManagementScreens::RunChangeProxyFleetView(int, std::span<int, 5>, bool) {
    // Zero means not confirmed, so the span is left untouched.
    return 0;
}

int ManagementScreens::RunShipChangeView() {
    return 0;
}

int ManagementScreens::ChooseItem(std::span<const int> items, int&, int, std::uint32_t) {
    // `filter` is in and out for real screens; here it keeps the caller's value.
    return PickedNumber(ClassCode::Item, items, edition::kItemNone);
}

int ManagementScreens::RunItemInformationView(std::span<const int> items, int first,
                                              std::uint32_t) {
    if (first < 0 || first >= static_cast<int>(items.size())) return edition::kItemNone;
    PickRecords(ClassCode::Item, items.subspan(static_cast<std::size_t>(first), 1));
    // Only one item is shown, so it is also the last one shown, whatever the picker returned.
    return items[static_cast<std::size_t>(first)];
}

void ManagementScreens::ShowItemInformation(int item, std::uint32_t) {
    // Numbers outside the item table open nothing, so no reference is made to a record that does
    // not exist.
    if (item >= 0 && item < edition::kItemCount) PickRecords(ClassCode::Item, {&item, 1});
}

void ManagementScreens::ShowTreasureMap(int) {}

void ManagementScreens::ShowCommission() {
    ShowItemInformation(CommissionItem(), kPickerLayer);
}

void ManagementScreens::RunOrganizeLoadView(std::span<const SShipLoad>, bool) {}

std::vector<SShipLoad> ManagementScreens::ChooseCargoToHandOut() {
    // An empty list tells the caller that no cargo was taken from the ships.
    return {};
}

void ManagementScreens::RunSupplyRateView(std::uint32_t) {}

int ManagementScreens::RunCrewView(int, std::uint32_t) {
    return 0;
}

void ManagementScreens::TakeCapturedShips(int) {}

void ManagementScreens::RunDeckPersonnelView() {}

void ManagementScreens::RunDeckRemodelView(int) {}

void ManagementScreens::RunDeckCharaAnime() {}

void ManagementScreens::RunBootyView() {}

ManagementScreens& GetManagementScreens() {
    // Lives for the rest of the program once built, so references to it stay valid. The binding is
    // looked up on each call; a reference kept from earlier does not follow a later bind.
    static ManagementScreens defaults;
    return BoundScreens() != nullptr ? *BoundScreens() : defaults;
}

// The caller keeps ownership, and the object must outlive its binding. Passing the returned
// pointer back in later restores the earlier state; null restores the defaults.
ManagementScreens* BindManagementScreens(ManagementScreens* screens) {
    ManagementScreens* previous = BoundScreens();
    BoundScreens() = screens;
    return previous;
}

}  // namespace nv7
