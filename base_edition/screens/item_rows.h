#pragma once
// The rows of the base edition's item lists: the base edition draws a list's rows through
// row functions where the enhanced edition uses drawing objects. Each draws only when the row's
// record is of the class it expects, with the pen starting at the row's origin.

#include "edition/edition.h"

#if NV7_EDITION == NV7_BASE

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

}  // namespace nv7::base

#endif
