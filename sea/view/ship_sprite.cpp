/*
 * Paints ships, shells, hazard markers and drift marks over the sea from back to front. A far
 * sprite takes the depths above the horizon row and a near sprite those from it downwards. Draw
 * walks its range depth by depth: the methods it calls paint what lies at exactly the present
 * depth and report the next greater one, which becomes the following step. Positions are fine-unit
 * offsets around the fleet, which the projection held by the ship manager turns into screen points
 * and sizes. In the base edition drawing also moves the loss displays on, so there the number of
 * draws sets how long they last.
 */
#include "sea/view/ship_sprite.h"

#include <algorithm>
#include <limits>

#include "core/format.h"
#include "edition/edition.h"
#include "sea/sea_world.h"
#include "sea/view/draw_ship_manager.h"
#include "ui/sprites/screen_effect.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/town/town.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr int kLabelWidth = 36;
constexpr int kLabelHeight = 12;
// A gauge frame is 64 pixels wide; one pixel of border at each end leaves 62 for the bar.
constexpr int kGaugeWidth = 62;
constexpr int kHazardCell = 64;

// The casts cut toward zero, so 3.7 becomes 3 and -3.7 becomes -3.
SRect Truncated(float left, float top, float right, float bottom) {
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
            static_cast<int>(bottom)};
}

// A thing's rectangle: its point 5/8 down a square of its size.
SRect StandingRect(float x, float y, float s) {
    // At (100, 100) with size 32 this gives 84 to 116 across and 80 to 112 down.
    return Truncated(x - s / 2, y - 5 * s / 8, x + s / 2, y + 3 * s / 8);
}

// Half as wide and high as the thing itself. At (100, 100) with size 32 it runs from 92 to 108
// across and from 86 to 102 down.
SRect MarkRect(float x, float y, float s) {
    return Truncated(x - s / 4, y - 7 * s / 16, x + s / 4, y + s / 16);
}

// The label left of a thing's point (its durability or a town's loss) and right of it (its
// sailors), level with its top.
SRect LeftLabelRect(float x, float y, float s) {
    // Labels keep their 36 by 12 pixels at every distance; only their top follows the size. At
    // (100, 100) with size 32 the left one covers 64 to 100 across and 84 to 96 down.
    const int top = static_cast<int>(y - s / 2);
    return {static_cast<int>(x) - kLabelWidth, top, static_cast<int>(x), top + kLabelHeight};
}

SRect RightLabelRect(float x, float y, float s) {
    const int top = static_cast<int>(y - s / 2);
    return {static_cast<int>(x), top, static_cast<int>(x) + kLabelWidth, top + kLabelHeight};
}

SRect CentredRect(float x, float y, float s) {
    return Truncated(x - s / 2, y - s / 2, x + s / 2, y + s / 2);
}

// The fleet's map position in fine units, from which the hazard markers are measured.
bool FleetFinePosition(SWorldPoint& out) {
    const CFleet* fleet = GetHeroFleet();
    if (!fleet) return false;
    const SWorldPoint p = fleet->GetPosition();
    out = {p.x * kFineScale, p.y * kFineScale};
    return true;
}

std::uint32_t SeaEventTicks() {
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    return GetWorld().GetTickCount() - data.GetSeaEventTick();
}

int CurrentSeaEvent() {
    return GetFleetTable().GetPlayerFleetData().GetSeaEvent();
}

}  // namespace

// Pass 1 lets only the flat kinds through and pass 2 only the others; a different pass value lets
// both through. Event 15 thus gives kind 2 in pass 1 and kNoHazard in pass 2. Kinds do not follow
// the order of the events: 18 gives 6 and 19 gives 5.
int GetHazardKind(int seaEvent, int pass) {
    int kind = kNoHazard;
    bool flat = false;
    switch (seaEvent) {
        case 12:
            kind = 0;
            break;
        case 14:
            kind = 1;
            break;
        case 16:
            kind = 3;
            break;
        case 15:
            kind = 2;
            flat = true;
            break;
        case 17:
            kind = 4;
            flat = true;
            break;
        case 18:
            kind = 6;
            flat = true;
            break;
        case 19:
            kind = 5;
            flat = true;
            break;
        default:
            return kNoHazard;
    }
    if ((pass == 1 && !flat) || (pass == 2 && flat)) return kNoHazard;
    return kind;
}

