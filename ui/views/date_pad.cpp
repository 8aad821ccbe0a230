/*
 * Runs a modal pad on which the player picks a month and a day. RunDatePad creates the pad, sets
 * the starting date and loops on the modal run until a date is accepted or the program quits.
 * Clicks on the day cells, the month arrows and OK arrive in OnChildCommand, which changes month_
 * and day_ or ends the run. Both are counted from 0 and gain 1 only when drawn, and changes to
 * them go through clamping and a redraw.
 */
#include <algorithm>

#include "core/ring_string.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/message_window.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/pads.h"
#include "world/calendar.h"

namespace nv7 {

namespace {

// The pad is picture 0 of infobox2.nv7 in both editions.
constexpr int kDatePadPicture = 0;
constexpr SPoint kPadAt{192, 16};
enum : int { kOkId = 0, kPreviousId = 1, kNextId = 2, kFirstDayId = 3 };
enum : int { kPreviousFace, kNextFace, kOkFace };
constexpr int kFebruary = 1;
constexpr int kConfirmQuestion = 105;
constexpr ColorRef kBlack = 0x000000;

// Seven cells to a row, each 32 by 18. Day 9, shown as 10, is in column 2 of row 1, so its cell
// starts at x 80, y 50.
SRect DayRect(int day) {
    const int x = 16 + 32 * (day % 7);
    const int y = 32 + 18 * (day / 7);
    return {x, y, x + 32, y + 18};
}

}  // namespace

CDatePadView::~CDatePadView() {
    CDatePadView::Release();
}

int CDatePadView::MonthLength(int month) const {
    if (february29_ && month == kFebruary) return 29;
    return GetMonthLength(month);
}

int CDatePadView::Create(std::uint32_t layer) {
    background_ = LoadBoxPicture(kInfoBox2Pack, kDatePadPicture, 0);
    // Without the picture the pad still opens, at a fixed size.
    const SSize size =
        background_ ? SSize{background_->GetWidth(), background_->GetHeight()} : SSize{272, 152};
    if (!CSurfaceSpriteView::Create(
            layer, {kPadAt.x, kPadAt.y, kPadAt.x + size.cx, kPadAt.y + size.cy}, -1, nullptr))
        return 0;
    SetBackground(background_.get());
    ClearTransparent(*this);
    for (int day = 0; day < kDayCells; ++day) {
        // No pointer to the cell is kept; SetMonth finds it again by its id.
        auto* cell = new CPushButton();
        cell->Create(DayRect(day), kFirstDayId + day, this);
        cell->ActivateView();
    }
    faces_[kPreviousFace] = LoadBoxPicture(kInfoBoxPack, kPreviousPicture, 0);
    faces_[kNextFace] = LoadBoxPicture(kInfoBoxPack, kNextPicture, 0);
    faces_[kOkFace] = LoadBoxPicture(kInfoBoxPack, kOkPicture, 0);
    AddPictureButton(this, layer, {128, 120, 152, 136}, kPreviousId, faces_[kPreviousFace].get());
    AddPictureButton(this, layer, {160, 120, 184, 136}, kNextId, faces_[kNextFace].get());
    // Made last, OK is the default child: the cancel key confirms too.
    AddPictureButton(this, layer, {192, 120, 256, 136}, kOkId, faces_[kOkFace].get());
    return 1;
}

void CDatePadView::SetMonth(int month) {
    // Wraps a single step past either end: 12 becomes 0, and -1 becomes 11.
    if (month < 0) month = 11;
    if (month > 11) month = 0;
    month_ = month;
    const int length = MonthLength(month);
    // The day must fit the new month before Redraw frames it. Going from day 30 to a month of 28
    // days leaves 27, and a later longer month does not bring 30 back.
    day_ = std::clamp(day_, 0, length - 1);
    Redraw();
    for (int day = 0; day < kDayCells; ++day) {
        CView* cell = FindChild(kFirstDayId + day);
        if (cell == nullptr) continue;
        // Cells past the month's end are switched off, so that a day that is not drawn cannot be
        // chosen.
        if (day < length)
            cell->ActivateView();
        else
            cell->DeactivateView();
    }
}

void CDatePadView::Start(int month, int day) {
    // The day is set first because SetMonth cuts it to the month's length.
    day_ = std::max(day, 0);
    SetMonth(month);
}

void CDatePadView::SetDay(int day) {
    day_ = std::clamp(day, 0, std::max(MonthLength(month_), 1) - 1);
    Redraw();
}

void CDatePadView::Redraw() {
    if (!IsCreated()) return;
    ClearTransparent(*this);
    CSurfaceTextArea area(this);
    area.SetTextColor(kBlack);
    area.BeginDraw();
    area.SetPen({112, 16});
    area.Format("%4s月", FullWidthNumber(month_ + 1));
    for (int day = 0; day < MonthLength(month_); ++day) {
        const SRect cell = DayRect(day);
        area.SetPen({cell.left + 4, cell.top + 4});
        area.Format("%4s", FullWidthNumber(day + 1));
    }
    area.EndDraw();
    // The frame stands one pixel outside the cell: for day 0 it runs from 15, 31 to 49, 51.
    const SRect chosen = InflateRectBy(DayRect(day_), 1);
    FrameRect(&chosen, ColorToPixel(kBlack), 1);
    Invalidate();
}

int CDatePadView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (id == kOkId)
        EndModal(0);
    else if (id == kPreviousId)
        SetMonth(month_ - 1);
    else if (id == kNextId)
        SetMonth(month_ + 1);
    else if (id >= kFirstDayId && id < kFirstDayId + kDayCells)
        SetDay(id - kFirstDayId);
    return id;
}

void CDatePadView::Release() {
    // The buttons were given raw pointers to the faces, so they go before the pictures do.
    // RunDatePad calls this and the destructor calls it again, so it must stay harmless when
    // repeated.
    DestroyChildren();
    CSurfaceSpriteView::Release();
    SetBackground(nullptr);
    background_.reset();
    for (auto& face : faces_)
        face.reset();
}

int CDatePadView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

int RunDatePad(int& month, int& day, bool february29, bool confirm, std::uint32_t layer) {
    CDatePadView pad(february29);
    if (!pad.Create(layer)) return 0;
    pad.Start(month, day);
    pad.ActivateView();
    int result = 0;
    while (!IsQuitting()) {
        pad.RunModal(-1);
        if (IsQuitting()) break;
        // A refused question reopens the same pad with the choice kept. The caller's month and day
        // are written only after acceptance, so a quit or a failed creation leaves them untouched
        // and returns 0.
        if (confirm && !AskYesNoId(kConfirmQuestion)) continue;
        month = pad.GetMonth();
        day = pad.GetDay();
        result = 1;
        break;
    }
    pad.DeactivateView();
    pad.Release();
    return result;
}

}  // namespace nv7
