/*
 * Runs the information lists as loops: a chosen row opens the panel over that ship or item, and
 * closing the panel brings the list back where the player left it, until he cancels or play ends.
 * References and the ids behind them are built in step, so one row number indexes both. The row
 * functions cast the plain object to the class they draw and draw nothing when it does not fit.
 * Treasures have a kind menu in front of the list, and the held items are read again before that
 * menu returns.
 */
#include "base_edition/screens/information_lists.h"

#include <algorithm>

#include "base_edition/screens/item_rows.h"
#include "base_edition/screens/ship_information_view.h"
#include "core/game_state.h"
#include "edition/edition.h"
#include "game/held_items.h"
#include "game/management_screens.h"
#include "game/nv7_game.h"
#include "ui/text/text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/presenter.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr std::uint32_t kListLayer = 401;
constexpr int kNothingHeldMessage = 260;

// Tested before a list is reopened, so a game that ends while a panel is up does not bring the
// list back.
bool Playing() {
    return GetGameState() == GameState::Playing;
}

// The name at the row's text origin and, when there is one, "(second)" in the second column.
void DrawTwoColumns(CTextArea& area, const std::string& name, const std::string& second) {
    // The origin is read once, before the pen moves, so both columns are measured from the row's
    // corner: with a row at (10, 40) the name starts at (16, 42) and the brackets at (208, 42).
    const SPoint pen = area.GetPen();
    area.SetPen({pen.x + 6, pen.y + 2});
    area.LayoutText(name.c_str());
    if (second.empty()) return;
    area.SetPen({pen.x + 198, pen.y + 2});
    area.Format("(%s)", second.c_str());
}

// A fleet's row may hold either a ship record or a battle unit; the unit is resolved to its record
// so that one row function serves both. Null means the row stays blank.
const CShip* RowShip(CObject* record) {
    if (const auto* ship = dynamic_cast<const CShip*>(record)) return ship;
    if (const auto* unit = dynamic_cast<const CMobileShip*>(record)) return unit->GetShipRecord();
    return nullptr;
}

std::vector<int> HeldItems() {
    std::vector<int> items;
    ListHeldItems(items, nullptr, nullptr, kHeldAll);
    return items;
}

// The item list opening at `firstRow`; the chosen item or the item none.
int ChooseHeldItem(std::span<const int> items, int firstRow) {
    std::vector<ObjectRef> refs;
    refs.reserve(items.size());
    for (const int item : items)
        refs.push_back(MakeObjectRef(static_cast<int>(ClassCode::Item), item));
    const int row = ChooseObjectRow(refs, firstRow, DrawItemRow, nullptr, kListLayer);
    // A cancelled list gives a row outside the items, which becomes the item none instead of an
    // index.
    return row >= 0 && row < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(row)]
                                                            : edition::kItemNone;
}

// The items of the kind menu's choice, sorted; empty for the cancel entry.
std::vector<int> KeepKind(const std::vector<int>& held, int choice) {
    std::vector<int> kept;
    // Menu entry 0 keeps everything; every other entry is one above its kind, so choice 3 keeps
    // the items of kind 2.
    for (const int item : held)
        if (choice == CItemKindMenuData::kAll ||
            GetItemTable().GetItem(item).GetKind() == choice - 1)
            kept.push_back(item);
    SortItemsByKind(kept);
    return kept;
}

}  // namespace

// Copies the kind names into the object, because GetText hands out pointers into them, and marks
// the kinds that occur among the items. Items or kinds out of range mark nothing, which keeps both
// table lookups within bounds.
CItemKindMenuData::CItemKindMenuData(std::span<const int> items) {
    for (int kind = 0; kind < kItemKindEntries; ++kind)
        names_[static_cast<std::size_t>(kind)] = std::string(GetItemKindName(kind));
    for (const int item : items) {
        if (item < 0 || item >= edition::kItemCount) continue;
        const int kind = GetItemTable().GetItem(item).GetKind();
        if (kind >= 0 && kind < kItemKindEntries) present_[static_cast<std::size_t>(kind)] = true;
    }
}

// The returned pointer for a kind is valid as long as this menu object lives. Entry 1 reads name 0
// and entry 11 reads name 10; entry 12 is the cancel entry.
const char* CItemKindMenuData::GetText(int i) {
    if (i == kAll) return "全部";
    if (i == kCancel) return "取消";
    if (i < 1 || i > kItemKindEntries) return nullptr;
    return names_[static_cast<std::size_t>(i - 1)].c_str();
}

int CItemKindMenuData::IsVisible(int i) {
    if (i == kAll || i == kCancel) return 1;
    if (i < 1 || i > kItemKindEntries) return 0;
    return present_[static_cast<std::size_t>(i - 1)] ? 1 : 0;
}