// The frame picks a cell of the hazard picture; -1 means that nothing is drawn.
int GetHazardFrame(int seaEvent, std::uint32_t ticks) {
    switch (seaEvent) {
        case 12:
            // Each frame lasts three ticks and the loop fifteen: tick 7 shows frame 2.
            return static_cast<int>((ticks / 3) % 5);
        case 14: {
            // In steps of six ticks, frames 0 and 1 take turns up to tick 59, then frames 0 to 6
            // run once from tick 60 to 101, and from tick 102 on the marker is gone. Tick 75 is
            // step 12, so it shows frame 2.
            const std::uint32_t a = ticks / 6;
            if (a <= 9) return static_cast<int>(a % 2);
            if (a <= 16) return static_cast<int>(a - 10);
            return -1;
        }
        case 15:
        case 16:
        case 17:
            return static_cast<int>(ticks % 3);
        case 18:
        case 19:
            return static_cast<int>((ticks / 2) % 3);
        default:
            return -1;
    }
}

CShipSprite::~CShipSprite() {
    CShipSprite::Release();
}

int CShipSprite::Create(const SRect& viewRect) {
    rect_ = viewRect;
    label_ = std::make_unique<CSurface>();
    if (!label_->Create({kLabelWidth, kLabelHeight})) {
        Release();
        return 0;
    }
    // The key is magenta as this surface stores it. DrawLabel fills the background with the same
    // value, so the two match exactly.
    labelKey_ = label_->MatchColor({0, 0}, kMagenta);
    label_->SetColorKey(labelKey_);
    // In the base edition the near ships lie over the 3-D sea.
    if constexpr (edition::kIsBase) SetFront(kind_ == kNear);
    if (!ShowSprite(GetLayerForKind())) {
        Release();
        return 0;
    }
    // These values are worked out on the label surface but DrawGauge fills the render target with
    // them, so both need the same pixel format.
    black_ = label_->ColorToPixel(MakeColorRef(0, 0, 0));
    red_ = label_->ColorToPixel(MakeColorRef(255, 0, 0));
    return 1;
}

void CShipSprite::Release() {
    HideSprite();
    label_.reset();
}

// Stepping changes the manager, not this sprite, so only the near kind does it; a far sprite on
// the same manager would otherwise step the displays a second time.
void CShipSprite::Update() {
    if (kind_ == kNear && manager_ && manager_->StepDisplays()) Invalidate();
}

// The range includes from and excludes to. The far range ends where the near one starts, so a
// thing on the horizon row belongs to the near view alone. Without a projection the horizon counts
// as row 0, which leaves the far range empty.
void CShipSprite::GetDepthRange(std::int32_t& from, std::int32_t& to) const {
    const C3DMapData* projection = manager_ ? manager_->GetProjection() : nullptr;
    const std::int32_t horizon =
        ((projection ? projection->GetHorizonRow() : 0) - kFleetPictureY) * kFineScale;
    if (kind_ == kFar) {
        from = -kFleetPictureY * kFineScale;
        to = horizon;
    } else {
        from = horizon;
        to = std::numeric_limits<std::int32_t>::max();
    }
}

// Takes manager_ as present, which Draw checks before anything is placed. The size is scaled along
// with the point, and out is written only on success.
bool CShipSprite::Place(SFloatPoint picture, float size, SPlaced& out) const {
    const C3DMapData* projection = manager_->GetProjection();
    float scaled = size;
    if (!projection || !projection->MapToScreen(picture, nullptr, &scaled)) return false;
    out = {picture.x, picture.y, scaled};
    return true;
}

