/*
 * Runs the screen that moves ships between the slots of a fleet and a scrolling list of ships in
 * dock, with the slides that show each move. A fixed pool of buttons serves both sides:
 * slotButtons_ and rowButtons_ tell which button stands at each place, while fleetShips_ and
 * dockShips_ hold the ships. A press first slides the buttons, then exchanges their indices, and
 * only then changes the ship lists, since the slide still reads the old dock list. The index
 * tables, the ship lists, the counts and dockTop_ have to stay in step, or a button would show one
 * ship and move another.
 */
#include "screens/ship_arrange_view.h"

#include <algorithm>
#include <vector>

#include "core/game_state.h"
#include "ui/display/display_manager.h"
#include "ui/display/surface.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kBackgroundPicture = 10;
constexpr int kFacePicture = 14;
constexpr int kRowStep = 64;
constexpr SSize kTitleFont{8, 16};
constexpr SRect kUpRect{480, 420, 504, 436};
constexpr SRect kDownRect{512, 420, 536, 436};
constexpr SRect kConfirmRect{560, 412, 624, 428};
constexpr SRect kCancelRect{560, 440, 624, 456};

bool IsShip(int ship) {
    // The range is tested before the lookup, and GetShip is reached only for a record that
    // FindShip has found.
    return ship >= 0 && ship < edition::kShipCount && GetShipTable().FindShip(ship) != nullptr &&
           GetShipTable().GetShip(ship).IsShipPresent();
}

SRect ButtonRect(SPoint at) {
    return {at.x, at.y, at.x + CShipMoveButton::kSize.cx, at.y + CShipMoveButton::kSize.cy};
}

// The new button is not activated here: the view activates confirm and cancel itself, and
// UpdateScrollButtons decides on the arrows. A button that cannot be made comes back as null,
// which the users of these pointers test for.
CStandardGraphicalButton* AddArrowButton(CView* parent, std::uint32_t layer, const SRect& rect,
                                         int id, int picture) {
    auto* button = new CStandardGraphicalButton();
    if (!button->Create(layer, rect, id, parent, kInfoBoxPack, picture, -1, 0, true)) {
        delete button;
        return nullptr;
    }
    return button;
}

}  // namespace

// --- Slides --------------------------------------------------------------------------------

void SlideViews(std::span<CRectView* const> views, std::span<const SPoint> starts,
                std::span<const SPoint> ends, int frames) {
    // Only views that have both a start and an end are moved, so lists of unequal length are not
    // read past their ends.
    const std::size_t n = std::min({views.size(), starts.size(), ends.size()});
    // The last step lands on the end; a single frame goes there at once.
    const int last = std::max(frames, 1) - 1;
    // Held until the function returns, across every StepFrame: a command handled in the middle of
    // a slide would find buttons on the way and index tables not yet exchanged.
    SuspendDispatch suspended;
    // With 8 frames last is 7, and steps 0 to 7 show eight positions, the first at the start. A
    // frame count of 0 or less is treated as one frame.
    for (int step = 0; step <= last; ++step) {
        for (std::size_t i = 0; i < n; ++i)
            if (views[i] != nullptr)
                views[i]->MoveTo(last > 0 ? LerpPoint(starts[i], ends[i], step, last) : ends[i]);
        // The frame is shown after all views have taken their step, so they move together.
        ViewManager().StepFrame();
    }
}

// The path starts where the view stands now, so it has to be taken before the slide begins to move
// the view.
SSlidePath SlidePathUp(CRectView& view) {
    const SPoint at = view.GetPosition();
    return {at, {at.x, at.y - kRowStep}};
}

SSlidePath SlidePathDown(CRectView& view) {
    const SPoint at = view.GetPosition();
    return {at, {at.x, at.y + kRowStep}};
}

SSlidePath SlidePathFromTop() {
    // Starts one row step of 64 pixels above the top edge of the screen, so the button comes in
    // from out of sight.
    return {{360, -64}, CShipArrangeView::RowPosition(0)};
}

SSlidePath SlidePathFromBottom() {
    // 480 is the height of the screen, so the button starts just below its bottom edge.
    return {{360, 480}, CShipArrangeView::RowPosition(4)};
}

namespace {

// The views of one slide with their paths.
struct SSlide {
    // The three lists run in parallel: entry i of each belongs to the same view. Add extends them
    // together, which keeps them equally long.
    std::vector<CRectView*> views;
    std::vector<SPoint> starts;
    std::vector<SPoint> ends;

