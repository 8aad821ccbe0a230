/*
 * Composes, for each battle unit and shell, the record that the sea view draws from. The manager's
 * Update takes the reference position from the hero's flagship, then has each unit copy its game
 * values and redraw its own surface. Losses come in separately through PostUnitLoss and
 * ShowTownDamageNumber; they run out through StepDisplays or, in the base edition, through the
 * labels' own draw counts. ShowSinking and ShowClash hold their caller while they run frames
 * through a callback.
 */
#include "sea/view/draw_ship_manager.h"

#include <algorithm>
#include <cstdlib>

#include "core/random.h"
#include "edition/edition.h"
#include "sea/sea_world.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr int kDisplaySteps = 11;
constexpr int kBaseLabelDraws = 6;
constexpr int kSinkingColumn = 9;

// The empty part of a bar w pixels wide. The filled part is rounded down, so a bar of 30 at 50 of
// 200 fills 7 and leaves 23. The clamp covers values below 0 or above the maximum.
int GaugeGap(int w, int value, int maximum) {
    if (maximum <= 0) return w;
    const std::int64_t gap = w - static_cast<std::int64_t>(w) * value / maximum;
    return static_cast<int>(std::clamp<std::int64_t>(gap, 0, w));
}

// The loss as its share of the bar, shrinking with the timer. A loss of 60 out of 120 on a bar of
// 40 starts at 11 * 60 * 40 / (120 * 12) = 18 pixels and is down to 10 when the timer is 6.
int LossBar(const CDamageDisplay& display, int w, int maximum) {
    if (maximum <= 0) return 0;
    const std::int64_t bar = static_cast<std::int64_t>(display.timer) * display.value * w /
                             (static_cast<std::int64_t>(maximum) * (kDisplaySteps + 1));
    return static_cast<int>(std::clamp<std::int64_t>(bar, 0, w));
}

}  // namespace

// The step that brings the timer to 0 still answers 1, so the display's end is reported one step
// later.
int CDamageDisplay::Step() {
    if (timer <= 0) return 0;
    if (--timer == 0) value = 0;
    return 1;
}

int CDamageDisplay::GetFrame() const {
    return timer / 4 <= 0 ? 0 : 2 - timer / 4;
}

int SBaseDamageLabel::Step() {
    if (++counter >= kBaseLabelDraws) {
        shown = 0;
        counter = 0;
    }
    return counter;
}

int SBaseDamageLabel::GetFrame() const {
    return counter / 2 < 2 ? counter / 2 : 0;
}

// Half a cell (8) is added so that each column is centred on its heading: 0 and 255 both give
// column 0, as 255 yields 16 and 16 - 16 = 0. Headings 64 and 192 share column 4, and of the two
// only 64 is mirrored.
SHeadingCell HeadingCell(int heading) {
    const int c = ((heading & 0xFF) + 8) / 16;
    return {c <= 8 ? c : 16 - c, c >= 1 && c <= 7};
}

int BobOffset(int phase) {
    const int bob = phase / 4;
    return bob == 3 ? 1 : bob;
}

int CreatureFrame(int type, std::uint32_t ticks) {
    const std::uint32_t t = ticks / 4;
    switch (type) {
        case 34:
            return static_cast<int>(t % 6);
        case 35:
        case 36:
            return static_cast<int>(t % 5);
        case 37:
            return static_cast<int>(t % 8);
        default:
            return 0;
    }
}

int GetDisplaySize(const CShipBase& ship) {
    const int type = ship.GetTypeNumber();
    if (type >= kFirstCreatureType && type <= 37) return 30;
    return 19 + std::clamp(ship.GetSizeClass(), 0, 2);
}

// --- one unit -------------------------------------------------------------------------------

int CMobileShipInfo::SurfaceSide() const {
    // Ships, the small creature and the creature flagship fit a cell; the great creatures (all
    // creatures in the base edition) need 128 pixels.
    if (type < kFirstCreatureType) return kShipCellSize;
    if (!edition::kIsBase && (type == 36 || type == kSeaCreatureFlagship)) return kShipCellSize;
    return 2 * kShipCellSize;
}

// The side comes from `type`, so type must be set before the surface is made. A failed surface is
// dropped because any surface present counts as ready; the next call then tries again. The random
// phase lets units that appear together bob out of step.
int CMobileShipInfo::PrepareSurface() {
    if (surface) return 1;
    phase = Random(16);
    const int side = SurfaceSide();
    surface = std::make_unique<CSurface>();
    if (!surface->Create({side, side})) {
        surface.reset();
        return 0;
    }
    keyColour = surface->ColorToPixel(kMagenta);
    surface->SetColorKey(keyColour);
    return 1;
}

