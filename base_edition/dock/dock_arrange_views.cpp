/*
 * Builds and drives the two-column exchange between the hero's escorts and the ships in the town's
 * dock. Create reads both sides and makes the ship buttons; a press then moves the same button
 * between fleetButtons_ and list_, while buttons_ keeps it at a fixed index. Each move takes its
 * slide paths from the old positions, runs the slide and only then changes the list, dockCount_
 * and dockTop_. The shown window starts at dockTop_, which is either 0 or leaves all five rows
 * filled. A press alone changes no fleet; StoreFleet later reads fleetButtons_ for that.
 */
#include "base_edition/dock/dock_arrange_views.h"

#include <algorithm>
#include <vector>

#include "base_edition/dock/fleet_line_views.h"
#include "base_edition/screens/present_ship.h"
#include "core/ring_string.h"
#include "game/management_screens.h"
#include "screens/screen_colours.h"
#include "screens/ship_arrange_view.h"
#include "ui/display/surface.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/presenter.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr const char* kWindowPack = "Dock_Win.NV7";
constexpr const char* kRowPack = "DockList.NV7";
constexpr const char* kStripPack = "deckscrn.nv7";
constexpr const char* kArrowPack = "infobox.nv7";
constexpr int kFramePicture = 0;
constexpr int kStripPicture = 8;
constexpr int kFacePicture = 9;
constexpr int kUpPicture = 3;
constexpr int kDownPicture = 2;
constexpr int kDecidedMessage = 150;
constexpr int kFleetFullMessage = 156;
constexpr int kScrollFrames = 4;
constexpr int kFleetPlaces = 5;
// The height equals the row step of 64 in both columns, so neighbours touch without overlapping.
// With a width of 256 an escort at x 64 ends at 320, short of the list at 336.
constexpr SSize kButtonSize{256, 64};
constexpr SSize kTextCell{6, 12};
constexpr SPoint kStripAt{8, 392};
// The height is that of a sixth row, 48 + 64 * 5 = 368, and x 640 lies past the right edge of the
// view.
constexpr SPoint kWaitingAt{CDockShipArrangeView::kWaitingX, 368};
// Where a row leaves the list or comes into it from the right.
constexpr SPoint kOutAtTop{CDockShipArrangeView::kWaitingX, 48};
// 304 is the top of the fifth row, 48 + 64 * 4, and 48 above is that of the first, so ships enter
// and leave sideways at their row's height.
constexpr SPoint kOutAtBottom{CDockShipArrangeView::kWaitingX, 304};
constexpr ColorRef kMagenta = MakeColorRef(0xFF, 0x00, 0xFF);
constexpr ColorRef kPlainFace = MakeColorRef(40, 40, 60);
// Indexed by escort place, so place 0 carries the name of the second ship; the flagship has no
// place in the column.
constexpr std::array<const char*, 4> kPlaceNames = {"二號艦", "三號艦", "四號艦", "五號艦"};
// The room kinds counted in the strip: kinds 7, 8, 9 and the cargo holds (10).
constexpr std::array<int, 4> kStripCabinKinds = {7, 8, 9, 10};
constexpr std::array<SPoint, 4> kStripCabinPens = {{{80, 432}, {161, 432}, {250, 432}, {346, 432}}};

SRect ButtonRect(SPoint at) {
    return {at.x, at.y, at.x + kButtonSize.cx, at.y + kButtonSize.cy};
}

// The views of one slide with their paths.
struct SSlide {
    // The three vectors run in parallel: entry i of each belongs to the same view. Add skips a
    // null view in all three, so they keep equal length. The views are borrowed, not owned.
    std::vector<CRectView*> views;
    std::vector<SPoint> starts;
    std::vector<SPoint> ends;

    void Add(CArrangeShipView* view, SPoint start, SPoint end) {
        if (view == nullptr) return;
        views.push_back(view);
        starts.push_back(start);
        ends.push_back(end);
    }
    void Add(CArrangeShipView* view, SSlidePath path) {
        if (view != nullptr) Add(view, path.start, path.end);
    }
    void Run(int frames) const { SlideViews(views, starts, ends, frames); }
};

