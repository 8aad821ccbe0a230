/*
 * Keeps one figure for each crew member it could add and decides pose, complaint and marker from
 * the person's post and condition. Create adds the figures, picks the complainers and attaches the
 * markers; PlaceAll then sets everything on the ship, and PlaceListFigures sets those without a
 * post into the list's slots. A complaint is only noted at first: the next UpdatePose that reaches
 * the pending flag plays it for all complainers together. The time of the last visit is shared by
 * all managers and outlives them.
 */
#include "base_edition/deck/deck_personnel.h"

#include <vector>

#include "base_edition/deck/deck_crew.h"
#include "base_edition/deck/deck_panels.h"
#include "base_edition/deck/deck_remarks.h"
#include "base_edition/deck/deck_ship_view.h"
#include "core/random.h"
#include "edition/edition.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr int kCrewAll = 15;
constexpr int kSeaEventRats = 1;
constexpr int kSingleRoom = 12;
constexpr int kComplaintMask = 0x40;
constexpr int kComplainedMask = 0x80;
constexpr int kComplaintMarkerTicks = 30;

// A person without a record counts as not dying.
bool IsDying(int person) {
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    return record != nullptr && record->GetCondition() == 4;
}

// Keeps the low eight bits, so the index stays within 0-255 and ids 256 apart would share a flag.
std::size_t FlagIndex(int person) {
    return static_cast<std::size_t>(person & 0xFF);
}

}  // namespace

// A static inside the function, so the tick survives from one deck visit to the next while
// managers come and go. It starts at 0.
std::uint32_t& CDeckPersonnelCharaMgr::LastVisitTick() {
    static std::uint32_t tick = 0;
    return tick;
}

bool CDeckPersonnelCharaMgr::RatsAboard() {
    return Posts().GetSeaEvent() == kSeaEventRats;
}

int CDeckPersonnelCharaMgr::Create(std::uint32_t layer) {
    CDeckCharacterManager::Clear();
    complainers_.fill(false);
    complaintPending_ = false;
    // The mice are placed before any figure is added, because UpdatePose asks HasMouseAt for each
    // person's cabin.
    if (RatsAboard()) {
        CDeckMouseManager::Create(2, layer - 2);
        PlaceRandomly();
    }
    std::vector<int> crew;
    Posts().ListCrewNumbers(kCrewAll, crew);
    for (const int person : crew) {
        if (Add(person, kNoDeckCabin, layer) != nullptr) UpdatePose(person, kPostPose);
    }
    // Needs all the figures in place, as it walks through them to choose the complainers.
    CheckComplaints();
    AttachConditionMarkers();
    return 1;
}

CDeckCharacter* CDeckPersonnelCharaMgr::FindFigureOf(int person) const {
    return GetFigureAt(FindFigure(person));
}

// Brings the figure's position in line with the person's post, then settles the pose by rank:
// dying at a post, a pending complaint, fright at a mouse in the cabin, and only then the pose
// asked for.
void CDeckPersonnelCharaMgr::UpdatePose(int person, int pose) {
    const int i = FindFigure(person);
    CDeckCharacter* figure = GetFigureAt(i);
    if (figure == nullptr) return;
    const int cabin = Posts().FindPersonSlot(person);
    SetPosition(i, cabin >= 0 && cabin < kDeckCabinCount ? cabin : kNoDeckCabin);
    const bool posted = GetPosition(i) != kNoDeckCabin;
    if (posted && IsDying(person)) {
        figure->SetPose(kPoseDying, false);
        return;
    }
    // The pending complaint takes the place of this call's pose, since ShowComplaints gives the
    // complainers their poses itself.
    if (complaintPending_) {
        ShowComplaints();
        return;
    }
    if (RatsAboard() && posted && HasMouseAt(GetPosition(i))) pose = kPoseFright;
    figure->SetPose(pose, false);
}

// Someone with a mouse in his cabin, a dying person and one with no cabin kind or kind 12 are
// ruled out before IsComplainerPerson has its say.
bool CDeckPersonnelCharaMgr::IsComplainerCandidate(int person) const {
    const int cabin = Posts().FindPersonSlot(person);
    if (RatsAboard() && HasMouseAt(cabin)) return false;
    if (IsDying(person)) return false;
    const int kind = Posts().GetCabinKindOfPerson(person);
    if (kind == kNoCabinKind || kind == kSingleRoom) return false;
    return IsComplainerPerson(person);
}

bool CDeckPersonnelCharaMgr::IsComplainer(int person) const {
    return person >= 0 && complainers_[FlagIndex(person)];
}

