/*
 * Lets the player spread sailors over the hero fleet's ships and writes the result back on
 * confirming. CCrewData works on copies: Init gathers the rows and the total, the Distribute
 * methods and SetSailors change row counts, and Apply puts them into the ships. CCrewView draws
 * the fixed parts once, then turns button presses into such changes, each followed by Redraw.
 * Confirm deals with sailors left over and ends the modal loop with Apply's result. RunCrewView
 * drives this and has a fallback for a view that cannot be built.
 */
#include "screens/crew_view.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "town/facility_lists.h"
#include "ui/display/surface.h"
#include "ui/figures/record_pictures.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr SCrewButtonIds kIds = kCrewButtonIds;

// Pictures of infobox2.nv7 (palette 0) by edition, and the buttons of infobox.nv7.
struct SCrewPictures {
    int top, row, bottom;
    int none, required, maximum;
    int flagshipFirst, evenly, minimum;
};
constexpr SCrewPictures kPictures = edition::kIsBase
                                        ? SCrewPictures{24, 23, 25, 26, 34, 42, 38, 32, -1}
                                        : SCrewPictures{51, 50, 52, 53, 59, 66, 62, 58, 63};
constexpr int kLessPicture = 2;
constexpr int kMorePicture = 3;
constexpr int kConfirmPicture = 5;
constexpr int kResetPicture = 6;

constexpr int kTopHeight = 8;
constexpr int kBottomHeight = 68;
// The window is never placed higher than this. A height of 336 gives exactly (480 - 336) / 2 = 72;
// taller windows grow downwards only.
constexpr int kLowestTop = 72;

// The faces' sizes in the game's data: the arrows, the row buttons and those at the foot.
constexpr SSize kArrowFace{24, 16};
constexpr SSize kRowFace{48, 16};
constexpr SSize kFootFace{64, 16};

// The first mate's word when the player confirms with every sailor still ashore, and his
// question when some would stay ashore (no base edition speaker has the ninth personality, and
// its 2441 is an item's line).
constexpr std::array<int, 9> kNobodyAboardLines =
    edition::kIsBase ? std::array<int, 9>{2456, -1, -1, -1, -1, 2457, 2458, -1, 2459}
                     : std::array<int, 9>{2538, -1, 2539, 2540, -1, 2541, 2542, -1, -1};
constexpr std::array<int, 9> kLeaveAshoreQuestions =
    edition::kIsBase ? std::array<int, 9>{2436, -1, 2437, -1, -1, 2438, 2439, 2440, -1}
                     : std::array<int, 9>{77, -1, 78, -1, -1, 79, 80, 81, 82};

constexpr ColorRef kWhiteText = 0xFFFFFF;
constexpr ColorRef kShortText = 0x0000FF;

int RowTop(int i) {
    return CCrewView::kRowHeight * i + kTopHeight;
}

}  // namespace

// --- CCrewData -------------------------------------------------------------------------------

void CCrewData::Init(int newSailors) {
    std::array<SCrewRow, kMostShips> rows{};
    int n = 0;
    int aboard = 0;
    if (const CFleet* fleet = GetHeroFleet())
        for (int place = 0; place < kMostShips; ++place)
            if (CShipBase* ship = fleet->GetFleetShip(place).GetShipObject()) {
                // Rows are packed: an empty fleet place is skipped, so a row index is not a place
                // number. The first ship found becomes row 0, which DistributeFlagshipFirst
                // favours.
                rows[static_cast<std::size_t>(n++)] = {
                    ship, ship->GetSailors(), ship->GetRequiredSailors(), ship->GetMaxSailors()};
                aboard += ship->GetSailors();
            }
    // Sailors already aboard join the new ones in the total, so both can be redistributed. With 60
    // and 30 aboard and -5 passed in, the total is 90.
    Set(std::span(rows.data(), static_cast<std::size_t>(n)),
        std::clamp(newSailors, 0, kMostNewSailors) + aboard);
}