// The arrows and the string buttons: one that cannot be made is left out, and the screen still
// works without it. Arrows start hidden; string buttons are shown.
CView* AddArrow(CView& parent, std::uint32_t layer, const SRect& rect, int id, int picture) {
    auto* arrow = new CStandardGraphicalButton();
    if (arrow->Create(layer, rect, id, &parent, kArrowPack, picture, -1, 0, true)) return arrow;
    delete arrow;
    return nullptr;
}

void AddStringButton(CView& parent, std::uint32_t layer, const SRect& rect, int id,
                     const char* caption) {
    auto* button = new CSurfaceSpriteStringButton();
    if (button->Create(layer, rect, id, &parent, caption, true)) {
        button->ActivateView();
        return;
    }
    delete button;
}

}  // namespace

// --- CArrangeShipView ----------------------------------------------------------------------

CArrangeShipView::~CArrangeShipView() {
    owner_ = nullptr;
}

int CArrangeShipView::Create(int ship, bool inFleet, std::uint32_t layer, const SRect& rect,
                             CSurface* face, int id, CDockShipArrangeView* parent) {
    ship_ = ship;
    inFleet_ = inFleet;
    const CShip* record = FindPresentShip(ship);
    // Read when the screen opens, before the sailor screen can change the number, because
    // RestoreSailors puts this value back after a cancel.
    savedSailors_ = record != nullptr ? record->GetSailors() : 0;
    // The face is drawn once, here: the ship of a button never changes.
    if (face != nullptr) DrawShipFace(*face, ship, 0);
    if (!CSurfaceSpritePushButton::Create(layer, rect, id, parent, true)) return 0;
    // Set only once the base button exists, so hover or focus calls during a failed creation
    // cannot reach the screen.
    owner_ = parent;
    SetPictures(face, nullptr);
    Redraw();
    return 1;
}

void CArrangeShipView::OnHover(int entered) {
    CSurfaceSpritePushButton::OnHover(entered);
    // Leaving passes the ship none, which blanks the strip; SetFocusMark does the same when the
    // focus goes.
    if (owner_ != nullptr) owner_->ShowShipInfo(entered ? ship_ : edition::kShipNone);
}

int CArrangeShipView::SetFocusMark(int on) {
    const int result = CSurfaceSpritePushButton::SetFocusMark(on);
    if (owner_ != nullptr) owner_->ShowShipInfo(on ? ship_ : edition::kShipNone);
    return result;
}

int CArrangeShipView::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    CView* parent = GetParent();
    return parent != nullptr ? parent->OnChildCommand(child, id, trigger) : 0;
}

// --- CShipDataList -------------------------------------------------------------------------

CShipViewData* CShipDataList::Find(const CArrangeShipView* view) const {
    // A linear search by view pointer. A button that stands in the fleet column has no node, so
    // the result for it is null.
    for (CSimpleLink* link = Head(); link != nullptr; link = link->Next()) {
        auto* node = static_cast<CShipViewData*>(link);
        if (node->GetView() == view) return node;
    }
    return nullptr;
}

// Callers lean on the null for positions outside the list: dockTop_ - 1 at the top, or dockTop_ +
// 5 at the end, simply adds nothing to a slide.
CShipViewData* CShipDataList::At(int position) const {
    if (position < 0) return nullptr;
    CSimpleLink* link = Head();
    for (int i = 0; i < position && link != nullptr; ++i)
        link = link->Next();
    return static_cast<CShipViewData*>(link);
}

int CShipDataList::PositionOf(const CShipViewData* node) const {
    int position = 0;
    for (CSimpleLink* link = Head(); link != nullptr; link = link->Next(), ++position)
        if (link == node) return position;
    return -1;
}

void CShipDataList::InsertBefore(CShipViewData* node, CShipViewData* before) {
    // A null `before` puts the node at the head, not at the tail. OnShipPressed passes the first
    // shown node, which is missing only when the list is empty, so both ends agree there.
    if (before != nullptr && before->Prev() != nullptr)
        InsertAfter(node, before->Prev());
    else
        AddHead(node);
}

void CShipDataList::DeleteAll() {
    while (CSimpleLink* link = Head()) {
        // Unlinking comes first, so that Head() moves on and the loop never reads a deleted node.
        Remove(link);
        delete link;
    }
}

// --- CDockShipArrangeView: making and releasing ---------------------------------------------