void CMobileShipInfo::ReleaseSurface() {
    surface.reset();
}

void CMobileShipInfo::ClearDisplays() {
    sailorLoss.Clear();
    hullDamage.Clear();
    damageLabel = {};
    hullLossValue = sailorLossValue = 0;
}

int CMobileShipInfo::StepDisplays() {
    // Both displays have to step, hence two calls before the | rather than a short-circuiting ||.
    const int a = sailorLoss.Step();
    const int b = hullDamage.Step();
    return a | b;
}

int CMobileShipInfo::GetHullGap(int w) const {
    return GaugeGap(w, durability, maxDurability);
}

int CMobileShipInfo::GetSailorGap(int w) const {
    return GaugeGap(w, sailors, maxSailors);
}

int CMobileShipInfo::GetHullLossBar(int w) const {
    return LossBar(hullDamage, w, maxDurability);
}

int CMobileShipInfo::GetSailorLossBar(int w) const {
    return LossBar(sailorLoss, w, maxSailors);
}

int CMobileShipInfo::StepDamageDisplay() {
    const int counter = damageLabel.Step();
    if (!damageLabel.shown) hullLossValue = sailorLossValue = 0;
    return counter;
}

int CMobileShipInfo::GetDamageFrame() const {
    return damageLabel.GetFrame();
}

void CMobileShipInfo::StartSinking() {
    sinking = 1;
    sinkingUpdates = 0;
}

void CMobileShipInfo::SetMotion(const SWorldPoint* displacement) {
    if (!displacement) {
        wake = 0;
        return;
    }
    std::int64_t dx = displacement->x, dy = displacement->y;
    // Battle steps count double, so half the distance is enough for a wake: a battle step of 170
    // becomes 340 and raises it, while 170 outside battle clears it.
    if (GetMobileShipTable().InBattle()) {
        dx *= 2;
        dy *= 2;
    }
    const std::int64_t lengthSq = dx * dx + dy * dy;
    if (std::abs(dx) <= 320 && std::abs(dy) <= 320 && lengthSq <= 102400) {
        // Between a step of 256 and one of 320 the wake keeps what it was.
        if (lengthSq <= 65535) wake = 0;
    } else {
        wake = 1;
    }
}

void CMobileShipInfo::DrawSinkingColumn(int heading, int column, CShipSurfaceManager& pictures) {
    if (!surface) return;
    surface->FillRect(nullptr, keyColour);
    SShipDrawRequest request;
    request.target = surface.get();
    request.dest = {0, 0, kShipCellSize, kShipCellSize};
    request.source = {0, 0, kShipCellSize, kShipCellSize};
    request.picture = type;
    request.column = column;
    request.mirror = heading < 128;
    pictures.DrawShip(request);
}

// True tells Update to do nothing more for this unit. That holds after the last column too: the
// mark stays set and the unit stays without a picture until it is gone or leaves the sunk state,
// which clears the mark.
bool CMobileShipInfo::UpdateBaseSinking(const CMobileShip* unit, CShipSurfaceManager& pictures) {
    if (!sinking) return false;
    if (!unit || !unit->IsShipPresent() || unit->state != CMobileShip::kStateSunk) {
        sinking = 0;
        return false;
    }
    // Columns 9, 10 and 11 for four updates each, then the unit loses its picture.
    if (sinkingUpdates >= 12) {
        ReleaseSurface();
        return true;
    }
    if (PrepareSurface())
        DrawSinkingColumn(unit->heading, kSinkingColumn + sinkingUpdates / 4, pictures);
    ++sinkingUpdates;
    return true;
}

