/*
 * Shows a box with a scrolling list of objects and lets the player pick a row from it modally.
 * Create draws the box and the row backgrounds onto its own surface, then puts the list and, on
 * request, a close button over them as children. Run turns the modal result into a row index or
 * -1, and must be followed by Release only once the row has been read, because Release takes the
 * list down. In the base edition the list is a member of the view, otherwise it is a child on the
 * heap, and GetList hides the difference.
 */
#include "ui/views/select_object_view.h"

#include <algorithm>

#include "edition/edition.h"
#include "platform/window.h"
#include "ui/sprites/box_pictures.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

namespace {

// The box and row pictures of infobox2.nv7, numbered otherwise in the base edition.
struct SPickerPictures {
    int box;
    int row;
};

constexpr SPickerPictures PickerPictures() {
    if constexpr (edition::kIsBase)
        return {8, 7};
    else
        return {34, 33};
}

constexpr int kRowHeight = 16;
constexpr int kBarWidth = 16;
constexpr SRect kCloseRect{192, 216, 256, 232};

}  // namespace

CSelectObjectView::~CSelectObjectView() {
    CSelectObjectView::Release();
}

int CSelectObjectView::Create(const ObjectRef* ids, int count, COLBDrawLine* drawer, int firstRow,
                              const SPoint* position, std::uint32_t layer, bool withClose) {
    const SPoint at = position != nullptr ? *position
                                          : SPoint{(platform::kClientWidth - kSize.cx) / 2,
                                                   (platform::kClientHeight - kSize.cy) / 2};
    if (!CSurfaceSpriteView::Create(layer, {at.x, at.y, at.x + kSize.cx, at.y + kSize.cy}, -1,
                                    nullptr))
        return 0;
    constexpr SPickerPictures p = PickerPictures();
    DrawBoxPicture(*this, kInfoBox2Pack, p.box, 0);
    // Limits the drawn rows and the list's height only; the list still gets the full count and
    // scrolls through the rest.
    const int shown = std::clamp(count, 0, kMaxShownRows);
    if (const auto row = LoadBoxPicture(kInfoBox2Pack, p.row, 0)) {
        for (int i = 0; i < shown; ++i) {
            // Row 2 spans y 48 to 64. Rows end at x 416, which leaves the last 16 pixels of the
            // list's rectangle to the scroll bar.
            const SRect rect{16, 16 + kRowHeight * i, 416, 32 + kRowHeight * i};
            CopySurface(row.get(), &rect, nullptr);
        }
    }
    // An empty list still gets the height of one row below, so its rectangle is never flat.
    CObjectListBox* list = edition::kIsBase ? &memberList_ : new CObjectListBox();
    list->SetRows(ids, drawer);
    if (list->Create(kRowHeight, kBarWidth, count, firstRow, layer,
                     {16, 16, 432, 16 + kRowHeight * std::max(shown, 1)}, kListId, this))
        list->ActivateView();
    // When the button cannot be made it is deleted and the picker opens without it.
    if (withClose) {
        auto* close = new CStandardGraphicalButton();
        if (close->Create(layer, kCloseRect, kCloseId, this, kInfoBoxPack, kCancelPicture, -1, 0,
                          true))
            close->ActivateView();
        else
            delete close;
    }
    return 1;
}

CObjectListBox* CSelectObjectView::GetList() {
    if constexpr (edition::kIsBase) return memberList_.IsCreated() ? &memberList_ : nullptr;
    // Null when no child has that id or the child is of another type; callers check for it.
    return dynamic_cast<CObjectListBox*>(FindChild(kListId));
}

int CSelectObjectView::Run() {
    ActivateView();
    RunModal(-1);
    DeactivateView();
    // Only a modal result of 0 counts as a choice, and even then the row is -1 when there is no
    // list.
    return GetModalResult() != 0 ? -1 : GetSelectedRow();
}

int CSelectObjectView::GetSelectedRow() {
    CObjectListBox* list = GetList();
    return list != nullptr ? list->GetSelectedRow() : -1;
}

void CSelectObjectView::RedrawList() {
    if (CObjectListBox* list = GetList()) list->RedrawRows();
}

void CSelectObjectView::Release() {
    // Makes the call harmless for a picker that was never created, as when the destructor runs
    // after a failed Create.
    if (!IsCreated()) return;
    // The member list box is not the tree's to delete.
    if constexpr (edition::kIsBase) memberList_.Release();
    DestroyChildren();
    CSurfaceSpriteView::Release();
    WaitInputRelease();
}

int CSelectObjectView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

int RunSelectObjectView(const ObjectRef* ids, int count, COLBDrawLine* drawer, int firstRow,
                        const SPoint* position, std::uint32_t layer) {
    CSelectObjectView picker;
    if (!picker.Create(ids, count, drawer, firstRow, position, layer, true)) return -1;
    const int row = picker.Run();
    picker.Release();
    return row;
}

}  // namespace nv7