CDockShipArrangeView::~CDockShipArrangeView() {
    // The release has to happen here, while the members still exist. After Run it is the second
    // call, so each step of Release must bear being repeated on an emptied screen.
    CDockShipArrangeView::Release();
}

int CDockShipArrangeView::Create(std::uint32_t layer) {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return 0;
    // The dock is the town's: a fleet at sea has none to exchange with.
    const int town = hero->GetTownIndex();
    if (town == edition::kTownNone) return 0;
    if (!CSurfaceSpriteView::Create(layer, kRect, -1, nullptr)) return 0;
    layer_ = layer;
    // The view is filled before its colour key is set, and ShowShipInfo wipes the strip with this
    // same magenta; all of these must stay on one colour.
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    frame_ = std::make_unique<CSurface>();
    // A missing picture is no failure: without the frame the screen has no background but is still
    // built.
    if (frame_->LoadPackImage(kWindowPack, kFramePicture, false)) {
        CSurface strip;
        if (strip.LoadPackImage(kStripPack, kStripPicture, false)) {
            const SRect to{kStripAt.x, kStripAt.y, kStripAt.x + strip.GetWidth(),
                           kStripAt.y + strip.GetHeight()};
            frame_->CopySurface(&strip, &to, nullptr);
        }
        // The surface is kept in a member because the background refers to it; Release detaches it
        // before freeing it.
        SetBackground(frame_.get());
    } else {
        frame_.reset();
    }
    DrawLabels();

    // The escorts as compacting the fleet will place them, read before anything changes: a
    // screen that cannot be made leaves the fleet as it was.
    std::array<int, kFleetPlaces> packed{};
    // Gaps are closed in this copy only. With the flagship A, an empty slot, B, an empty slot and
    // C, packed holds A, B, C, so B gets escort place 0 and C place 1, saved under slots 1 and 2.
    packed.fill(edition::kShipNone);
    int count = 0;
    for (int slot = 0; slot < kFleetPlaces; ++slot)
        if (!hero->GetFleetShip(slot).IsEmpty())
            packed[static_cast<std::size_t>(count++)] = hero->GetShipIndex(slot);
    savedShips_.fill(edition::kShipNone);
    for (int f = 0; f < kEscortPlaces; ++f) {
        const int ship = packed[static_cast<std::size_t>(f + 1)];
        if (FindPresentShip(ship) == nullptr) continue;
        if (!MakeShipButton(f, ship, true, EscortPlace(f))) return 0;
        fleetButtons_[static_cast<std::size_t>(f)] = buttons_[static_cast<std::size_t>(f)];
        savedShips_[static_cast<std::size_t>(f + 1)] = ship;
    }

    std::array<std::uint8_t, kSavedShipCount> docked{};
    // The buttons from 56 to 206 leave room for 151 docked ships at most, and the array sets a
    // limit of its own. The lower bound of 0 keeps a negative count out of the loop.
    const int found = std::clamp(GetShipTable().FindShipsDockedAt(docked, town), 0,
                                 std::min(kSavedShipCount, kButtonCount - kFirstDockButton));
    for (int i = 0; i < found; ++i) {
        const int ship = docked[static_cast<std::size_t>(i)];
        // Ships past the fifth get their buttons now but wait outside the view until a scroll or a
        // move slides them in.
        const SPoint at = i < kShownRows ? DockRow(i) : kWaitingAt;
        if (!MakeShipButton(kFirstDockButton + i, ship, false, at)) return 0;
        list_.AddTail(new CShipViewData(buttons_[static_cast<std::size_t>(kFirstDockButton + i)]));
        ++dockCount_;
    }

    AddArrow(*this, layer, {552, 376, 576, 392}, kUpId, kUpPicture);
    CView* down = AddArrow(*this, layer, {504, 376, 528, 392}, kDownId, kDownPicture);
    // The list opens at its top, so the up arrow stays hidden and the down arrow shows only from a
    // sixth ship on.
    if (down != nullptr && dockCount_ > kShownRows) down->ActivateView();
    AddStringButton(*this, layer, {408, 408, 480, 424}, kSailorsId, "分配水手");
    AddStringButton(*this, layer, {504, 408, 576, 424}, kDecideId, "決定");
    AddStringButton(*this, layer, {504, 432, 576, 448}, kCancelId, "取消");

    // Everything is made: only now the fleet closes its gaps.
    hero->CompactShips();
    // The flagship has no button to remember its sailors, so its number is kept apart for
    // RestoreSailors.
    const CShip* flagship = FindPresentShip(hero->GetShipIndex(0));
    savedFlagshipSailors_ = flagship != nullptr ? flagship->GetSailors() : 0;
    return 1;
}

