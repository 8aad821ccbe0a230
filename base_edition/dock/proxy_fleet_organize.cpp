/*
 * Edits two fleets and a town's dock through one modal window that is redrawn from the records.
 * Redraw fills the slot arrays, the dock ship list and the counts, and OnChildCommand uses them to
 * turn a child id back into a fleet slot or a dock row. The move methods change the records at
 * once but only set redrawNeeded_; Run calls RedrawIfNeeded after each frame, so the counts and
 * slots describe the last drawing until then. RunOrganizeProxyFleet holds the window on its stack
 * and takes it through Create, Run and Release.
 */
#include "base_edition/dock/proxy_fleet_organize.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "base_edition/dock/dock_visit.h"
#include "base_edition/refit/shipyard_rules.h"
#include "base_edition/screens/present_ship.h"
#include "edition/edition.h"
#include "screens/screen_colours.h"
#include "town/facility_dialogue.h"
#include "town/facility_talk.h"
#include "town/fleet_dock_lists.h"
#include "town/town_info.h"
#include "ui/figures/record_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/button.h"
#include "ui/views/view.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_title.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr const char* kWindowPack = "Dock_Win.NV7";
constexpr const char* kRowPack = "DockList.NV7";
constexpr int kFramePicture = 1;
constexpr int kDockRowPicture = 1;
constexpr ColorRef kMagenta = MakeColorRef(0xFF, 0x00, 0xFF);
constexpr int kCaptainMinimum = 80;
// The hero's column starts this far to the right of the local fleet's, which starts at 0.
constexpr int kColumnStep = 192;
constexpr SRect kCloseRect{480, 416, 544, 432};
// Top and bottom are equal because the height depends on the rows shown: three ships give a bottom
// of 32 + 80 * 3 = 272. The width of 192 is the row width of 176 plus the bar's 16.
constexpr SRect kDockListRect{400, 32, 592, 32};
constexpr int kDockRowWidth = 176;
constexpr int kListBarWidth = 16;

enum : int {
    kMessageLocalFleetFull = 156,
    kMessageCaptainLeaves = 163,
    kMessageOrganizing = 168,
    kMessageHeroFleetFull = 169,
    kMessageWhereTo = 171,
    kMessageChooseCaptain = 172,
    kMessageAskClose = 173,
    kMessageFlagshipStays = 181,
    kMessageNoCaptain = 189,
};

// A button that is only a place over the window's picture.
class CShipPlaceButton final : public CPushButton {};

void Say(int id, MessageArgs args = {}) {
    GetPresenter().ShowMessageId(id, args);
}

// A person without a record gives an empty string, so message arguments can be built without a
// test first.
std::string FirstNameOf(int person) {
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    return record != nullptr ? record->GetFirstName() : std::string();
}

// The ship leaves its fleet's slot for the town's dock; the ships behind it move up.
void ShipOutToDock(CFleet& fleet, int slot, int town) {
    // Closing the gap renumbers the later ships, so a slot number read before this call may name
    // another ship after it.
    fleet.RemoveShipToTown(slot, town);
    fleet.CompactShips();
}

}  // namespace

// The explicit Release in RunOrganizeProxyFleet comes before this one; the IsCreated test in
// Release makes the second call harmless.
COrganizeProxyFleetView::~COrganizeProxyFleetView() {
    COrganizeProxyFleetView::Release();
}

// Looks the record up again on each call instead of keeping a pointer. Callers must take null as
// an answer at any time, since the fleet may have gone out of use since Create.
CFleet* COrganizeProxyFleetView::LocalFleet() const {
    if (fleet_ < kFirstProxyFleet || fleet_ >= edition::kFleetCount) return nullptr;
    CFleet& record = GetFleetTable().GetFleet(fleet_);
    return record.IsInUse() ? &record : nullptr;
}

int COrganizeProxyFleetView::Create(int fleet, std::uint32_t layer) {
    fleet_ = fleet;
    layer_ = layer;
    // Both fleets are needed for the columns, so this is settled before a surface is made. The
    // number is put back to none so that a failed Create leaves no fleet behind.
    if (LocalFleet() == nullptr || GetHeroFleet() == nullptr) {
        fleet_ = edition::kFleetNone;
        return 0;
    }
    if (!CSurfaceSpriteView::Create(layer, kRect, -1, nullptr)) return 0;
    // The colour key is matched at pixel {0, 0}, so the magenta fill has to come first.
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    frame_ = std::make_unique<CSurface>();
    // A picture that cannot be loaded does not stop the window: frame_ stays null and Redraw
    // leaves the frame out.
    if (!frame_->LoadPackImage(kWindowPack, kFramePicture, false)) frame_.reset();
    Redraw();
    // Made once and kept out of both button arrays, so Redraw leaves it standing. Once created it
    // goes with DestroyChildren in Release; if creation fails it must be deleted here.
    auto* close = new CShipPlaceButton();
    if (close->Create(kCloseRect, kCloseId, this))
        close->ActivateView();
    else
        delete close;
    return 1;
}