    void Add(CRectView* view, SSlidePath path) {
        if (view == nullptr) return;
        views.push_back(view);
        starts.push_back(path.start);
        ends.push_back(path.end);
    }
    // The free slot's hidden button comes in along the path showing the ship, when it is one.
    void BringIn(CShipMoveButton* free, int ship, SSlidePath path) {
        if (free == nullptr || !IsShip(ship)) return;
        // The button is moved to its start before SetShip makes it visible; the other way round it
        // could appear for a moment at its old slot.
        free->MoveTo(path.start);
        free->SetShip(ship);
        Add(free, path);
    }
    void Run() const { SlideViews(views, starts, ends); }
};

}  // namespace

// --- CShipMoveButton -----------------------------------------------------------------------

CShipMoveButton::~CShipMoveButton() {
    CShipMoveButton::Release();
}

int CShipMoveButton::Create(int index, const SRect& rect, std::uint32_t layer, int id,
                            CView* parent) {
    // This is the button's place in the view's pool. It stays the same wherever the button stands,
    // and the slot and row tables refer to it.
    index_ = index;
    if (!CSurfaceSpritePushButton::Create(layer, rect, id, parent, true)) return 0;
    blank_ = LoadBoxPicture(kInfoBox2Pack, kFacePicture, kFacePicture);
    face_ = std::make_unique<CSurface>();
    // Without a face the button keeps the blank picture, as DrawShip then returns at once.
    if (!face_->Create(kSize)) face_.reset();
    SetPictures(blank_.get(), nullptr);
    return 1;
}

void CShipMoveButton::SetShip(int ship) {
    // A number that is not a present ship empties the button, so FillDock can pass on its list
    // entries without testing them.
    if (!IsShip(ship)) {
        ClearShip();
        return;
    }
    ship_ = ship;
    DrawShip();
    ActivateView();
    CModelFlatSprite::SetVisible(1);
}

// The button is only hidden and deactivated, not destroyed; it stays in the pool until a slide or
// a scroll gives it another ship.
void CShipMoveButton::ClearShip() {
    ship_ = edition::kShipNone;
    DeactivateView();
    CModelFlatSprite::SetVisible(0);
}

// Changes only what is seen: the ship and the activation of the button stay as they are.
void CShipMoveButton::ShowSprites(bool on) {
    CModelFlatSprite::SetVisible(on ? 1 : 0);
}

void CShipMoveButton::DrawShip() {
    if (!face_ || !IsShip(ship_)) return;
    const CShip& ship = GetShipTable().GetShip(ship_);
    // The face is painted over completely each time, so nothing of the ship shown before remains
    // under the new picture and text.
    if (blank_)
        face_->CopySurface(blank_.get(), nullptr, nullptr);
    else
        face_->FillRect(nullptr, 0);
    if (const std::unique_ptr<CSurface> still = CreateStillPicture(ship)) {
        // The rectangle takes the still's own size, so the picture is copied unscaled with its
        // corner at (16, 8).
        const SRect at{16, 8, 16 + still->GetWidth(), 8 + still->GetHeight()};
        face_->CopySurface(still.get(), &at, nullptr);
    }
    {
        CSurfaceTextArea text(face_.get());
        text.BeginDraw();
        text.SetPen({82, 10});
        text.Format("%s", ship.GetShipName());
        const CShipType* type = ship.GetShipType();
        text.SetPen({82, 42});
        text.Format("%16s級", type != nullptr ? type->GetName() : std::string());
        text.EndDraw();
    }
    // Create starts the button on the blank picture; from here on it shows the finished face.
    SetPictures(face_.get(), nullptr);
    Redraw();
}

void CShipMoveButton::Release() {
    // The button was given plain pointers to these pictures, so it has to let go of them before
    // they are freed.
    SetPictures(nullptr, nullptr);
    face_.reset();
    blank_.reset();
    CSurfaceSpritePushButton::Release();
}

// --- CShipArrangeView ----------------------------------------------------------------------

CShipArrangeView::CShipArrangeView() {
    fleetShips_.fill(edition::kShipNone);
    dockShips_.fill(edition::kShipNone);
    // Slots begin with buttons 0 to kSlots - 1 and rows with the kRows after them. Each index
    // stands at one place only, and the moves below pass indices round without copying or losing
    // one.
    for (int i = 0; i < kSlots; ++i)
        slotButtons_[static_cast<std::size_t>(i)] = i;
    for (int r = 0; r < kRows; ++r)
        rowButtons_[static_cast<std::size_t>(r)] = kSlots + r;
}

