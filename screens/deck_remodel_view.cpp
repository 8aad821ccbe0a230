/*
 * Shows a ship's cross-section with clickable parts, turns clicks into changes of the working copy
 * held by remodel_, and redraws what each change touches. RunDeckRemodelView sets up a sprite
 * screen and runs the view modally; Create opens the remodel first, then lays boxes, panels and
 * buttons over shipView_. OnChildCommand sorts clicks by id range, and changes to rig, rooms,
 * sails, fittings, figurehead and guns end in Recompute, which refreshes cost and days. The gun
 * list is a second modal view that answers with a type or kNoGunChoice.
 */
#include "screens/deck_remodel_view.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/ring_string.h"
#include "game/management_screens.h"
#include "town/town_info.h"
#include "ui/display/display_manager.h"
#include "ui/figures/offscreen_gun_picture.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/name_entry.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/ship/gun_type.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The gun list, the item chooser and the name editor open here, far above the boxes, buttons and
// panels, which sit at layers 2, 5 and 6 when the screen runs at layer 1.
constexpr std::uint32_t kListLayer = 401;
constexpr int kFigureheadTab = 3;
// Cells 0 to 2 are the masts, which OnChildCommand handles in a branch of their own.
constexpr int kFirstChangeablePosition = 3;
// Fitting places run 0 bow, 1 stern, 2 first armour, 3 second armour; the same number is passed to
// HasFitting.
constexpr int kArmour2Place = 3;
constexpr ColorRef kPanelText = 0xFFFFFF;

// The cabin cells that can carry a box: the masts and the rooms the remodel may change.
bool IsBoxedPosition(int p) {
    // Cells 3 to 8, 14 and 15 get no box, and UpdateStoreBoxes therefore leaves their buttons
    // alone.
    return p <= 2 || (p >= 9 && p <= 13) || p >= 16;
}

// Hands back the same text area, so that moving the pen and drawing fit in one expression.
CSurfaceTextArea& At(CSurfaceTextArea& text, SPoint pen) {
    text.SetPen(pen);
    return text;
}

void SetBoxShown(CCabinBoxSprite* box, bool on) {
    // A box entry stays null where the ship has no such button or the box could not be created, so
    // callers pass entries unchecked.
    if (box != nullptr) box->SetVisible(on ? 1 : 0);
}

// The view that a changed cell's button belongs to, to show its tip again.
void SetActive(CView* view, bool on) {
    if (view == nullptr) return;
    if (on)
        view->ActivateView();
    else
        view->DeactivateView();
}

}  // namespace

// --- CRemodelTextSurfaceSprite -----------------------------------------------------------------

CRemodelTextSurfaceSprite::~CRemodelTextSurfaceSprite() {
    // Release may already have run through the owning view, so it has to bear being called twice.
    CRemodelTextSurfaceSprite::Release();
}

int CRemodelTextSurfaceSprite::Create(int picture, SSize usual, SPoint at, std::uint32_t layer) {
    std::unique_ptr<CSurface> face = LoadDeckScreenPicture(picture);
    // The usual size counts only for the plain plate; a loaded picture sets the panel's size
    // itself.
    if (!face) face = MakePlainPlate(usual);
    if (!face) return 0;
    const SSize size{face->GetWidth(), face->GetHeight()};
    // Face and text are two surfaces of one size, so a new value needs only the text wiped and
    // never the face redrawn.
    if (!CSurface::Create(size) || !text_.CSurface::Create(size)) return 0;
    CopySurface(face.get(), nullptr, nullptr);
    const SRect rect{at.x, at.y, at.x + size.cx, at.y + size.cy};
    Show(rect, layer);
    // The text surface must be made transparent before it is shown, or its raw contents would
    // cover the face.
    ClearText();
    text_.Show(rect, layer);
    return 1;
}

void CRemodelTextSurfaceSprite::Release() {
    text_.Hide();
    text_.CSurface::Release();
    Hide();
    CSurface::Release();
}

CSurfaceSprite& CRemodelTextSurfaceSprite::ClearText() {
    // CreatePanels draws into its panels without looking at Create's result, so a panel without a
    // surface can arrive here and skips the clearing.
    if (text_.IsCreated()) ClearTransparent(text_);
    text_.Invalidate();
    return text_;
}

