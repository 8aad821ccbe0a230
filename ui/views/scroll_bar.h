#pragma once
// Scroll bars: a window of visible rows over a longer list (CScrollBar) and the view that shows
// it (CScrollBarView): a track that pages while it is held, two arrow buttons that step by one
// row and a thumb that is dragged along the track and stands for the position. The owner (a
// list box, the letter box of the text pad) hears of every change of position through its
// OnChildCommand, without a trigger.
//
// A bar built for a list that fits has no arrows and no thumb for its whole life. A thumb that
// fills the track leaves nothing to drag: its span is 0 and the position stays at 0.

#include <cstdint>
#include <memory>

#include "ui/views/button.h"
#include "ui/views/sprite_button.h"

namespace nv7 {

// The report of a moved bar carries no trigger: receivers compare the address with this one.
const STriggerState& NoTrigger();

class CScrollBar {
public:
    CScrollBar() = default;
    CScrollBar(const CScrollBar&) = delete;
    CScrollBar& operator=(const CScrollBar&) = delete;
    virtual ~CScrollBar() = default;

    // After every change of position.
    virtual void OnChanged() {}

    // Stores total and visible, enables the bar when there is something to scroll and sets the
    // position afresh; the enabled flag.
    int SetRange(int total, int visible, int position);
    // Limited to 0..total - visible (0 while disabled); 1 when it changed (OnChanged ran).
    int SetPosition(int position);

    int IsEnabled() const { return enabled_; }
    int GetTotal() const { return total_; }
    int GetVisible() const { return visible_; }
    int GetScrollPosition() const { return position_; }

private:
    int enabled_ = 0;
    int total_ = 0;
    int visible_ = 0;
    int position_ = -1;
};

// An arrow of a bar: a repeat button that never takes the focus.
class CArrowButton final : public CSurfaceSpriteRepeatButton {
public:
    int IsSelectable() override { return 0; }
};

// The thumb. With the blink flag (the horizontal bar's) it flashes every 8 frames while the
// pointer is over it instead of showing the hover frame.
class CScrollBox final : public CSurfaceSpriteSlideButton {
public:
    explicit CScrollBox(bool blink) : blink_(blink) {}
    int IsSelectable() override { return 0; }
    void OnHover(int entered) override;
    void Update() override;

private:
    bool blink_;
    bool hovered_ = false;
    int frames_ = 0;
};

class CScrollBarView : public CScrollBar, public CRepeatButton {
public:
    static constexpr int kVertical = 0;
    static constexpr int kHorizontal = 1;
    static constexpr int kThumbId = 2;
    // The thumb never gets shorter than this.
    static constexpr int kMinimumThumb = 16;

    CScrollBarView() = default;
    ~CScrollBarView() override;

    // 0 only when the view itself cannot be created. A bar with nothing to scroll ends up
    // without arrows and thumb.
    int Create(int orientation, int total, int visible, int position, std::uint32_t layer,
               const SRect& rect, int id, CView* parent);
    void PlaceThumb();

    void OnChanged() override;
    int Press(const SPoint* point) override;
    int ShowsFocusMark() override { return 0; }
    int ShowsHoverMark() override { return 0; }
    int IsSelectable() override { return 0; }
    void OnShow() override;
    void OnHide() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int OnButtonUp(SPoint point) override { return CButton::OnButtonUp(point); }
    // The bar's rectangle and its parts: a horizontal bar's thumb stands half above the bar.
    int HitTest(SPoint point) override { return CRectView::HitTest(point) || ChildHitTest(point); }
    int OnWheel(int steps) override;
    int Detach() override;

    // Where the thumb's top-left goes for a position, in the bar's coordinates.
    SPoint PositionPoint(int position) const;
    // The position a dragged thumb at `point` stands for (0 while disabled or without span).
    int DraggedPosition(SPoint point) const;

    CScrollBox* GetThumb() const { return thumb_; }
    CArrowButton* GetArrow(int i) const { return arrows_[i]; }
    SSize GetThumbSize() const { return thumbSize_; }

private:
    int Span() const;
    void MakeFaces();
    void ReleaseParts();

    int orientation_ = kVertical;
    CArrowButton* arrows_[2] = {nullptr, nullptr};
    CScrollBox* thumb_ = nullptr;
    SRect track_;
    SSize thumbSize_;
    // Normal and pressed faces of arrow 0, arrow 1 and the thumb.
    std::unique_ptr<CSurface> faces_[6];
};

}  // namespace nv7
