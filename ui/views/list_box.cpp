/*
 * Turns pointer and key input into a chosen row and draws the rows of a list. A press captures the
 * pointer, moves shift the pressed row, and the end of the capture reports it. In the list box the
 * scroll bar holds the counts and the first row shown, while the selection is an absolute row
 * number; pointer and confirm key meet in ChooseRow. Changes are shown by RedrawRows, which clears
 * the surface and goes through DrawRows to DrawRow, where object lists look up their records.
 */
#include "ui/views/list_box.h"

#include <algorithm>
#include <string>

#include "ui/sprites/box_pictures.h"
#include "ui/sprites/indicate_frame.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/input_manager.h"
#include "world/object.h"

namespace nv7 {

namespace {

// Frames round the selected row (GDI colours): red with the focus, green always (enhanced).
constexpr ColorRef kFocusRowColor = 0x0000FF;
constexpr ColorRef kSelectedRowColor = 0x00FF00;

// Input bits.
constexpr std::uint32_t kConfirmBit = 0x1;
constexpr std::uint32_t kUpBit = 0x10;
constexpr std::uint32_t kDownBit = 0x40;
// The repeat keys are the bit positions of the masks above: 1 << 4 is 0x10 and 1 << 6 is 0x40.
constexpr int kRepeatUp = 4;
constexpr int kRepeatDown = 6;

}  // namespace

// --- CListView -------------------------------------------------------------------------------

void CListView::OnRowChosen(int visibleRow) {
    // The trigger is a temporary that ends with this call, so a parent must copy the row if it
    // needs it later.
    if (CView* parent = GetParent()) parent->OnChildCommand(this, GetId(), SRowTrigger(visibleRow));
}

void CListView::ShowRowHover(int on, int visibleRow) {
    if (!on) {
        HoverFrame().Hide();
        return;
    }
    // The row rectangle is relative to the view and the frame is placed on the screen, hence the
    // added position. GetRowRect is virtual, so the frame follows a narrowed row.
    const SRect row = GetRowRect(visibleRow);
    const SPoint at = GetScreenPosition();
    HoverFrame().ShowStyle({at.x + row.left, at.y + row.top, at.x + row.right, at.y + row.bottom},
                           kFrameYellow, nullptr, kIndicateFrameLayer);
}

SRect CListView::GetRowRect(int visibleRow) {
    const int top = visibleRow * rowHeight_;
    return {0, top, Width(), top + rowHeight_};
}

int CListView::RowAt(SPoint point) {
    if (!HitTest(point) || rowHeight_ <= 0) return -1;
    const int row = point.y / rowHeight_;
    // The bound is inclusive so that a partial row at the bottom counts: with height 50 and row
    // height 16, y = 49 gives row 3. The row may hold no entry; ChooseRow turns such a row down.
    return row >= 0 && row <= Height() / rowHeight_ ? row : -1;
}

// The old row is unmarked while pressedRow_ still names it, and the new one is marked after it is
// stored.
void CListView::SetPressedRow(int row) {
    if (row == pressedRow_) return;
    if (pressedRow_ != -1) ShowRowPressed(0, pressedRow_);
    pressedRow_ = row;
    if (row != -1) ShowRowPressed(1, row);
}

void CListView::SetHoveredRow(int row) {
    if (row == hoveredRow_) return;
    if (hoveredRow_ != -1) ShowRowHover(0, hoveredRow_);
    hoveredRow_ = row;
    if (row != -1) ShowRowHover(1, row);
}

int CListView::OnButtonDown(SPoint point) {
    ViewManager().SetCapture(this);
    SetPressedRow(RowAt(point));
    return 1;
}

void CListView::OnPointerMove(SPoint point) {
    // While captured, the pressed row follows the pointer; sliding off the list makes it -1, and
    // letting go there chooses nothing.
    if (ViewManager().GetCapture() == this)
        SetPressedRow(RowAt(point));
    else if (ViewManager().GetHover() == this)
        SetHoveredRow(RowAt(point));
}

int CListView::OnButtonUp(SPoint) {
    if (ViewManager().GetCapture() != this) return 0;
    ViewManager().ReleaseCapture();
    return 1;
}

// pressedRow_ is written after OnRowChosen, so the handler still sees the pressed row, and the
// list must still exist when it returns.
void CListView::OnCaptureEnd() {
    const int row = pressedRow_;
    if (row == -1) return;
    ShowRowPressed(0, row);
    OnRowChosen(row);
    pressedRow_ = -1;
}

void CListView::OnHover(int entered) {
    if (!entered) {
        SetHoveredRow(-1);
        return;
    }
    // The event carries no point, so the pointer's screen position is turned into one relative to
    // the view.
    const SPoint at = GetScreenPosition();
    SetHoveredRow(RowAt({InputManager().x - at.x, InputManager().y - at.y}));
}

// --- CListBox --------------------------------------------------------------------------------

CListBox::~CListBox() {
    ReleaseBar();
}

int CListBox::Create(int rowHeight, int scrollBarWidth, int rowCount, int firstRow,
                     std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    // Counts whole rows only: a height of 100 with rows of 16 gives 6. A row height below 1 skips
    // the division and counts as one row.
    const int visible = rowHeight < 1 ? 1 : rect.Height() / rowHeight;
    SetRowHeight(rowHeight);
    if (!CSurfaceSpriteView::Create(layer, rect, id, parent)) return 0;
    bar_ = std::make_unique<CScrollBarView>();
    const int w = rect.Width();
    const int h = rect.Height();
    // The bar is a child one layer above the list, against its right edge. It must exist before
    // RedrawRows, which gets its row counts from it.
    const int created = bar_->Create(CScrollBarView::kVertical, rowCount, visible, firstRow,
                                     layer + 1, {w - scrollBarWidth, 0, w, h}, 0, this);
    if (!created) {
        bar_.reset();
        return 0;
    }
    bar_->ActivateView();
    selected_ = firstRow;
    RedrawRows();
    return created;
}

void CListBox::ReleaseBar() {
    // The destructor, Release and Detach may each come here in turn; after the first the bar is
    // gone and the call does nothing.
    if (!bar_) return;
    bar_->DeactivateView();
    bar_->Detach();
    bar_.reset();
}

void CListBox::Release() {
    ReleaseBar();
    CSurfaceSpriteView::Release();
}

int CListBox::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

void CListBox::Redraw() {
    ClearTransparent(*this);
}

void CListBox::RedrawRows() {
    if (!IsCreated()) return;
    Redraw();
    const int first = GetFirstShownRow();
    // The last page may be short: with 20 rows, 8 visible and first row 15, only 5 are drawn. An
    // empty list gives no positive count and draws none.
    DrawRows(first, std::min(GetVisibleRows(), GetTotalRows() - first));
    Invalidate();
}

// Leaves out the scroll bar's width, so that row contents, hover frame and selection frames stay
// clear of it.
SRect CListBox::GetRowRect(int visibleRow) {
    SRect rect = CListView::GetRowRect(visibleRow);
    if (bar_) rect.right -= bar_->Width();
    return rect;
}

void CListBox::DrawRows(int firstRow, int count) {
    CSurfaceTextArea area(this);
    area.BeginDraw();
    const bool focused = IsFocused() != 0;
    for (int i = 0; i < count; ++i) {
        const SRect rect = GetRowRect(i);
        area.SetRect(rect);
        area.HomePen();
        DrawRow(firstRow + i, area, *this, rect);
        if (firstRow + i != selected_) continue;
        if (focused) FrameRect(&rect, ColorToPixel(kFocusRowColor), 1);
        // One pixel further in, so the focus frame drawn just before stays visible around it.
        if constexpr (!edition::kIsBase) {
            const SRect inner = InflateRectBy(rect, -1);
            FrameRect(&inner, ColorToPixel(kSelectedRowColor), 1);
        }
    }
    area.EndDraw();
}

// Choosing the row already selected still plays the effect and reports. The selection is stored
// before the parent is told, so the parent can read it with GetSelectedRow.
void CListBox::ChooseRow(int row) {
    if (row < 0 || row >= GetTotalRows()) return;
    if (row != selected_) {
        selected_ = row;
        RedrawRows();
    }
    PlayViewEffect(kEffectPressed);
    EndModal(row);
    if (CView* parent = GetParent()) parent->OnChildCommand(this, GetId(), NoTrigger());
}

int CListBox::GetVisibleRow(int row) const {
    const int first = GetFirstShownRow();
    return row >= first && row < first + GetVisibleRows() ? row - first : -1;
}

int CListBox::SelectRow(int row) {
    if (row == selected_) return 0;
    if (bar_ && GetVisibleRow(row) == -1) {
        // A row above the view becomes the first shown, one below it the last: with 8 visible, row
        // 10 gives first row 3, showing 3 to 10.
        const int first = row < GetFirstShownRow() ? row : row - GetVisibleRows() + 1;
        if (bar_->SetPosition(first)) bar_->PlaceThumb();
    }
    // Both places are taken after the scroll, so the old row may have left the view and be -1.
    const int oldPlace = GetVisibleRow(selected_);
    const int newPlace = GetVisibleRow(row);
    if (oldPlace != newPlace) {
        if (oldPlace != -1) ShowRowSelected(0, oldPlace);
        if (newPlace != -1) ShowRowSelected(1, newPlace);
    }
    // ShowRowSelected above still ran with the old selection, so the rows must be drawn again
    // after this assignment.
    selected_ = row;
    RedrawRows();
    return 1;
}

int CListBox::OnChildCommand(CView*, int, const STriggerState& trigger) {
    // Compares addresses, not contents: only the shared NoTrigger object causes a redraw.
    if (&trigger != &NoTrigger()) return 0;
    RedrawRows();
    return 1;
}

int CListBox::SetFocusMark(int) {
    // The focus frame is part of the drawn rows, so a change of focus needs them drawn again.
    RedrawRows();
    return 1;
}

int CListBox::ProcessInput(std::uint32_t buttons) {
    if ((buttons & kConfirmBit) && selected_ >= 0) ChooseRow(selected_);
    if (!(buttons & (kUpBit | kDownBit))) {
        ForgetRepeatKey();
        return 1;
    }
    // Up wins when both directions are down.
    const bool up = (buttons & kUpBit) != 0;
    const int key = up ? kRepeatUp : kRepeatDown;
    bool repeating = false;
    if (!CheckKeyRepeat(key, repeating)) return 1;
    const int total = GetTotalRows();
    // Nothing to select in an empty list.
    if (total <= 0) return 1;
    // The selection wraps: with 5 rows, up from 0 gives 4 and down from 4 gives 0. With no
    // selection either key starts at row 0.
    int row = 0;
    if (selected_ >= 0) {
        if (up)
            row = selected_ == 0 ? total - 1 : selected_ - 1;
        else
            row = selected_ >= total - 1 ? 0 : selected_ + 1;
    }
    // Armed only when the selection moved; in a list of one row the wrap lands on the same row and
    // nothing is armed.
    if (SelectRow(row)) ArmKeyRepeat(key, repeating);
    return 1;
}

// --- CObjectListBox --------------------------------------------------------------------------

CObject* CObjectListBox::GetRowObject(int row) {
    // The bound is the scroll bar's total, so the caller's array must hold at least that many
    // references.
    if (ids_ == nullptr || row < 0 || row >= GetTotalRows()) return nullptr;
    return ResolveObjectRef(ids_[row]);
}

void DrawRecordName(CObject* record, CTextArea& area) {
    const SPoint pen = area.GetPen();
    area.SetPen({pen.x + 6, pen.y + 2});
    const std::string name = record->GetName();
    area.LayoutText(name.c_str());
}

void CObjectListBox::DrawRow(int row, CTextArea& area, CSurface& surface, const SRect& rect) {
    if constexpr (edition::kIsBase) {
        DrawRowText(row, area);
        DrawRowPicture(row, surface, {rect.left, rect.top});
    } else {
        // A row without a record stays blank. The drawer, when set, replaces the plain name
        // entirely.
        CObject* record = GetRowObject(row);
        if (record == nullptr) return;
        if (drawer_ != nullptr)
            drawer_->DrawLine(record, area, surface, rect);
        else
            DrawRecordName(record, area);
    }
}

void CObjectListBox::DrawRowText(int row, CTextArea& area) {
    CObject* record = GetRowObject(row);
    if (record == nullptr) return;
    if (rowText_ != nullptr)
        rowText_(record, area);
    else
        DrawRecordName(record, area);
}

}  // namespace nv7
