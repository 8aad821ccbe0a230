/*
 * Keeps a scroll position within its range and shows it as a thumb on a track. Arrow steps, track
 * clicks, wheel turns and thumb drags all end in CScrollBar::SetPosition, which limits the value
 * and calls OnChanged only when it differs. The view's OnChanged then moves the thumb and reports
 * to the parent with the NoTrigger object. PositionPoint and DraggedPosition convert between rows
 * and pixels and must stay inverse to each other. The view owns both the part buttons and the
 * surfaces they draw from, and takes the buttons down first.
 */
#include "ui/views/scroll_bar.h"

#include <algorithm>

#include "edition/edition.h"
#include "ui/sprites/box_pictures.h"

namespace nv7 {

namespace {

// Pictures of a vertical bar in infobox2.nv7 (palette of entry 0), numbered otherwise in the
// base edition.
struct SScrollBarPictures {
    // Arrow 0 stands at the start of the bar and steps back one row; arrow 1 stands at its end and
    // steps forward.
    int arrow0;
    int arrow0Pressed;
    int arrow1;
    int arrow1Pressed;
    int thumbMiddle;
    int thumbTop;
    int thumbBottom;
};

constexpr SScrollBarPictures ScrollBarPictures() {
    if constexpr (edition::kIsBase)
        return {29, 30, 27, 28, 15, 16, 17};
    else
        return {56, 57, 54, 55, 42, 43, 44};
}

// Pictures of a horizontal bar: arrows of infobox.nv7, thumb faces of mainbox.nv7 (palette of
// its entry 3).
constexpr int kLeftArrowPicture = 2;
constexpr int kRightArrowPicture = 3;
constexpr int kWideThumbPicture = 3;
constexpr int kWideThumbPressedPicture = 4;
constexpr int kWideThumbPalette = 3;
// The horizontal thumb's size along the bar and its view's height.
constexpr int kWideThumbLength = 224;
constexpr int kWideThumbHeight = 32;
constexpr int kThumbStrip = 8;
// The horizontal thumb flashes every this many frames.
constexpr int kBlinkFrames = 7;

// The vertical thumb's face: middle strips down its height, then its two ends.
std::unique_ptr<CSurface> MakeThumbFace(SSize size) {
    constexpr SScrollBarPictures p = ScrollBarPictures();
    auto face = std::make_unique<CSurface>();
    if (!face->Create(size)) return nullptr;
    const auto middle = LoadBoxPicture(kInfoBox2Pack, p.thumbMiddle, 0);
    const auto top = LoadBoxPicture(kInfoBox2Pack, p.thumbTop, 0);
    const auto bottom = LoadBoxPicture(kInfoBox2Pack, p.thumbBottom, 0);
    // The last middle strip may run into the bottom end, so the ends are copied afterwards, on
    // top. At height 42 the strips start at 0, 8, 16, 24 and 32, and the bottom end covers 34 to
    // 42.
    for (int y = 0; middle && y < size.cy - kThumbStrip; y += kThumbStrip) {
        const SRect strip{0, y, size.cx, y + kThumbStrip};
        face->CopySurface(middle.get(), &strip, nullptr);
    }
    const SRect topRect{0, 0, size.cx, kThumbStrip};
    const SRect bottomRect{0, size.cy - kThumbStrip, size.cx, size.cy};
    if (top) face->CopySurface(top.get(), &topRect, nullptr);
    if (bottom) face->CopySurface(bottom.get(), &bottomRect, nullptr);
    return face;
}

}  // namespace

const STriggerState& NoTrigger() {
    // One object for the whole program, since receivers recognise it by address; a copy would pass
    // for a real trigger.
    static const STriggerState none{0, kEffectNone, {0, 0}};
    return none;
}

// --- CScrollBar ------------------------------------------------------------------------------

int CScrollBar::SetRange(int total, int visible, int position) {
    total_ = total;
    visible_ = visible;
    enabled_ = total > 0 && visible < total ? 1 : 0;
    // No valid position is -1, so the SetPosition below always sees a change and OnChanged runs
    // even when the new position equals the old one. SetRange(30, 10, 25) enables the bar and ends
    // at 20.
    position_ = -1;
    SetPosition(position);
    return enabled_;
}

int CScrollBar::SetPosition(int position) {
    if (enabled_ && position > 0)
        position = std::min(position, total_ - visible_);
    else
        position = 0;
    if (position == position_) return 0;
    position_ = position;
    OnChanged();
    return 1;
}

// --- CScrollBox ------------------------------------------------------------------------------

void CScrollBox::OnHover(int entered) {
    if (!blink_) {
        CSurfaceSpriteSlideButton::OnHover(entered);
        return;
    }
    hovered_ = entered != 0;
    // Starting the count above kBlinkFrames makes the next Update flip the face at once instead of
    // after a full interval.
    if (hovered_)
        frames_ = 15;
    else
        SetState(kFaceNormal);
}

void CScrollBox::Update() {
    if (!blink_ || !hovered_) return;
    // Seven updates pass without a change and the eighth flips the face.
    if (++frames_ <= kBlinkFrames) return;
    frames_ = 0;
    SetState(GetState() == kFacePressed ? kFaceNormal : kFacePressed);
}

// --- CScrollBarView --------------------------------------------------------------------------

CScrollBarView::~CScrollBarView() {
    ReleaseParts();
}

int CScrollBarView::Create(int orientation, int total, int visible, int position,
                           std::uint32_t layer, const SRect& rect, int id, CView* parent) {
    if (!CRectView::Create(rect, id, parent)) return 0;
    orientation_ = orientation;
    // This already reports to the parent, before any arrow or thumb exists. When everything fits,
    // the bar stays without parts, which is why the other methods test their pointers for null.
    if (!SetRange(total, visible, position)) return 1;

    const int w = rect.Width();
    const int h = rect.Height();
    SSize arrow;
    if (orientation_ == kVertical) {
        arrow = {w, w};
        track_ = {0, w, w, h - w};
        // The thumb's share of the track is that of the visible rows in the list, computed in 64
        // bits so the product cannot overflow. A 16 x 200 bar showing 10 of 40 rows gets 168 * 10
        // / 40 = 42 pixels; with 400 rows the result of 4 is raised to 16.
        const long long length = static_cast<long long>(h - 2 * w) * visible / total;
        thumbSize_ = {w, std::max<int>(kMinimumThumb, static_cast<int>(length))};
    } else {
        arrow = {3 * h / 2, h};
        track_ = {3 * h / 2, 0, w - 3 * h / 2, h};
        thumbSize_ = {kWideThumbLength, h};
    }
    MakeFaces();

    const bool horizontal = orientation_ == kHorizontal;
    thumb_ = new CScrollBox(horizontal);
    // The parts get plain pointers to surfaces that faces_ owns. For a vertical bar faces_[5] is
    // empty, as MakeFaces loads no pressed thumb.
    thumb_->SetPictures(faces_[4].get(), faces_[5].get());
    const int thumbHeight = horizontal ? kWideThumbHeight : thumbSize_.cy;
    if (thumb_->Create(layer, {0, 0, thumbSize_.cx, thumbHeight}, kThumbId, this, true)) {
        thumb_->MoveTo(PositionPoint(GetScrollPosition()));
        thumb_->ActivateView();
        if (horizontal)
            thumb_->SetLimits({track_.left, track_.top, track_.right - thumbSize_.cx, track_.top});
        else
            thumb_->SetLimits(
                {track_.left, track_.top, track_.left, track_.bottom - thumbSize_.cy});
    }
    const SRect arrowRects[2] = {{0, 0, arrow.cx, arrow.cy}, {w - arrow.cx, h - arrow.cy, w, h}};
    for (int i = 0; i < 2; ++i) {
        arrows_[i] = new CArrowButton();
        arrows_[i]->SetPictures(faces_[2 * i].get(), faces_[2 * i + 1].get());
        if (arrows_[i]->Create(layer, arrowRects[i], i, this, true)) arrows_[i]->ActivateView();
    }
    return 1;
}

void CScrollBarView::MakeFaces() {
    if (orientation_ == kVertical) {
        constexpr SScrollBarPictures p = ScrollBarPictures();
        faces_[0] = LoadBoxPicture(kInfoBox2Pack, p.arrow0, 0);
        faces_[1] = LoadBoxPicture(kInfoBox2Pack, p.arrow0Pressed, 0);
        faces_[2] = LoadBoxPicture(kInfoBox2Pack, p.arrow1, 0);
        faces_[3] = LoadBoxPicture(kInfoBox2Pack, p.arrow1Pressed, 0);
        faces_[4] = MakeThumbFace(thumbSize_);
    } else {
        faces_[0] = LoadBoxPicture(kInfoBoxPack, kLeftArrowPicture, 0);
        faces_[2] = LoadBoxPicture(kInfoBoxPack, kRightArrowPicture, 0);
        faces_[4] = LoadBoxPicture(kMainBoxPack, kWideThumbPicture, kWideThumbPalette);
        faces_[5] = LoadBoxPicture(kMainBoxPack, kWideThumbPressedPicture, kWideThumbPalette);
        for (int i = 4; i < 6; ++i)
            if (faces_[i]) faces_[i]->SetColorKey(faces_[i]->MatchColor({0, 0}, -1));
    }
}

int CScrollBarView::Span() const {
    // Pixels the thumb's top-left can travel. Negative when the thumb is longer than the track, so
    // callers test for a span above 0 before dividing by it.
    if (orientation_ == kVertical) return track_.bottom - track_.top - thumbSize_.cy;
    return track_.right - track_.left - thumbSize_.cx;
}

SPoint CScrollBarView::PositionPoint(int position) const {
    const int span = Span();
    const int range = GetTotal() - GetVisible();
    int offset = 0;
    // With span 126 and range 30, position 11 gives 1386 / 30 = 46 pixels, rounded down.
    if (IsEnabled() && span > 0 && range > 0)
        offset = static_cast<int>(static_cast<long long>(position) * span / range);
    if (orientation_ == kVertical) return {track_.left, track_.top + offset};
    const int height = GetRect().bottom - GetRect().top;
    return {track_.left + offset, IsEnabled() ? height - kWideThumbHeight : track_.top};
}

int CScrollBarView::DraggedPosition(SPoint point) const {
    const int span = Span();
    const int range = GetTotal() - GetVisible();
    // A thumb that fills the track (or more) has nowhere to go.
    if (!IsEnabled() || span <= 0 || range <= 0) return 0;
    const int c = orientation_ == kVertical ? point.y : point.x;
    const int start = orientation_ == kVertical ? track_.top : track_.left;
    // Adding half a row's pixels makes up for the rounding down in PositionPoint. With span 126,
    // range 30 and the track starting at 16, a thumb at 62 gives (62 + 2 - 16) * 30 / 126 = 11;
    // without the 2 it would fall back to 10.
    const long long position =
        (static_cast<long long>(c) + span / (2 * range) - start) * range / span;
    // A point dragged beyond either end of the track stops at the first or last position.
    return static_cast<int>(std::clamp<long long>(position, 0, range));
}

void CScrollBarView::PlaceThumb() {
    if (IsEnabled() && thumb_ != nullptr) thumb_->MoveTo(PositionPoint(GetScrollPosition()));
}

void CScrollBarView::OnChanged() {
    // The thumb is placed before the parent hears of the change, so the parent finds the bar
    // already up to date.
    PlaceThumb();
    if (CView* parent = GetParent()) parent->OnChildCommand(this, GetId(), NoTrigger());
}

int CScrollBarView::Press(const SPoint* point) {
    if (point == nullptr || !IsEnabled() || thumb_ == nullptr) return 0;
    const SPoint at = thumb_->GetPosition();
    // A click past the thumb's top-left pages forward by the visible rows, any other pages back.
    // SetPosition cuts the page short at the ends: 25 + 10 with a range of 30 stops at 30.
    const bool before = orientation_ == kVertical ? at.y < point->y : at.x < point->x;
    SetPosition(GetScrollPosition() + (before ? GetVisible() : -GetVisible()));
    return 1;
}

void CScrollBarView::OnShow() {
    for (CArrowButton* arrow : arrows_)
        if (arrow != nullptr) arrow->OnShow();
    if (thumb_ != nullptr) thumb_->OnShow();
}

void CScrollBarView::OnHide() {
    for (CArrowButton* arrow : arrows_)
        if (arrow != nullptr) arrow->OnHide();
    if (thumb_ != nullptr) thumb_->OnHide();
}

int CScrollBarView::OnChildCommand(CView*, int id, const STriggerState& trigger) {
    if (!IsEnabled()) return 0;
    switch (id) {
        case 0:
            // At the first row this asks for -1, which is limited to 0 and so returns 0 without a
            // report.
            return SetPosition(GetScrollPosition() - 1);
        case 1:
            return SetPosition(GetScrollPosition() + 1);
        case kThumbId: {
            // Only a command with a real trigger has a point to convert.
            if (&trigger == &NoTrigger()) return 0;
            const int changed = SetPosition(DraggedPosition(trigger.point));
            // The thumb moves in whole rows, even when the row did not change.
            PlaceThumb();
            return changed;
        }
        default:
            return 0;
    }
}

int CScrollBarView::OnWheel(int steps) {
    // Positive steps scroll towards the start. Any turn returns 1, even at an end where the
    // position stays.
    SetPosition(GetScrollPosition() - steps);
    return steps != 0 ? 1 : 0;
}

void CScrollBarView::ReleaseParts() {
    for (CArrowButton*& arrow : arrows_) {
        if (arrow == nullptr) continue;
        arrow->Detach();
        delete arrow;
        // Clearing the pointers lets the destructor run this again after Detach without deleting
        // twice.
        arrow = nullptr;
    }
    if (thumb_ != nullptr) {
        thumb_->Detach();
        delete thumb_;
        thumb_ = nullptr;
    }
}

int CScrollBarView::Detach() {
    // The buttons use the surfaces in faces_, so they are deleted before the faces are reset
    // below.
    ReleaseParts();
    const int result = CView::Detach();
    for (auto& face : faces_)
        face.reset();
    return result;
}

}  // namespace nv7