// Without a captain the second text stays empty and no brackets are drawn.
void DrawShipRow(CObject* record, CTextArea& area) {
    const CShip* ship = RowShip(record);
    if (ship == nullptr) return;
    std::string captain;
    if (ship->GetStoredCaptain() != edition::kPersonNone)
        if (const CPerson* person = ship->GetCaptainRecord()) captain = person->GetFirstName();
    DrawTwoColumns(area, ship->GetShipName(), captain);
}

void DrawDockShipRow(CObject* record, CTextArea& area) {
    const auto* ship = dynamic_cast<const CShip*>(record);
    if (ship == nullptr) return;
    // The town number is checked before the table is read; a ship outside the valid towns shows
    // its name alone.
    const int town = ship->GetDockTown();
    const bool docked = town >= 0 && town < edition::kTownCount;
    DrawTwoColumns(area, ship->GetShipName(),
                   docked ? GetTownTable().GetTown(town).GetName() : std::string());
}

void DrawFleetRow(CObject* record, CTextArea& area) {
    const auto* fleet = dynamic_cast<const CFleet*>(record);
    if (fleet == nullptr) return;
    const CPerson* commander = fleet->GetCommander();
    DrawTwoColumns(area, fleet->GetName(),
                   commander != nullptr ? commander->GetFirstName() : std::string());
}

// Works on a copy of the hero fleet's slots taken once on entry, with ships out of action left
// out. Returns 0 before opening anything when there is no hero fleet or no ship to list.
int ShowFleetShipInfo() {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return 0;
    std::array<CFleetShip, kFleetShipPlaces> slots{};
    const int count = hero->CopyShipSlots(slots, /*skipOutOfAction=*/true);
    std::vector<ObjectRef> refs;
    // Grows together with `refs`: a slot without an object is skipped in both. If slot 1 of three
    // is skipped, row 1 means slot 2 in either vector.
    std::vector<ShipRef> shipRefs;
    for (int i = 0; i < count; ++i) {
        const CFleetShip& slot = slots[static_cast<std::size_t>(i)];
        const auto* object = dynamic_cast<const CObject*>(slot.GetShipObject());
        if (object == nullptr) continue;
        refs.push_back(
            MakeObjectRef(static_cast<int>(object->GetClassCode()), object->GetObjectIndex()));
        shipRefs.push_back(slot.GetShipRef());
    }
    if (refs.empty()) return 0;
    // Kept outside the loop so the list reopens on the ship whose panel was just closed.
    int row = 0;
    while (Playing()) {
        row = ChooseObjectRow(refs, row, DrawShipRow, nullptr, kListLayer);
        if (row < 0 || row >= static_cast<int>(shipRefs.size())) break;
        RunShipInformationView(shipRefs, row, nullptr, kListLayer);
    }
    return 1;
}

// The docked ships are gathered once before the loop, so rows keep their meaning while panels open
// and close.
int ShowDockShips() {
    std::vector<int> ships;
    if (ListShipsInAnyDock(ships, true) == 0) return 0;
    int row = 0;
    while (Playing()) {
        row = ChooseShipFromList(ships, row, DrawDockShipRow, nullptr, kListLayer);
        if (row < 0 || row >= static_cast<int>(ships.size())) break;
        ShowShipInformation(ships, row, nullptr, kListLayer);
    }
    return 1;
}

// The outer loop shows the kind menu over what is held now; the inner one alternates between item
// list and item panel. Cancelling the item list leads back to the kind menu, cancelling the menu
// returns 1. If the last item goes during the visit, the outer loop ends with the message and 0.
int ShowHeldTreasures() {
    std::vector<int> held = HeldItems();
    while (!held.empty()) {
        CItemKindMenuData menu(held);
        const int choice = RunGameMenu(menu);
        if (choice < 0 || choice >= CItemKindMenuData::kCancel) return 1;
        const std::vector<int> kept = KeepKind(held, choice);
        if (!Playing()) return 1;
        // The item to reopen the list on. The item none is not found in `kept`, so the first pass
        // starts at row 0.
        int last = edition::kItemNone;
        // A change in this number shows that an item was gained or lost while the panel was open.
        // With 5 held before and 4 after, the inner loop stops, because `kept` may still name the
        // missing item.
        const std::size_t count = held.size();
        do {
            const auto at = std::find(kept.begin(), kept.end(), last);
            const int firstRow = at != kept.end() ? static_cast<int>(at - kept.begin()) : 0;
            const int chosen = ChooseHeldItem(kept, firstRow);
            if (chosen == edition::kItemNone) break;
            const auto shown = std::find(kept.begin(), kept.end(), chosen);
            // The panel can page through `kept` and answers the item it was left on, so the list
            // follows it there; when it answers none, the list returns to the item first chosen.
            last = GetManagementScreens().RunItemInformationView(
                kept, static_cast<int>(shown - kept.begin()), kListLayer);
            if (last == edition::kItemNone) last = chosen;
        } while (HeldItems().size() == count && Playing());
        if (!Playing()) return 1;
        held = HeldItems();
    }
    GetPresenter().ShowMessageId(kNothingHeldMessage, {});
    return 0;
}

}  // namespace nv7::base