// Makes the face first and the button on top of it, and stores both under the same index only when
// both succeeded. On failure the button is deleted here before the local face goes, and the arrays
// stay as they were.
int CDockShipArrangeView::MakeShipButton(int index, int ship, bool inFleet, SPoint at) {
    if (index < 0 || index >= kButtonCount) return 0;
    auto face = std::make_unique<CSurface>();
    if (!face->LoadPackImage(kRowPack, kFacePicture, false)) {
        // Without its picture a face is a plain plate; the ship is still drawn on it.
        if (!face->Create(kButtonSize)) return 0;
        face->FillRect(nullptr, face->ColorToPixel(kPlainFace));
    }
    auto* button = new CArrangeShipView();
    if (!button->Create(ship, inFleet, layer_, ButtonRect(at), face.get(), index + kIdOffset,
                        this)) {
        delete button;
        return 0;
    }
    button->ActivateView();
    faces_[static_cast<std::size_t>(index)] = std::move(face);
    buttons_[static_cast<std::size_t>(index)] = button;
    return 1;
}

void CDockShipArrangeView::DrawLabels() {
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize(kTextCell);
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    // Each name stands 24 below the top of its place: for i = 2 it is drawn at y 200, beside a
    // button that starts at 176.
    for (int i = 0; i < kEscortPlaces; ++i)
        text.DrawString({16, 72 + 64 * i}, kPlaceNames[static_cast<std::size_t>(i)]);
    text.DrawString({176, 24}, "艦隊");
    text.DrawString({464, 24}, "船塢");
    text.EndDraw();
}

// The order matters: the buttons are disowned, then destroyed, and only afterwards are the faces
// they draw from and the frame behind them freed. The list nodes hold bare pointers to the buttons
// and do not delete them.
void CDockShipArrangeView::Release() {
    // The buttons stop asking for the strip before anything goes.
    for (CArrangeShipView* button : buttons_)
        if (button != nullptr) button->Disown();
    buttons_.fill(nullptr);
    fleetButtons_.fill(nullptr);
    if (IsCreated()) {
        DestroyChildren();
        SetBackground(nullptr);
        CSurfaceSpriteView::Release();
    }
    list_.DeleteAll();
    for (auto& face : faces_)
        face.reset();
    frame_.reset();
    dockCount_ = 0;
    dockTop_ = 0;
}

// --- Commands, moves and the strip -----------------------------------------------------------

int CDockShipArrangeView::OnChildCommand(CView* /*child*/, int id, const STriggerState&) {
    // Ids 0 to 4 are the commands below, so ship ids start at 5: id 61 is index 56, the first dock
    // ship. The id stays with the ship in either column; IsInFleet tells where it stands.
    if (id >= kIdOffset && id < kIdOffset + kButtonCount) {
        if (CArrangeShipView* button = buttons_[static_cast<std::size_t>(id - kIdOffset)]) {
            OnShipPressed(*button);
            UpdateScrollButtons();
        }
        return 1;
    }
    switch (id) {
        case kDecideId:
            GetPresenter().ShowMessageId(kDecidedMessage, {});
            // The result only ends the modal loop; Run stores the fleet afterwards.
            EndModal(kDecideId);
            break;
        case kCancelId:
            EndModal(kCancelId);
            break;
        case kUpId:
        case kDownId:
            ScrollDock(id == kDownId);
            UpdateScrollButtons();
            break;
        case kSailorsId:
            // The sailor screen works on the fleet as it now stands.
            StoreFleet();
            GetManagementScreens().RunCrewView(0, layer_);
            break;
        default:
            break;
    }
    return 1;
}