void CCrewData::Set(std::span<const SCrewRow> rows, int total) {
    shipCount_ = static_cast<int>(std::min<std::size_t>(rows.size(), kMostShips));
    rows_ = {};
    for (int i = 0; i < shipCount_; ++i) {
        SCrewRow row = rows[static_cast<std::size_t>(i)];
        row.required = std::max(row.required, 0);
        row.maximum = std::max(row.maximum, 0);
        // The maximum is raised to 0 first because std::clamp needs an upper bound that is not
        // below the lower one. Sailors cut off here remain in the total that Init worked out.
        row.sailors = std::clamp(row.sailors, 0, row.maximum);
        rows_[static_cast<std::size_t>(i)] = row;
    }
    total_ = std::max(total, 0);
}

// Works as a reset because the screen does not write to the ships before Apply, so they still hold
// the counts it started with. The total is left as it is, and a row without a ship keeps its
// figure.
void CCrewData::Reload() {
    for (int i = 0; i < shipCount_; ++i)
        if (const CShipBase* ship = rows_[static_cast<std::size_t>(i)].ship)
            S(i) = ship->GetSailors();
}

int CCrewData::Apply() {
    int changed = 0;
    for (int i = 0; i < shipCount_; ++i) {
        CShipBase* ship = rows_[static_cast<std::size_t>(i)].ship;
        if (ship == nullptr) continue;
        // Compared before writing, since afterwards there would be no difference to see. One
        // changed ship is enough for a result of 1.
        if (ship->GetSailors() != S(i)) changed = 1;
        ship->SetSailors(S(i));
    }
    return changed;
}

int CCrewData::GetAssigned() const {
    int sum = 0;
    for (int i = 0; i < shipCount_; ++i)
        sum += rows_[static_cast<std::size_t>(i)].sailors;
    return sum;
}

int CCrewData::SumRequired() const {
    int sum = 0;
    for (int i = 0; i < shipCount_; ++i)
        sum += R(i);
    return sum;
}

int CCrewData::SumMaximum() const {
    int sum = 0;
    for (int i = 0; i < shipCount_; ++i)
        sum += M(i);
    return sum;
}

void CCrewData::SetAll(int (CCrewData::*value)(int) const) {
    for (int i = 0; i < shipCount_; ++i)
        S(i) = (this->*value)(i);
}

// Brings the ships from first on towards their requirements in up to three rounds. The caller must
// keep first below the ship count, or the divisor k would be 0. Example: requirements 10, 30 and
// 20, nobody aboard, 45 sailors. A share of 15 gives 10, 15, 15; the remaining 5 over two short
// ships give 10, 17, 17; the last sailor makes it 10, 18, 17.
void CCrewData::MeetRequirements(int first) {
    const int k = shipCount_ - first;
    int need = 0;
    // Only shortfalls are added up; a ship above its requirement does not offset another's need.
    for (int i = first; i < shipCount_; ++i)
        if (S(i) < R(i)) need += R(i) - S(i);
    if (need <= GetUnassigned()) {
        // Enough for everyone: each ship exactly at its requirement.
        for (int i = first; i < shipCount_; ++i)
            S(i) = R(i);
        return;
    }
    // Rounded down, so k shares cannot exceed what is left. With fewer sailors than ships the
    // share is 0, and they are left for the later loops of DistributeFrom.
    int d = GetUnassigned() / k;
    if (d <= 0) return;
    int shortShips = 0;
    for (int i = first; i < shipCount_; ++i) {
        // A ship that lands exactly on its requirement still counts as short. That only makes the
        // next share smaller, and the next round skips the ship.
        if (S(i) + d <= R(i)) {
            S(i) += d;
            ++shortShips;
        } else {
            S(i) = R(i);
        }
    }
    if (shortShips == 0) return;
    d = GetUnassigned() / shortShips;
    if (d > 0) {
        int stillShort = 0;
        for (int i = first; i < shipCount_; ++i) {
            if (S(i) >= R(i)) continue;
            if (S(i) + d <= R(i)) {
                S(i) += d;
                ++stillShort;
            } else {
                S(i) = R(i);
            }
        }
        shortShips = stillShort;
    }
    if (shortShips <= 0) return;
    // What rounding left over goes out in row order, each ship being filled to its requirement
    // before the next gets any.
    for (int i = first; i < shipCount_ && GetUnassigned() > 0; ++i)
        if (S(i) < R(i)) S(i) = std::min(R(i), S(i) + GetUnassigned());
}