CShipArrangeView::~CShipArrangeView() {
    CShipArrangeView::Release();
}

int CShipArrangeView::Create(std::uint32_t layer) {
    if (!CSurfaceSpriteView::Create(layer, {0, 0, 640, 480}, 0, nullptr)) return 0;
    layer_ = layer;
    DrawBoxPicture(*this, kInfoBox2Pack, kBackgroundPicture, kBackgroundPicture);
    // A button that cannot be made leaves its entry null and the screen goes on without it, so
    // whoever gets a button from SlotButton or RowButton has to test it. The buttons are all made
    // at (0, 0) and hidden; PlaceButtons gives them their places.
    for (int i = 0; i < kButtons; ++i) {
        auto* button = new CShipMoveButton();
        if (!button->Create(i, ButtonRect({0, 0}), layer + 1, kFirstShipId + i, this)) {
            delete button;
            continue;
        }
        button->ClearShip();
        buttons_[static_cast<std::size_t>(i)] = button;
    }
    PlaceButtons();
    // The arrows stay inactive until UpdateScrollButtons finds ships to scroll to.
    up_ = AddArrowButton(this, layer, kUpRect, kUpId, kPreviousPicture);
    down_ = AddArrowButton(this, layer, kDownRect, kDownId, kNextPicture);
    confirm_ = AddArrowButton(this, layer, kConfirmRect, kConfirmId, kOkPicture);
    cancel_ = AddArrowButton(this, layer, kCancelRect, kCancelId, kCancelPicture);
    if (confirm_ != nullptr) confirm_->ActivateView();
    if (cancel_ != nullptr) cancel_->ActivateView();
    return 1;
}

void CShipArrangeView::Release() {
    if (IsCreated()) {
        // These pointers refer to child views, so they are cleared before DestroyChildren;
        // GetDefaultChild then cannot return a destroyed button.
        buttons_.fill(nullptr);
        confirm_ = cancel_ = up_ = down_ = nullptr;
        DestroyChildren();
        CSurfaceSpriteView::Release();
    }
}

int CShipArrangeView::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

CView* CShipArrangeView::GetDefaultChild() {
    return cancel_ != nullptr ? cancel_ : CSurfaceSpriteView::GetDefaultChild();
}

int CShipArrangeView::OnChildCommand(CView*, int id, const STriggerState&) {
    switch (id) {
        case kConfirmId:
            Apply();
            return 1;
        case kCancelId:
            Close();
            return 1;
        case kExtraId:
            OnExtraButton();
            return 1;
        case kUpId:
        case kDownId:
            ScrollDock(id == kUpId);
            return 1;
        default:
            break;
    }
    // The id gives the button's index in the pool, not its slot or row; OnShipMoved looks up where
    // the button stands.
    const int index = id - kFirstShipId;
    if (index < 0 || index >= kButtons) return 1;
    CShipMoveButton* button = buttons_[static_cast<std::size_t>(index)];
    // An empty button takes no presses.
    if (button == nullptr || !button->IsShown() || !button->HasShip()) return 1;
    OnShipMoved(*button);
    // A move changes the dock count and perhaps the top row, and either can turn an arrow on or
    // off.
    UpdateScrollButtons();
    return 1;
}

void CShipArrangeView::Close() {
    PlayViewEffect(kEffectCancelled);
    // The 2 ends the modal run and is what RunShipArrangeView returns for a cancelled screen.
    EndModal(2);
}

// Goes through two tables, from the slot to a pool index and from there to the button. RowButton
// does the same for the rows.
CShipMoveButton* CShipArrangeView::SlotButton(int slot) const {
    if (slot < 0 || slot >= kSlots) return nullptr;
    return buttons_[static_cast<std::size_t>(slotButtons_[static_cast<std::size_t>(slot)])];
}

CShipMoveButton* CShipArrangeView::RowButton(int row) const {
    if (row < 0 || row >= kRows) return nullptr;
    return buttons_[static_cast<std::size_t>(rowButtons_[static_cast<std::size_t>(row)])];
}

int CShipArrangeView::FindSlot(const CShipMoveButton& button) const {
    for (int i = 0; i < kSlots; ++i)
        if (slotButtons_[static_cast<std::size_t>(i)] == button.GetIndex()) return i;
    // Callers recognise a failed search by a result of at least kSlots or kRows, so kNone must not
    // be smaller than either.
    return kNone;
}