void COrganizeProxyFleetView::RemoveButtons(std::array<CView*, kFleetShipPlaces>& buttons) {
    for (CView*& button : buttons) {
        if (button == nullptr) continue;
        // Detached first, so that the window's tree holds no pointer to a deleted button. The
        // entry is then nulled, which lets a later pass skip it.
        button->Detach();
        delete button;
        button = nullptr;
    }
}

// Rows are packed while slots may have gaps, so slots[k] keeps the fleet slot behind row k. With
// hero ships in slots 0 and 2 the rows are 0 and 1, the ids 2 and 3, and the array begins 0, 2;
// the other entries stay kNoShipPlace.
int COrganizeProxyFleetView::DrawColumn(const CFleet& fleet, int x, int firstId,
                                        std::array<int, kFleetShipPlaces>& slots,
                                        std::array<CView*, kFleetShipPlaces>& buttons) {
    RemoveButtons(buttons);
    slots.fill(kNoShipPlace);
    int k = 0;
    for (int slot = 0; slot < kFleetShipPlaces; ++slot) {
        const CShip* ship = FindPresentShip(fleet.GetShipIndex(slot));
        if (ship == nullptr) continue;
        const int top = 40 + kRowHeight * k;
        // Without a still picture the row still gets its name and its button.
        if (auto still = CreateStillPicture(*ship)) {
            const SRect to{x + 32, top, x + 32 + still->GetWidth(), top + still->GetHeight()};
            CopySurface(still.get(), &to, nullptr);
        }
        CSurfaceTextArea text(this);
        text.BeginDraw();
        text.SetFontSize({6, 12});
        text.FitToSurface();
        text.SetTextColor(kScreenWhite);
        // The local column's names stand one pixel right of its pictures.
        text.SetPen({x == 0 ? 33 : x + 32, 98 + kRowHeight * k});
        text.Format("%s", ShipTitle(ship->GetShipName()));
        text.EndDraw();
        auto* button = new CShipPlaceButton();
        // The places meet without a gap: row 0 covers 35 to 115 and row 1 covers 115 to 195.
        const SRect rect{x + 16, 35 + kRowHeight * k, x + 192, 115 + kRowHeight * k};
        if (button->Create(rect, firstId + k, this)) {
            button->ActivateView();
            buttons[static_cast<std::size_t>(k)] = button;
        } else {
            delete button;
        }
        // Recorded even if the button could not be made, so the returned count and the slots
        // always agree.
        slots[static_cast<std::size_t>(k)] = slot;
        ++k;
    }
    return k;
}

void COrganizeProxyFleetView::RemoveDockList() {
    // The list is this window's member, not the tree's to delete.
    if (listBox_ != nullptr) listBox_->Release();
    // The list goes before the references, because SetRows handed it the address of their storage.
    listBox_.reset();
    dockRefs_.clear();
    dockRefs_.shrink_to_fit();
}

void COrganizeProxyFleetView::DrawDockColumn() {
    RemoveDockList();
    const int town = GetCurrentTownIndex();
    // Filled in ascending ship number. dockRefs_ is built in the same order below, so a selected
    // list row is also an index into dockShips_.
    dockShips_.clear();
    for (int s = 0; s < kSavedShipCount; ++s) {
        const CShip* ship = FindPresentShip(s);
        if (ship != nullptr && ship->GetDockTown() == town) dockShips_.push_back(s);
    }
    dockCount_ = static_cast<int>(dockShips_.size());
    // With an empty dock listBox_ stays null, which OnChildCommand reads as row -1.
    if (dockCount_ == 0) return;
    // Only the painted background stops at four rows; the list is given the full count. Six ships
    // give four bands, from 32 down to 352, and a list of six rows.
    const int shown = std::min(dockCount_, kShownDockRows);
    CSurface row;
    const bool haveRow = row.LoadPackImage(kRowPack, kDockRowPicture, false) != 0;
    for (int k = 0; k < shown && haveRow; ++k) {
        const SRect band{kDockListRect.left, kDockListRect.top + kRowHeight * k,
                         kDockListRect.left + kDockRowWidth,
                         kDockListRect.top + kRowHeight * (k + 1)};
        CopySurface(&row, &band, nullptr);
    }
    for (const int ship : dockShips_)
        dockRefs_.push_back(MakeObjectRef(static_cast<int>(ClassCode::Ship), ship));
    listBox_ = std::make_unique<CSelectShipListBox>();
    listBox_->SetRowMode(kRowsName);
    // The address is taken only after the last push_back, since growing the vector could move its
    // storage.
    listBox_->SetRows(dockRefs_.data(), nullptr);
    const SRect rect{kDockListRect.left, kDockListRect.top, kDockListRect.right,
                     kDockListRect.top + kRowHeight * shown};
    if (listBox_->Create(kRowHeight, kListBarWidth, dockCount_, 0, layer_, rect, kDockListId, this))
        listBox_->ActivateView();
    else
        listBox_.reset();
}