// Serves the ships from first on: requirements, then equal shares on top, then the odd rest. Ships
// before first are left alone, which lets DistributeFlagshipFirst settle row 0 beforehand.
void CCrewData::DistributeFrom(int first) {
    first = std::max(first, 0);
    const int k = shipCount_ - first;
    // Also keeps k, a divisor below, from being 0.
    if (k <= 0) return;
    MeetRequirements(first);
    // What is left goes on top, as evenly as it divides, each ship up to its maximum.
    const int d = GetUnassigned() / k;
    if (d > 0)
        for (int i = first; i < shipCount_; ++i)
            S(i) = std::min(M(i), S(i) + d);
    // A ship with room for the whole remainder takes just one sailor, so that the next ships get
    // some too; one without that room is filled up. Neither step hands out more than is left.
    for (int i = first; i < shipCount_ && GetUnassigned() > 0; ++i) {
        if (S(i) + GetUnassigned() <= M(i))
            S(i) += 1;
        else
            S(i) = M(i);
    }
    if (GetUnassigned() <= 0) return;
    // Needed when full ships could not use their shares. With room for 0, 0 and 20 and 10 sailors
    // to place, the third ship gets a share of 3, one more in the loop above and the last 6 here.
    for (int i = first; i < shipCount_; ++i) {
        const int left = GetUnassigned();
        if (S(i) + left <= M(i)) {
            S(i) += left;
            return;
        }
        S(i) = M(i);
    }
}

// Treats row 0 as the flagship. With requirements 20 and 30 and maxima 50 and 60, 45 sailors end
// as 20 and 25, 70 as 40 and 30, and 95 as 50 and 45. Without rows the first test holds, as the
// total is not negative, so row 0 is not touched.
void CCrewData::DistributeFlagshipFirst() {
    if (total_ >= SumMaximum()) {
        SetAll(&CCrewData::M);
        return;
    }
    if (total_ < SumRequired()) {
        SetAll(&CCrewData::Zero);
        if (total_ <= R(0)) {
            S(0) = total_;
            return;
        }
        S(0) = R(0);
        DistributeFrom(1);
        return;
    }
    SetAll(&CCrewData::R);
    if (GetUnassigned() + S(0) <= M(0)) {
        S(0) += GetUnassigned();
        return;
    }
    S(0) = M(0);
    DistributeFrom(1);
}

// Starts from the requirements if the total covers them, otherwise from zero. With requirements 20
// and 30 and ample maxima, 70 sailors end as 30 and 40: the 20 to spare are halved.
void CCrewData::DistributeEvenly() {
    if (total_ >= SumMaximum()) {
        SetAll(&CCrewData::M);
        return;
    }
    SetAll(total_ < SumRequired() ? &CCrewData::Zero : &CCrewData::R);
    DistributeFrom(0);
}

// Stops at the requirements and leaves the surplus unassigned: 70 sailors for requirements of 20
// and 30 leave 20 over. When there are too few, they are shared out from zero as in
// DistributeEvenly.
void CCrewData::DistributeMinimum() {
    if (total_ >= SumRequired()) {
        SetAll(&CCrewData::R);
        return;
    }
    SetAll(&CCrewData::Zero);
    DistributeFrom(0);
}

void CCrewData::SetSailors(int ship, int wanted) {
    if (ship < 0 || ship >= shipCount_) return;
    // The ship's own crew counts as available because the new figure replaces it. With 30 aboard,
    // a maximum of 50 and 5 unassigned, asking for 50 gives 35.
    const int limit = std::min(M(ship), GetUnassigned() + S(ship));
    S(ship) = wanted < 1 ? 0 : std::max(std::min(wanted, limit), 0);
}

