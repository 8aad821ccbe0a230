/*
 * Runs three screens on which the player moves ship buttons between a fleet column of slots and a
 * second column of rows. A run fills both columns from the world, each click then goes through
 * OnShipMoved, which changes the shown ships and the counts that decide whether confirming is
 * possible, and Apply acts on the result. The first two screens write the hero's fleet and
 * captains, while the third only fills the caller's array. The fleet change may write the world
 * before it is confirmed, so it alone keeps copies from Create and puts them back in Close.
 */
#include "screens/fleet_arrange_views.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ui/text/surface_text_area.h"

#include "game/management_screens.h"
#include "world/fleet/fleet_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kScreenLayer = 1;
constexpr std::uint32_t kCrewLayer = 401;
constexpr int kNewFlagshipMessage = 264;
constexpr int kNewFlagshipQuestion = 265;
constexpr const char* kFleetTitle = "%s艦隊";
constexpr SPoint kFleetTitleAt{80, 16};
constexpr SPoint kDockTitleAt{360, 16};
// The first label ends in a full-width space, which makes it three characters long like the
// others.
constexpr const char* kSlotLabels[] = {"旗艦　", "二號艦", "三號艦", "四號艦", "五號艦"};

int PlayerNumber() {
    return GetGameContext().CurrentHero();
}

// The range test comes before the table lookup, so the table is asked only for numbers below
// kSavedShipCount. Callers use this to skip entries without a ship.
bool IsShipNumber(int ship) {
    return ship >= 0 && ship < kSavedShipCount && GetShipTable().GetShip(ship).IsShipPresent();
}

// A new flagship is shown twice and needs a yes.
bool ConfirmNewFlagship(int shown, int saved) {
    // An unchanged flagship passes without a question. An empty first slot never counts as
    // unchanged, even if the fleet had no flagship before.
    if (shown != edition::kShipNone && shown == saved) return true;
    GetPresenter().ShowMessageId(kNewFlagshipMessage, {});
    return GetPresenter().AskYesNoId(kNewFlagshipQuestion, {});
}

std::string HeroName() {
    return GetPersonTable().GetPlayerPerson().GetName();
}

}  // namespace

// --- Fleet change --------------------------------------------------------------------------

int CShipChangeView::Create() {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr || !CShipArrangeView::Create(kScreenLayer)) return 0;
    // Counts are kept for the whole ship table, not just the fleet, because Close writes them back
    // by ship number. Numbers without a ship get 0 and are skipped there.
    for (int ship = 0; ship < kSavedShipCount; ++ship)
        savedSailors_[static_cast<std::size_t>(ship)] =
            IsShipNumber(ship) ? GetShipTable().GetShip(ship).GetSailors() : 0;
    savedFlagship_ = fleet->GetShipIndex(0);
    savedFleet_.fill(edition::kShipNone);
    // The shown fleet and the saved one start out equal. Afterwards moves change fleetShips_ only,
    // and Apply compares the two to find the ships that left.
    for (int k = 0; k < kSlots; ++k) {
        const int ship = fleet->GetShipIndex(k);
        if (!IsShipNumber(ship)) continue;
        if (CShipMoveButton* button = SlotButton(k)) button->SetShip(ship);
        fleetShips_[static_cast<std::size_t>(k)] = ship;
        savedFleet_[static_cast<std::size_t>(k)] = ship;
        ++fleetCount_;
    }
    FillDock(fleet->GetTownIndex());
    UpdateScrollButtons();
    // If creation fails the button is deleted here and sailorsButton_ stays null, so EnableButtons
    // and OnExtraButton test it before use. The screen still opens without it.
    auto* sailors = new CSurfaceSpriteStringButton();
    if (sailors->Create(layer_, kSailorsRect, kExtraId, this, "編組水手", true)) {
        sailors->ActivateView();
        sailorsButton_ = sailors;
    } else {
        delete sailors;
    }
    WriteTitle(kFleetTitle, HeroName(), kFleetTitleAt);
    WriteTitle("%s", "船塢", kDockTitleAt);
    EnableButtons();
    return 1;
}

namespace {

int HeroFlagship() {
    const CFleet* fleet = GetHeroFleet();
    return fleet != nullptr ? fleet->GetShipIndex(0) : edition::kShipNone;
}

}  // namespace

// The result comes from comparing flagships, not from how the screen was closed. If ship 3 led
// before and still leads after a confirmed change of the other ships, the result is 0.
int CShipChangeView::Run() {
    const int before = HeroFlagship();
    RunShipArrangeView(*this, [this] { return Create() != 0; });
    return HeroFlagship() != before ? 1 : 0;
}

