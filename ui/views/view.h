#pragma once
// Views: every interactive element of a screen is a node of one tree whose root is the view
// manager. Pointer input goes to the view under the pointer, keys and the controller to the
// views on the focus chain; an activated view reports its id to its parent, which decides what
// it means. Drawing is no concern of views: sprites show them.

#include <cstdint>

#include "core/game_state.h"
#include "core/rect.h"
#include "core/simple_list.h"

namespace nv7 {

// Sound effects the toolkit plays.
inline constexpr int kEffectFocusMoved = 14;
inline constexpr int kEffectPressed = 15;
inline constexpr int kEffectCancelled = 16;
inline constexpr int kEffectNone = 79;

// Plays a sound effect for the toolkit (mode 2, a new channel); bound by whoever owns the sound.
void SetViewEffectPlayer(void (*play)(int effect));
void PlayViewEffect(int effect);

// How a view was activated.
class STriggerState {
public:
    STriggerState() = default;
    STriggerState(int keyboard, int effect, SPoint at)
        : fromKeyboard(keyboard), soundEffect(effect), point(at) {}
    virtual ~STriggerState() = default;
    STriggerState(const STriggerState&) = default;
    STriggerState& operator=(const STriggerState&) = default;

    int fromKeyboard = 1;
    int soundEffect = kEffectNone;
    SPoint point;
};

const STriggerState& ShortcutTrigger();
const STriggerState& CancelTrigger();

enum class FocusDirection : int { Up = 0, Right = 1, Down = 2, Left = 3 };

// Key codes of the key repeat.
inline constexpr int kRepeatNone = 16;

class CView;

// Weighs the candidates of a neighbour search.
class CViewSeeker {
public:
    virtual ~CViewSeeker() = default;
    virtual void Consider(CView* candidate, int gap, int sideways, int adj);

    CView* bestAhead = nullptr;
    CView* bestBehind = nullptr;

protected:
    std::uint32_t aheadSide_ = 0xffffffffu;
    long long aheadDistance_ = 0x7fffffff;
    std::uint32_t behindSide_ = 0xffffffffu;
    long long behindDistance_ = 0;
};

// For views on a grid: straight lines first.
class CStraightViewSeeker final : public CViewSeeker {
public:
    void Consider(CView* candidate, int gap, int sideways, int adj) override;
};

class CView : public CSimpleLink, public CSimpleList {
public:
    CView() = default;
    CView(const CView&) = delete;
    CView& operator=(const CView&) = delete;
    ~CView() override;

    // --- Virtual operations ---
    virtual CView* FindNeighbour(CView* from, FocusDirection direction);
    virtual std::uint32_t GetRepeatDelay(bool repeating) { return repeating ? 200 : 450; }
    virtual int NavigateFocus(std::uint32_t buttons) { return NavigateByDirection(buttons); }
    virtual int IsSelectable() { return 1; }
    virtual CView* GetDefaultChild();
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual SPoint GetPosition() { return {}; }
    virtual SRect GetSeekRect();
    virtual int HitTest(SPoint) { return 1; }
    virtual int IsModal() { return 0; }
    virtual int OnChildCommand(CView* child, int id, const STriggerState& trigger);
    virtual CView* GetShortcutView(int) { return nullptr; }
    virtual void OnHover(int) {}
    virtual int OnButtonDown(SPoint) { return 0; }
    virtual int OnButtonUp(SPoint) { return 0; }
    virtual void OnPointerMove(SPoint) {}
    virtual int OnWheel(int) { return 0; }
    virtual int ProcessInput(std::uint32_t buttons);
    virtual CView* GetCancelView();
    virtual int OnCancel();
    virtual int OnShortcut(int n);
    virtual int SetFocusMark(int on);
    virtual void OnCaptureEnd() {}
    virtual void OnDrag(SPoint, int, int) {}
    virtual int Activate(const STriggerState& trigger);
    virtual void OnMoved();
    virtual int Detach();