// --- CCrewView -------------------------------------------------------------------------------

CCrewView::~CCrewView() {
    CCrewView::Release();
}

int CCrewView::Create(int newSailors, std::uint32_t layer) {
    Init(newSailors);
    // Later failures leave the rows filled; RunCrewView uses the ship count to tell them from a
    // fleet without ships.
    if (GetShipCount() == 0) return 0;
    const int height = kRowHeight * GetShipCount() + kTopHeight + kBottomHeight;
    const SPoint at{(640 - kWidth) / 2, std::max((480 - height) / 2, kLowestTop)};
    if (!BuildBackground(height)) return 0;
    if (!CSurfaceSpriteView::Create(layer, {at.x, at.y, at.x + kWidth, at.y + height}, -1,
                                    nullptr)) {
        background_.reset();
        return 0;
    }
    // background_ keeps ownership, so Release takes the surface off the view before freeing it.
    SetBackground(background_.get());
    ClearTransparent(*this);
    DrawRows();
    AddButtons();
    Redraw();
    return 1;
}

// Puts the panel together from three strips, repeating the middle one for each ship so that the
// height follows the fleet. If one strip is missing, the whole build fails.
int CCrewView::BuildBackground(int height) {
    const auto top = LoadBoxPictureOrPlate(kInfoBox2Pack, kPictures.top, 0, {kWidth, kTopHeight});
    const auto row = LoadBoxPictureOrPlate(kInfoBox2Pack, kPictures.row, 0, {kWidth, kRowHeight});
    const auto bottom =
        LoadBoxPictureOrPlate(kInfoBox2Pack, kPictures.bottom, 0, {kWidth, kBottomHeight});
    if (!top || !row || !bottom) return 0;
    background_ = std::make_unique<CSurface>();
    if (!background_->Create({kWidth, height})) {
        background_.reset();
        return 0;
    }
    const SRect topRect{0, 0, kWidth, kTopHeight};
    background_->CopySurface(top.get(), &topRect, nullptr);
    for (int i = 0; i < GetShipCount(); ++i) {
        const SRect r{0, RowTop(i), kWidth, RowTop(i) + kRowHeight};
        background_->CopySurface(row.get(), &r, nullptr);
    }
    const SRect foot{0, height - kBottomHeight, kWidth, height};
    background_->CopySurface(bottom.get(), &foot, nullptr);
    return 1;
}

// Draws what stays the same while the screen is open; figures that change belong to Redraw. Each
// row's ship is dereferenced, so the rows must come from Init, which stores no null ship.
void CCrewView::DrawRows() {
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetTextColor(kWhiteText);
    for (int i = 0; i < GetShipCount(); ++i) {
        const CShipBase* ship = GetRow(i).ship;
        const int y = RowTop(i);
        if (std::unique_ptr<CSurface> still = CreateStillPicture(*ship)) {
            const SRect r{16, y + 8, 16 + still->GetWidth(), y + 8 + still->GetHeight()};
            CopySurface(still.get(), &r, nullptr);
        }
        const std::string name = ship->GetShipName();
        text.SetPen({82, y + 10});
        text.LayoutText(name.c_str());
        text.SetPen({314, y + 10});
        text.Format("%6s", FullWidthNumber(GetRow(i).required));
        // The captain, or the fleet commander speaking for a ship without one.
        const CShip* record = GetShipTable().FindShip(ship->GetShipNumber());
        if (const CPerson* captain = record != nullptr ? record->GetCaptainRecord() : nullptr) {
            const std::string first = captain->GetFirstName();
            text.SetPen({114, y + 34});
            text.LayoutText(first.c_str());
        }
        text.SetPen({306, y + 34});
        text.Format("%6s", FullWidthNumber(GetRow(i).maximum));
    }
    const int b = RowTop(GetShipCount());
    text.SetPen({64, b + 14});
    text.LayoutText("艦隊水手數");
    text.SetPen({64, b + 38});
    text.LayoutText("未編組水手數");
    text.EndDraw();
}