void COrganizeProxyFleetView::Redraw() {
    const CFleet* local = LocalFleet();
    const CFleet* hero = GetHeroFleet();
    // This early return leaves redrawNeeded_ set, so the drawing is tried again after the next
    // frame.
    if (!IsCreated() || local == nullptr || hero == nullptr) return;
    FillRect(nullptr, ColorToPixel(kMagenta));
    if (frame_) CopySurface(frame_.get(), nullptr, nullptr);
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    text.DrawString({24, 18}, local->GetName());
    text.DrawString({216, 18}, hero->GetName());
    text.DrawString({468, 18}, "船塢");
    text.EndDraw();
    // The returned counts are also the upper bounds OnChildCommand sets on the button ids.
    proxyCount_ = DrawColumn(*local, 0, kFirstLocalId, proxySlots_, proxyButtons_);
    heroCount_ = DrawColumn(*hero, kColumnStep, kFirstHeroId, heroSlots_, heroButtons_);
    DrawDockColumn();
    redrawNeeded_ = false;
    Invalidate();
}

void COrganizeProxyFleetView::RedrawIfNeeded() {
    if (redrawNeeded_) Redraw();
}

void COrganizeProxyFleetView::Run() {
    if (!IsCreated()) return;
    ActivateView();
    Say(kMessageOrganizing);
    // Sets the result to something other than kCloseId, so a value left from before cannot end the
    // loop at once.
    EndModal(-1);
    // A frame with nothing to dispatch (the player idle) is no reason to stop: only the close
    // button or leaving play ends the window.
    while (FacilityPlaying() && GetModalResult() != kCloseId) {
        ViewManager().StepFrame();
        RedrawIfNeeded();
    }
    DeactivateView();
}

CView* COrganizeProxyFleetView::GetDefaultChild() {
    // The base class chooses only if the close button could not be created.
    if (CView* close = FindChild(kCloseId)) return close;
    return CSurfaceSpriteView::GetDefaultChild();
}

// The ids form separate ranges: 0 for the dock list, 2 to 6 for the hero's rows, 7 to 11 for the
// local rows and 12 for closing. Hero id 4 therefore means heroSlots_[2]. Changing
// kFleetShipPlaces or a first id must keep the ranges apart.
int COrganizeProxyFleetView::OnChildCommand(CView* /*child*/, int id,
                                            const STriggerState& /*trigger*/) {
    if (id == kDockListId) {
        CFleet* local = LocalFleet();
        const int row = listBox_ != nullptr ? listBox_->GetSelectedRow() : -1;
        if (local == nullptr || row < 0 || row >= dockCount_) return 1;
        if (proxyCount_ >= kFleetShipPlaces) {
            Say(kMessageLocalFleetFull);
            return 1;
        }
        local->AddShip(dockShips_[static_cast<std::size_t>(row)], kNoShipPlace);
        redrawNeeded_ = true;
    } else if (id >= kFirstHeroId && id < kFirstHeroId + heroCount_) {
        MoveHeroShipToProxy(heroSlots_[static_cast<std::size_t>(id - kFirstHeroId)]);
    } else if (id >= kFirstLocalId && id < kFirstLocalId + proxyCount_) {
        MoveProxyShipOut(proxySlots_[static_cast<std::size_t>(id - kFirstLocalId)]);
    } else if (id == kCloseId) {
        // A "no" leaves the modal result alone, so the loop in Run goes on.
        if (GetPresenter().AskYesNoId(kMessageAskClose, {})) EndModal(kCloseId);
    }
    return 1;
}