// --- CSelectGunTypeView ------------------------------------------------------------------------

CSelectGunTypeView::~CSelectGunTypeView() {
    CSelectGunTypeView::Release();
}

int CSelectGunTypeView::Create(const CShipBase& ship, int offered, std::uint32_t layer) {
    // OnChildCommand knows six type ids, so the list holds at most six rows. With none it is 44
    // high and carries just the close button.
    offered = std::clamp(offered, 0, 6);
    const int height = 40 * offered + 44;
    // Centres the list on a screen 480 high: two types give a height of 124 and a top of 178.
    const int top = (480 - height) / 2;
    if (!CSurfaceSpriteView::Create(layer, {240, top, 400, top + height}, 0, nullptr)) return 0;
    DrawListBackground(this);
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetTextColor(kPanelText);
    for (int j = 0; j < offered; ++j) {
        const int y = 16 + 40 * j;
        // An invisible button over the row: the gun's picture, name and power drawn on the
        // list below stay in sight.
        auto* button = new CPushButton();
        // Once created, the button belongs to this view and goes with DestroyChildren in Release;
        // one that failed has no parent to free it and is deleted here.
        if (button->Create({16, y, 144, y + 40}, kFirstTypeId + j, this))
            button->ActivateView();
        else
            delete button;
        if (std::unique_ptr<CSurface> gun = LoadGunPicture(j)) {
            const SRect r{18, y + 4, 50, y + 36};
            CopySurface(gun.get(), &r, nullptr);
        }
        const std::string name = GetGunTypeName(j);
        At(text, {56, y + 4}).Format("%-12s", name.c_str());
        At(text, {56, y + 20}).Format("威力%s", FullWidthNumber(GetGunPower(j)));
        // The long range label hangs on the type numbers 1 and 5, so reordering the gun types
        // means changing this test too.
        if (j == 1 || j == 5) At(text, {98, y + 20}).LayoutText("長射程");
    }
    text.EndDraw();
    // The present type is framed only where the town sells it (a ship without guns has none).
    const int present = ship.GetGunType();
    if (present >= 0 && present < offered) {
        const SRect at = GetScreenRect();
        const int y = at.top + 16 + 40 * present;
        // The frame is a sprite of its own and takes screen coordinates, unlike the row buttons,
        // which count from the list's corner. With two types offered and type 1 fitted, the row at
        // {16, 56, 144, 96} is framed at {256, 234, 384, 274}.
        frame_.Create({at.left + 16, y, at.left + 144, y + 40}, layer + 2);
    }
    auto* close = new CStandardGraphicalButton();
    // The rows end at height - 28, so the close button begins 4 pixels below the last one whatever
    // the number of rows.
    if (close->Create(layer + 1, {104, height - 24, 152, height - 8}, kCloseId, this, kInfoBoxPack,
                      1, -1, 0, true))
        close->ActivateView();
    else
        delete close;
    return 1;
}

void CSelectGunTypeView::Release() {
    // The frame is not a child of the list, so DestroyChildren would miss it; it is released
    // before the early return.
    frame_.Release();
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
}

int CSelectGunTypeView::OnChildCommand(CView*, int id, const STriggerState&) {
    // Row ids become types 0 to 5. The close button, like any other id, answers kNoGunChoice,
    // which is 7 and so cannot be mistaken for a type.
    EndModal(id >= kFirstTypeId && id < kFirstTypeId + 6 ? id - kFirstTypeId
                                                         : CShipRemodel::kNoGunChoice);
    return 1;
}

int CSelectGunTypeView::Run(const CShipBase& ship, std::uint32_t layer) {
    const CTown* town = GetCurrentTown();
    // Without a current town nothing is offered, and the list opens with its close button alone.
    const int offered = town != nullptr ? CountGunTypesOffered(town->GetDegree(kArmament)) : 0;
    CSelectGunTypeView view;
    if (!view.Create(ship, offered, layer)) return CShipRemodel::kNoGunChoice;
    view.ActivateView();
    const int chosen = view.RunModal(CShipRemodel::kNoGunChoice);
    view.DeactivateView();
    return chosen;
}

// --- CDeckRemodelView --------------------------------------------------------------------------

CDeckRemodelView::~CDeckRemodelView() {
    Release();
}