    // --- Tree ---
    int Create(int id, CView* parent);
    int AddChild(CView* child);
    int RemoveChild(CView* child);
    void DestroyChildren();
    CView* FindChild(int id);
    // Whether a shown child accepts the point (in this view's coordinates). The view manager
    // hands a point on to the children only of a view that accepts it: a view whose children
    // stand outside its own area accepts their points with this.
    int ChildHitTest(SPoint point);
    SPoint GetScreenPosition();
    CView* GetParent() const { return parent_; }
    CView* HeadChild() const { return static_cast<CView*>(Head()); }
    CView* TailChild() const { return static_cast<CView*>(Tail()); }
    CView* NextSibling() const { return static_cast<CView*>(Next()); }
    CView* PrevSibling() const { return static_cast<CView*>(Prev()); }
    int GetId() const { return id_; }
    void SetId(int id) { id_ = id; }

    // --- Showing and focus ---
    void ActivateView();
    void DeactivateView();
    int IsShown() const { return shown_; }
    int SetFocus(CView* child);
    int ResetFocus() { return SetFocus(GetDefaultChild()); }
    int SetFocusById(int id, bool fallback);
    CView* GetFocusChild() const { return focus_; }
    int MoveFocusInDirection(FocusDirection direction);
    int MoveFocusInOrder(bool forward);
    int IsFocused();
    int IsInFocusChain();
    int IsHovered();
    int NavigateByDirection(std::uint32_t buttons);
    int NavigateByOrder(std::uint32_t buttons);

    // --- Key repeat ---
    void ArmKeyRepeat(int key, bool repeating);
    int CheckKeyRepeat(int key, bool& repeating);
    void ForgetRepeatKey() { repeatKey_ = kRepeatNone; }

    // --- Modal loop ---
    int RunModal(int initialResult);
    void EndModal(int result) {
        modalResult_ = result;
        modal_ = 0;
    }
    int IsRunningModal() const { return modal_; }
    int GetModalResult() const { return modalResult_; }

protected:
    void SetShownFlag(int on) { shown_ = on; }

private:
    friend class CViewManager;
    CView* parent_ = nullptr;
    int id_ = -1;
    int modal_ = 0;
    int modalResult_ = 0;
    int shown_ = 0;
    CView* focus_ = nullptr;
    int repeatKey_ = kRepeatNone;
    std::uint32_t repeatStart_ = 0;
    std::uint32_t repeatDelay_ = 0;
};

CView* NextSelectableSibling(CView* view);
CView* PreviousSelectableSibling(CView* view);
CView* FindViewInDirection(CViewSeeker& seeker, CView* from, FocusDirection direction);

namespace base {
// The base edition's simpler search by the views' top-left corners.
CView* FindViewInDirection(CView* from, FocusDirection direction);
}  // namespace base

class CRectView : public CView {
public:
    int Create(const SRect& rect, int id, CView* parent);
    ~CRectView() override;
    SPoint GetPosition() override { return {rect_.left, rect_.top}; }
    int HitTest(SPoint point) override;
    int OnButtonDown(SPoint point) override;
    int OnButtonUp(SPoint point) override;
    void OnCaptureEnd() override { dragging_ = 0; }
    void OnDrag(SPoint point, int left, int right) override;
    void OnMoved() override;

    void MoveTo(SPoint point);
    virtual int IsDraggable() { return 0; }
    virtual int GetDragMode() { return 1; }
    void DragBy(SPoint delta);
    const SRect& GetRect() const { return rect_; }
    void SetRect(const SRect& rect) { rect_ = rect; }
    int Width() const { return rect_.right - rect_.left; }
    int Height() const { return rect_.bottom - rect_.top; }
    // The view's rectangle on the screen.
    SRect GetScreenRect();

private:
    SRect rect_;
    int dragging_ = 0;
};

// The root of the view tree, the per-frame dispatch of input and the frame clock.
class CViewManager final : public CView {
public:
    CView* GetDefaultChild() override;

