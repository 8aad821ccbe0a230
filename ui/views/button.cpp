/*
 * Turns pointer and key input into button presses. A button that goes down takes the view
 * manager's capture, and the release that follows counts only while it still holds it;
 * OnCaptureEnd then clears pressed_ and the pressed look. Press packs a trigger and Activate
 * sounds it and hands it to the parent, so push, repeat and confirm-key presses leave by one
 * route. The slider knob bypasses that route and reports positions only, and the wait view ends
 * its modal run instead.
 */
#include "ui/views/button.h"

#include <algorithm>

#include "platform/window.h"
#include "ui/sprites/indicate_frame.h"

namespace nv7 {

// A null point marks a press without the pointer: the trigger then starts with 1 and carries a
// default point.
int CButton::Press(const SPoint* point) {
    STriggerState trigger{point == nullptr ? 1 : 0, kEffectPressed,
                          point != nullptr ? *point : SPoint{}};
    return Activate(trigger);
}

int CButton::Activate(const STriggerState& trigger) {
    PlayViewEffect(trigger.soundEffect);
    CView* parent = GetParent();
    // With no parent to ask, the button's own id is the result.
    return parent != nullptr ? parent->OnChildCommand(this, GetId(), trigger) : GetId();
}

int CButton::OnButtonDown(SPoint) {
    ViewManager().SetCapture(this);
    pressed_ = 1;
    ShowPressed(1);
    return 1;
}

void CButton::OnPointerMove(SPoint point) {
    if (ViewManager().GetCapture() != this) return;
    int inside = HitTest(point) ? 1 : 0;
    if (inside != pressed_) {
        pressed_ = inside;
        ShowPressed(inside);
    }
}

// Returns 1 only if this button held the capture. It does not press: derived classes do that after
// checking this result.
int CButton::OnButtonUp(SPoint) {
    if (ViewManager().GetCapture() != this) return 0;
    ViewManager().ReleaseCapture();
    return 1;
}

void CButton::OnCaptureEnd() {
    if (!pressed_) return;
    pressed_ = 0;
    ShowPressed(0);
}

int CButton::ProcessInput(std::uint32_t buttons) {
    if ((buttons & 0x1) == 0) return 0;
    // The same key must not act again on whatever comes next.
    WaitInputRelease();
    Press(nullptr);
    return 1;
}

int CButton::SetFocusMark(int on) {
    CView::SetFocusMark(on);
    if (ShowsFocusMark()) {
        if (on)
            ShowIndicateFrame(FocusFrame(), this, IsHovered() ? kFrameOrange : kFrameRed);
        else
            HideIndicateFrame(FocusFrame(), this);
    }
    return 1;
}

void CButton::OnHover(int entered) {
    if (!ShowsHoverMark()) return;
    if (entered)
        ShowIndicateFrame(HoverFrame(), this, IsFocused() ? kFrameOrange : kFrameYellow);
    else
        HideIndicateFrame(HoverFrame(), this);
}

int CPushButton::OnButtonUp(SPoint point) {
    if (!CButton::OnButtonUp(point)) return 0;
    if (HitTest(point) || PressOutside()) Press(&point);
    return 1;
}

int CRepeatButton::OnButtonDown(SPoint point) {
    // The first press acts at once; later ones come from OnDrag whenever the armed repeat falls
    // due.
    Press(&point);
    ArmKeyRepeat(0, false);
    return CButton::OnButtonDown(point);
}

void CRepeatButton::OnDrag(SPoint point, int, int) {
    bool repeating = false;
    if (!CheckKeyRepeat(0, repeating)) return;
    Press(&point);
    ArmKeyRepeat(0, true);
}

int CSlideButton::OnButtonDown(SPoint point) {
    ViewManager().SetCapture(this);
    pressed_ = 1;
    ShowPressed(1);
    grab_ = point;
    return 1;
}

int CSlideButton::OnButtonUp(SPoint) {
    if (ViewManager().GetCapture() != this) return 0;
    ViewManager().ReleaseCapture();
    return 1;
}

void CSlideButton::OnPointerMove(SPoint point) {
    if (ViewManager().GetCapture() != this || point == grab_) return;
    SPoint pos = GetPosition();
    // The knob moves by the pointer's distance from the grabbed point: at x 100, grabbed at 5 with
    // the pointer at 12, it wants 107, or 104 if limits_.right is 104.
    SPoint wanted{pos.x + point.x - grab_.x, pos.y + point.y - grab_.y};
    wanted.x = std::max(limits_.left, std::min(wanted.x, limits_.right));
    wanted.y = std::max(limits_.top, std::min(wanted.y, limits_.bottom));
    if (CView* parent = GetParent())
        parent->OnChildCommand(this, GetId(), STriggerState{0, kEffectNone, wanted});
}

void CSlideButton::OnCaptureEnd() {
    if (!pressed_) return;
    pressed_ = 0;
    ShowPressed(0);
}

int CWaitTriggerView::ProcessInput(std::uint32_t buttons) {
    if ((buttons & 0x3) == 0) return 0;
    WaitInputRelease();
    Press(nullptr);
    return 1;
}

// Bypasses Activate, so no sound plays and no parent is told.
int CWaitTriggerView::Press(const SPoint*) {
    EndModal(GetModalResult());
    return 1;
}

void WaitForClick() {
    CWaitTriggerView view;
    view.Create({0, 0, platform::kClientWidth, platform::kClientHeight}, -1, nullptr);
    view.ActivateView();
    view.RunModal(-1);
    view.DeactivateView();
    view.Detach();
}

}  // namespace nv7
