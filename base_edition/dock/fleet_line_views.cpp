/*
 * Draws the hero's ships as picture buttons and lets the player pick one or set the escorts in a
 * new order. Both windows are created on a layer, given a button for each ship found, run modally
 * and released. A button's id is kFirstSlotId plus the fleet slot, which is how an answer leads
 * back to a ship. The line changer collects its choice in its own arrays while the buttons slide
 * about; the fleet itself is rewritten in one go, after the player has decided.
 */
#include "base_edition/dock/fleet_line_views.h"

#include <vector>

#include "core/bitmap.h"
#include "edition/edition.h"
#include "screens/screen_colours.h"
#include "ui/figures/record_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/person/person.h"
#include "world/presenter.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_title.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr const char* kWindowPack = "Dock_Win.NV7";
constexpr const char* kRowPack = "DockList.NV7";
constexpr int kLinePicture = 0;
// This 9 and the one for the face are entries of different packs, the window pack and the row
// pack, and so are different pictures.
constexpr int kChooserPicture = 9;
constexpr int kFacePicture = 9;
constexpr int kAskLineMessage = 151;
constexpr ColorRef kMagenta = MakeColorRef(0xFF, 0x00, 0xFF);
// Labels for places 1 to 4; index 0 here is place 1, since the flagship's label is drawn
// separately.
constexpr std::array<const char*, 4> kPlaceNames = {"二號艦", "三號艦", "四號艦", "五號艦"};

// A picture that cannot be read gives null, and both windows carry on without their frame.
std::unique_ptr<CSurface> LoadWindowPicture(int entry) {
    auto picture = std::make_unique<CSurface>();
    if (!picture->LoadPackImage(kWindowPack, entry, false)) return nullptr;
    return picture;
}

// A face surface for the ship of the slot, or none when the picture cannot be read.
std::unique_ptr<CSurface> MakeFace(int ship, int mode) {
    auto face = std::make_unique<CSurface>();
    if (!face->LoadPackImage(kRowPack, kFacePicture, false)) return nullptr;
    DrawShipFace(*face, ship, mode);
    return face;
}

// After a successful Create the button is left to its parent and goes with DestroyChildren; after
// a failed one it is deleted here and null is returned. The face is passed as a bare pointer, may
// be null, and stays owned by the window.
CSurfaceSpritePushButton* AddFaceButton(CView& parent, std::uint32_t layer, const SRect& rect,
                                        int id, CSurface* face) {
    auto* button = new CSurfaceSpritePushButton();
    if (!button->Create(layer, rect, id, &parent, true)) {
        delete button;
        return nullptr;
    }
    button->SetPictures(face, nullptr);
    button->Redraw();
    button->ActivateView();
    return button;
}

// Ownership is as for the face buttons, so the result can be null and callers that keep it must
// test it.
CSurfaceSpriteStringButton* AddStringButton(CView& parent, std::uint32_t layer, const SRect& rect,
                                            int id, const char* caption, bool enabled) {
    auto* button = new CSurfaceSpriteStringButton();
    if (!button->Create(layer, rect, id, &parent, caption, enabled)) {
        delete button;
        return nullptr;
    }
    button->ActivateView();
    return button;
}

// Turns a button's top left corner into its 256 by 64 rectangle: {16, 72} gives {16, 72, 272,
// 136}.
SRect At(SPoint p) {
    return {p.x, p.y, p.x + 256, p.y + 64};
}

}  // namespace

// Mode 0 writes the ship's type on the second line and mode 1 its captain; any other mode leaves
// that line blank. Without a present ship the surface is returned as it was, so the button shows
// the bare background.
void DrawShipFace(CSurface& face, int ship, int mode) {
    const CShip* record = GetShipTable().FindShip(ship);
    if (record == nullptr || !record->IsShipPresent()) return;
    if (auto still = CreateStillPicture(*record)) {
        const SRect to{16, 8, 16 + still->GetWidth(), 8 + still->GetHeight()};
        face.CopySurface(still.get(), &to, nullptr);
    }
    CSurfaceTextArea text(&face);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    text.SetPen({81, 10});
    // The format pads on the left, pushing a short title to the right. The width is a minimum and
    // does not cut a longer one.
    text.Format("%18s", ShipTitle(record->GetShipName()).c_str());
    if (mode == 0) {
        if (const CShipType* type = record->GetShipType()) {
            text.SetPen({80, 42});
            text.Format("%16s級", type->GetName().c_str());
        }
    } else if (mode == 1 && record->GetStoredCaptain() != edition::kPersonNone) {
        if (const CPerson* captain = record->GetCaptainRecord()) {
            text.SetPen({80, 42});
            text.Format("%16s艦長", captain->GetName().c_str());
        }
    }
    text.EndDraw();
}

