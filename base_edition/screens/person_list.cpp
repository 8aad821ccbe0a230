/*
 * Runs the person picker with its re-sort and close buttons. Sorting rewrites the references in
 * place, so a row number has meaning only in the order the list ended in; the callers that work
 * with person numbers therefore get their own span rewritten to that order before the row is
 * returned. The crew variant goes through the same path with a different row function while an
 * item is being equipped.
 */
#include "base_edition/screens/person_list.h"

#include <string>
#include <utility>
#include <vector>

#include "base_edition/screens/item_rows.h"
#include "core/game_state.h"
#include "edition/edition.h"
#include "screens/item_use.h"
#include "screens/person_sort.h"
#include "ui/text/text_area.h"
#include "ui/views/select_object_view.h"
#include "ui/views/sprite_button.h"
#include "world/person/person.h"

namespace nv7::base {
namespace {

constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kClosePicture = 0;
constexpr int kCloseId = 1;

// Translates the empty reference to the person none, so that it is never taken apart as an index.
int PersonOf(ObjectRef ref) {
    return ref == kNoObjectRef ? edition::kPersonNone : RefIndex(ref);
}

}  // namespace

void DrawPersonRow(CObject* record, CTextArea& area) {
    const auto* person = dynamic_cast<CPerson*>(record);
    if (person == nullptr) return;
    const SPoint pen = area.GetPen();
    area.SetPen({pen.x + 6, pen.y + 2});
    const std::string name = person->GetName();
    area.LayoutText(name.c_str());
    const std::string title = person->GetTitle(false);
    if (title.empty()) return;
    area.SetPen({pen.x + 216, pen.y + 2});
    area.Format("(%s)", title.c_str());
}

// Converts the references to person numbers, sorts those and writes them back into the same span.
// A cancelled menu returns before anything is touched, so the old order stays.
int SortPersonsByMenu(std::span<ObjectRef> references) {
    const int key = RunPersonSortMenu();
    if (key < 0) return 0;
    std::vector<int> persons;
    persons.reserve(references.size());
    for (const ObjectRef ref : references)
        persons.push_back(PersonOf(ref));
    SortPersonsByKey(persons, key);
    for (std::size_t i = 0; i < persons.size(); ++i)
        references[i] = MakeObjectRef(static_cast<int>(ClassCode::Person), persons[i]);
    return 1;
}

// Returns -1 for an empty span, a failed Create, a closed list or a quitting program; otherwise a
// row in the current order of `references`, which may differ from the order passed in.
int RunSortablePersonList(std::span<ObjectRef> references, PersonRowFunction drawRow, int firstRow,
                          const SPoint* position, std::uint32_t layer) {
    if (references.empty()) return -1;
    CSelectObjectView list;
    if (!list.Create(references.data(), static_cast<int>(references.size()), nullptr, firstRow,
                     position, layer, false))
        return -1;
    if (CObjectListBox* box = list.GetList()) {
        box->SetRowFunction(drawRow != nullptr ? drawRow : DrawPersonRow);
        list.RedrawList();
    }
    // Both buttons are placed from the list's bottom edge, 8 above it and 16 high: the re-sort
    // button 96 wide at the left, the close button 64 wide at the right.
    const int w = CSelectObjectView::kSize.cx;
    const int h = CSelectObjectView::kSize.cy;
    auto* resort = new CSurfaceSpriteStringButton();
    // A button is deleted here only if its Create fails; a created one belongs under the list and
    // is not freed by this function. The list still runs when a button is missing.
    if (resort->Create(layer, {8, h - 24, 104, h - 8}, kResortId, &list, "重新排列", true))
        resort->ActivateView();
    else
        delete resort;
    auto* close = new CStandardGraphicalButton();
    if (close->Create(layer, {w - 72, h - 24, w - 8, h - 8}, kCloseId, &list, kButtonPack,
                      kClosePicture, -1, 0, true))
        close->ActivateView();
    else
        delete close;
    int row = -1;
    list.ActivateView();
    while (!IsQuitting()) {
        const int result = list.RunModal(-1);
        if (result == CSelectObjectView::kListId) {
            row = list.GetSelectedRow();
            break;
        }
        // The close button and any other result leave with `row` still -1; the re-sort button
        // alone keeps the loop going.
        if (result != kResortId) break;
        // The list was created from this same span, so a finished sort needs a redraw to show the
        // new order; a cancelled one changes nothing.
        if (SortPersonsByMenu(references)) list.RedrawList();
    }
    list.DeactivateView();
    list.Release();
    return row;
}

int ChoosePersonSorted(std::span<int> persons, int firstRow, PersonRowFunction drawRow,
                       const SPoint* position, std::uint32_t layer) {
    if (persons.empty()) return -1;
    std::vector<ObjectRef> references;
    references.reserve(persons.size());
    for (const int person : persons)
        references.push_back(MakeObjectRef(static_cast<int>(ClassCode::Person), person));
    const int row = RunSortablePersonList(references, drawRow, firstRow, position, layer);
    // Copies the final order back even when nothing was chosen. For example, persons {12, 40}
    // re-sorted to {40, 12} with row 0 picked must leave 40 in persons[0], or the caller would
    // take 12.
    for (std::size_t i = 0; i < persons.size(); ++i)
        persons[i] = PersonOf(references[i]);
    return row;
}

int ChooseCrewPerson(std::span<int> persons, int firstRow, std::uint32_t layer) {
    const int item = ItemBeingEquipped();
    if (item == edition::kItemNone)
        return ChoosePersonSorted(persons, firstRow, nullptr, nullptr, layer);
    // Set before the list draws its first row and cleared after it closes, so that no later person
    // row compares against an old item.
    SetEquippingItem(item);
    const int row = ChoosePersonSorted(persons, firstRow, DrawEquipPersonRow, nullptr, layer);
    SetEquippingItem(edition::kItemNone);
    return row;
}

int ChoosePersonRow(std::span<int> persons, std::uint32_t layer) {
    return ChoosePersonSorted(persons, 0, nullptr, nullptr, layer);
}

// Indexes `persons` after the call has rewritten it, which is what makes the row match the person
// the player saw.
int ChoosePersonOfRow(std::span<int> persons, std::uint32_t layer) {
    const int row = ChoosePersonRow(persons, layer);
    return row >= 0 && row < static_cast<int>(persons.size())
               ? persons[static_cast<std::size_t>(row)]
               : edition::kPersonNone;
}

}  // namespace nv7::base