// Both buttons need at least one ship in the fleet column, so this has to run after each change of
// fleetCount_.
void CShipChangeView::EnableButtons() {
    SetConfirmEnabled(fleetCount_ > 0);
    if (sailorsButton_ != nullptr) {
        sailorsButton_->SetEnabled(fleetCount_ > 0);
        sailorsButton_->Redraw();
    }
}

// The base class carries out the move first, since EnableButtons reads the count that results from
// it.
void CShipChangeView::OnShipMoved(CShipMoveButton& button) {
    CShipArrangeView::OnShipMoved(button);
    EnableButtons();
}

// This writes the hero's fleet before the player has confirmed anything, which is why Close must
// be able to restore both the fleet and the sailors.
void CShipChangeView::OnExtraButton() {
    if (sailorsButton_ == nullptr || !sailorsButton_->IsEnabled()) return;
    // The sailor screen works on the fleet as it now stands.
    StoreFleet();
    GetManagementScreens().RunCrewView(0, kCrewLayer);
}

// A refused flagship returns before any captain or slot is touched, and the screen stays open.
// Ships that left are found by comparing the saved fleet with the shown one: with 4, 7, 9 saved
// and 7, 9 shown, ship 4 loses its captain. Captains are then settled on the stored fleet, because
// slot 0 names the new flagship only after StoreFleet.
void CShipChangeView::Apply() {
    if (fleetCount_ <= 0) return;
    if (!ConfirmNewFlagship(fleetShips_[0], savedFlagship_)) return;
    for (const int ship : savedFleet_) {
        if (!IsShipNumber(ship)) continue;
        bool stays = false;
        for (const int shown : fleetShips_)
            stays = stays || shown == ship;
        if (!stays) GetShipTable().GetShip(ship).SetCaptain(edition::kPersonNone);
    }
    StoreFleet();
    CFleet* fleet = GetHeroFleet();
    if (fleet != nullptr) {
        const int player = PlayerNumber();
        if (CShip* flagship = GetShipTable().FindShip(fleet->GetShipIndex(0)))
            flagship->SetCaptain(player);
        // A former flagship may still be in the fleet behind the new one with the hero as its
        // captain. Clearing it keeps the hero on one ship, while other captains stay where they
        // are.
        for (int k = 1; k < kSlots; ++k)
            if (CShip* ship = GetShipTable().FindShip(fleet->GetShipIndex(k));
                ship != nullptr && ship->GetCaptain() == player)
                ship->SetCaptain(edition::kPersonNone);
    }
    EndModal(1);
}

// Undoes what OnExtraButton and the sailor screen may have written. Sailors go back to every ship
// present, including those now in the dock, as they could have been moved between ships.
void CShipChangeView::Close() {
    RestoreFleet();
    for (int ship = 0; ship < kSavedShipCount; ++ship)
        if (IsShipNumber(ship))
            GetShipTable().GetShip(ship).SetSailors(savedSailors_[static_cast<std::size_t>(ship)]);
    CShipArrangeView::Close();
}

// Empties all slots, so that StoreFleet and RestoreFleet can add ships by slot number without
// meeting a ship already there.
void CShipChangeView::ReturnHeroShipsToDock() {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    const int town = fleet->GetTownIndex();
    for (int k = 0; k < kSlots; ++k)
        fleet->RemoveShipToTown(k, town);
}

// Entries without a ship are skipped, so the fleet is compacted at the end. Callers must read slot
// numbers from the fleet again afterwards instead of relying on the shown positions.
void CShipChangeView::StoreFleet() {
    ReturnHeroShipsToDock();
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    for (int k = 0; k < kSlots; ++k)
        if (IsShipNumber(fleetShips_[static_cast<std::size_t>(k)]))
            fleet->AddShip(fleetShips_[static_cast<std::size_t>(k)], k);
    fleet->CompactShips();
}

// Unlike StoreFleet this does not compact, so each ship returns to the very slot number it was
// saved from.
void CShipChangeView::RestoreFleet() {
    ReturnHeroShipsToDock();
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    for (int k = 0; k < kSlots; ++k)
        if (IsShipNumber(savedFleet_[static_cast<std::size_t>(k)]))
            fleet->AddShip(savedFleet_[static_cast<std::size_t>(k)], k);
}

// --- Formation -----------------------------------------------------------------------------

