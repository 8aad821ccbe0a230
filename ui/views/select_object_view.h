#pragma once
// The object picker: a modal box of up to 12 rows of world records (towns, forces, fleets,
// ships) with a scroll bar for longer lists and a close button. Choosing a row answers its
// number; the close button or the cancel key answers -1.

#include <cstdint>

#include "ui/views/list_box.h"

namespace nv7 {

class CSelectObjectView : public CSurfaceSpriteView {
public:
    static constexpr int kListId = 0;
    static constexpr int kCloseId = 1;
    static constexpr int kMaxShownRows = 12;
    static constexpr SSize kSize{448, 240};

    ~CSelectObjectView() override;

    // The box at `position` (none: centred on the screen); the ids and the drawer must outlive
    // it. 0 when the box cannot be made.
    int Create(const ObjectRef* ids, int count, COLBDrawLine* drawer, int firstRow,
               const SPoint* position, std::uint32_t layer, bool withClose);
    int Run();
    void Release() override;
    int Detach() override;

    int NavigateFocus(std::uint32_t buttons) override { return NavigateByOrder(buttons); }
    int IsModal() override { return 1; }

    int GetSelectedRow();
    void RedrawList();
    CObjectListBox* GetList();

private:
    // The base edition keeps its list box as a member.
    CObjectListBox memberList_;
};

// A picker with a close button, run once: the chosen row or -1.
int RunSelectObjectView(const ObjectRef* ids, int count, COLBDrawLine* drawer, int firstRow,
                        const SPoint* position, std::uint32_t layer);

}  // namespace nv7