bool CShipSprite::PlaceOffset(SWorldPoint fineOffset, float size, SPlaced& out) const {
    return Place(FineOffsetToPicture(fineOffset), size, out);
}

// Cuts the target rectangle to the clip and cuts the source in the same proportion, so a partly
// hidden picture keeps its scale. If a 32-pixel picture is drawn 64 wide and its left 16 pixels
// are hidden, reading starts at source column 8.
int CShipSprite::BlitThrough(CRenderTarget& target, CSurfaceBase* surface, const SRect& at,
                             const SRect* source, const SRect& clip, bool keyed) const {
    if (!surface) return 0;
    SRect part, from;
    const SRect whole = source ? *source : surface->GetBounds();
    if (!RectOverlap(at, clip, &part) || !MapRectBetweenRects(at, part, whole, &from)) return 0;
    return target.Blit(surface, &part, &from, keyed ? kBlitKeySource : 0);
}

void CShipSprite::FillThrough(CRenderTarget& target, const SRect& at, std::uint32_t pixel,
                              const SRect& clip) const {
    SRect part;
    if (RectOverlap(at, clip, &part)) target.Fill(&part, pixel);
}

int CShipSprite::Draw(CRenderTarget& target) {
    SRect clip;
    if (!manager_ || !manager_->GetProjection() || !target.GetUpdateRect(rect_, &clip)) return 1;
    std::int32_t from, end;
    GetDepthRange(from, end);
    if (kind_ == kNear) {
        // This comes before the walk because it lays down what must lie under the ships and also
        // cuts clip at the horizon for everything drawn after it.
        bool nothingMore = false;
        DrawUnderlay(target, clip, nothingMore);
        if (nothingMore) return 1;
    }
    while (from < end) {
        // Each method may only lower this, and only to a depth beyond from, so the walk moves
        // forward at every turn and ends. With things at depths 100 and 300 and a start at 0, the
        // turns are 0, 100 and 300.
        std::int32_t to = end;
        // At equal depth the later call covers the earlier one, so shells lie over ships. Pass 2
        // leaves out the flat hazards, which DrawUnderlay has already drawn.
        DrawUnitsAtDepth(target, clip, from, to);
        DrawShellsAtDepth(target, clip, from, to);
        DrawHazardsAtDepth(target, clip, from, to, 2, true);
        if constexpr (edition::kIsBase) DrawDriftMarks(target, clip, from, to);
        from = to;
    }
    DrawClashMark(target, clip);
    return 1;
}

// The town's flash and loss number are drawn with the full clip, so they may rise above the
// horizon. Only then is clip cut, and nothingMore tells Draw that none of it is left.
void CShipSprite::DrawUnderlay(CRenderTarget& target, SRect& clip, bool& nothingMore) {
    const C3DMapData* projection = manager_->GetProjection();
    const CMobileShipElement& table = GetMobileShipTable();
    const CTown* town = GetTownTable().GetTownRecord(table.GetTownUnderAttack());
    SWorldPoint fleet;
    if (table.InBattle() && town && GetHeroFleetMapPosition(fleet)) {
        const SPoint at = MapPositionToPicture(fleet, TownAnchor(*town));
        SPlaced placed;
        if (Place({static_cast<float>(at.x), static_cast<float>(at.y)}, 21, placed)) {
            const bool shown =
                edition::kIsBase ? manager_->townLabel.shown != 0 : manager_->townDamage.value > 0;
            if (shown) {
                const int frame = edition::kIsBase ? manager_->townLabel.GetFrame()
                                                   : manager_->townDamage.GetFrame();
                BlitThrough(target, manager_->GetPictures().GetHitFlashPicture(frame, false),
                            MarkRect(placed.x, placed.y, placed.size), nullptr, clip, true);
                const int amount =
                    edition::kIsBase ? manager_->townDamageAmount : manager_->townDamage.value;
                DrawLabel(target, clip, "%3d", amount, 1,
                          LeftLabelRect(placed.x, placed.y, placed.size));
                if constexpr (edition::kIsBase) {
                    // Each draw uses up one step. When the label runs out the amount is cleared
                    // with it, so that the old loss does not linger.
                    manager_->townLabel.Step();
                    if (!manager_->townLabel.shown) manager_->townDamageAmount = 0;
                }
            }
        }
    }
    const int horizon = projection->GetHorizonY();
    clip.top = std::max(clip.top, horizon);
    if (horizon >= clip.bottom) {
        nothingMore = true;
        return;
    }
    // Unsorted, the call covers the whole range at once and leaves end unchanged.
    std::int32_t from, end;
    GetDepthRange(from, end);
    // The flat markers lie on the water under everything of the near view.
    DrawHazardsAtDepth(target, clip, from, end, 1, false);
}