int CChangeFormationView::Create() {
    // Only the flagship starts in the fleet column; each other ship waits in the row numbered like
    // its old slot. For a fleet of 3, 8, 5, slot 0 shows 3, rows 1 and 2 show 8 and 5, fleetCount_
    // is 1 and dockCount_ is 2. Here dockCount_ means ships still without a place, not ships in a
    // town's dock.
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr || !CShipArrangeView::Create(kScreenLayer)) return 0;
    startShips_.fill(edition::kShipNone);
    savedFlagship_ = fleet->GetShipIndex(0);
    startShips_[0] = savedFlagship_;
    if (CShipMoveButton* button = SlotButton(0)) button->SetShip(savedFlagship_);
    fleetShips_[0] = savedFlagship_;
    fleetCount_ = IsShipNumber(savedFlagship_) ? 1 : 0;
    // Row 0 is left without a ship: it belongs to the flagship, which goes there when it is taken
    // out of the column.
    for (int k = 1; k < kSlots; ++k) {
        const int ship = fleet->GetShipIndex(k);
        if (!IsShipNumber(ship)) continue;
        startShips_[static_cast<std::size_t>(k)] = ship;
        if (CShipMoveButton* button = RowButton(k)) button->SetShip(ship);
        ++dockCount_;
    }
    UpdateScrollButtons();
    {
        CSurfaceTextArea text(this);
        text.BeginDraw();
        for (int i = 0; i < kSlots; ++i) {
            text.SetPen({16, 72 + 64 * i});
            text.Format("%s", kSlotLabels[i]);
        }
        text.EndDraw();
    }
    WriteTitle(kFleetTitle, HeroName(), kFleetTitleAt);
    // Confirming starts disabled, and only OnShipMoved can enable it.
    SetConfirmEnabled(false);
    return 1;
}

int CChangeFormationView::Run() {
    const int before = HeroFlagship();
    RunShipArrangeView(*this, [this] { return Create() != 0; });
    return HeroFlagship() != before ? 1 : 0;
}

// A ship clicked in the column returns to its row; one clicked in a row joins the end of the
// column. With two ships placed, the next goes to slot index 2, the third place. This replaces the
// base class's handling, so both counts are kept up to date here.
void CChangeFormationView::OnShipMoved(CShipMoveButton& button) {
    const int slot = FindSlot(button);
    if (slot < kSlots) {
        ReturnShipToRow(button, slot);
        --fleetCount_;
        ++dockCount_;
    } else if (fleetCount_ < kSlots) {
        const int row = FindRow(button.GetIndex());
        const int target = fleetCount_;
        if (row < kRows) {
            SlideViews(std::array<CRectView*, 1>{&button},
                       std::array<SPoint, 1>{button.GetPosition()},
                       std::array<SPoint, 1>{SlotPosition(target)});
            // The two buttons trade places: the empty one from the target slot takes over the row.
            // That way no button is lost and the row can receive a ship again.
            rowButtons_[static_cast<std::size_t>(row)] =
                slotButtons_[static_cast<std::size_t>(target)];
            slotButtons_[static_cast<std::size_t>(target)] = button.GetIndex();
            fleetShips_[static_cast<std::size_t>(target)] = button.GetShip();
            ++fleetCount_;
            --dockCount_;
            PlaceButtons();
        }
    }
    // Every ship must have a place in the new order.
    SetConfirmEnabled(dockCount_ == 0);
}

// Finds the row by looking the ship up in startShips_, so it returns to its original place
// whatever order the column has now. The ships behind it slide up in the same animation.
void CChangeFormationView::ReturnShipToRow(CShipMoveButton& button, int slot) {
    int row = kNone;
    for (int k = 0; k < kRows; ++k)
        if (startShips_[static_cast<std::size_t>(k)] == button.GetShip()) row = k;
    if (row >= kRows || slot < 0 || slot >= kSlots) return;
    std::vector<CRectView*> views{&button};
    std::vector<SPoint> starts{button.GetPosition()};
    std::vector<SPoint> ends{RowPosition(row)};
    for (int i = slot + 1; i < kSlots; ++i)
        if (CShipMoveButton* b = SlotButton(i)) {
            const SSlidePath path = SlidePathUp(*b);
            views.push_back(b);
            starts.push_back(path.start);
            ends.push_back(path.end);
        }
    SlideViews(views, starts, ends);
    // The row's empty button must be remembered before the row is overwritten, as it fills the
    // last slot once the column has closed up. If slot 1 of A, B, C is cleared, C moves to slot 1
    // and slot 4 gets the empty button.
    const int empty = rowButtons_[static_cast<std::size_t>(row)];
    for (int i = slot; i < kSlots - 1; ++i) {
        slotButtons_[static_cast<std::size_t>(i)] = slotButtons_[static_cast<std::size_t>(i + 1)];
        fleetShips_[static_cast<std::size_t>(i)] = fleetShips_[static_cast<std::size_t>(i + 1)];
    }
    slotButtons_[kSlots - 1] = empty;
    fleetShips_[kSlots - 1] = edition::kShipNone;
    rowButtons_[static_cast<std::size_t>(row)] = button.GetIndex();
    PlaceButtons();
}

