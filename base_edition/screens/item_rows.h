#pragma once
// The rows of the base edition's item lists: the base edition draws a list's rows through
// row functions where the enhanced edition uses drawing objects. Each draws only when the row's
// record is of the class it expects, with the pen starting at the row's origin.

#include "edition/edition.h"

#if NV7_EDITION == NV7_BASE

#include <cstdint>
#include <span>

namespace nv7 {
class CObject;
class CTextArea;
}  // namespace nv7

namespace nv7::base {

// The person list of equipping an item: the name, then the person's current item of the
// item's kind (kinds 2 and 3) or his title.
void DrawEquipPersonRow(CObject* record, CTextArea& area);
// The item the person rows compare against (set while their list runs).
void SetEquippingItem(int item);
// The ship list of mounting a figurehead: the name and the current figurehead.
void DrawFigureheadShipRow(CObject* record, CTextArea& area);
// The item choice: the name and the kind.
void DrawItemRow(CObject* record, CTextArea& area);

// The management screens' item list: the object picker over the items, its rows those of the
// item choice, or in the guild's lists what it asks (mode 1) or pays (mode 2) for each treasure.
// The chosen item, or the item none.
int ChooseItem(std::span<const int> items, int mode, std::uint32_t layer);

}  // namespace nv7::base

#endif