// Moves a ship across in either direction. Both branches gather the slide from the current list
// and dockTop_, since these positions would mean other ships once a node has been added or
// removed.
void CDockShipArrangeView::OnShipPressed(CArrangeShipView& button) {
    SSlide slide;
    if (button.IsInFleet()) {
        const auto it = std::find(fleetButtons_.begin(), fleetButtons_.end(), &button);
        if (it == fleetButtons_.end()) return;
        // The escort comes in at the top row; the shown rows make room and the fifth leaves.
        slide.Add(&button, button.GetPosition(), DockRow(0));
        for (int r = 0; r < kShownRows - 1; ++r)
            if (CShipViewData* node = list_.At(dockTop_ + r))
                slide.Add(node->GetView(), SlidePathDown(*node->GetView()));
        if (CShipViewData* fifth = list_.At(dockTop_ + kShownRows - 1))
            slide.Add(fifth->GetView(), fifth->GetView()->GetPosition(), kOutAtBottom);
        slide.Run(kSlideFrames);
        button.SetInFleet(false);
        *it = nullptr;
        // The node goes in front of the first shown row and dockTop_ stays, so the new ship
        // becomes that first row and the old fifth falls just below the window.
        list_.InsertBefore(new CShipViewData(&button), list_.At(dockTop_));
        ++dockCount_;
        return;
    }

    CShipViewData* node = list_.Find(&button);
    // A null node gives -1, as no link in the list compares equal to it, so the call is sound
    // before the check below.
    const int position = list_.PositionOf(node);
    // Only a shown row can be taken.
    if (node == nullptr || position < dockTop_ || position >= dockTop_ + kShownRows) return;
    // The topmost empty place is taken: with places 0 and 2 occupied the ship goes to place 1.
    const auto free = std::find(fleetButtons_.begin(), fleetButtons_.end(), nullptr);
    if (free == fleetButtons_.end()) {
        GetPresenter().ShowMessageId(kFleetFullMessage, {});
        return;
    }
    const int place = static_cast<int>(free - fleetButtons_.begin());
    slide.Add(&button, button.GetPosition(), EscortPlace(place));
    // Decides which side fills the hole. With 8 ships and dockTop_ 2, 6 remain from the top row
    // on, so position 7 comes in from below. With dockTop_ 3 exactly 5 remain and nothing lies
    // below, so position 2 comes in from above.
    if (dockCount_ <= kShownRows || dockCount_ - dockTop_ > kShownRows) {
        // The rows below move up and the next ship comes in at the bottom.
        for (int p = position + 1; p < dockTop_ + kShownRows; ++p)
            if (CShipViewData* below = list_.At(p))
                slide.Add(below->GetView(), SlidePathUp(*below->GetView()));
        if (CShipViewData* next = list_.At(dockTop_ + kShownRows))
            slide.Add(next->GetView(), kOutAtBottom, DockRow(kShownRows - 1));
        slide.Run(kSlideFrames);
    } else {
        // At the list's end the rows above move down and the ship before comes in at the top.
        for (int p = dockTop_; p < position; ++p)
            if (CShipViewData* above = list_.At(p))
                slide.Add(above->GetView(), SlidePathDown(*above->GetView()));
        if (CShipViewData* previous = list_.At(dockTop_ - 1))
            slide.Add(previous->GetView(), kOutAtTop, DockRow(0));
        slide.Run(kSlideFrames);
        // The window follows the ship that came in at the top: 8 ships from position 3 become 7
        // ships from position 2, and five rows stay filled.
        --dockTop_;
    }
    button.SetInFleet(true);
    // Only the node is deleted; the button lives on in the fleet column.
    list_.Remove(node);
    delete node;
    --dockCount_;
    *free = &button;
}