int CShipArrangeView::FindRow(int index) const {
    for (int r = 0; r < kRows; ++r)
        if (rowButtons_[static_cast<std::size_t>(r)] == index) return r;
    return kNone;
}

int CShipArrangeView::FirstFreeSlot() const {
    for (int i = 0; i < kSlots; ++i) {
        const CShipMoveButton* button = SlotButton(i);
        // A slot whose button could not be made counts as free too.
        if (button == nullptr || !button->HasShip()) return i;
    }
    return kNone;
}

// Puts the ship at the top visible row, where MoveShipToDock has brought its button: with top 1,
// the list A B C becomes A X B C. The count is left to the caller.
bool CShipArrangeView::InsertDockShip(int ship) {
    if (dockCount_ >= kDockCapacity || dockTop_ < 0 || dockTop_ >= kDockCapacity) return false;
    // Copying runs from the end down, so each entry is moved on before it is overwritten.
    for (int k = kDockCapacity - 1; k > dockTop_; --k)
        dockShips_[static_cast<std::size_t>(k)] = dockShips_[static_cast<std::size_t>(k - 1)];
    dockShips_[static_cast<std::size_t>(dockTop_)] = ship;
    return true;
}

// Closes the gap and marks the last entry as none, so the entries behind the ships stay empty. The
// caller lowers the count.
void CShipArrangeView::RemoveDockShip(int position) {
    if (position < 0 || position >= kDockCapacity) return;
    for (int k = position; k < kDockCapacity - 1; ++k)
        dockShips_[static_cast<std::size_t>(k)] = dockShips_[static_cast<std::size_t>(k + 1)];
    dockShips_[kDockCapacity - 1] = edition::kShipNone;
}

// A position outside the list gives the ship none, so the slides can ask for the ship just above
// or below the visible rows without testing whether there is one.
int CShipArrangeView::DockShipAt(int position) const {
    return position >= 0 && position < kDockCapacity
               ? dockShips_[static_cast<std::size_t>(position)]
               : edition::kShipNone;
}

// Puts each button exactly where the index tables say, so it has to follow every change to them. A
// button that a slide has already brought there stays in place.
void CShipArrangeView::PlaceButtons() {
    for (int i = 0; i < kSlots; ++i)
        if (CShipMoveButton* b = SlotButton(i)) b->MoveTo(SlotPosition(i));
    for (int r = 0; r < kRows; ++r)
        if (CShipMoveButton* b = RowButton(r)) b->MoveTo(RowPosition(r));
}

void CShipArrangeView::FillDock(int town) {
    std::array<std::uint8_t, kSavedShipCount> docked{};
    // The count is held to the list's capacity, as it bounds the copy below.
    dockCount_ = std::clamp(GetShipTable().FindShipsDockedAt(docked, town), 0, kDockCapacity);
    dockTop_ = 0;
    dockShips_.fill(edition::kShipNone);
    for (int k = 0; k < dockCount_; ++k)
        dockShips_[static_cast<std::size_t>(k)] = docked[static_cast<std::size_t>(k)];
    // Rows beyond the last docked ship get the ship none and are hidden. The entries are read by
    // row without a test, so kRows must not exceed kDockCapacity.
    for (int r = 0; r < kRows; ++r)
        if (CShipMoveButton* b = RowButton(r)) b->SetShip(dockShips_[static_cast<std::size_t>(r)]);
}

void CShipArrangeView::SetConfirmEnabled(bool on) {
    if (confirm_ == nullptr) return;
    confirm_->SetEnabled(on);
    confirm_->Redraw();
}

// The format has to take exactly one string, the name.
void CShipArrangeView::WriteTitle(const char* format, const std::string& name, SPoint at) {
    CSurfaceTextArea text(this);
    text.SetFontSize(kTitleFont);
    text.BeginDraw();
    text.SetPen(at);
    text.Format(format, name);
    text.EndDraw();
    Invalidate();
}