// --- The slot chooser ---

CSelectPlayerFleetShipView::~CSelectPlayerFleetShipView() {
    // Release returns at once when the window is already closed, so an earlier explicit call does
    // no harm. The class is named because a destructor does not dispatch to derived classes
    // anyway.
    CSelectPlayerFleetShipView::Release();
}

int CSelectPlayerFleetShipView::Create(std::uint32_t layer, int mode, bool leaveOutFlagship) {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr || !CSurfaceSpriteView::Create(layer, kRect, -1, nullptr)) return 0;
    // The transparent colour is taken from the corner of the surface, so the fill must come first
    // and the frame after it; otherwise a colour of the frame would become the key.
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    frame_ = LoadWindowPicture(kChooserPicture);
    if (frame_) CopySurface(frame_.get(), nullptr, nullptr);
    // k counts the rows drawn, slot the places in the fleet. With ships in slots 0, 2 and 3 the
    // buttons stand at heights 16, 80 and 144 without a gap, while their ids still carry 0, 2 and
    // 3.
    int k = 0;
    for (int slot = leaveOutFlagship ? 1 : 0; slot < kFleetShipPlaces; ++slot) {
        const int ship = hero->GetShipIndex(slot);
        if (GetShipTable().FindShip(ship) == nullptr) continue;
        auto& face = faces_[static_cast<std::size_t>(slot)];
        face = MakeFace(ship, mode);
        AddFaceButton(*this, layer, {16, 16 + 64 * k, 272, 80 + 64 * k}, kFirstSlotId + slot,
                      face.get());
        ++k;
    }
    AddStringButton(*this, layer, {192, 352, 256, 368}, kCancelId, "取消", true);
    return 1;
}

// The buttons go before the faces they were given, so no button is left pointing at a freed
// surface.
void CSelectPlayerFleetShipView::Release() {
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
    for (auto& face : faces_)
        face.reset();
    frame_.reset();
}

int ChooseFleetSlot(int mode, bool leaveOutFlagship, std::uint32_t layer) {
    CSelectPlayerFleetShipView chooser;
    int result = -1;
    if (chooser.Create(layer, mode, leaveOutFlagship)) {
        chooser.ActivateView();
        result = chooser.RunModal(-1);
        chooser.DeactivateView();
    }
    chooser.Release();
    // A window that was not created, and a cancel, both end outside 0 to 4 after the subtraction
    // and become kNoFleetSlot. This needs kCancelId to stay clear of the five slot ids.
    const int slot = result - CSelectPlayerFleetShipView::kFirstSlotId;
    return slot >= 0 && slot < kFleetShipPlaces ? slot : kNoFleetSlot;
}

// --- The line changer ---

CArrangePlayerFleetShipView::~CArrangePlayerFleetShipView() {
    CArrangePlayerFleetShipView::Release();
}

