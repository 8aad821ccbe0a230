/*
 * Keeps views in a tree under the view manager and moves input, focus and commands through it.
 * Each view remembers one focused child, and following those links down from the manager gives the
 * focus chain. ProcessInput tries cancel, then a shortcut, then focus navigation, which picks a
 * sibling by list order or by position. Activating a view runs down its default children, and the
 * last one reports its id to its parent, whose base handler ends the modal state that RunModal
 * loops on. Children join at the head of the list, so searches from the head meet the newest
 * first.
 */
#include "ui/views/view.h"

#include <algorithm>
#include <cstdlib>

#include "edition/edition.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "ui/sprites/indicate_frame.h"

namespace nv7 {
namespace {

void (*g_effectPlayer)(int) = nullptr;

// Unlike std::clamp this allows lo above hi and then gives lo. A view 50 wider than the screen has
// the limits 0 and -50, and its left edge is put at 0.
int SafeClamp(int v, int lo, int hi) {
    return std::max(lo, std::min(v, hi));
}

}  // namespace

void SetViewEffectPlayer(void (*play)(int effect)) {
    g_effectPlayer = play;
}

void PlayViewEffect(int effect) {
    if (effect != kEffectNone && g_effectPlayer != nullptr) g_effectPlayer(effect);
}

const STriggerState& ShortcutTrigger() {
    static const STriggerState trigger{1, kEffectPressed, {0, 0}};
    return trigger;
}

const STriggerState& CancelTrigger() {
    static const STriggerState trigger{1, kEffectCancelled, {0, 0}};
    return trigger;
}

SPoint& DragAnchor() {
    static SPoint anchor;
    return anchor;
}

// --- Tree -----------------------------------------------------------------------------------

CView::~CView() {
    CViewManager& m = ViewManager();
    if (this != &m) {
        // Derived parts are already gone here, so their overrides of OnHide or Release no longer
        // run; a derived class has to do such work in its own destructor.
        if (parent_ != nullptr) CView::Detach();
        m.Forget(this);
    }
    // Children are not deleted; they only lose their parent.
    while (CView* child = HeadChild()) {
        RemoveChild(child);
        child->parent_ = nullptr;
    }
}

int CView::Create(int id, CView* parent) {
    id_ = id;
    CView* p = parent != nullptr ? parent : &ViewManager();
    if (!p->AddHead(this)) return 0;
    parent_ = p;
    return 1;
}

int CView::AddChild(CView* child) {
    if (child == nullptr || !AddHead(child)) return 0;
    child->parent_ = this;
    return 1;
}

int CView::RemoveChild(CView* child) {
    if (child == nullptr) return 0;
    // Clearing it keeps focus_ from pointing at a view that may be deleted next. The child's
    // parent_ is left for the caller to clear.
    if (focus_ == child) focus_ = nullptr;
    return Remove(child) ? 1 : 0;
}

int CView::Detach() {
    if (parent_ == nullptr) return 0;
    // Hiding comes first, while parent_ is still set and the view still in the list, because
    // DeactivateView asks the parent to reset its focus.
    DeactivateView();
    int r = parent_->RemoveChild(this);
    parent_ = nullptr;
    return r;
}

void CView::DestroyChildren() {
    while (CView* child = HeadChild()) {
        // The children are deleted, so they must come from new, and a child owned elsewhere has to
        // be detached beforehand. If Detach leaves the child at the head, for instance because its
        // parent_ is already null, it is removed by hand, or the loop would meet the deleted view
        // again.
        child->Detach();
        if (HeadChild() == child) RemoveChild(child);
        delete child;
    }
}

CView* CView::FindChild(int id) {
    for (CView* c = HeadChild(); c != nullptr; c = c->NextSibling())
        if (c->id_ == id) return c;
    return nullptr;
}

int CView::ChildHitTest(SPoint point) {
    for (CView* c = HeadChild(); c != nullptr; c = c->NextSibling()) {
        // The point is relative to this view and is made relative to the child: (30, 50) over a
        // child at (20, 40) becomes (10, 10).
        const SPoint at = c->GetPosition();
        if (c->IsShown() && c->HitTest({point.x - at.x, point.y - at.y})) return 1;
    }
    return 0;
}

SPoint CView::GetScreenPosition() {
    SPoint p;
    for (CView* v = this; v != nullptr; v = v->parent_) {
        SPoint q = v->GetPosition();
        p.x += q.x;
        p.y += q.y;
    }
    return p;
}

SRect CView::GetSeekRect() {
    SPoint p = GetPosition();
    return {p.x, p.y, p.x, p.y};
}

void CView::OnMoved() {
    for (CView* c = HeadChild(); c != nullptr; c = c->NextSibling())
        c->OnMoved();
}

// --- Showing and focus ------------------------------------------------------------------------

CView* CView::GetDefaultChild() {
    for (CView* c = HeadChild(); c != nullptr; c = c->NextSibling())
        if (c->shown_ && c->IsSelectable()) return c;
    return nullptr;
}

void CView::ActivateView() {
    if (shown_) return;
    // Set before OnShow, so a nested call returns at once. The default child is chosen after
    // OnShow, which may still show children, and among those shown by then.
    shown_ = 1;
    OnShow();
    focus_ = GetDefaultChild();
    repeatKey_ = kRepeatNone;
    ViewManager().OnViewShown(this);
}

void CView::DeactivateView() {
    if (!shown_) return;
    // Asked before shown_ is cleared, since the walk in IsInFocusChain stops at a hidden view and
    // would no longer find this one.
    bool onChain = IsInFocusChain() != 0;
    shown_ = 0;
    OnHide();
    if (onChain && parent_ != nullptr && parent_->focus_ == this) parent_->ResetFocus();
    focus_ = nullptr;
    ViewManager().OnViewHidden(this);
}

int CView::SetFocus(CView* child) {
    // Callers that navigate take 0 as no move, and then play no sound and arm no key repeat.
    if (child == focus_) return 0;
    CView* old = focus_;
    focus_ = child;
    if (old != nullptr) old->SetFocusMark(0);
    if (child != nullptr) child->SetFocusMark(1);
    return 1;
}

int CView::SetFocusById(int id, bool fallback) {
    for (CView* c = HeadChild(); c != nullptr; c = c->NextSibling())
        if (c->shown_ && c->id_ == id && c->IsSelectable()) return SetFocus(c);
    if (fallback && HeadChild() != nullptr) return SetFocus(NextSelectableSibling(HeadChild()));
    return 0;
}

int CView::SetFocusMark(int on) {
    if (focus_ != nullptr) focus_->SetFocusMark(on);
    return 1;
}

int CView::IsInFocusChain() {
    CViewManager& m = ViewManager();
    if (this == &m) return 1;
    for (CView* v = m.GetFocusChild(); v != nullptr && v->shown_; v = v->focus_)
        if (v == this) return 1;
    return 0;
}

int CView::IsFocused() {
    // Just the last shown view of the chain counts as focused. With a pad focused and a button
    // focused in it, both are in the focus chain, but this holds for the button alone.
    CView* v = ViewManager().GetFocusChild();
    if (v == nullptr || !v->shown_) return 0;
    while (v->focus_ != nullptr && v->focus_->shown_)
        v = v->focus_;
    return v == this ? 1 : 0;
}

int CView::IsHovered() {
    return ViewManager().GetHover() == this ? 1 : 0;
}

CView* NextSelectableSibling(CView* view) {
    if (view == nullptr || view->GetParent() == nullptr) return nullptr;
    CView* c = view->NextSibling();
    bool wrapped = false;
    // Goes round the siblings once at most: the first end of the list jumps to the other end, the
    // second gives up. Null means that no other sibling can take the focus.
    for (;;) {
        if (c == nullptr) {
            if (wrapped) return nullptr;
            wrapped = true;
            c = view->GetParent()->HeadChild();
            continue;
        }
        if (c == view) return nullptr;
        if (c->IsShown() && c->IsSelectable()) return c;
        c = c->NextSibling();
    }
}

CView* PreviousSelectableSibling(CView* view) {
    if (view == nullptr || view->GetParent() == nullptr) return nullptr;
    CView* c = view->PrevSibling();
    bool wrapped = false;
    for (;;) {
        if (c == nullptr) {
            if (wrapped) return nullptr;
            wrapped = true;
            c = view->GetParent()->TailChild();
            continue;
        }
        if (c == view) return nullptr;
        if (c->IsShown() && c->IsSelectable()) return c;
        c = c->PrevSibling();
    }
}

int CView::MoveFocusInDirection(FocusDirection direction) {
    if (HeadChild() == nullptr) return 0;
    CView* from = focus_ != nullptr ? focus_ : HeadChild();
    return SetFocus(FindNeighbour(from, direction));
}

int CView::MoveFocusInOrder(bool forward) {
    if (HeadChild() == nullptr) return 0;
    CView* from = focus_ != nullptr ? focus_ : HeadChild();
    return SetFocus(forward ? NextSelectableSibling(from) : PreviousSelectableSibling(from));
}

// --- Key repeat and navigation --------------------------------------------------------------

void CView::ArmKeyRepeat(int key, bool repeating) {
    repeatKey_ = key;
    repeatStart_ = platform::TickCount();
    repeatDelay_ = GetRepeatDelay(repeating);
}

int CView::CheckKeyRepeat(int key, bool& repeating) {
    repeating = false;
    // The result 1 lets the key act now. A key other than the armed one acts at once; the armed
    // key waits out its delay and then counts as repeating, which ArmKeyRepeat passes on when it
    // asks for the next delay.
    if (repeatKey_ == kRepeatNone) return 1;
    if (repeatKey_ == key) {
        if (platform::TickCount() - repeatStart_ < repeatDelay_) return 0;
        repeating = true;
        return 1;
    }
    repeatKey_ = kRepeatNone;
    return 1;
}

int CView::NavigateByDirection(std::uint32_t buttons) {
    struct Choice {
        std::uint32_t bit;
        FocusDirection direction;
        int key;
    };
    // Table order is priority, as one direction is taken per call: 0x10 and 0x20 together move up.
    // The key is the number of the bit, so 0x100 is key 8 and 0x80 key 7. Both go left, but
    // changing from one to the other counts as a new key.
    static constexpr Choice kChoices[] = {
        {0x10, FocusDirection::Up, 4},     {0x100, FocusDirection::Left, 8},
        {0x200, FocusDirection::Right, 9}, {0x20, FocusDirection::Right, 5},
        {0x40, FocusDirection::Down, 6},   {0x80, FocusDirection::Left, 7},
    };
    const Choice* pick = nullptr;
    for (const Choice& c : kChoices) {
        if (buttons & c.bit) {
            pick = &c;
            break;
        }
    }
    if (pick == nullptr) {
        repeatKey_ = kRepeatNone;
        return 0;
    }
    bool repeating = false;
    // The delay is started by a real move; a press that finds no neighbour does not start it. The
    // input counts as handled either way.
    if (CheckKeyRepeat(pick->key, repeating) && MoveFocusInDirection(pick->direction)) {
        ArmKeyRepeat(pick->key, repeating);
        PlayViewEffect(kEffectFocusMoved);
    }
    return 1;
}

int CView::NavigateByOrder(std::uint32_t buttons) {
    bool forward;
    int key;
    if (buttons & 0x4) {
        forward = true;
        key = 2;
    } else if (buttons & 0x8) {
        forward = false;
        key = 3;
    } else {
        return 0;
    }
    bool repeating = false;
    if (CheckKeyRepeat(key, repeating) && MoveFocusInOrder(forward)) {
        ArmKeyRepeat(key, repeating);
        PlayViewEffect(kEffectFocusMoved);
    }
    return 1;
}

// --- Input slots ------------------------------------------------------------------------------

int CView::ProcessInput(std::uint32_t buttons) {
    if ((buttons & 0x2) && OnCancel()) return 1;
    // Bits 0x400 to 0x4000 are shortcuts 0 to 4. The lowest one held is tried and no other; if it
    // is refused, the input goes on to navigation.
    for (int n = 0; n < 5; ++n) {
        if (buttons & (0x400u << n)) {
            if (OnShortcut(n)) return 1;
            break;
        }
    }
    return NavigateFocus(buttons);
}

CView* CView::GetCancelView() {
    if (!IsModal()) return nullptr;
    // A modal view names its cancel action through GetDefaultChild; the text pad returns its
    // cancel button there.
    CView* d = GetDefaultChild();
    return d != nullptr && d->shown_ && d->IsSelectable() ? d : nullptr;
}

int CView::OnCancel() {
    CView* v = GetCancelView();
    if (v == nullptr) return 0;
    WaitInputRelease();
    v->Activate(CancelTrigger());
    return 1;
}

int CView::OnShortcut(int n) {
    if (!IsModal()) return 0;
    CView* v = GetShortcutView(n);
    if (v == nullptr || !v->shown_ || !v->IsSelectable()) return 0;
    WaitInputRelease();
    v->Activate(ShortcutTrigger());
    return 1;
}

int CView::Activate(const STriggerState& trigger) {
    // Runs down default children until a view has none; that one plays the sound and reports its
    // id to its parent, whose handler decides the result.
    if (CView* d = GetDefaultChild()) return d->Activate(trigger);
    PlayViewEffect(trigger.soundEffect);
    return parent_ != nullptr ? parent_->OnChildCommand(this, id_, trigger) : id_;
}

int CView::OnChildCommand(CView*, int id, const STriggerState&) {
    EndModal(id);
    return id;
}

int CView::RunModal(int initialResult) {
    // The initial result is what the caller gets if the program quits before a command ends the
    // loop. The flag belongs to this view, so another modal view run from inside StepFrame
    // finishes its own loop before this one goes on.
    modalResult_ = initialResult;
    modal_ = 1;
    CViewManager& m = ViewManager();
    while (modal_ && !IsQuitting())
        m.StepFrame();
    return modalResult_;
}

// --- Neighbour search -----------------------------------------------------------------------

CView* CView::FindNeighbour(CView* from, FocusDirection direction) {
    if constexpr (edition::kIsBase) {
        return base::FindViewInDirection(from, direction);
    } else {
        CViewSeeker seeker;
        return FindViewInDirection(seeker, from, direction);
    }
}

void CViewSeeker::Consider(CView* candidate, int gap, int sideways, int adj) {
    // The squared distance decides, with the start's size added to the sideways part. From a start
    // 16 high, a view straight below with a gap of 24 scores 40*40 + 16*16 = 1856. It beats one
    // with a gap of 4 whose centre is 40 aside, at 20*20 + 56*56 = 3536.
    long long along = static_cast<long long>(gap) + adj;
    long long side = static_cast<long long>(sideways) + std::llabs(adj);
    long long d = along * along + (side > 0 ? side * side : 0);
    auto uside = static_cast<std::uint32_t>(side);
    if (along > 0) {
        if (bestAhead == nullptr || d < aheadDistance_ ||
            (d == aheadDistance_ && uside < aheadSide_)) {
            bestAhead = candidate;
            aheadDistance_ = d;
            aheadSide_ = uside;
        }
    } else if (-along > behindDistance_ || (-along == behindDistance_ && uside < behindSide_)) {
        // Behind the start the farthest view wins, so a move past the last view goes round to the
        // opposite end.
        bestBehind = candidate;
        behindDistance_ = -along;
        behindSide_ = uside;
    }
}

void CStraightViewSeeker::Consider(CView* candidate, int gap, int sideways, int adj) {
    long long along = static_cast<long long>(gap) + adj;
    auto side = static_cast<std::uint32_t>(sideways);
    // Here alignment decides and distance breaks ties: a view 6 aside and 100 away beats one 16
    // aside and 40 away. A view with along above 0 that still touches or overlaps the start in the
    // direction of travel is passed over.
    if (along > 0 && gap > 0) {
        if (bestAhead == nullptr || side < aheadSide_ ||
            (side == aheadSide_ && along < aheadDistance_)) {
            bestAhead = candidate;
            aheadSide_ = side;
            aheadDistance_ = along;
        }
    } else if (along <= 0) {
        if (bestBehind == nullptr || side < behindSide_ ||
            (side == behindSide_ && -along > behindDistance_)) {
            bestBehind = candidate;
            behindSide_ = side;
            behindDistance_ = -along;
        }
    }
}

namespace {

int Overlap(int a, int b, int c, int d) {
    return std::min(b, d) - std::max(a, c);
}

int CentreDistance(int a, int b, int c, int d) {
    return std::abs((a + b) / 2 - (c + d) / 2);
}

}  // namespace

CView* FindViewInDirection(CViewSeeker& seeker, CView* from, FocusDirection direction) {
    if (from == nullptr || from->GetParent() == nullptr) return nullptr;
    CView* parent = from->GetParent();
    // The walk order settles ties, since the seekers keep the first of two equal candidates.
    const bool towardTail = direction == FocusDirection::Up || direction == FocusDirection::Left;
    auto step = [&](CView* v) { return towardTail ? v->NextSibling() : v->PrevSibling(); };
    auto wrapStart = [&] { return towardTail ? parent->HeadChild() : parent->TailChild(); };

    const SRect f = from->GetSeekRect();
    CView* level = nullptr;
    bool wrapped = false;
    CView* c = step(from);
    if (c == nullptr) {
        c = wrapStart();
        wrapped = true;
    }
    while (c != nullptr && c != from) {
        if (c->IsShown() && c->IsSelectable()) {
            const SRect r = c->GetSeekRect();
            int gap = 0, overlap = 0, sideways = 0, e = 0;
            switch (direction) {
                case FocusDirection::Up:
                    gap = f.top - r.bottom;
                    overlap = Overlap(f.top, f.bottom, r.top, r.bottom);
                    sideways = CentreDistance(f.left, f.right, r.left, r.right);
                    e = f.bottom - f.top;
                    break;
                case FocusDirection::Down:
                    gap = r.top - f.bottom;
                    overlap = Overlap(f.top, f.bottom, r.top, r.bottom);
                    sideways = CentreDistance(f.left, f.right, r.left, r.right);
                    e = f.bottom - f.top;
                    break;
                case FocusDirection::Right:
                    gap = r.left - f.right;
                    overlap = Overlap(f.left, f.right, r.left, r.right);
                    sideways = CentreDistance(f.top, f.bottom, r.top, r.bottom);
                    e = f.right - f.left;
                    break;
                case FocusDirection::Left:
                    gap = f.left - r.right;
                    overlap = Overlap(f.left, f.right, r.left, r.right);
                    sideways = CentreDistance(f.top, f.bottom, r.top, r.bottom);
                    e = f.right - f.left;
                    break;
            }
            // Adding the start's size measures between like edges: moving down from 40..56, a view
            // starting at 52 overlaps but is still ahead, -4 + 16 = 12. A view wholly behind has
            // the size taken off instead, so 0..16 gives -56 - 16 = -72.
            int adj = overlap <= 0 && gap < 0 ? -e : e;
            // A view level with the start and centred on it is neither ahead nor behind. The first
            // one met before the walk wraps is preferred to all others, so views stacked in one
            // place are stepped through until the end of the list.
            if (gap + adj == 0 && sideways == 0) {
                if (level == nullptr && !wrapped)
                    level = c;
                else
                    seeker.Consider(c, gap, sideways, adj);
            } else {
                seeker.Consider(c, gap, sideways, adj);
            }
        }
        CView* next = step(c);
        if (next == nullptr) {
            if (wrapped) break;
            wrapped = true;
            next = wrapStart();
        }
        c = next;
    }
    if (level != nullptr) return level;
    if (seeker.bestAhead != nullptr) return seeker.bestAhead;
    if (seeker.bestBehind != nullptr) return seeker.bestBehind;
    // With nowhere to go the start itself is returned; if it holds the focus, SetFocus sees no
    // change and reports no move.
    return from->IsShown() && from->IsSelectable() ? from : nullptr;
}

namespace base {

// The base edition compares the views' top-left corners and walks toward the tail only.
CView* FindViewInDirection(CView* from, FocusDirection direction) {
    if (from == nullptr || from->GetParent() == nullptr) return nullptr;
    CView* parent = from->GetParent();
    const SPoint f = from->GetPosition();
    CView* ahead = nullptr;
    long long aheadSide = 0, aheadAlong = 0;
    CView* behind = nullptr;
    long long behindSide = 0, behindAlong = 0;
    bool wrapped = false;
    CView* c = from->NextSibling();
    if (c == nullptr) {
        c = parent->HeadChild();
        wrapped = true;
    }
    while (c != nullptr && c != from) {
        if (c->IsShown() && c->IsSelectable()) {
            const SPoint p = c->GetPosition();
            long long along = 0, side = 0;
            switch (direction) {
                case FocusDirection::Up:
                    along = f.y - p.y;
                    side = std::llabs(static_cast<long long>(p.x) - f.x);
                    break;
                case FocusDirection::Down:
                    along = p.y - f.y;
                    side = std::llabs(static_cast<long long>(p.x) - f.x);
                    break;
                case FocusDirection::Right:
                    along = p.x - f.x;
                    side = std::llabs(static_cast<long long>(p.y) - f.y);
                    break;
                case FocusDirection::Left:
                    along = f.x - p.x;
                    side = std::llabs(static_cast<long long>(p.y) - f.y);
                    break;
            }
            // Ahead, the least sideways offset wins and then the nearest: moving right from (0,
            // 0), (100, 0) is chosen over (20, 10). Behind, which includes views level with the
            // start, the farthest wins and then the least offset.
            if (along > 0) {
                if (ahead == nullptr || side < aheadSide ||
                    (side == aheadSide && along < aheadAlong)) {
                    ahead = c;
                    aheadSide = side;
                    aheadAlong = along;
                }
            } else if (behind == nullptr || -along > behindAlong ||
                       (-along == behindAlong && side < behindSide)) {
                behind = c;
                behindSide = side;
                behindAlong = -along;
            }
        }
        CView* next = c->NextSibling();
        if (next == nullptr) {
            if (wrapped) break;
            wrapped = true;
            next = parent->HeadChild();
        }
        c = next;
    }
    return ahead != nullptr ? ahead : behind;
}

}  // namespace base

// --- Rectangle views --------------------------------------------------------------------------

CRectView::~CRectView() {
    HideIndicateFrame(FocusFrame(), this);
    HideIndicateFrame(HoverFrame(), this);
}

int CRectView::Create(const SRect& rect, int id, CView* parent) {
    rect_ = rect;
    return CView::Create(id, parent);
}

int CRectView::HitTest(SPoint p) {
    // The point is relative to the view, and the right and bottom edges lie outside: a width of 32
    // takes x from 0 to 31.
    return p.x >= 0 && p.x < Width() && p.y >= 0 && p.y < Height() ? 1 : 0;
}

SRect CRectView::GetScreenRect() {
    SPoint p = GetScreenPosition();
    return {p.x, p.y, p.x + Width(), p.y + Height()};
}

int CRectView::OnButtonDown(SPoint point) {
    if (!IsDraggable()) return 0;
    ViewManager().SetCapture(this);
    DragAnchor() = point;
    dragging_ = 1;
    return 1;
}

int CRectView::OnButtonUp(SPoint) {
    if (ViewManager().GetCapture() != this) return 0;
    ViewManager().ReleaseCapture();
    return 1;
}

void CRectView::OnDrag(SPoint point, int, int) {
    if (!IsDraggable() || !dragging_ || point == DragAnchor()) return;
    // The anchor stays where the press put it. That suits points measured from the view: once the
    // view has moved by the difference, the same grip is back at the anchor.
    DragBy({point.x - DragAnchor().x, point.y - DragAnchor().y});
}

void CRectView::DragBy(SPoint delta) {
    SPoint screen = GetScreenPosition();
    SPoint own = GetPosition();
    int x = screen.x + delta.x;
    int y = screen.y + delta.y;
    const int w = Width();
    const int h = Height();
    const int sw = platform::kClientWidth;
    const int sh = platform::kClientHeight;
    int mode = GetDragMode();
    // Mode 1 lets the view leave the screen but keeps 16 pixels in reach: 100 wide, it may go to x
    // = -84. If either side is 16 or less it is held inside as in mode 0. Other modes have no
    // limits.
    if (mode == 1 && w > 16 && h > 16) {
        x = SafeClamp(x, -(w - 16), sw - 16);
        y = SafeClamp(y, -(h - 16), sh - 16);
    } else if (mode == 0 || mode == 1) {
        x = SafeClamp(x, 0, sw - w);
        y = SafeClamp(y, 0, sh - h);
    }
    // The limits apply on the screen, but the position is relative to the parent, so the parent's
    // offset is taken off again: screen 210 with own 10, dragged by 5, gives 215 - 200 = 15.
    MoveTo({x - (screen.x - own.x), y - (screen.y - own.y)});
}

void CRectView::MoveTo(SPoint point) {
    const int w = Width();
    const int h = Height();
    rect_ = {point.x, point.y, point.x + w, point.y + h};
    OnMoved();
}

void CRectView::OnMoved() {
    // The children then get their own OnMoved through the base class, since their screen positions
    // change along with this view's.
    FollowIndicateFrames(this);
    CView::OnMoved();
}

}  // namespace nv7