void CShipSprite::DrawUnitsAtDepth(CRenderTarget& target, const SRect& clip, std::int32_t from,
                                   std::int32_t& to) {
    const bool battle = GetMobileShipTable().InBattle();
    for (int i = 0; i < kMobileShipCount; ++i) {
        CMobileShipInfo& unit = manager_->GetUnit(i);
        if (!unit.surface) continue;
        const std::int32_t y = unit.offset.y;
        // Noted before the tests of placing and clipping: a depth must be reported even if its
        // ship turns out to be off the view, and a ship whose depth goes unreported would not be
        // drawn at all.
        if (y > from && y < to) to = y;
        if (y != from) continue;
        SPlaced at;
        if (!PlaceOffset(unit.offset, static_cast<float>(unit.displaySize), at)) continue;
        const SRect rect = StandingRect(at.x, at.y, at.size);
        SRect met;
        // Loss numbers depend on the ship being in the clip. In the base edition a ship outside it
        // therefore does not use up its display here.
        if (RectOverlap(rect, clip, &met)) {
            BlitThrough(target, unit.surface.get(), rect, nullptr, clip, true);
            if (unit.state == 0)
                BlitThrough(target, manager_->GetPictures().GetStateMarkPicture(unit.phase % 2),
                            MarkRect(at.x, at.y, at.size), nullptr, clip, true);
            if (battle) DrawLossNumbers(target, clip, i, at);
        }
        // The gauges stand outside the overlap test because their fixed 64 pixels can reach into
        // the clip when a small, distant ship does not.
        if (battle && !edition::kIsBase) {
            const int x = static_cast<int>(at.x);
            const int yb = static_cast<int>(at.y + at.size / 4);
            // For a ship at (100, 100) with size 32, the hull gauge covers 68 to 132 across and
            // 108 to 116 down, with the sailors' gauge directly below it.
            DrawGauge(target, clip, {x - 32, yb, x + 32, yb + 8}, 1, unit.GetHullGap(kGaugeWidth),
                      unit.GetHullLossBar(kGaugeWidth), false);
            // Types from kFirstCreatureType to 37 are creatures and get no gauge for sailors.
            if (unit.type < kFirstCreatureType || unit.type > 37)
                DrawGauge(target, clip, {x - 32, yb + 8, x + 32, yb + 16}, 0,
                          unit.GetSailorGap(kGaugeWidth), unit.GetSailorLossBar(kGaugeWidth), true);
        }
    }
}