void CMobileShipInfo::DrawShipPicture(const CMobileShip& unit, CShipSurfaceManager& pictures,
                                      int bob) {
    const SHeadingCell cell = HeadingCell(unit.heading);
    SShipDrawRequest request;
    request.target = surface.get();
    // The picture moves down by `bob` and the source loses as many rows at the bottom, so the ship
    // is shifted rather than squeezed and stays within its surface.
    request.dest = {0, bob, surface->GetWidth(), surface->GetHeight()};
    request.source = {0, 0, kShipCellSize, kShipCellSize - bob};
    request.column = cell.column;
    request.mirror = cell.mirror;
    if (wake) {
        request.picture = (phase / 2) % 3;
        pictures.DrawWake(request);
    }
    // The gun flash of the first two steps after a shot, in front of the ship when it fires
    // to the side that faces the viewer.
    const CBattleGun& gun = unit.GetGun();
    CSurface* flash = gun.IsArmed() && gun.fired && gun.reloadCount <= 1
                          ? pictures.GetGunFlashPicture(gun.reloadCount)
                          : nullptr;
    const int h = unit.heading, d = gun.firingDirection;
    // Tests whether the shot goes into the half turn drawn in front: at heading 64 that is 64 to
    // 192, so a shot at 128 flashes over the ship and one at 0 is drawn beneath it. At heading 128
    // every direction counts as in front.
    const bool after =
        (h < 128 && h <= d && d <= h + 128) || h == 128 || (h > 128 && h - 128 <= d && d <= h);
    const int x = 16 + SDirection{gun.firingDirection}.Sin() / 16;
    const SRect flashAt{x, 16, x + 32, 48};
    if (flash && !after) surface->CopySurface(flash, &flashAt, nullptr);
    request.picture = type;
    pictures.DrawShip(request);
    if (flash && after) surface->CopySurface(flash, &flashAt, nullptr);
}

void CMobileShipInfo::Update(int unitIndex, SWorldPoint reference, CShipSurfaceManager& pictures) {
    CMobileShip* unit = GetMobileShipTable().GetMobileShip(unitIndex);
    if constexpr (edition::kIsBase) {
        // The sinking path returns before the usual copy below, yet it picks the picture and the
        // surface side by `type`, so type is refreshed here.
        if (unit && sinking) type = unit->GetTypeNumber();
        if (UpdateBaseSinking(unit, pictures)) return;
    }
    if (!unit || !unit->IsInAction()) {
        ReleaseSurface();
        return;
    }
    type = unit->GetTypeNumber();
    state = unit->state;
    durability = unit->GetDurability();
    maxDurability = unit->GetMaxDurability();
    sailors = unit->GetSailors();
    maxSailors = unit->GetMaxSailors();
    // A unit without a ship picture (type 40, none) has nothing to draw.
    if (type < 0 || type >= ShipPictureCount()) {
        ReleaseSurface();
        return;
    }
    if (!PrepareSurface()) return;
    displaySize = GetDisplaySize(*unit);
    offset = FineDelta(reference, unit->finePosition);
    const int bob = BobOffset(phase);
    // Adding 15 modulo 16 counts the phase down by one without going negative: 0 becomes 15.
    phase = (phase + 15) % 16;
    surface->FillRect(nullptr, keyColour);

    if (IsSeaCreatureType(type)) {
        const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
        const int frame = CreatureFrame(type, GetWorld().GetTickCount() - data.GetSeaEventTick());
        const int cell = !edition::kIsBase && type == 36 ? kShipCellSize : 2 * kShipCellSize;
        const SHeadingCell heading = HeadingCell(unit->heading);
        SShipDrawRequest request;
        request.target = surface.get();
        request.dest = surface->GetBounds();
        // The frames lie one below another in the picture, each a square of `cell` pixels: frame 3
        // of a 128-pixel creature starts at row 384.
        request.source = {0, frame * cell, cell, frame * cell + cell};
        request.picture = type;
        request.mirror = heading.mirror;
        pictures.DrawCreature(request);
        return;
    }
    DrawShipPicture(*unit, pictures, bob);

    if (GetMobileShipTable().InBattle()) {
        const int slot = unitIndex / kUnitsPerSlot;
        const CFleetElement& fleets = GetFleetTable();
        // Mark 0 is for the player's side, 2 for the unit of an opposing fleet's first ship, 1 for
        // the other units of that side.
        int mark = 0;
        if (!fleets.GetOceanSlot(slot).IsPlayerSide()) {
            const CFleet* fleet = GetFleetTable().GetOceanSlotFleet(slot);
            mark = fleet && fleet->GetFleetShip(0).GetMobileShipIndex() == unitIndex ? 2 : 1;
        }
        const SRect at{52, 0, 64, 12};
        if (CSurface* side = pictures.GetSideMarkPicture(mark))
            surface->CopySurface(side, &at, nullptr);
    }
}

// Returns only when the animation is over or `frame` answers false. Absent units, creatures and
// types without a picture go straight to the release.
void CMobileShipInfo::ShowSinking(int unitIndex, CShipSurfaceManager& pictures,
                                  const std::function<bool()>& frame) {
    const CMobileShip* unit = GetMobileShipTable().GetMobileShip(unitIndex);
    if (unit && unit->IsShipPresent()) {
        type = unit->GetTypeNumber();
        if (type >= 0 && type < ShipPictureCount() && !IsSeaCreatureType(type) &&
            PrepareSurface()) {
            displaySize = GetDisplaySize(*unit);
            for (int i = 0; i < 3; ++i) {
                DrawSinkingColumn(unit->heading, kSinkingColumn + i, pictures);
                bool going = true;
                for (int f = 0; f < 8 && going; ++f)
                    going = frame();
                if (!going) break;
            }
        }
    }
    // The sunken unit vanishes.
    ReleaseSurface();
}