CSurface* CCrewView::LoadFace(const char* pack, int picture) {
    if (picture < 0 || faceCount_ >= faces_.size()) return nullptr;
    // faces_ owns the picture and the caller gets a plain pointer. The slot is used up even when
    // loading fails; the button then falls back on its usual size.
    std::unique_ptr<CSurface>& slot = faces_[faceCount_++];
    slot = LoadBoxPicture(pack, picture, 0);
    return slot.get();
}

void CCrewView::AddFaceButton(CSurface* face, SSize usual, SPoint at, int id, bool repeat) {
    const SSize size = face != nullptr ? SSize{face->GetWidth(), face->GetHeight()} : usual;
    const SRect r{at.x, at.y, at.x + size.cx, at.y + size.cy};
    CSurfaceSpriteModelButton* button = nullptr;
    if (repeat)
        button = new CSurfaceSpriteRepeatButton();
    else
        button = new CSurfaceSpritePushButton();
    button->SetPictures(face, nullptr);
    // A button that fails is deleted at once. No pointer to a created one is kept here; it goes
    // with the view's other children in Release.
    if (!button->Create(GetLayer(), r, id, this, true)) {
        delete button;
        return;
    }
    button->ActivateView();
}

void CCrewView::AddButtons() {
    // Five faces shared by the rows (one less and one more repeat while held), five at the foot.
    struct SFaceButton {
        const char* pack;
        int picture;
        SSize usual;
        SPoint at;
    };
    const SFaceButton rowButtons[5] = {{kInfoBoxPack, kLessPicture, kArrowFace, {368, 8}},
                                       {kInfoBoxPack, kMorePicture, kArrowFace, {408, 8}},
                                       {kInfoBox2Pack, kPictures.none, kRowFace, {384, 32}},
                                       {kInfoBox2Pack, kPictures.required, kRowFace, {448, 8}},
                                       {kInfoBox2Pack, kPictures.maximum, kRowFace, {448, 32}}};
    // The id packs row and column: the second ship's button for the required crew is firstRow + 5
    // * 1 + 3. The order of this table must match wanted in OnChildCommand.
    for (int j = 0; j < 5; ++j) {
        const SFaceButton& r = rowButtons[j];
        CSurface* face = LoadFace(r.pack, r.picture);
        for (int i = 0; i < GetShipCount(); ++i)
            AddFaceButton(face, r.usual, {r.at.x, r.at.y + RowTop(i)}, kIds.firstRow + 5 * i + j,
                          j < 2);
    }
    const int b = RowTop(GetShipCount());
    // The base edition has no minimum button.
    if (kPictures.minimum >= 0)
        AddFaceButton(LoadFace(kInfoBox2Pack, kPictures.minimum), kFootFace, {244, b + 12},
                      kIds.minimum, false);
    AddFaceButton(LoadFace(kInfoBox2Pack, kPictures.flagshipFirst), kFootFace, {318, b + 12},
                  kIds.flagshipFirst, false);
    AddFaceButton(LoadFace(kInfoBox2Pack, kPictures.evenly), kFootFace, {392, b + 12}, kIds.evenly,
                  false);
    AddFaceButton(LoadFace(kInfoBoxPack, kResetPicture), kFootFace, {432, b + 44}, kIds.reset,
                  false);
    // Confirm is the newest child: the cancel key presses it too.
    AddFaceButton(LoadFace(kInfoBoxPack, kConfirmPicture), kFootFace, {356, b + 44}, kIds.confirm,
                  false);
}

void CCrewView::Release() {
    // The buttons go before the faces they show. A second call finds no created view and merely
    // resets empty pointers.
    if (IsCreated()) {
        DestroyChildren();
        SetBackground(nullptr);
        CSurfaceSpriteView::Release();
    }
    background_.reset();
    for (auto& face : faces_)
        face.reset();
    // Lets a later Create fill the slots from the first one again.
    faceCount_ = 0;
}