void COrganizeProxyFleetView::MoveHeroShipToProxy(int slot) {
    CFleet* local = LocalFleet();
    CFleet* hero = GetHeroFleet();
    if (local == nullptr || hero == nullptr || slot < 0 || slot >= kFleetShipPlaces) return;
    if (slot == 0) {
        Say(kMessageFlagshipStays);
        return;
    }
    // Asked before the ship leaves the hero's fleet, so a refusal changes no record.
    if (proxyCount_ >= kFleetShipPlaces || local->FindEmptySlot() == kNoShipPlace) {
        Say(kMessageLocalFleetFull);
        return;
    }
    // The ship's number must be read before ShipOutToDock, which moves the next ship into this
    // slot.
    const int number = hero->GetShipIndex(slot);
    CShip* ship = FindPresentShip(number);
    if (ship == nullptr) return;
    ShipOutToDock(*hero, slot, GetCurrentTownIndex());
    // A captain of the hero's fleet stays with the hero; the commander's people take the ship.
    const int captain = ship->GetStoredCaptain();
    if (GetPersonTable().GetPersonRecord(captain) != nullptr) {
        const std::string first = FirstNameOf(captain);
        const std::string name = ship->GetShipName();
        const std::string commander = FirstNameOf(local->GetCommanderIndex());
        const std::string player = PlayerFirstName();
        const MessageArg args[] = {first, name, commander, player};
        Say(kMessageCaptainLeaves, args);
    }
    // Cleared after the message, which needs the old captain's name, and before AddShip, so the
    // ship is handed over with no captain set.
    ship->SetCaptain(edition::kPersonNone);
    local->AddShip(number, kNoShipPlace);
    redrawNeeded_ = true;
}

void COrganizeProxyFleetView::LocalShipToDock(int slot) {
    if (CFleet* local = LocalFleet()) ShipOutToDock(*local, slot, GetCurrentTownIndex());
}

// The ship stays in its slot until its destination is settled. Every path that moves it goes
// through LocalShipToDock, including the one that ends in the hero's fleet.
void COrganizeProxyFleetView::MoveProxyShipOut(int slot) {
    CFleet* local = LocalFleet();
    CFleet* hero = GetHeroFleet();
    if (local == nullptr || hero == nullptr || slot < 0 || slot >= kFleetShipPlaces) return;
    if (slot == 0) {
        Say(kMessageFlagshipStays);
        return;
    }
    const int number = local->GetShipIndex(slot);
    CShip* ship = FindPresentShip(number);
    if (ship == nullptr) return;
    // Set ahead of the branches so that each later return is covered; a cancelled menu merely
    // costs one extra redraw.
    redrawNeeded_ = true;
    // With no room at the hero's side there is no menu: the message is shown and the ship goes to
    // the dock.
    if (heroCount_ >= kFleetShipPlaces || hero->FindEmptySlot() == kNoShipPlace) {
        const std::string player = PlayerFirstName();
        const MessageArg args[] = {player};
        Say(kMessageHeroFleetFull, args);
        LocalShipToDock(slot);
        return;
    }
    std::vector<int> candidates;
    ListAvailableCommanders(candidates, false, kCaptainMinimum, /*excludeCaptains=*/true);
    Say(kMessageWhereTo);
    static constexpr std::array<std::string_view, 2> kPlaces{"主角艦隊", "船塢"};
    static constexpr std::array<bool, 2> kShown{true, true};
    const int place = RunShownMenu(kPlaces, kShown);
    if (place == 1) {
        LocalShipToDock(slot);
        return;
    }
    // Leaving the menu without a choice keeps the ship in the local fleet.
    if (place != 0) return;
    if (candidates.empty()) {
        Say(kMessageNoCaptain);
    } else {
        while (FacilityPlaying()) {
            Say(kMessageChooseCaptain);
            const int person = ChooseDockPerson(candidates);
            if (person < 0) {
                Say(kMessageNoCaptain);
                break;
            }
            // Someone who has no record or may not be reassigned brings the question back with the
            // same candidate list; only an accepted person or a cancelled choice ends it.
            if (GetPersonTable().GetPersonRecord(person) == nullptr ||
                CanReassignPerson(person, false, false) == 0)
                continue;
            CPlayerFleetData& crew = GetFleetTable().GetPlayerFleetData();
            // A person who holds a post among the hero's crew gives it up before becoming captain.
            const int seat = crew.FindPersonSlot(person);
            if (seat != kNoPostSlot) crew.ClearPost(seat);
            ship->SetCaptain(person);
            break;
        }
    }
    // Reached with or without a new captain. The ship leaves the local fleet first, so it is never
    // in both fleets at once.
    LocalShipToDock(slot);
    hero->AddShip(number, kNoShipPlace);
}

void COrganizeProxyFleetView::Release() {
    if (!IsCreated()) return;
    RemoveDockList();
    // Only the pointers are dropped here; DestroyChildren disposes of the buttons themselves.
    heroButtons_.fill(nullptr);
    proxyButtons_.fill(nullptr);
    DestroyChildren();
    CSurfaceSpriteView::Release();
    frame_.reset();
    WaitInputRelease();
}

void RunOrganizeProxyFleet(int fleet, std::uint32_t layer) {
    COrganizeProxyFleetView view;
    if (view.Create(fleet, layer)) view.Run();
    view.Release();
}

}  // namespace nv7::base