void CShipSprite::DrawLossNumbers(CRenderTarget& target, const SRect& clip, int index,
                                  const SPlaced& at) {
    CMobileShipInfo& unit = manager_->GetUnit(index);
    const bool creature = unit.type >= kFirstCreatureType && unit.type <= 37;
    CShipSurfaceManager& pictures = manager_->GetPictures();
    // Here one timer, damageLabel, governs the flash and both numbers. In the other edition each
    // loss has its own display, and drawing does not step it.
    if constexpr (edition::kIsBase) {
        // The latest losses for six draws, left and right of the ship.
        if (!unit.damageLabel.shown) return;
        BlitThrough(target, pictures.GetHitFlashPicture(unit.GetDamageFrame(), creature),
                    MarkRect(at.x, at.y, at.size), nullptr, clip, true);
        if (unit.hullLossValue > 0)
            DrawLabel(target, clip, "%3d", unit.hullLossValue, 1,
                      LeftLabelRect(at.x, at.y, at.size));
        if (unit.sailorLossValue > 0)
            DrawLabel(target, clip, "%d", unit.sailorLossValue, 0,
                      RightLabelRect(at.x, at.y, at.size));
        // Stepped last, so the frame and the values just drawn belong to the same step.
        unit.StepDamageDisplay();
        return;
    }
    if (unit.hullDamage.value > 0) {
        BlitThrough(target, pictures.GetHitFlashPicture(unit.hullDamage.GetFrame(), creature),
                    MarkRect(at.x, at.y, at.size), nullptr, clip, true);
        DrawLabel(target, clip, "%3d", unit.hullDamage.value, 1,
                  LeftLabelRect(at.x, at.y, at.size));
    }
    if (unit.sailorLoss.value > 0)
        DrawLabel(target, clip, "%d", unit.sailorLoss.value, 0,
                  RightLabelRect(at.x, at.y, at.size));
}

void CShipSprite::DrawLabel(CRenderTarget& target, const SRect& clip, const char* format, int value,
                            int strip, const SRect& at) {
    if (!label_) return;
    // Digits past the label's 36 pixels (a loss of four digits or more) fall outside it and
    // are left out.
    char text[16];
    FormatInto(text, sizeof text, format, value);
    // One surface serves every label in turn, so the digits of the last number have to be wiped
    // with the key colour first.
    label_->FillRect(nullptr, labelKey_);
    ScreenEffect().DrawDigits(label_.get(), text, strip, nullptr);
    BlitThrough(target, label_.get(), at, nullptr, clip, true);
}

// Here gap is the whole missing width and loss the recent part of it.
void CShipSprite::DrawGauge(CRenderTarget& target, const SRect& clip, const SRect& frame,
                            int picture, int gap, int loss, bool blackOnlyWhenWide) {
    BlitThrough(target, manager_->GetPictures().GetGaugePicture(picture), frame, nullptr, clip,
                false);
    // With nothing missing, the gauge picture alone shows a full bar.
    if (gap <= 0) return;
    // From the right end: the older loss in black, the loss of the last moments in red.
    const int right = frame.right - 1;
    // For a frame from 68 to 132 with gap 20 and loss 5, black covers 116 to 131 and red 111 to
    // 116. If loss equals gap, black has no width, and blackOnlyWhenWide then skips its fill.
    const SRect black{right - gap + loss, frame.top + 1, right, frame.bottom - 1};
    if (!blackOnlyWhenWide || black.right > black.left) FillThrough(target, black, black_, clip);
    if (loss > 0)
        FillThrough(target, {right - gap, frame.top + 1, right - gap + loss, frame.bottom - 1},
                    red_, clip);
}

void CShipSprite::DrawShellsAtDepth(CRenderTarget& target, const SRect& clip, std::int32_t from,
                                    std::int32_t& to) {
    CShipSurfaceManager& pictures = manager_->GetPictures();
    for (int i = 0; i < kShellCount; ++i) {
        const CShellInfo& shell = manager_->GetShell(i);
        // A shell is either in flight or showing its splash; one that is neither takes no part in
        // the depth walk.
        if (!shell.inFlight && shell.splashFrame < 0) continue;
        const std::int32_t y = shell.offset.y;
        if (y > from && y < to) to = y;
        if (y != from) continue;
        SPlaced at;
        if (shell.inFlight) {
            if (!PlaceOffset(shell.offset, 5, at)) continue;
            // The height is multiplied by the scaled size, so the arc shrinks with distance: size
            // 5 and height 3 lift the shell 15 pixels. Its depth is still that of the water point
            // beneath it.
            const float raised = at.y - at.size * static_cast<float>(shell.height);
            BlitThrough(target, pictures.GetShellPicture(), StandingRect(at.x, raised, at.size),
                        nullptr, clip, true);
        } else {
            if (!PlaceOffset(shell.offset, 16, at)) continue;
            BlitThrough(target, pictures.GetSplashPicture(shell.splashFrame),
                        StandingRect(at.x, at.y, at.size), nullptr, clip, true);
        }
    }
}