// --- shells ---------------------------------------------------------------------------------

void CShellInfo::Reset() {
    inFlight = 0;
    splashFrame = -1;
}

void CShellInfo::Update(int shellIndex, SWorldPoint reference) {
    const CShell& shell = GetMobileShipTable().GetShell(shellIndex);
    const int n = shell.flightSteps, k = shell.stepsFlown;
    if (n == 0) {
        Reset();
        return;
    }
    inFlight = k < n ? 1 : 0;
    // With 5 flight steps, steps 0 to 4 are in flight, 5 to 7 show splash frames 0 to 2 at the
    // landing point, and from 8 on neither is set and the old offset is left as it is.
    splashFrame = k >= n && k < n + 3 ? k - n : -1;
    if (!inFlight && splashFrame < 0) return;
    offset = FineDelta(reference, inFlight ? shell.position : shell.landing);
    height = inFlight ? shell.GetHeight() : 0;
}

// --- the manager ----------------------------------------------------------------------------

CDrawShipManager::CDrawShipManager(const C3DMapData* projection)
    : projection_(projection), pictures_(std::make_unique<CShipSurfaceManager>()) {}

void CDrawShipManager::Update() {
    if (const CMobileShip* flagship = GetHeroFlagshipUnit()) reference_ = flagship->finePosition;
    for (int i = 0; i < kMobileShipCount; ++i)
        units_[static_cast<std::size_t>(i)].Update(i, reference_, *pictures_);
    for (int i = 0; i < kShellCount; ++i)
        shells_[static_cast<std::size_t>(i)].Update(i, reference_);
}

void CDrawShipManager::Reset() {
    townDamage.Clear();
    townLabel = {};
    townDamageAmount = 0;
    for (CMobileShipInfo& unit : units_)
        unit.ClearDisplays();
    for (CShellInfo& shell : shells_)
        shell.Reset();
}

// Blocks while the clash plays. The view is invalidated before each frame so that the frame can
// draw the new step, and clashStep ends at 8 even when `frame` stops it early, so that
// GetClashMark gives none afterwards.
void CDrawShipManager::ShowClash(SWorldPoint at, const std::function<void()>& invalidate,
                                 const std::function<bool()>& frame) {
    clashPoint = at;
    for (clashStep = 0; clashStep < 8; ++clashStep) {
        if (invalidate) invalidate();
        if (frame && !frame()) break;
    }
    clashStep = 8;
}

CSurface* CDrawShipManager::GetClashMark() {
    return clashStep >= 0 && clashStep <= 7 ? pictures_->GetMarkSurface(clashStep) : nullptr;
}

int CDrawShipManager::StepDisplays() {
    int running = 0;
    if constexpr (edition::kIsBase) {
        // The base edition's numbers count their draws; they keep the view redrawn meanwhile.
        for (const CMobileShipInfo& unit : units_)
            running |= unit.damageLabel.shown;
        return running | townLabel.shown;
    }
    for (CMobileShipInfo& unit : units_)
        running |= unit.StepDisplays();
    running |= townDamage.Step();
    return running;
}

// In the base edition a new loss replaces both amounts, zeros included, and restarts the label.
// Otherwise a zero loss leaves that gauge's running display alone, and a positive one restarts it
// with the new value, without adding the old one.
void CDrawShipManager::PostUnitLoss(int unit, int hull, int sailors) {
    if (unit < 0 || unit >= kMobileShipCount) return;
    CMobileShipInfo& info = units_[static_cast<std::size_t>(unit)];
    if constexpr (edition::kIsBase) {
        info.hullLossValue = hull;
        info.sailorLossValue = sailors;
        info.damageLabel.Start();
        return;
    }
    if (hull > 0) info.hullDamage.Show(hull);
    if (sailors > 0) info.sailorLoss.Show(sailors);
}

void CDrawShipManager::ShowTownDamageNumber(int amount) {
    if constexpr (edition::kIsBase) {
        townDamageAmount = amount;
        townLabel.Start();
        return;
    }
    townDamage.Show(amount);
}

void CDrawShipManager::SetDriftMarks(std::span<const SWorldPoint> marks) {
    driftMarks_.assign(marks.begin(), marks.end());
}

}  // namespace nv7
