#pragma once
// Lists of rows picked with the pointer or the keyboard. CListView is the row logic of a view
// (the row under the pointer, the pressed row, the hovered row, all counted among the rows
// shown); CSurfaceSpriteListView draws the rows on its own surface; CListBox adds the vertical
// scroll bar that holds the row model (total, visible, first row shown), a selected row (a row
// number), keyboard selection and the choosing of a row; CObjectListBox fills its rows from world
// records named by object references.
//
// Rows are numbered from 0; a row outside 0 to total - 1 is never chosen, and an empty list
// answers the keys without selecting anything.

#include <cstdint>
#include <memory>

#include "edition/edition.h"
#include "ui/views/scroll_bar.h"
#include "ui/views/sprite_view.h"
#include "world/object_ref.h"

namespace nv7 {

class CObject;
class CTextArea;

// The trigger of a chosen row: which of the rows shown.
struct SRowTrigger final : STriggerState {
    explicit SRowTrigger(int visibleRow) : STriggerState(0, kEffectNone, {}), row(visibleRow) {}
    int row;
};

class CListView : public virtual CRectView {
public:
    virtual void OnRowChosen(int visibleRow);
    virtual void ShowRowHover(int on, int visibleRow);
    virtual void ShowRowPressed(int, int) {}
    virtual SRect GetRowRect(int visibleRow);
    virtual void DrawRows(int firstRow, int count) = 0;

    int OnButtonDown(SPoint point) override;
    int OnButtonUp(SPoint point) override;
    void OnPointerMove(SPoint point) override;
    void OnCaptureEnd() override;
    void OnHover(int entered) override;

    // The shown row under a point of the view, or -1.
    int RowAt(SPoint point);
    void SetRowHeight(int height) { rowHeight_ = height; }
    int GetRowHeight() const { return rowHeight_; }
    int GetPressedRow() const { return pressedRow_; }
    int GetHoveredRow() const { return hoveredRow_; }

private:
    void SetPressedRow(int row);
    void SetHoveredRow(int row);

    int rowHeight_ = 0;
    int pressedRow_ = -1;
    int hoveredRow_ = -1;
};

class CSurfaceSpriteListView : public CSurfaceSpriteView, public CListView {
public:
    int OnButtonDown(SPoint point) override { return CListView::OnButtonDown(point); }
    int OnButtonUp(SPoint point) override { return CListView::OnButtonUp(point); }
    void OnPointerMove(SPoint point) override { CListView::OnPointerMove(point); }
    void OnCaptureEnd() override { CListView::OnCaptureEnd(); }
    void OnHover(int entered) override { CListView::OnHover(entered); }
};

class CListBox : public CSurfaceSpriteListView {
public:
    ~CListBox() override;

    // 1 when made; 0 when the surface or the scroll bar cannot be.
    int Create(int rowHeight, int scrollBarWidth, int rowCount, int firstRow, std::uint32_t layer,
               const SRect& rect, int id, CView* parent);
    void Release() override;
    int Detach() override;

    // Surface slots.
    virtual void Redraw();
    virtual void ChooseRow(int row);
    virtual void ShowRowSelected(int, int) { RedrawRows(); }
    virtual void DrawRow(int, CTextArea&, CSurface&, const SRect&) {}

    void OnRowChosen(int visibleRow) override { ChooseRow(visibleRow + GetFirstShownRow()); }
    SRect GetRowRect(int visibleRow) override;
    void DrawRows(int firstRow, int count) override;
    std::uint32_t GetRepeatDelay(bool repeating) override { return repeating ? 100 : 450; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int ProcessInput(std::uint32_t buttons) override;
    int SetFocusMark(int on) override;

    void RedrawRows();
    // Keyboard selection: scrolls the row into view; 1 when the selection changed.
    int SelectRow(int row);
    int GetVisibleRow(int row) const;
    int GetSelectedRow() const { return selected_; }
    int GetFirstShownRow() const { return bar_ ? bar_->GetScrollPosition() : 0; }
    int GetTotalRows() const { return bar_ ? bar_->GetTotal() : 0; }
    int GetVisibleRows() const { return bar_ ? bar_->GetVisible() : 0; }
    CScrollBarView* GetScrollBar() const { return bar_.get(); }

private:
    void ReleaseBar();

    int selected_ = -1;
    std::unique_ptr<CScrollBarView> bar_;
};

// Draws one row of an object list for a world record; the screens that build lists own them.
class COLBDrawLine {
public:
    virtual ~COLBDrawLine() = default;
    virtual void DrawLine(CObject* record, CTextArea& area, CSurface& surface,
                          const SRect& rect) = 0;
};

// The base edition draws a row's text through a plain function.
using RowTextFunction = void (*)(CObject* record, CTextArea& area);

class CObjectListBox : public CListBox {
public:
    // The references and the drawer are the caller's and must outlive the list.
    void SetRows(const ObjectRef* ids, COLBDrawLine* drawer) {
        ids_ = ids;
        drawer_ = drawer;
    }
    void SetRowFunction(RowTextFunction function) { rowText_ = function; }

    void DrawRow(int row, CTextArea& area, CSurface& surface, const SRect& rect) override;
    // The base edition's slots: the row's text (the pen at the row's origin) and its picture.
    virtual void DrawRowText(int row, CTextArea& area);
    virtual void DrawRowPicture(int, CSurface&, SPoint) {}

    // The record a row names; none outside the rows or for a reference to nothing.
    CObject* GetRowObject(int row);

private:
    const ObjectRef* ids_ = nullptr;
    COLBDrawLine* drawer_ = nullptr;
    RowTextFunction rowText_ = nullptr;
};

// The record's name 6 pixels right and 2 down from the pen.
void DrawRecordName(CObject* record, CTextArea& area);

}  // namespace nv7