int CDeckRemodelView::Create(int ship, std::uint32_t layer) {
    // Open must come first, because it fills the working copy that the cross-section and the boxes
    // are built from.
    if (!remodel_.Open(ship)) return 0;
    if (!CView::Create(0, nullptr)) return 0;
    // The cross-section shows the working copy, so tips and fittings follow every change.
    if (!shipView_.Create(const_cast<CShip&>(remodel_.Working()), kDeckRemodelMode, layer, this)) {
        Release();
        return 0;
    }
    // The order matters: boxes are placed over shipView_'s buttons, UpdateStoreBoxes switches
    // boxes that must exist by then, and CreateButtons makes its buttons children of shipView_.
    CreateBoxes(layer + 1);
    UpdateStoreBoxes();
    CreatePanels(layer + 5);
    CreateButtons(layer + 4);
    shipView_.ActivateView();
    return 1;
}

void CDeckRemodelView::CreateBoxes(std::uint32_t layer) {
    const CShip& working = remodel_.Working();
    for (int p = 0; p < kDeckCellCount; ++p) {
        if (!IsBoxedPosition(p) || shipView_.GetCabinButton(p) == nullptr) continue;
        auto box = std::make_unique<CCabinBoxSprite>();
        // A box that fails to be created leaves its entry null; the cell then merely goes
        // unmarked.
        if (box->Create(DeckCellPoint(p), layer))
            cabinBoxes_[static_cast<std::size_t>(p)] = std::move(box);
    }
    UpdateRigBoxes();
    for (int mast = 0; mast < 3; ++mast) {
        const auto m = static_cast<std::size_t>(mast);
        for (const bool square : {true, false}) {
            const CDeckAddSailButton* button = shipView_.GetSailButton(mast, square);
            if (button == nullptr) continue;
            auto box = std::make_unique<CCabinBoxSprite>();
            const SRect r = const_cast<CDeckAddSailButton*>(button)->GetScreenRect();
            if (box->Create({r.left, r.top}, layer))
                (square ? squareSailBoxes_ : lateenSailBoxes_)[m] = std::move(box);
        }
        // An extra lateen sail needs a square-rigged mast, so on a lateen-rigged one its place
        // starts hidden and inactive until RefreshRig brings it back.
        if (working.HasMast(mast) && !working.IsSquareRigged(mast)) ShowLateenPlace(mast, false);
    }
    for (int place = 0; place < 4; ++place) {
        CDeckAddPartsButton* button = shipView_.GetFittingButton(place);
        if (button == nullptr) continue;
        auto box = std::make_unique<CCabinBoxSprite>();
        const SRect r = button->GetScreenRect();
        if (box->Create({r.left, r.top}, layer))
            fittingBoxes_[static_cast<std::size_t>(place)] = std::move(box);
    }
    // Follows the loop because it switches the box made there for place 3.
    ShowArmour2(remodel_.OffersArmour2());
    CFigureHeadButton* figurehead = shipView_.GetFigureheadButton();
    if (figurehead == nullptr) return;
    // With no figurehead to offer, the button is switched off and gets no box, so the empty
    // chooser is not reached by a click.
    if (ListFigureheads().empty()) {
        figurehead->DeactivateView();
        return;
    }
    figureheadBox_ = std::make_unique<CCabinBoxSprite>();
    const SRect r = figurehead->GetScreenRect();
    if (!figureheadBox_->Create({r.left, r.top}, layer)) figureheadBox_.reset();
}

void CDeckRemodelView::CreatePanels(std::uint32_t layer) {
    // A panel without its picture is a plate filling its place up to its neighbours.
    moneySprite_.Create(39, {144, 40}, {16, 440}, layer);
    costSprite_.Create(40, {144, 40}, {160, 440}, layer);
    daysSprite_.Create(41, {72, 40}, {560, 384}, layer);
    nameSprite_.Create(42, {160, 24}, {304, 432}, layer);
    gunSprite_.Create(43, {160, 24}, {304, 456}, layer);
    DrawMoney();
    DrawCost();
    DrawDays();
    DrawName();
    DrawGun();
}