void CDockShipArrangeView::ScrollDock(bool down) {
    SSlide slide;
    if (down) {
        // With 7 ships and dockTop_ 1, 6 remain and one more step is allowed; at dockTop_ 2 only 5
        // remain and the list is at its end.
        if (dockCount_ - dockTop_ <= kShownRows) return;
        if (CShipViewData* first = list_.At(dockTop_))
            slide.Add(first->GetView(), first->GetView()->GetPosition(), kOutAtTop);
        // Every shown row after the first moves up one.
        for (int r = 1; r < kShownRows; ++r)
            if (CShipViewData* node = list_.At(dockTop_ + r))
                slide.Add(node->GetView(), SlidePathUp(*node->GetView()));
        if (CShipViewData* next = list_.At(dockTop_ + kShownRows))
            slide.Add(next->GetView(), kOutAtBottom, DockRow(kShownRows - 1));
        slide.Run(kScrollFrames);
        // Raised after the slide has been built, because the positions above count from the old
        // top row.
        ++dockTop_;
    } else {
        if (dockTop_ <= 0) return;
        if (CShipViewData* previous = list_.At(dockTop_ - 1))
            slide.Add(previous->GetView(), kOutAtTop, DockRow(0));
        for (int r = 0; r < kShownRows - 1; ++r)
            if (CShipViewData* node = list_.At(dockTop_ + r))
                slide.Add(node->GetView(), SlidePathDown(*node->GetView()));
        if (CShipViewData* fifth = list_.At(dockTop_ + kShownRows - 1))
            slide.Add(fifth->GetView(), fifth->GetView()->GetPosition(), kOutAtBottom);
        slide.Run(kScrollFrames);
        --dockTop_;
    }
}

// Each arrow shows only while there is a ship to scroll to on its side: 7 ships with dockTop_ 1
// show both, five or fewer show neither.
void CDockShipArrangeView::UpdateScrollButtons() {
    const auto set = [this](int id, bool on, int otherId) {
        CView* arrow = FindChild(id);
        // An arrow that could not be made in Create is simply passed over.
        if (arrow == nullptr) return;
        if (on) {
            arrow->ActivateView();
            return;
        }
        // A hidden arrow hands its focus on to the other one.
        if (GetFocusChild() == arrow) SetFocusById(otherId, true);
        arrow->DeactivateView();
    };
    set(kUpId, dockTop_ > 0, kDownId);
    set(kDownId, dockCount_ - dockTop_ > kShownRows, kUpId);
}

void CDockShipArrangeView::ShowShipInfo(int ship) {
    if (!IsCreated()) return;
    // The wipe comes before the lookup, so an unknown ship or the ship none leaves an empty strip
    // instead of the previous figures.
    FillRect(&kStripRect, ColorToPixel(kMagenta));
    if (const CShip* record = FindPresentShip(ship)) {
        CSurfaceTextArea text(this);
        text.BeginDraw();
        text.SetFontSize(kTextCell);
        text.FitToSurface();
        text.SetTextColor(kScreenWhite);
        // Numbers arrive as text from FullWidthNumber, so the formats passed in must take a string
        // and not an integer.
        const auto number = [&text](SPoint pen, const char* format, int value) {
            text.SetPen(pen);
            text.Format(format, FullWidthNumber(value));
        };
        number({20, 408}, "%8s", record->GetWater());
        number({76, 408}, "%8s", record->GetFood());
        number({144, 408}, "%6s", record->GetSailors());
        text.DrawString({201, 408}, record->CountLoads() > 0 ? "有" : "無");
        text.SetPen({248, 408});
        text.Format("%s砲", GetGunTypeName(record->GetGunType()));
        for (std::size_t k = 0; k < kStripCabinKinds.size(); ++k)
            number(kStripCabinPens[k], "%4s", record->CountCabins(kStripCabinKinds[k]));
        text.EndDraw();
    }
    // Reached for a cleared strip too, so that the old figures also leave the screen.
    CModelFlatSprite::Invalidate();
}

// --- Reading the columns ---------------------------------------------------------------------

CArrangeShipView* CDockShipArrangeView::GetFleetButton(int place) const {
    return place >= 0 && place < kEscortPlaces ? fleetButtons_[static_cast<std::size_t>(place)]
                                               : nullptr;
}

CArrangeShipView* CDockShipArrangeView::GetDockButton(int position) const {
    const CShipViewData* node = list_.At(position);
    return node != nullptr ? node->GetView() : nullptr;
}

// Keeps the gaps: index f stands for fleet slot f + 1, and an empty place yields the ship none.
std::array<int, CDockShipArrangeView::kEscortPlaces> CDockShipArrangeView::EscortShips() const {
    std::array<int, kEscortPlaces> ships{};
    for (int f = 0; f < kEscortPlaces; ++f) {
        const CArrangeShipView* button = fleetButtons_[static_cast<std::size_t>(f)];
        ships[static_cast<std::size_t>(f)] =
            button != nullptr ? button->GetShip() : edition::kShipNone;
    }
    return ships;
}

}  // namespace nv7::base
