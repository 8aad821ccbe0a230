#pragma once
// The base edition's person list: the object picker over persons, each row the name and the
// title, with a button that re-sorts the list by post, level or a skill. Choosing answers the
// row; the callers map it to the person. An empty list is never shown.

#include <cstdint>
#include <span>

#include "core/rect.h"
#include "world/object_ref.h"

namespace nv7 {
class CObject;
class CTextArea;
}  // namespace nv7

namespace nv7::base {

inline constexpr int kResortId = 2;

// The person's name and, when he has one, "(title)" further right; the pen at the row's origin.
void DrawPersonRow(CObject* record, CTextArea& area);
// The sort-key menu, then the references in falling order of the key; 0 when cancelled.
int SortPersonsByMenu(std::span<ObjectRef> references);
// How a row of the list is drawn; none draws DrawPersonRow.
using PersonRowFunction = void (*)(CObject* record, CTextArea& area);
// The picker with the re-sort button until a row is chosen (its row) or the list is closed (-1).
int RunSortablePersonList(std::span<ObjectRef> references, PersonRowFunction drawRow, int firstRow,
                          const SPoint* position, std::uint32_t layer);
// The row chosen, -1 when cancelled or the list is empty; `persons` ends in the list's order.
int ChoosePersonSorted(std::span<int> persons, int firstRow, PersonRowFunction drawRow,
                       const SPoint* position, std::uint32_t layer);
// The crew list the management screens open: while an item is being equipped each row shows
// what the person holds in that item's slot (DrawEquipPersonRow), else name and title.
int ChooseCrewPerson(std::span<int> persons, int firstRow, std::uint32_t layer);
// The one seam of the base callers: the chosen row of the sorted list, -1 for none.
int ChoosePersonRow(std::span<int> persons, std::uint32_t layer);
// The chosen person of the row, the base edition's person none (205) for none.
int ChoosePersonOfRow(std::span<int> persons, std::uint32_t layer);

}  // namespace nv7::base