void CDeckPersonnelCharaMgr::CheckComplaints() {
    const std::uint32_t now = GetWorld().GetTickCount();
    const auto departure = static_cast<std::uint32_t>(Posts().GetDepartureTick());
    // Both the departure and the last visit must lie at least kComplaintTicks back. The unsigned
    // differences stay right if the counter wraps: from 4294967290 to 10 is 16 ticks.
    if (now - departure >= kComplaintTicks && now - LastVisitTick() >= kComplaintTicks) {
        bool any = false;
        for (int i = 0; i < GetCount(); ++i) {
            const int person = GetFigureAt(i)->GetFigure();
            if (!IsComplainerCandidate(person) || Random(2) != 0) continue;
            complainers_[FlagIndex(person)] = true;
            UpdatePose(person, 14);
            any = true;
        }
        // Set only after the loop. Set inside it, the UpdatePose call for the next complainer
        // would start the whole show before the others were chosen.
        complaintPending_ = any;
    }
    // Updated on every check, with or without a complaint, so a quick return to the deck starts
    // the wait afresh.
    LastVisitTick() = now;
}

void CDeckPersonnelCharaMgr::ShowComplaints() {
    // Cleared first, because the UpdatePose calls below would otherwise come straight back here
    // without end.
    complaintPending_ = false;
    for (int i = 0; i < GetCount(); ++i) {
        CDeckCharacter* figure = GetFigureAt(i);
        if (IsComplainer(figure->GetFigure()))
            figure->AttachMarker(kComplaintMask, kComplaintMarkerTicks);
    }
    // Leaves the complaint markers up for a second before the second loop returns the figures to
    // their post pose and changes the marker.
    ViewManager().WaitMilliseconds(1000);
    for (int i = 0; i < GetCount(); ++i) {
        CDeckCharacter* figure = GetFigureAt(i);
        if (!IsComplainer(figure->GetFigure())) continue;
        UpdatePose(figure->GetFigure(), kPostPose);
        figure->AttachMarker(kComplainedMask, -1);
    }
}

void CDeckPersonnelCharaMgr::AttachConditionMarkers() {
    for (int i = 0; i < GetCount(); ++i) {
        CDeckCharacter* figure = GetFigureAt(i);
        const int mask = ConditionMarkerMask(figure->GetFigure());
        if (mask == 0) continue;
        figure->AttachMarker(mask, -1);
        // An unposted figure has no cabin to hang a marker on, so its marker starts hidden.
        if (GetPosition(i) == kNoDeckCabin && figure->GetMarker() != nullptr)
            figure->GetMarker()->SetVisible(0);
    }
}

// Figures and mice go first, and the markers then follow which figures are visible and drawable.
void CDeckPersonnelCharaMgr::PlaceAll(CBaseDeckShipView& ship) {
    PlaceFigures(ship);
    if (RatsAboard()) PlaceMice(ship);
    for (int i = 0; i < GetCount(); ++i) {
        CDeckCharacter* figure = GetFigureAt(i);
        CDeckMarkerAnimeSprite* marker = figure->GetMarker();
        if (marker == nullptr) continue;
        const int cabin = GetPosition(i);
        if (cabin == kNoDeckCabin || !figure->IsVisible() || !figure->IsDrawable()) {
            marker->SetVisible(0);
            continue;
        }
        // The marker starts 4 pixels in from the cabin point and shifts with the pose. For a cabin
        // at (100, 60), pose 7 gives (96, 64) and pose 13 gives (104, 76).
        SPoint at = ship.GetCabinPoint(cabin);
        at.x += 4;
        at.y += 4;
        switch (figure->GetPose()) {
            case 1:
                at.x += 12;
                break;
            case 3:
            case 5:
                at.y -= 4;
                break;
            case 7:
                at.x -= 8;
                break;
            case 13:
                at.y += 12;
                break;
            default:
                break;
        }
        marker->SetAnchor(at);
        marker->Place();
        marker->SetVisible(1);
    }
}

void CDeckPersonnelCharaMgr::HideUnposted() {
    for (int i = 0; i < GetCount(); ++i)
        if (GetPosition(i) == kNoDeckCabin) GetFigureAt(i)->SetVisible(0);
}

void CDeckPersonnelCharaMgr::PlaceListFigures(CDeckCharacterView& list) {
    // Hiding all unposted figures first removes those of the other page; only the persons in the
    // current slots are shown again.
    HideUnposted();
    for (int slot = 0; slot < CDeckCharacterView::kSlots; ++slot) {
        const int person = list.GetSlotPerson(slot);
        if (person == edition::kPersonNone) continue;
        CDeckCharacter* figure = FindFigureOf(person);
        if (figure == nullptr) continue;
        const SPoint at = list.GetSlotPoint(slot);
        // The 48 x 48 frame drawn at 40 x 40 in the 32 x 32 slot.
        figure->SetRect({at.x - 4, at.y - 8, at.x + 36, at.y + 32});
        figure->ShowWholeFrame();
        figure->SetVisible(1);
    }
}

// Both bases have a DeleteAll, so each is called by its full name.
void CDeckPersonnelCharaMgr::DeleteAll() {
    CDeckCharacterManager::DeleteAll();
    CDeckMouseManager::DeleteAll();
}

}  // namespace nv7::base