// Answers 0 without a hero's fleet or when the view cannot be created, and 1 otherwise, even if a
// picture or button is lacking.
int CArrangePlayerFleetShipView::Create(std::uint32_t layer) {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr || !CSurfaceSpriteView::Create(layer, kRect, -1, nullptr)) return 0;
    if (auto frame = LoadWindowPicture(kLinePicture))
        CopySurface(frame.get(), nullptr, nullptr);
    else
        FillRect(nullptr, ColorToPixel(MakeColorRef(0, 0, 0)));
    // order_ gives the slot standing at a place, placed_ tells whether a slot's ship has been set
    // down; the two must change together. The flagship is entered in both from the start and never
    // moves.
    order_.fill(kNoFleetSlot);
    order_[0] = 0;
    placed_.fill(false);
    placed_[0] = true;
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    text.DrawString({16, 72}, "旗艦");
    // One label for each escort: three ships make two labels, at heights 144 and 208.
    const int escorts = hero->CountShips() - 1;
    for (int i = 0; i < escorts && i < static_cast<int>(kPlaceNames.size()); ++i)
        text.DrawString({16, 144 + 64 * i}, kPlaceNames[static_cast<std::size_t>(i)]);
    text.EndDraw();
    for (int slot = 0; slot < kFleetShipPlaces; ++slot) {
        const int ship = hero->GetShipIndex(slot);
        if (GetShipTable().FindShip(ship) == nullptr) continue;
        auto& face = faces_[static_cast<std::size_t>(slot)];
        face = MakeFace(ship, 0);
        // The flagship starts in the line and the escorts in the waiting positions, matching the
        // arrays above.
        const SPoint at = slot == 0 ? PlacedAt(0) : WaitingAt(slot);
        shipButtons_[static_cast<std::size_t>(slot)] =
            AddFaceButton(*this, layer, At(at), kFirstSlotId + slot, face.get());
    }
    // Starts disabled, since deciding makes sense only once no escort is still waiting.
    decideButton_ = AddStringButton(*this, layer, {504, 408, 576, 424}, kDecideId, "決定", false);
    AddStringButton(*this, layer, {504, 432, 576, 448}, kCancelId, "取消", true);
    // A fleet of the flagship alone has nothing to place.
    if (decideButton_ != nullptr && AllPlaced()) {
        decideButton_->SetEnabled(true);
        decideButton_->Redraw();
    }
    return 1;
}

void CArrangePlayerFleetShipView::Release() {
    if (!IsCreated()) return;
    DestroyChildren();
    // These pointers do not own the buttons, which have just been destroyed, so they are cleared.
    shipButtons_.fill(nullptr);
    decideButton_ = nullptr;
    CSurfaceSpriteView::Release();
    for (auto& face : faces_)
        face.reset();
}

// Slots without a ship record do not hold up the decision. The flagship is not asked about, and
// without a hero's fleet the answer is false.
bool CArrangePlayerFleetShipView::AllPlaced() const {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return false;
    for (int slot = 1; slot < kFleetShipPlaces; ++slot)
        if (GetShipTable().FindShip(hero->GetShipIndex(slot)) != nullptr &&
            !placed_[static_cast<std::size_t>(slot)])
            return false;
    return true;
}

// The three spans run in parallel and must be equally long. Counting to kSlideFrames - 1 makes the
// first frame show the start and the last one the exact target. Dispatch stays suspended until the
// function returns, so a click cannot change the line halfway through a slide.
void CArrangePlayerFleetShipView::Slide(std::span<CView* const> views, std::span<const SPoint> from,
                                        std::span<const SPoint> to) {
    const SuspendDispatch suspended;
    for (int step = 0; step < kSlideFrames; ++step) {
        for (std::size_t i = 0; i < views.size(); ++i)
            if (auto* rect = dynamic_cast<CRectView*>(views[i]))
                rect->MoveTo(LerpPoint(from[i], to[i], step, kSlideFrames - 1));
        ViewManager().StepFrame();
    }
}