void CShipArrangeView::OnShipMoved(CShipMoveButton& button) {
    // Where the button stands decides the direction: one found in a slot goes to the dock, any
    // other is taken as a dock row and goes to the fleet.
    const int slot = FindSlot(button);
    if (slot < kSlots) {
        // The list holds every ship of the town at most; one that would not fit stays.
        if (dockCount_ >= kDockCapacity) return;
        const int ship = fleetShips_[static_cast<std::size_t>(slot)];
        MoveShipToDock(button);
        fleetShips_[static_cast<std::size_t>(slot)] = edition::kShipNone;
        --fleetCount_;
        // InsertDockShip refuses once the count has reached the capacity, so the count is raised
        // after it. Raised first, it would lose the ship that takes the last free entry.
        InsertDockShip(ship);
        ++dockCount_;
        return;
    }
    if (fleetCount_ >= kSlots) return;
    const int row = FindRow(button.GetIndex());
    const int free = FirstFreeSlot();
    if (row >= kRows || free >= kSlots) return;
    // The top is read before the slide because TakeShipFromDock may lower it. With top 3 and row 2
    // the ship is entry 5, even if the top is 2 afterwards.
    const int top = dockTop_;
    const int position = top + row;
    if (position < 0 || position >= kDockCapacity) return;
    const int ship = dockShips_[static_cast<std::size_t>(position)];
    TakeShipFromDock(button);
    fleetShips_[static_cast<std::size_t>(free)] = ship;
    ++fleetCount_;
    // The list is changed only after the slide, which still looks up the incoming ship by its old
    // position.
    RemoveDockShip(position);
    --dockCount_;
}

void CShipArrangeView::MoveShipToDock(CShipMoveButton& button) {
    const int slot = FindSlot(button);
    if (slot >= kSlots) return;
    SSlide slide;
    // All rows but the last move down one step, the last leaves through the bottom of the screen,
    // and the pressed button takes the first row.
    for (int r = 0; r < kRows - 1; ++r)
        if (CShipMoveButton* b = RowButton(r)) slide.Add(b, SlidePathDown(*b));
    CShipMoveButton* last = RowButton(kRows - 1);
    if (last != nullptr) slide.Add(last, {last->GetPosition(), {RowPosition(4).x, 480}});
    slide.Add(&button, {button.GetPosition(), RowPosition(0)});
    slide.Run();
    // The last row's button is out of sight now. It is emptied and becomes the hidden button of
    // the vacated slot, while its ship stays in the dock list below the visible rows.
    if (last != nullptr) last->ClearShip();
    slotButtons_[static_cast<std::size_t>(slot)] = rowButtons_[kRows - 1];
    // Shifts from the bottom up so that no index is lost: rows a b c d e and slot button s become
    // s a b c d, with e in the slot.
    for (int r = kRows - 1; r > 0; --r)
        rowButtons_[static_cast<std::size_t>(r)] = rowButtons_[static_cast<std::size_t>(r - 1)];
    rowButtons_[0] = button.GetIndex();
    PlaceButtons();
}

void CShipArrangeView::TakeShipFromDock(CShipMoveButton& button) {
    // True when the list is longer than the screen and scrolled to its end, so no ship waits below
    // to fill the gap. With five rows and 7 ships, top 2 leaves 5 and a ship comes in from above;
    // top 1 leaves 6 and one comes in from below. The first case implies a top of at least 1.
    if (dockCount_ > kRows && dockCount_ - dockTop_ < kRows + 1) {
        TakeShipShiftDown(button);
        // Lowered after the slide, which takes the incoming ship from the entry before the old
        // top.
        --dockTop_;
    } else {
        TakeShipShiftUp(button);
    }
}

void CShipArrangeView::TakeShipShiftUp(CShipMoveButton& button) {
    const int row = FindRow(button.GetIndex());
    const int slot = FirstFreeSlot();
    if (row >= kRows || slot >= kSlots) return;
    CShipMoveButton* free = SlotButton(slot);
    SSlide slide;
    slide.Add(&button, {button.GetPosition(), SlotPosition(slot)});
    // Only the rows below the pressed one close up; those above it stay where they are.
    for (int r = row + 1; r < kRows; ++r)
        if (CShipMoveButton* b = RowButton(r)) slide.Add(b, SlidePathUp(*b));
    // The hidden button of the free slot brings in the first ship below the visible rows. If there
    // is none it stays hidden, and the last row ends up empty.
    slide.BringIn(free, DockShipAt(dockTop_ + kRows), SlidePathFromBottom());
    slide.Run();
    const int freeIndex = slotButtons_[static_cast<std::size_t>(slot)];
    for (int r = row; r < kRows - 1; ++r)
        rowButtons_[static_cast<std::size_t>(r)] = rowButtons_[static_cast<std::size_t>(r + 1)];
    // The two buttons trade sides: the free slot's button becomes the last row, and the pressed
    // one takes the slot.
    rowButtons_[kRows - 1] = freeIndex;
    slotButtons_[static_cast<std::size_t>(slot)] = button.GetIndex();
    PlaceButtons();
}