void CDeckRemodelView::CreateButtons(std::uint32_t layer) {
    const struct {
        const char* caption;
        SRect rect;
        int id;
    } buttons[] = {
        {"變更船名", {464, 432, 544, 448}, kRenameId},
        {"購買大砲", {464, 456, 544, 472}, kGunsId},
        {"確定", {560, 432, 624, 448}, kConfirmId},
        {"取消", {560, 456, 624, 472}, kCancelId},
    };
    // Children of the deck view, whose default child (id 2) the cancel key presses.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto button = std::make_unique<CSurfaceSpriteStringButton>();
        if (!button->Create(layer, buttons[i].rect, buttons[i].id, &shipView_, buttons[i].caption,
                            true))
            continue;
        button->ActivateView();
        buttons_[i] = std::move(button);
    }
}

// Runs on a failed Create, from Detach and again from the destructor, so each step must tolerate
// parts that are already gone or were not made. shipView_ goes last because it is the parent of
// the buttons.
void CDeckRemodelView::Release() {
    for (auto& box : cabinBoxes_)
        box.reset();
    for (auto& box : squareSailBoxes_)
        box.reset();
    for (auto& box : lateenSailBoxes_)
        box.reset();
    for (auto& box : fittingBoxes_)
        box.reset();
    figureheadBox_.reset();
    for (CRemodelTextSurfaceSprite* panel :
         {&moneySprite_, &costSprite_, &daysSprite_, &nameSprite_, &gunSprite_})
        panel->Release();
    // The buttons leave the screen with it: a button still shown when the screen's sprites go
    // back to the town would stay drawn there.
    for (auto& button : buttons_) {
        if (button) button->Release();
        button.reset();
    }
    if (shipView_.IsCreated()) shipView_.Detach();
}

int CDeckRemodelView::Detach() {
    Release();
    return CView::Detach();
}

bool CDeckRemodelView::IsBoxShown(int position) const {
    if (position < 0 || position >= kDeckCellCount) return false;
    const auto& box = cabinBoxes_[static_cast<std::size_t>(position)];
    // Answers false alike for a position out of range, a cell without a box and a box that is
    // hidden.
    return box != nullptr && box->IsVisible();
}

// One mast's change can free or block its neighbours, so all three are tested again. With square,
// square, lateen from bow to stern, the foremost mast cannot turn lateen until the middle one has.
// Only the box is switched here; a click on a blocked mast still reaches ToggleRig, whose answer
// decides.
void CDeckRemodelView::UpdateRigBoxes() {
    for (int mast = 0; mast < 3; ++mast)
        SetBoxShown(cabinBoxes_[static_cast<std::size_t>(mast)].get(), remodel_.CanToggleRig(mast));
}

void CDeckRemodelView::UpdateStoreBoxes() {
    // While several stores rooms remain this is -1, which equals no cell, so every boxed room is
    // shown and active again. If the only one left is cell 12, that cell alone loses its box and
    // its button.
    const int last = remodel_.GetLastStoresPosition();
    for (int p = kFirstChangeablePosition; p < kDeckCellCount; ++p) {
        CCabinBoxSprite* box = cabinBoxes_[static_cast<std::size_t>(p)].get();
        if (box == nullptr) continue;
        SetBoxShown(box, p != last);
        SetActive(shipView_.GetCabinButton(p), p != last);
    }
}

void CDeckRemodelView::ShowLateenPlace(int mast, bool on) {
    SetBoxShown(lateenSailBoxes_[static_cast<std::size_t>(mast)].get(), on);
    CDeckAddSailButton* button = shipView_.GetSailButton(mast, false);
    SetActive(button, on);
    // The sail is drawn only when its place is open and the working copy carries it.
    if (button != nullptr) button->ShowPicture(on && remodel_.Working().HasExtraLateenSail(mast));
}

void CDeckRemodelView::ShowArmour2(bool on) {
    // Box and button are switched together, so that the place is not marked while it cannot be
    // clicked.
    SetBoxShown(fittingBoxes_[kArmour2Place].get(), on);
    SetActive(shipView_.GetFittingButton(kArmour2Place), on);
}

void CDeckRemodelView::RefreshCell(int position) {
    if (CDeckCabinButton* button = shipView_.GetCabinButton(position))
        button->SetCabinKind(remodel_.Working().GetCabinKind(position));
}