void CChangeFormationView::Apply() {
    if (dockCount_ != 0) return;
    if (!ConfirmNewFlagship(fleetShips_[0], savedFlagship_)) return;
    CFleet* fleet = GetHeroFleet();
    if (fleet != nullptr) {
        // The old flagship gives up its captain while slot 0 still names it. If it stays flagship,
        // it gets the hero back after the reordering.
        if (CShip* flagship = GetShipTable().FindShip(fleet->GetShipIndex(0)))
            flagship->SetCaptain(edition::kPersonNone);
        const int town = fleet->GetTownIndex();
        for (int k = 0; k < kSlots; ++k)
            fleet->RemoveShipToTown(k, town);
        for (int k = 0; k < kSlots; ++k)
            if (IsShipNumber(fleetShips_[static_cast<std::size_t>(k)]))
                fleet->AddShip(fleetShips_[static_cast<std::size_t>(k)], k);
        fleet->CompactShips();
        if (CShip* flagship = GetShipTable().FindShip(fleet->GetShipIndex(0)))
            flagship->SetCaptain(PlayerNumber());
    }
    EndModal(1);
}

// --- Proxy fleet ---------------------------------------------------------------------------

int CChangeProxyFleetView::Create(int commander, std::span<int, kSlots> ships, bool newFleet) {
    // The span refers to the caller's own array, which must stay alive until Apply has written to
    // it.
    proxyShips_ = ships;
    newFleet_ = newFleet;
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr || !CShipArrangeView::Create(kScreenLayer)) return 0;
    for (int k = 0; k < kSlots; ++k) {
        const int ship = ships[static_cast<std::size_t>(k)];
        if (!IsShipNumber(ship)) continue;
        if (CShipMoveButton* button = SlotButton(k)) button->SetShip(ship);
        fleetShips_[static_cast<std::size_t>(k)] = ship;
        ++fleetCount_;
    }
    // The hero's fleet serves only to name the town whose dock offers the ships.
    FillDock(hero->GetTownIndex());
    UpdateScrollButtons();
    const CPerson* person = GetPersonTable().GetPersonRecord(commander);
    WriteTitle(kFleetTitle, person != nullptr ? person->GetName() : std::string(), kFleetTitleAt);
    WriteTitle("%s", "船塢", kDockTitleAt);
    SetConfirmEnabled(fleetCount_ > 0);
    return 1;
}

int CChangeProxyFleetView::Run(int commander, std::span<int, kSlots> ships, bool newFleet) {
    const int result =
        RunShipArrangeView(*this, [&] { return Create(commander, ships, newFleet) != 0; });
    return result == 1 ? 1 : 0;
}

void CChangeProxyFleetView::OnShipMoved(CShipMoveButton& button) {
    CShipArrangeView::OnShipMoved(button);
    SetConfirmEnabled(fleetCount_ > 0);
}

// Closes gaps before asking, so that the player judges the final order: none, 4, none, 9, none
// becomes 4, 9, none, none, none.
void CChangeProxyFleetView::Apply() {
    if (fleetCount_ <= 0) return;
    std::array<int, kSlots> packed{};
    packed.fill(edition::kShipNone);
    int n = 0;
    for (const int ship : fleetShips_)
        if (IsShipNumber(ship)) packed[static_cast<std::size_t>(n++)] = ship;
    // The fleet column shows the packed order from here on, whatever the answer.
    for (int k = 0; k < kSlots; ++k) {
        fleetShips_[static_cast<std::size_t>(k)] = packed[static_cast<std::size_t>(k)];
        if (CShipMoveButton* button = SlotButton(k))
            button->SetShip(packed[static_cast<std::size_t>(k)]);
    }
    // The dock's ships are hidden during the question, leaving only the chosen fleet in view.
    // After a no they are shown again, but only on buttons that hold a ship.
    for (int r = 0; r < kRows; ++r)
        if (CShipMoveButton* button = RowButton(r)) button->ShowSprites(false);
    if (GetPresenter().AskYesNo("這樣可以嗎？", {})) {
        // The caller's ships are written only on a yes.
        std::copy(packed.begin(), packed.end(), proxyShips_.begin());
        EndModal(1);
        return;
    }
    for (int r = 0; r < kRows; ++r)
        if (CShipMoveButton* button = RowButton(r); button != nullptr && button->HasShip())
            button->ShowSprites(true);
}

// --- Runners -------------------------------------------------------------------------------

int RunShipChangeView() {
    CShipChangeView view;
    return view.Run();
}

int RunChangeFormationView() {
    CChangeFormationView view;
    return view.Run();
}

int RunChangeProxyFleetView(int commander, std::span<int, 5> ships, bool newFleet) {
    CChangeProxyFleetView view;
    return view.Run(commander, ships, newFleet);
}

}  // namespace nv7