void CCrewView::Redraw() {
    if (!IsCreated()) return;
    const std::uint32_t key = ColorToPixel(kTransparentColor);
    CSurfaceTextArea text(this);
    text.BeginDraw();
    for (int i = 0; i < GetShipCount(); ++i) {
        const int y = RowTop(i);
        const SRect box{240, y + 32, 288, y + 48};
        // Wipes the old number with the transparent colour so that the background shows through;
        // otherwise the new digits would land on top of the old ones.
        FillRect(&box, key);
        const SCrewRow& row = GetRow(i);
        text.SetTextColor(row.sailors < row.required ? kShortText : kWhiteText);
        text.SetPen({242, y + 34});
        text.Format("%6s", FullWidthNumber(row.sailors));
    }
    const int b = RowTop(GetShipCount());
    const SRect totals{148, b + 6, 212, b + 54};
    FillRect(&totals, key);
    text.SetTextColor(kWhiteText);
    text.SetPen({148, b + 14});
    text.Format("%10s", FullWidthNumber(GetAssigned()));
    text.SetPen({148, b + 38});
    text.Format("%10s", FullWidthNumber(GetUnassigned()));
    text.EndDraw();
    Invalidate();
}

void CCrewView::Confirm() {
    // A fleet left wholly without crew is refused while sailors remain, and the screen stays open.
    // With no sailors at all this test does not apply and Apply runs.
    if (GetAssigned() == 0 && GetUnassigned() > 0) {
        CrewTalkMessageForSpeaker(kPostFirstMate, kNobodyAboardLines, {});
        return;
    }
    if (GetUnassigned() > 0) {
        const MessageArg args[] = {std::string(FullWidthNumber(GetUnassigned()))};
        // A no keeps the screen open with the figures untouched; a yes leaves these sailors off
        // the ships.
        if (!CrewAskYesNoForSpeaker(kPostFirstMate, kLeaveAshoreQuestions, args)) return;
    }
    // Apply runs first, so the ships have their new crews before the modal loop ends.
    EndModal(Apply());
}

int CCrewView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (id == kIds.confirm) {
        Confirm();
        return 1;
    }
    if (id == kIds.flagshipFirst) {
        DistributeFlagshipFirst();
    } else if (id == kIds.evenly) {
        DistributeEvenly();
    } else if (id == kIds.minimum) {
        DistributeMinimum();
    } else if (id == kIds.reset) {
        Reload();
    } else if (id >= kIds.firstRow && id < kIds.firstRow + 5 * GetShipCount()) {
        // Undoes the packing from AddButtons: an offset of 8 gives row 1 and entry 3, the
        // requirement. Wishes such as -1 or one above the maximum may be passed on, since
        // SetSailors limits them.
        const int ship = (id - kIds.firstRow) / 5;
        const int s = GetRow(ship).sailors;
        const int wanted[5] = {s - 1, s + 1, 0, GetRow(ship).required, GetRow(ship).maximum};
        SetSailors(ship, wanted[(id - kIds.firstRow) % 5]);
    } else {
        // Other ids count as handled and need no redraw.
        return 1;
    }
    Redraw();
    return 1;
}

int RunCrewView(int newSailors, std::uint32_t layer) {
    CCrewView view;
    if (!view.Create(newSailors, layer)) {
        // Without ships there is nothing to place them on; a screen that cannot be drawn still
        // puts the sailors aboard as evenly as they go.
        if (view.GetShipCount() == 0) return 0;
        // Init ran inside the failed Create, so the rows and total are ready without a surface.
        view.DistributeEvenly();
        return view.Apply();
    }
    view.ActivateView();
    // Confirm supplies this value: 1 if a ship's crew changed, 0 if not.
    const int result = view.RunModal(-1);
    view.DeactivateView();
    return result;
}

}  // namespace nv7