// The mirror of TakeShipShiftUp: the rows above the pressed one move down, and the ship just
// before the top comes in at row 0.
void CShipArrangeView::TakeShipShiftDown(CShipMoveButton& button) {
    const int row = FindRow(button.GetIndex());
    const int slot = FirstFreeSlot();
    if (row >= kRows || slot >= kSlots) return;
    CShipMoveButton* free = SlotButton(slot);
    SSlide slide;
    slide.Add(&button, {button.GetPosition(), SlotPosition(slot)});
    for (int r = 0; r < row; ++r)
        if (CShipMoveButton* b = RowButton(r)) slide.Add(b, SlidePathDown(*b));
    slide.BringIn(free, DockShipAt(dockTop_ - 1), SlidePathFromTop());
    slide.Run();
    const int freeIndex = slotButtons_[static_cast<std::size_t>(slot)];
    for (int r = row; r > 0; --r)
        rowButtons_[static_cast<std::size_t>(r)] = rowButtons_[static_cast<std::size_t>(r - 1)];
    rowButtons_[0] = freeIndex;
    slotButtons_[static_cast<std::size_t>(slot)] = button.GetIndex();
    PlaceButtons();
}

// Scrolls by one ship without a slide. The button that drops out at one end is given the ship
// coming into view and is moved to the other end, so only one button has to be redrawn with a new
// ship.
void CShipArrangeView::ScrollDock(bool up) {
    if (up) {
        if (dockTop_ <= 0) return;
        CShipMoveButton* last = RowButton(kRows - 1);
        if (last != nullptr) {
            last->ClearShip();
            // Asked with the old top, which is lowered only below: at top 2 the last button gets
            // entry 1 and becomes row 0.
            const int previous = DockShipAt(dockTop_ - 1);
            if (IsShip(previous)) {
                last->SetShip(previous);
                // The focus goes to the button that shows the ship just scrolled in.
                SetFocus(last);
            }
        }
        --dockTop_;
        const int lastIndex = rowButtons_[kRows - 1];
        for (int r = kRows - 1; r > 0; --r)
            rowButtons_[static_cast<std::size_t>(r)] = rowButtons_[static_cast<std::size_t>(r - 1)];
        rowButtons_[0] = lastIndex;
    } else {
        // Stops when the last ship is already in view: with five rows and 7 ships, top 2 is the
        // end.
        if (dockTop_ + kRows >= dockCount_ || dockTop_ + kRows >= kDockCapacity) return;
        CShipMoveButton* first = RowButton(0);
        if (first != nullptr) {
            first->ClearShip();
            const int next = DockShipAt(dockTop_ + kRows);
            if (IsShip(next)) {
                first->SetShip(next);
                SetFocus(first);
            }
        }
        ++dockTop_;
        const int firstIndex = rowButtons_[0];
        for (int r = 0; r < kRows - 1; ++r)
            rowButtons_[static_cast<std::size_t>(r)] = rowButtons_[static_cast<std::size_t>(r + 1)];
        rowButtons_[kRows - 1] = firstIndex;
    }
    PlaceButtons();
    UpdateScrollButtons();
}

// Has to follow each change of dockTop_ or dockCount_. With five rows and 6 ships, top 0 leaves
// only the down arrow on, and top 1 only the up arrow.
void CShipArrangeView::UpdateScrollButtons() {
    const auto set = [this](CSurfaceSpritePushButton* button, bool on, int otherId) {
        if (button == nullptr) return;
        if (on) {
            button->ActivateView();
            return;
        }
        // A hidden arrow hands its focus on to the other one.
        if (GetFocusChild() == button) SetFocusById(otherId, true);
        button->DeactivateView();
    };
    set(up_, dockTop_ >= 1, kDownId);
    set(down_, dockTop_ + kRows < dockCount_, kUpId);
}

int RunShipArrangeView(CShipArrangeView& view, const std::function<bool()>& setUp) {
    CDisplayManager& display = GetDisplay();
    // The screen is pushed before setUp runs, so what setUp creates belongs to the new screen.
    display.PushSpriteScreen(nullptr);
    int result = -1;
    if (setUp()) {
        view.ActivateView();
        result = view.RunModal(-1);
        view.DeactivateView();
    }
    // Runs also when setUp has failed and the result is -1, so a half-made view is taken down as
    // well, and before its screen is popped.
    view.Release();
    display.PopSpriteScreen();
    return result;
}

}  // namespace nv7
