/*
 * Draws the rows of the item, equipment and figurehead lists and runs the item picker. A row
 * function receives just the record and the text area, so the item being equipped reaches the
 * person rows through a shared static value, which has to be set before that list is drawn and
 * reset afterwards. Each row reads the pen once as its origin and places its columns relative to
 * it.
 */
#include "base_edition/screens/item_rows.h"

#if NV7_EDITION == NV7_BASE

#include <string>
#include <vector>

#include "base_edition/town/facility_guild_rows.h"
#include "ui/text/text_area.h"
#include "ui/views/list_box.h"
#include "ui/views/select_object_view.h"
#include "world/object_ref.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr SPoint kName{6, 2};
constexpr SPoint kSecond{216, 2};
constexpr SPoint kKind{198, 2};

// Holds one item for the whole program, so two equipping lists cannot run with different items at
// once.
int& EquippingItem() {
    static int item = edition::kItemNone;
    return item;
}

// `format` must contain exactly one %s, which takes the text. With the origin at (10, 40), kSecond
// writes at (226, 42).
void Write(CTextArea& area, SPoint origin, SPoint at, const char* format, const std::string& text) {
    area.SetPen({origin.x + at.x, origin.y + at.y});
    area.Format(format, text.c_str());
}

}  // namespace

void SetEquippingItem(int item) {
    EquippingItem() = item;
}

void DrawEquipPersonRow(CObject* record, CTextArea& area) {
    const auto* person = dynamic_cast<const CPerson*>(record);
    if (person == nullptr) return;
    const SPoint origin = area.GetPen();
    Write(area, origin, kName, "%s", person->GetName());
    const int item = EquippingItem();
    // An item outside the table gives kind -1, which matches neither equipment kind and so leads
    // to the title column.
    const int kind =
        item >= 0 && item < edition::kItemCount ? GetItemTable().GetItem(item).GetKind() : -1;
    if (kind == 2 || kind == 3) {
        // Weapons fill slot 0 and armour slot 1.
        if (const CItem* held = person->GetEquippedItem(kind - 2))
            Write(area, origin, kSecond, "%-24s", held->GetName());
        // Returns even when the slot is empty, so a blank second column means nothing is held
        // there and is not filled with the title.
        return;
    }
    const std::string title = person->GetTitle(false);
    if (!title.empty()) Write(area, origin, kSecond, "(%s)", title);
}

void DrawFigureheadShipRow(CObject* record, CTextArea& area) {
    const auto* ship = dynamic_cast<const CShip*>(record);
    if (ship == nullptr) return;
    const SPoint origin = area.GetPen();
    Write(area, origin, kName, "%s", ship->GetShipName());
    const int item = ship->GetFigureheadItem();
    // The figurehead number is checked first, so a ship without a valid one shows its name alone.
    if (item >= 0 && item < edition::kItemCount)
        Write(area, origin, kSecond, "%-24s", GetItemTable().GetItem(item).GetName());
}

void DrawItemRow(CObject* record, CTextArea& area) {
    const auto* item = dynamic_cast<const CItem*>(record);
    if (item == nullptr) return;
    const SPoint origin = area.GetPen();
    Write(area, origin, kName, "%s", item->GetName());
    Write(area, origin, kKind, "(%s)", std::string(item->GetKindName()));
}

// References are built in the order of `items`, so the picked row indexes `items` directly. An
// empty list, a failed Create and a cancelled choice all answer the item none.
int ChooseItem(std::span<const int> items, int mode, std::uint32_t layer) {
    std::vector<ObjectRef> refs;
    for (const int item : items)
        refs.push_back(MakeObjectRef(static_cast<int>(ClassCode::Item), item));
    if (refs.empty()) return edition::kItemNone;
    CSelectObjectView picker;
    if (!picker.Create(refs.data(), static_cast<int>(refs.size()), nullptr, -1, nullptr, layer,
                       true))
        return edition::kItemNone;
    // The row function can be set only once Create has made the list, hence the redraw before Run.
    // Modes other than 1 and 2 use the plain item rows.
    if (CObjectListBox* list = picker.GetList())
        list->SetRowFunction(mode == 1   ? DrawGuildBuyRow
                             : mode == 2 ? DrawGuildSellRow
                                         : DrawItemRow);
    picker.RedrawList();
    const int row = picker.Run();
    picker.Release();
    return row >= 0 && row < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(row)]
                                                            : edition::kItemNone;
}

}  // namespace nv7::base

#endif