void CShipSprite::DrawHazardsAtDepth(CRenderTarget& target, const SRect& clip, std::int32_t from,
                                     std::int32_t& to, int pass, bool sorted) {
    const int event = CurrentSeaEvent();
    const int kind = GetHazardKind(event, pass);
    const int frame = GetHazardFrame(event, SeaEventTicks());
    SWorldPoint fleet;
    if (kind == kNoHazard || frame < 0 || !FleetFinePosition(fleet)) return;
    const CMobileShipElement& table = GetMobileShipTable();
    // The frames are stacked downwards in cells of 64, so frame 2 takes rows 128 to 192.
    const SRect source{0, kHazardCell * frame, kHazardCell, kHazardCell * frame + kHazardCell};
    for (int i = 0; i < kMarkerCount; ++i) {
        // Bit i of the mask tells whether marker i is in use.
        if (!((table.GetMarkerMask() >> i) & 1)) continue;
        const SWorldPoint offset = FineDelta(fleet, table.GetMarker(i));
        // Sorted, only markers at exactly from are drawn and the next depth is reported, as for
        // ships. Unsorted, every marker in the range is drawn in index order and to stays as it
        // is.
        if (sorted) {
            if (offset.y > from && offset.y < to) to = offset.y;
            if (offset.y != from) continue;
        } else if (offset.y < from || offset.y >= to) {
            continue;
        }
        SPlaced at;
        if (PlaceOffset(offset, 32, at))
            BlitThrough(target, manager_->GetPictures().GetHazardPicture(kind),
                        CentredRect(at.x, at.y, at.size), &source, clip, true);
    }
}

void CShipSprite::DrawDriftMarks(CRenderTarget& target, const SRect& clip, std::int32_t row,
                                 std::int32_t& nextRow) {
    // The mask works as a remainder only if kDriftMarkPhases is a power of two. With 4 phases,
    // tick 6 would give phase 2.
    const int phase = static_cast<int>(GetWorld().GetTickCount() & (kDriftMarkPhases - 1));
    const SRect source{0, kDriftMarkSize * phase, kDriftMarkSize,
                       kDriftMarkSize * phase + kDriftMarkSize};
    for (const SWorldPoint& mark : manager_->GetDriftMarks()) {
        // The next depth is noted before anything is skipped, as in DrawUnitsAtDepth.
        if (mark.y > row && mark.y < nextRow) nextRow = mark.y;
        if (mark.y != row) continue;
        SPlaced at;
        if (!PlaceOffset(mark, kDriftMarkSize, at)) continue;
        SRect part;
        const SRect square = CentredRect(at.x, at.y, at.size);
        if (RectOverlap(square, clip, &part) && IsRectNotEmpty(part))
            BlitThrough(target, manager_->GetPictures().GetDriftMarkPicture(), square, &source,
                        clip, true);
    }
}

// Takes no part in the depth order: Draw calls it after the walk, so the mark covers ships nearer
// than itself.
void CShipSprite::DrawClashMark(CRenderTarget& target, const SRect& clip) {
    CSurface* mark = manager_->GetClashMark();
    SPlaced at;
    if (mark && PlaceOffset(manager_->clashPoint, 16, at))
        BlitThrough(target, mark, CentredRect(at.x, at.y, at.size), nullptr, clip, true);
}

}  // namespace nv7