    void SetCapture(CView* view);
    void ReleaseCapture();
    void ClearHover();
    void ResetPointer();
    CView* GetCapture() const { return capture_; }
    CView* GetHover() const { return hover_; }
    CView* GetFocusLeaf();
    void OnViewShown(CView* view);
    void OnViewHidden(CView* view);

    // One poll of the input and its dispatch to the views; 1 when a view handled input.
    int DispatchPointer();
    // One frame: pump, pace, present, dispatch. 0 when the program is quitting.
    int StepFrame();
    // How many frames StepFrame has stepped: each read the system's events and the input.
    std::uint64_t GetSteppedFrames() const { return steppedFrames_; }

    void Start();
    void Stop();
    void RequestPointerReset() { pointerReset_ = 1; }
    int IsActive() const { return IsShown(); }
    int IsSuspended() const { return suspended_; }
    void SetSuspended(int on) { suspended_ = on; }
    std::uint32_t LastFrameTime() const { return lastFrame_; }

    void WaitMilliseconds(std::uint32_t ms);

    // Back to the state of a program that has just started (for tests).
    void Reset();
    // A view is going away: the manager forgets it.
    void Forget(CView* view);

private:
    CView* HitTestChildren(CView* parent, SPoint point, SPoint& local, bool& blocked);
    // The view that gets a report of the pointer at `at` (screen) and the point in its own
    // coordinates: the captured view, else the view there (which becomes the hover view).
    CView* PointerTarget(SPoint at, SPoint& point);
    // Takes the primary button's presses and releases from the input.
    void NoteLeftButton();
    // Hands what the primary button did on to the views; 1 when a view handled it.
    int HandOnLeftButton();

    CView* capture_ = nullptr;
    CView* hover_ = nullptr;
    std::uint32_t lastFrame_ = 0;
    std::uint64_t steppedFrames_ = 0;
    int suspended_ = 1;
    int pointerReset_ = 0;
    SPoint prevPointer_;
    // The primary button as the views know it: they were told of a press and not yet of its
    // release, which a poll may have seen (and where); a press polled and not yet told (the
    // dispatch ended before the pointer's turn), and where, and whether it was let go again.
    bool leftDown_ = false;
    bool releasePending_ = false;
    SPoint releaseAt_;
    bool pressPending_ = false;
    SPoint pressAt_;
    bool pressReleased_ = false;
    SPoint pressReleaseAt_;
};

CViewManager& ViewManager();

// Sets the view manager's suspended flag (no input dispatch) for its life and puts back what was
// there, so that a wait inside another wait does not reopen the dispatch early.
class SuspendDispatch {
public:
    SuspendDispatch();
    ~SuspendDispatch();
    SuspendDispatch(const SuspendDispatch&) = delete;
    SuspendDispatch& operator=(const SuspendDispatch&) = delete;

private:
    int previous_;
};

// The waits of the modal screens.
void WaitInputRelease();
// Waits for a left click (1), a right click (2), confirm (4) or cancel (8); see the .cpp.
void WaitForTrigger(int frames, std::uint32_t* mask);
void WaitForClick();

// For a loop that can go round without stepping a frame (its work refused or done at once): such
// rounds read neither input nor the system's events, so nothing, not even the system telling the
// program to quit, would end them. Asked once a round, it tells when `limit` rounds in a row
// stepped no frame; the loop then stops rather than go on unseen.
class CFramelessRounds {
public:
    explicit CFramelessRounds(int limit);
    // At the end of a round: true when it and the limit - 1 rounds before it stepped no frame.
    bool LimitReached();

private:
    std::uint64_t seenFrames_;
    int rounds_ = 0;
    int limit_;
};

// One drag anchor shared by all views.
SPoint& DragAnchor();

}  // namespace nv7
