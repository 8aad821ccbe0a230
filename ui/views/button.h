#pragma once
// Buttons: rectangle views that turn a click or the confirm key into a press, which activates
// the button and reports its id to its parent. Push buttons act on release inside, repeat
// buttons on press and again while held, and the slider knob reports where it is dragged. A
// button on the focus chain shows the shared focus frame, one under the pointer the hover frame.

#include "ui/views/view.h"

namespace nv7 {

class CButton : public virtual CRectView {
public:
    virtual int Press(const SPoint* point);
    virtual int ShowsFocusMark() { return 1; }
    virtual int ShowsHoverMark() { return 1; }
    virtual void ShowPressed(int) {}

    void OnHover(int entered) override;
    int OnButtonDown(SPoint point) override;
    int OnButtonUp(SPoint point) override;
    void OnPointerMove(SPoint point) override;
    int ProcessInput(std::uint32_t buttons) override;
    int SetFocusMark(int on) override;
    void OnCaptureEnd() override;
    int Activate(const STriggerState& trigger) override;

    int IsPressed() const { return pressed_; }

private:
    int pressed_ = 0;
};

// CButton is a virtual base, so that a sprite button combining a push or repeat behaviour with
// its own button part still holds one button.
class CPushButton : public virtual CButton {
public:
    virtual int PressOutside() { return 0; }
    int OnButtonUp(SPoint point) override;
};

class CRepeatButton : public virtual CButton {
public:
    std::uint32_t GetRepeatDelay(bool repeating) override { return repeating ? 150 : 450; }
    int OnButtonDown(SPoint point) override;
    void OnPointerMove(SPoint) override {}
    void OnDrag(SPoint point, int left, int right) override;
};

// The knob of a slider. It does not move itself: it tells its parent where it is wanted
// (OnChildCommand with the wanted top-left as the trigger's point), and the parent moves it.
class CSlideButton : public virtual CRectView {
public:
    virtual void ShowPressed(int) {}

    int OnButtonDown(SPoint point) override;
    int OnButtonUp(SPoint point) override;
    void OnPointerMove(SPoint point) override;
    void OnCaptureEnd() override;

    // The lowest and highest top-left the knob may take (right and bottom inclusive).
    void SetLimits(const SRect& limits) { limits_ = limits; }
    int IsPressed() const { return pressed_; }

private:
    int pressed_ = 0;
    SPoint grab_;
    SRect limits_;
};

// An invisible full-screen view that ends on a click, the confirm key or the cancel key.
class CWaitTriggerView final : public CPushButton {
public:
    int IsModal() override { return 1; }
    int ShowsFocusMark() override { return 0; }
    int ShowsHoverMark() override { return 0; }
    int ProcessInput(std::uint32_t buttons) override;
    int Press(const SPoint* point) override;
};

}  // namespace nv7