// Slot 0 is refused, which keeps the flagship in its place. A waiting escort joins the end of the
// line and a placed one goes back to waiting; the arrays are updated before the slide begins.
void CArrangePlayerFleetShipView::ToggleEscort(int slot) {
    if (slot < 1 || slot >= kFleetShipPlaces) return;
    CSurfaceSpritePushButton* button = shipButtons_[static_cast<std::size_t>(slot)];
    if (button == nullptr) return;
    std::vector<CView*> moving;
    std::vector<SPoint> from;
    std::vector<SPoint> to;
    if (!placed_[static_cast<std::size_t>(slot)]) {
        // The line is kept without gaps, so the first free place is its end: with slots 0, 3
        // placed, clicking slot 1 puts it at place 2.
        int place = 0;
        while (place < kFleetShipPlaces && order_[static_cast<std::size_t>(place)] != kNoFleetSlot)
            ++place;
        if (place >= kFleetShipPlaces) return;
        order_[static_cast<std::size_t>(place)] = slot;
        placed_[static_cast<std::size_t>(slot)] = true;
        moving.push_back(button);
        from.push_back(WaitingAt(slot));
        to.push_back(PlacedAt(place));
    } else {
        int gone = 1;
        while (gone < kFleetShipPlaces && order_[static_cast<std::size_t>(gone)] != slot)
            ++gone;
        if (gone >= kFleetShipPlaces) return;
        // The escorts behind it move up one place.
        for (int p = gone; p < kFleetShipPlaces; ++p) {
            // Each later escort is copied one place forward and the last place becomes free.
            // Taking slot 3 out of 0, 3, 1, 4 leaves 0, 1, 4: slot 1 slides from place 2 to 1 and
            // slot 4 from place 3 to 2.
            const int next =
                p + 1 < kFleetShipPlaces ? order_[static_cast<std::size_t>(p + 1)] : kNoFleetSlot;
            order_[static_cast<std::size_t>(p)] = next;
            if (next == kNoFleetSlot) continue;
            if (CView* behind = shipButtons_[static_cast<std::size_t>(next)]) {
                moving.push_back(behind);
                from.push_back(PlacedAt(p + 1));
                to.push_back(PlacedAt(p));
            }
        }
        placed_[static_cast<std::size_t>(slot)] = false;
        moving.push_back(button);
        from.push_back(PlacedAt(gone));
        to.push_back(WaitingAt(slot));
    }
    Slide(moving, from, to);
}

int CArrangePlayerFleetShipView::OnChildCommand(CView* /*child*/, int id,
                                                const STriggerState& /*trigger*/) {
    if (id == kDecideId) {
        // A no leaves the window open with the line as it stands.
        if (GetPresenter().AskYesNoId(kAskLineMessage, {})) EndModal(kDecideId);
        return 1;
    }
    if (id == kCancelId) {
        EndModal(kCancelId);
        return 1;
    }
    const int slot = id - kFirstSlotId;
    if (slot >= 1 && slot < kFleetShipPlaces) {
        ToggleEscort(slot);
        if (decideButton_ != nullptr) {
            // Asked again after each click, since taking an escort back out must disable the
            // button too.
            decideButton_->SetEnabled(AllPlaced());
            decideButton_->Redraw();
        }
    }
    return 1;
}

// Rebuilds the escorts' slots from order_; the flagship is neither removed nor added.
void CArrangePlayerFleetShipView::ApplyLine() const {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    // The ships by slot, read before any slot is emptied: a gap in the fleet or a ship out of
    // action must not shift which ship a place names.
    std::array<int, kFleetShipPlaces> bySlot{};
    for (int slot = 0; slot < kFleetShipPlaces; ++slot)
        bySlot[static_cast<std::size_t>(slot)] = hero->GetShipIndex(slot);
    const int town = hero->GetTownByte();
    // The escorts all leave before the first is added, so that the target places are free.
    for (int slot = 1; slot < kFleetShipPlaces; ++slot)
        hero->RemoveShipToTown(slot, town);
    // With ships 5, 8, 9 in slots 0 to 2 and order_ 0, 2, 1, place 1 receives ship 9 and place 2
    // ship 8. Places without a slot are skipped.
    for (int place = 1; place < kFleetShipPlaces; ++place) {
        const int slot = order_[static_cast<std::size_t>(place)];
        if (slot < 1 || slot >= kFleetShipPlaces) continue;
        hero->AddShip(bySlot[static_cast<std::size_t>(slot)], place);
    }
}

void RunChangeLine(std::uint32_t layer) {
    CArrangePlayerFleetShipView view;
    if (view.Create(layer)) {
        view.ActivateView();
        const int result = view.RunModal(-1);
        view.DeactivateView();
        // AllPlaced is tested again although the button depends on it: ApplyLine empties the
        // escort slots and puts back only what order_ names, so an escort still waiting would be
        // left in the dock.
        if (result == CArrangePlayerFleetShipView::kDecideId && view.AllPlaced()) view.ApplyLine();
    }
    view.Release();
}

}  // namespace nv7::base