// Reads the rig from the working copy, so it has to be called after ToggleRig.
void CDeckRemodelView::RefreshRig(int mast) {
    const CShip& working = remodel_.Working();
    const bool square = working.IsSquareRigged(mast) != 0;
    shipView_.DrawMastPicture(mast, square);
    ShowLateenPlace(mast, square);
    UpdateRigBoxes();
}

void CDeckRemodelView::ChooseFigurehead() {
    std::vector<int> items = ListFigureheads();
    if (items.empty()) return;
    int tab = kFigureheadTab;
    const int chosen = GetManagementScreens().ChooseItem(items, tab, 0, kListLayer);
    remodel_.SetFigurehead(chosen);
    // The chosen figurehead is kept beside the working ship record, not in it, so the button is
    // told the item directly.
    if (CFigureHeadButton* button = shipView_.GetFigureheadButton()) button->SetItem(chosen);
}

void CDeckRemodelView::DrawMoney() {
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    const auto money = force != nullptr ? static_cast<std::int64_t>(force->GetMoney()) : 0;
    CSurfaceTextArea text(&moneySprite_.ClearText());
    text.BeginDraw();
    text.SetTextColor(kPanelText);
    // Money is held to INT32_MAX before the narrowing cast: 3,000,000,000 shows as 2,147,483,647
    // instead of wrapping. A missing force record shows 0.
    At(text, {17, 18})
        .Format("%16s", FullWidthNumber(
                            static_cast<std::int32_t>(std::min<std::int64_t>(money, INT32_MAX))));
    text.EndDraw();
}

void CDeckRemodelView::DrawCost() {
    const int cost = remodel_.GetCost();
    CSurfaceTextArea text(&costSprite_.ClearText());
    text.BeginDraw();
    text.SetTextColor(kPanelText);
    // The caption carries the sign and the figure is shown without it: a cost of -500 reads as a
    // refund of 500.
    At(text, {21, 3}).LayoutText(cost >= 0 ? "費用" : "還錢");
    At(text, {17, 18}).Format("%14s", FullWidthNumber(cost >= 0 ? cost : -cost));
    text.EndDraw();
}

void CDeckRemodelView::DrawDays() {
    CSurfaceTextArea text(&daysSprite_.ClearText());
    text.BeginDraw();
    text.SetTextColor(kPanelText);
    At(text, {17, 18}).Format("%4s日", FullWidthNumber(remodel_.GetDays()));
    text.EndDraw();
}

void CDeckRemodelView::DrawName() {
    CSurfaceTextArea text(&nameSprite_.ClearText());
    text.BeginDraw();
    text.SetTextColor(kPanelText);
    At(text, {8, 2}).LayoutText(remodel_.GetNewName().c_str());
    text.EndDraw();
}

void CDeckRemodelView::DrawGun() {
    CSurfaceTextArea text(&gunSprite_.ClearText());
    text.BeginDraw();
    text.SetTextColor(kPanelText);
    const std::string name = GetGunTypeName(remodel_.Working().GetGunType());
    At(text, {8, 2}).LayoutText(name.c_str());
    text.EndDraw();
}

// The draw calls only read the figures stored in remodel_, so both must be computed before they
// are drawn.
void CDeckRemodelView::Recompute() {
    remodel_.ComputeCost();
    remodel_.ComputeDays();
    DrawCost();
    DrawDays();
}

void CDeckRemodelView::ShowTipAgain(CView* child) {
    // The pointer is still over the child after a click, so the hover is repeated by hand to make
    // the tip show the new state.
    if (child != nullptr && child->IsHovered()) child->OnHover(1);
}

