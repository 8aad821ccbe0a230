// The view manager: pointer capture and hover, the per-frame dispatch of input, the frame step
// with its pacing, and the waits every modal screen uses.
#include <cstdlib>

#include "platform/clock.h"
#include "platform/window.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/main_window.h"
#include "ui/sprites/balloon.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"

namespace nv7 {
namespace {

// Frames are at least this far apart.
constexpr std::uint32_t kFrameSpacing = 34;

}  // namespace

SuspendDispatch::SuspendDispatch() : previous_(ViewManager().IsSuspended()) {
    ViewManager().SetSuspended(1);
}

SuspendDispatch::~SuspendDispatch() {
    ViewManager().SetSuspended(previous_);
}

CViewManager& ViewManager() {
    static CViewManager manager;
    return manager;
}

CView* CViewManager::GetDefaultChild() {
    return CView::GetDefaultChild();
}

void CViewManager::SetCapture(CView* view) {
    ReleaseCapture();
    capture_ = view;
}

void CViewManager::ReleaseCapture() {
    CView* v = capture_;
    if (v == nullptr) return;
    capture_ = nullptr;
    v->OnCaptureEnd();
}

void CViewManager::ClearHover() {
    CView* v = hover_;
    if (v == nullptr) return;
    hover_ = nullptr;
    v->OnHover(0);
}

void CViewManager::ResetPointer() {
    ReleaseCapture();
    ClearHover();
}

CView* CViewManager::GetFocusLeaf() {
    CView* v = GetFocusChild();
    if (v == nullptr) return nullptr;
    while (v->GetFocusChild() != nullptr)
        v = v->GetFocusChild();
    return v;
}

void CViewManager::OnViewShown(CView* view) {
    if (view == nullptr || view->GetParent() != this) return;
    if (view->IsSelectable()) SetFocus(view);
    ResetPointer();
    // A tip names what lay under the pointer; a screen or menu opening over it takes the pointer
    // away, and the tip, drawn above every layer, would otherwise cover the new screen.
    HideTipBalloon();
}

namespace {

// Whether `view` is `outer` or lies inside it.
bool IsWithin(const CView* view, const CView* outer) {
    for (const CView* v = view; v != nullptr; v = v->GetParent())
        if (v == outer) return true;
    return false;
}

}  // namespace

void CViewManager::OnViewHidden(CView* view) {
    if (view == nullptr) return;
    if (GetFocusChild() == view) ResetFocus();
    // A view inside the hidden one is hidden with it: it must not keep the pointer, nor its
    // hover frame while no dispatch runs (a wait) to notice it is gone.
    if (IsWithin(capture_, view)) ReleaseCapture();
    if (IsWithin(hover_, view)) ClearHover();
}

void CViewManager::Forget(CView* view) {
    if (capture_ == view) capture_ = nullptr;
    if (hover_ == view) hover_ = nullptr;
    if (GetFocusChild() == view) SetFocus(nullptr);
}

void CViewManager::Reset() {
    Stop();
    while (CView* child = HeadChild()) {
        child->Detach();
        if (HeadChild() == child) RemoveChild(child);
    }
    capture_ = nullptr;
    hover_ = nullptr;
    SetFocus(nullptr);
    pointerReset_ = 0;
    leftDown_ = pressPending_ = pressReleased_ = releasePending_ = false;
    lastFrame_ = platform::TickCount();
}

void CViewManager::Start() {
    if (!IsShown()) {
        capture_ = nullptr;
        hover_ = nullptr;
        lastFrame_ = platform::TickCount();
        ForgetRepeatKey();
        SetShownFlag(1);
        CInputManager& input = InputManager();
        input.Update();
        input.ClearState();
        leftDown_ = pressPending_ = pressReleased_ = releasePending_ = false;
    }
    suspended_ = 0;
}

void CViewManager::Stop() {
    if (IsShown()) {
        ResetPointer();
        SetShownFlag(0);
    }
    suspended_ = 1;
}

// Walks the shown children of `parent` newest first; the deepest view that accepts the point
// wins. A view hands the point to its children only when it accepts it itself, so that what a
// view refuses none of its children gets. A modal view that does not accept it hides everything
// behind it.
CView* CViewManager::HitTestChildren(CView* parent, SPoint point, SPoint& local, bool& blocked) {
    for (CView* c = parent->HeadChild(); c != nullptr; c = c->NextSibling()) {
        if (!c->IsShown()) continue;
        SPoint pos = c->GetPosition();
        SPoint p{point.x - pos.x, point.y - pos.y};
        if (c->HitTest(p)) {
            SPoint deeper;
            CView* hit = HitTestChildren(c, p, deeper, blocked);
            if (hit != nullptr) {
                local = deeper;
                return hit;
            }
            if (blocked) return nullptr;
            local = p;
            return c;
        }
        if (c->IsModal()) {
            blocked = true;
            return nullptr;
        }
    }
    return nullptr;
}

namespace {

// Offers wheel steps to `parent`'s shown children and their children, newest first.
int OfferWheel(CView* parent, int steps, bool& stop) {
    for (CView* c = parent->HeadChild(); c != nullptr && !stop; c = c->NextSibling()) {
        if (!c->IsShown()) continue;
        if (c->OnWheel(steps)) return 1;
        if (OfferWheel(c, steps, stop)) return 1;
        if (c->IsModal()) stop = true;
    }
    return 0;
}

}  // namespace

CView* CViewManager::PointerTarget(SPoint at, SPoint& point) {
    if (capture_ != nullptr) {
        const SPoint s = capture_->GetScreenPosition();
        point = {at.x - s.x, at.y - s.y};
        return capture_;
    }
    bool blocked = false;
    CView* target = HitTestChildren(this, at, point, blocked);
    if (target != hover_) {
        CView* old = hover_;
        hover_ = target;
        if (old != nullptr) old->OnHover(0);
        if (target != nullptr) target->OnHover(1);
    }
    return target;
}

void CViewManager::NoteLeftButton() {
    CInputManager& input = InputManager();
    const CDInputManager::SButtonEdges edges = input.TakeLeftEdges();
    const SPoint at{input.x, input.y};
    // A release belongs to the press the views have, else to the one still to be handed on; a
    // press let go again by the time of the poll that saw it is a click made inside the poll.
    if (edges.wentUp) {
        if (leftDown_ && !releasePending_) {
            releasePending_ = true;
            releaseAt_ = at;
        } else if (pressPending_ && !pressReleased_) {
            pressReleased_ = true;
            pressReleaseAt_ = at;
        }
    }
    if (edges.wentDown) {
        pressPending_ = true;
        pressAt_ = at;
        pressReleased_ = !input.IsLeftHeld();
        pressReleaseAt_ = at;
    }
}

// The release of the press the views have, then a new press, each where the poll that saw it
// found the pointer; a press already let go again is followed by its release at once, in the
// same frame, so that nothing the screen does before its next frame (a step of its own, a
// window it opens, a wait that polls) comes between them. Each report goes to the view that
// takes the pointer at that moment: a handler may have run a screen of its own, and what was
// under the pointer may be gone.
int CViewManager::HandOnLeftButton() {
    const CInputManager& input = InputManager();
    int handled = 0;
    SPoint point;
    const auto release = [&] {
        const SPoint at = releasePending_ ? releaseAt_ : SPoint{input.x, input.y};
        leftDown_ = false;
        releasePending_ = false;
        if (CView* target = PointerTarget(at, point)) handled |= target->OnButtonUp(point) ? 1 : 0;
    };
    // A release seen by no poll (the pointer was outside the window) still ends the press.
    if (leftDown_ && (releasePending_ || !input.IsLeftHeld())) release();
    if (pressPending_) {
        pressPending_ = false;
        leftDown_ = true;
        releasePending_ = pressReleased_;
        releaseAt_ = pressReleaseAt_;
        pressReleased_ = false;
        if (CView* target = PointerTarget(pressAt_, point))
            handled |= target->OnButtonDown(point) ? 1 : 0;
        // A handler that ran a screen of its own may have handed the release on already.
        if (leftDown_ && (releasePending_ || !input.IsLeftHeld())) release();
    }
    return handled;
}

int CViewManager::DispatchPointer() {
    CInputManager& input = InputManager();
    const std::uint32_t prevTriggered = input.GetButtons(false);
    const SPoint prevPointer{input.x, input.y};
    input.Update();
    NoteLeftButton();
    if (!IsShown() || suspended_ || HeadChild() == nullptr) {
        // What is pressed while no view may have input (a wait) is not kept for later; the
        // release of a press the views already have still reaches them when dispatch resumes.
        pressPending_ = false;
        pressReleased_ = false;
        return 0;
    }

    const std::uint32_t triggered = input.GetButtons(false);
    if (capture_ == nullptr) {
        if (GetFocusChild() != nullptr && (triggered != 0 || prevTriggered != 0)) {
            for (CView* v = GetFocusChild(); v != nullptr && v->IsShown() && v->IsSelectable();
                 v = v->GetFocusChild()) {
                if (v->ProcessInput(triggered)) return 1;
            }
        }
        if (input.wheelSteps != 0) {
            bool stop = false;
            if (OfferWheel(this, input.wheelSteps, stop)) return 1;
        }
    }

    const SPoint pointer{input.x, input.y};
    SPoint point;
    CView* target = PointerTarget(pointer, point);
    if (target != nullptr && !(pointer == prevPointer)) target->OnPointerMove(point);
    if (HandOnLeftButton()) return 1;
    if (capture_ != nullptr) {
        target = PointerTarget(pointer, point);
        target->OnDrag(point, input.leftButton, input.rightButton);
    }
    return 0;
}

int CViewManager::StepFrame() {
    bool waitedInactive = false;
    if (!IsQuitting()) {
        for (;;) {
            // Pump: a handler may run a modal loop of its own and so step frames from here.
            if (!platform::PumpEvents()) {
                SetGameState(GameState::Quit);
                MainWindow().MarkClosed();
            }
            if (IsQuitting()) break;
            std::uint32_t elapsed = platform::TickCount() - lastFrame_;
            if (elapsed < kFrameSpacing) {
                // Wait until the frame is due rather than spinning; input that arrives meanwhile
                // ends the wait, and is pumped, though it acts at the frame as ever.
                platform::WaitForEvents(kFrameSpacing - elapsed);
                continue;
            }
            lastFrame_ = platform::TickCount();
            // While the program is inactive nothing is drawn or dispatched, and the caller does
            // not regain control until it is active again or quits.
            if (CanStepFrame()) break;
            waitedInactive = true;
        }
    }
    if (IsQuitting()) {
        lastFrame_ = platform::TickCount();
        return 0;
    }
    ++steppedFrames_;
    GetDisplay().DisplayFrame();
    // A capture or hover from before the program was left is stale. The activation asks for
    // this reset itself only when the display already presents as the program becomes active,
    // which a return through the window's focus (the display still paused) does not meet.
    if (waitedInactive) pointerReset_ = 1;
    if (pointerReset_) {
        pointerReset_ = 0;
        ResetPointer();
    }
    return DispatchPointer();
}

void CViewManager::WaitMilliseconds(std::uint32_t ms) {
    SuspendDispatch suspend;
    const std::uint32_t start = platform::TickCount();
    while (!IsQuitting() && platform::TickCount() - start < ms)
        StepFrame();
}

void WaitInputRelease() {
    SuspendDispatch suspend;
    CInputManager& input = InputManager();
    while (!IsQuitting() &&
           (input.GetButtons(true) != 0 || input.leftButton != 0 || input.rightButton != 0))
        ViewManager().StepFrame();
}

void WaitForTrigger(int frames, std::uint32_t* mask) {
    SuspendDispatch suspend;
    const std::uint32_t wanted = mask != nullptr ? *mask : 15;
    if (mask != nullptr) *mask = 0;
    const bool endless = frames > 960;
    int remaining = frames;
    CInputManager& input = InputManager();
    while (!IsQuitting()) {
        ViewManager().StepFrame();
        const std::uint32_t triggered = input.GetButtons(false);
        std::uint32_t fired = (input.leftButton != 0 ? 1u : 0u) |
                              (input.rightButton != 0 ? 2u : 0u) | ((triggered & 0x1) ? 4u : 0u) |
                              ((triggered & 0x2) ? 8u : 0u);
        if ((fired & wanted) != 0 || (endless && fired != 0)) {
            if (mask != nullptr) *mask = fired;
            break;
        }
        if (endless) continue;
        if (remaining <= 0) break;
        --remaining;
    }
}

CFramelessRounds::CFramelessRounds(int limit)
    : seenFrames_(ViewManager().GetSteppedFrames()), limit_(limit) {}

bool CFramelessRounds::LimitReached() {
    const std::uint64_t frames = ViewManager().GetSteppedFrames();
    rounds_ = frames == seenFrames_ ? rounds_ + 1 : 0;
    seenFrames_ = frames;
    return rounds_ >= limit_;
}

}  // namespace nv7