// Branches that run to the end of the chain reach Recompute. Renaming, confirming, cancelling and
// unknown ids return before it. Closing the gun list without a choice still recomputes, with the
// same gun type.
int CDeckRemodelView::OnChildCommand(CView* child, int id, const STriggerState&) {
    const CShip& working = remodel_.Working();
    if (id >= kFirstCabinButtonId && id < kFirstCabinButtonId + 3) {
        const int mast = id - kFirstCabinButtonId;
        if (remodel_.ToggleRig(mast)) RefreshRig(mast);
        ShowTipAgain(child);
    } else if (id >= kFirstCabinButtonId + kFirstChangeablePosition &&
               id < kFirstCabinButtonId + kDeckCellCount) {
        const int position = id - kFirstCabinButtonId;
        // The working reference follows the copy as it changes, so the old kind has to be saved
        // before the room is cycled.
        const int before = working.GetCabinKind(position);
        remodel_.CycleCabin(position);
        RefreshCell(position);
        // The test looks at the kind the room had before the click: leaving kind 8 checks the
        // stores boxes again, leaving kind 11 does not.
        if ((before >= 7 && before <= 10) || before == 21 || before == 22) UpdateStoreBoxes();
        ShowTipAgain(child);
    } else if (id >= kFirstSquareSailId && id < kFirstSquareSailId + 3) {
        const int mast = id - kFirstSquareSailId;
        remodel_.ToggleExtraSquareSail(mast);
        // The picture is set from the working copy and not from the toggle's answer, so a refused
        // change leaves it as it was.
        shipView_.ShowExtraSquareSail(mast, working.HasExtraSquareSail(mast));
        ShowTipAgain(child);
    } else if (id >= kFirstLateenSailId && id < kFirstLateenSailId + 3) {
        const int mast = id - kFirstLateenSailId;
        remodel_.ToggleExtraLateenSail(mast);
        shipView_.ShowExtraLateenSail(mast, working.HasExtraLateenSail(mast));
        ShowTipAgain(child);
    } else if (id >= kFirstFittingId && id < kFirstFittingId + 4) {
        switch (id - kFirstFittingId) {
            case 0:
                remodel_.CycleBowFitting();
                break;
            case 1:
                remodel_.CycleSternFitting();
                break;
            case 2:
                remodel_.ToggleArmour1();
                // The second armour place depends on the first, so its box and button are checked
                // again after each toggle of the first.
                ShowArmour2(remodel_.OffersArmour2());
                break;
            default:
                remodel_.ToggleArmour2();
                break;
        }
        // The first plate's box stands while the second is not fitted.
        SetBoxShown(fittingBoxes_[2].get(), !working.HasFitting(kArmour2Place));
        shipView_.ShowFittings();
        ShowTipAgain(child);
    } else if (id == kFigureheadButtonId) {
        ChooseFigurehead();
    } else if (id == kRenameId) {
        char name[kShipNameCapacity + 1] = {};
        // The buffer is zeroed and one byte longer than the copy limit, so the name stays
        // terminated even when it fills kShipNameCapacity.
        std::strncpy(name, remodel_.GetNewName().c_str(), kShipNameCapacity);
        if (EditShipName(name, kListLayer)) remodel_.SetNewName(name);
        DrawName();
        return 1;
    } else if (id == kGunsId) {
        const int type = CSelectGunTypeView::Run(working, kListLayer);
        // Skipped when the list was closed without a choice, so the working copy keeps its gun
        // type.
        if (type != CShipRemodel::kNoGunChoice) remodel_.SetGunType(type);
        DrawGun();
    } else if (id == kConfirmId) {
        // Payment and the passing of days come first, and a false answer keeps the screen open
        // with the ship record unwritten. Posts are restored after Commit, because the officers go
        // into the rooms as the remodel leaves them.
        if (remodel_.ConfirmRemodel()) {
            remodel_.Commit();
            if (remodel_.IsHeroFlagship()) remodel_.RestorePosts();
            EndModal(kConfirmId);
        }
        // Redrawn on refusal too, since the carpenter's discount may have altered the cost while
        // the screen stays open.
        DrawMoney();
        DrawCost();
        return 1;
    } else if (id == kCancelId) {
        EndModal(kCancelId);
        return 1;
    } else {
        return 1;
    }
    Recompute();
    return 1;
}

int CDeckRemodelView::Run(int ship, std::uint32_t layer) {
    // A screen that cannot be built answers as if it had been cancelled.
    if (!Create(ship, layer)) return kCancelId;
    ActivateView();
    const int result = RunModal(kCancelId);
    DeactivateView();
    Detach();
    return result;
}

void RunDeckRemodelView(int ship) {
    const SSpriteScreenState state{};
    // The inner block destroys the view before the sprite screen is popped, so its sprites leave
    // the screen they were made on. Run's result is not needed here, because a confirmed remodel
    // was already committed in OnChildCommand.
    GetDisplay().PushSpriteScreen(&state);
    {
        CDeckRemodelView view;
        view.Run(ship, 1);
    }
    GetDisplay().PopSpriteScreen();
}

}  // namespace nv7

#endif
