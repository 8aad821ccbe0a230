/*
 * Keeps a snapshot of the values in the box and repaints when a fresh snapshot differs. At each
 * update the sprite asks its surface to refresh: the surface settles which battle unit is wanted,
 * gathers the values, compares them with the last ones and, on a difference or a pending redraw,
 * paints either the unit or the voyage. ShowUnit and ClearUnit just note a wish, which the next
 * refresh may replace. Drawing to the screen copies from the finished surface.
 */
#include "sea/ocean/ocean_info.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/format.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "sea/ocean/ocean_panel_sprites.h"
#include "sea/sea_world.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/sea_area.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"
#include "world/world_data.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kInfoLayer = 2;
constexpr int kSurveyor = 4;
constexpr int kSurveying = 3;
constexpr int kFirstBarPicture = 31;
constexpr int kFatigueLimit = 100;
constexpr SSize kCell{6, 12};
constexpr SPoint kBarAt{16, 121};
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kRed = 0x0000FF;

std::string Formatted(const char* format, int value) {
    std::array<char, 32> text{};
    FormatInto(text, format, value);
    return text.data();
}

std::string FullWidth(int value) {
    std::array<char, 32> text{};
    FormatInto(text, "%4s", FullWidthNumber(value));
    return text.data();
}

}  // namespace

bool IsPositionKnown() {
    const int skill = PlayerFleetData().GetShipPostSkill(kSurveyor, kSurveying, 0);
    // This answer comes before the fleet is looked up, so it holds even without a hero fleet; a
    // skill of exactly 200 still goes on to the sea area test.
    if (skill > 200) return true;
    if (skill < 1) return false;
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return false;
    const SWorldPoint p = hero->GetCurrentPosition();
    return FindSeaAreaAt(p.x, p.y) != kAnyArea;
}

int ChooseInfoUnit(int shown) {
    if (!GetMobileShipTable().InBattle()) return kNoInfoUnit;
    // A unit already shown is kept while it is present and in action, so the box does not jump
    // between units; once it drops out, the flagship takes its place.
    if (shown != kNoInfoUnit) {
        const CMobileShip* unit = GetMobileShipTable().GetMobileShip(shown);
        if (unit != nullptr && unit->IsShipPresent() && unit->IsInAction()) return shown;
    }
    const CMobileShip* flagship = GetPresentFlagshipUnit();
    return flagship != nullptr ? flagship->GetIndex() : kNoInfoUnit;
}

// Fields outside the chosen mode keep their defaults, so a change in them cannot cause a needless
// redraw. Without a present ship at the index the voyage values are taken and v.unit stays
// kNoInfoUnit, by which Redraw chooses what to draw.
SInfoValues GatherInfoValues(int unitIndex) {
    SInfoValues v;
    const CFleet* hero = GetHeroFleet();
    const CMobileShip* unit = GetMobileShipTable().GetMobileShip(unitIndex);
    if (unit != nullptr && unit->IsShipPresent()) {
        v.unit = unitIndex;
        v.durability = unit->GetDurability();
        if (!unit->IsCreature()) v.sailors = unit->GetSailors();
    } else {
        GetWorld().GetMonthDayTick(&v.month, &v.day, nullptr);
        v.positionKnown = IsPositionKnown();
        if (v.positionKnown && hero != nullptr)
            WorldToLatLong(hero->GetCurrentPosition(), &v.longitude, &v.latitude);
        v.seaEvent = PlayerFleetData().GetSeaEvent();
        for (int place = 0; hero != nullptr && place < kFleetShipPlaces; ++place) {
            const CFleetShip& ship = hero->GetFleetShip(place);
            if (const CShipBase* object = ship.GetShipObject())
                v.totalSailors += object->GetSailors();
            if (const CShip* record = ship.GetShip()) {
                v.food += record->GetFood();
                v.water += record->GetWater();
            }
        }
    }
    const bool creature = unit != nullptr && unit->IsShipPresent() && unit->IsCreature();
    if (!creature && hero != nullptr) v.fatigue = hero->GetFatigue();
    return v;
}

// The product is taken in 64 bits before the division: a picture 120 wide at durability 50 of 200
// gives 6000 / 200 = 30. Durability above the maximum is clamped to the full picture, and a very
// small one can round down to 0, an empty bar.
int DurabilityBarWidth(int pictureWidth, int durability, int maxDurability) {
    if (maxDurability <= 0 || durability <= 0) return 0;
    const std::int64_t width = static_cast<std::int64_t>(pictureWidth) * durability / maxDurability;
    return static_cast<int>(std::clamp<std::int64_t>(width, 0, pictureWidth));
}

// Multiplying instead of dividing keeps the thirds exact. With a maximum of 100, 67 gives 201 >
// 200 and picture 31, 66 gives 198 and picture 32, and 33 gives 99, not above 100, and picture 33.
int DurabilityBarPicture(int durability, int maxDurability) {
    const std::int64_t d = static_cast<std::int64_t>(durability) * 3;
    if (d > static_cast<std::int64_t>(maxDurability) * 2) return kFirstBarPicture;
    if (d > maxDurability) return kFirstBarPicture + 1;
    return kFirstBarPicture + 2;
}

// ---- the surface ----

int CInfoSurface::Create(SSize size) {
    if (!CSurface::Create(size)) return 0;
    SetColorKey(ColorToPixel(kPanelKeyColor));
    for (int i = 0; i < 3; ++i) {
        bars_[i] = LoadPanelPicture(kFirstBarPicture + i, kFirstBarPicture + i);
        if (!bars_[i]) {
            Release();
            return 0;
        }
        bars_[i]->SetColorKey(bars_[i]->ColorToPixel(kPanelKeyColor));
    }
    // A surface made again still has the old values in shown_, so without this flag the comparison
    // in Refresh could find no change and leave it unpainted.
    redraw_ = true;
    return 1;
}

void CInfoSurface::Release() {
    for (auto& bar : bars_)
        bar.reset();
    CSurface::Release();
}

void CInfoSurface::ShowUnit(int unit) {
    if (unit == kNoInfoUnit) {
        const CMobileShip* flagship = GetPresentFlagshipUnit();
        if (flagship == nullptr) return;
        unit = flagship->GetIndex();
    }
    if (unit != wantedUnit_) redraw_ = true;
    wantedUnit_ = unit;
}

void CInfoSurface::ClearUnit(int unit) {
    if (unit == kNoInfoUnit) {
        const CMobileShip* flagship = GetPresentFlagshipUnit();
        if (flagship == nullptr) return;
        unit = flagship->GetIndex();
    }
    // A request to clear some other unit is ignored, so the box keeps its current one. After a
    // clear, the next Refresh in battle turns to the flagship if one is present.
    if (wantedUnit_ != unit) return;
    wantedUnit_ = kNoInfoUnit;
    redraw_ = true;
}

int CInfoSurface::Refresh() {
    const bool battle = GetMobileShipTable().InBattle();
    wantedUnit_ = ChooseInfoUnit(wantedUnit_);
    // Without a unit the values gathered would be the voyage's, so in battle the box keeps its
    // last picture; a pending redraw_ stays set for a later call.
    if (battle && wantedUnit_ == kNoInfoUnit) return 0;
    const SInfoValues now = GatherInfoValues(wantedUnit_);
    if (now != shown_) {
        shown_ = now;
        redraw_ = true;
    }
    if (!redraw_) return 0;
    Redraw();
    return 1;
}

void CInfoSurface::Redraw() {
    redraw_ = false;
    ++drawCount_;
    // The key colour wipes the old text, and the keyed blit in Draw leaves those pixels out, so
    // the panel behind shows through.
    FillRect(nullptr, ColorToPixel(kPanelKeyColor));
    if (shown_.unit != kNoInfoUnit)
        DrawUnit();
    else
        DrawVoyage();
}

// Numbers come from the snapshot, while name, type, captain and guns are read from the unit at
// this moment. Refresh compares the snapshot alone, so a changing value added here needs a member
// in SInfoValues to bring about a redraw.
void CInfoSurface::DrawUnit() {
    const CMobileShip* unit = GetMobileShipTable().GetMobileShip(shown_.unit);
    if (unit == nullptr) return;
    const bool creature = unit->IsCreature();
    CSurfaceTextArea area(this);
    area.SetFontSize(kCell);
    area.SetTextColor(kWhite);
    area.BeginDraw();
    area.DrawString({18, 11}, unit->GetName());
    const CShipType* type = unit->GetShipType();
    area.DrawString({8, 34}, creature || type == nullptr ? "？？？" : type->GetName());
    area.DrawString({130, 34}, "型");
    const CShip* record = unit->GetShipRecord();
    const CPerson* captain = record != nullptr ? record->GetCaptainRecord() : nullptr;
    if (unit->GetOceanSlot() == 0 && captain != nullptr) {
        area.DrawString({8, 59}, captain->GetName());
        area.DrawString({120, 59}, "艦長");
    }
    if (!creature) {
        area.DrawString({9, 82}, "武裝");
        if (unit->GetGunCount() > 0) area.DrawString({48, 82}, GetGunTypeName(unit->GetGunType()));
    }
    area.DrawString({24, 106}, "耐久力");
    area.DrawString({86, 106}, Formatted("%4d", shown_.durability));
    area.DrawString({12, 154}, "水手");
    area.DrawString({36, 170}, creature ? " —" : Formatted("%4d", shown_.sailors));
    area.DrawString({84, 154}, "疲勞");
    if (!creature) area.SetTextColor(shown_.fatigue >= kFatigueLimit ? kRed : kWhite);
    area.DrawString({108, 170}, creature ? " —" : Formatted("%4d", shown_.fatigue));
    area.EndDraw();
    const int maximum = unit->GetMaxDurability();
    // DurabilityBarPicture answers 31 to 33, so the index runs from 0 to 2. Source and destination
    // get the same width, which cuts the bar off at the right rather than squeezing it.
    CSurface* bar =
        bars_[DurabilityBarPicture(shown_.durability, maximum) - kFirstBarPicture].get();
    const int width = DurabilityBarWidth(bar->GetWidth(), shown_.durability, maximum);
    if (width > 0) {
        const SRect dest{kBarAt.x, kBarAt.y, kBarAt.x + width, kBarAt.y + bar->GetHeight()};
        const SRect source{0, 0, width, bar->GetHeight()};
        CopySurface(bar, &dest, &source);
    }
}

void CInfoSurface::DrawVoyage() {
    CSurfaceTextArea area(this);
    area.SetFontSize(kCell);
    area.SetTextColor(kWhite);
    area.BeginDraw();
    // Month and day count from 0, so month 0 prints as 1.
    area.DrawString({20, 18}, FullWidth(shown_.month + 1));
    area.DrawString({52, 18}, "月");
    area.DrawString({84, 18}, FullWidth(shown_.day + 1));
    area.DrawString({116, 18}, "日");
    if (shown_.positionKnown) {
        // The sign gives the hemisphere and the digits are printed without it: latitude -35
        // appears as 北 35, 35 as 南 35, and 0 has no letter.
        if (shown_.latitude != 0) area.DrawString({17, 42}, shown_.latitude < 0 ? "北" : "南");
        area.DrawString({41, 42}, Formatted("%3d", std::abs(shown_.latitude)));
        if (shown_.longitude != 0) area.DrawString({80, 42}, shown_.longitude < 0 ? "西" : "東");
        area.DrawString({104, 42}, Formatted("%3d", std::abs(shown_.longitude)));
    } else {
        area.DrawString({41, 42}, "???");
        area.DrawString({104, 42}, "???");
    }
    area.DrawString({42, 66}, GetSeaEventName(shown_.seaEvent, "普通"));
    area.DrawString({12, 106}, "糧食");
    area.DrawString({36, 122}, Formatted("%4d", shown_.food));
    area.DrawString({84, 106}, "水");
    area.DrawString({108, 122}, Formatted("%4d", shown_.water));
    area.DrawString({12, 154}, "水手");
    area.DrawString({36, 170}, Formatted("%4d", shown_.totalSailors));
    area.DrawString({84, 154}, "疲勞");
    area.SetTextColor(shown_.fatigue >= kFatigueLimit ? kRed : kWhite);
    area.DrawString({108, 170}, Formatted("%4d", shown_.fatigue));
    area.EndDraw();
}

// ---- the sprite ----

CFrameInfoSprite::~CFrameInfoSprite() {
    CFrameInfoSprite::Release();
}

int CFrameInfoSprite::Create(const SRect& rect) {
    rect_ = rect;
    info_ = std::make_unique<CInfoSurface>();
    // The info box is part of the panel's ground, under its 3-D shapes in the base edition.
    if constexpr (edition::kIsBase) SetFront(false);
    if (!info_->Create({rect.right - rect.left, rect.bottom - rect.top}) ||
        !ShowSprite(kInfoLayer)) {
        Release();
        return 0;
    }
    return 1;
}

void CFrameInfoSprite::Release() {
    HideSprite();
    info_.reset();
}

void CFrameInfoSprite::Update() {
    if (info_ && info_->Refresh()) Invalidate();
}

void CFrameInfoSprite::ShowUnit(int unit) {
    if (info_) info_->ShowUnit(unit);
}

void CFrameInfoSprite::ClearUnit(int unit) {
    if (info_) info_->ClearUnit(unit);
}

int CFrameInfoSprite::Draw(CRenderTarget& target) {
    SRect clip;
    if (!info_ || !target.GetUpdateRect(rect_, &clip)) return 0;
    // The clip is in target coordinates, so the box's corner is taken off: with rect_.left 500, a
    // clip from 520 to 560 copies surface columns 20 to 60.
    const SRect source{clip.left - rect_.left, clip.top - rect_.top, clip.right - rect_.left,
                       clip.bottom - rect_.top};
    return target.Blit(info_.get(), &clip, &source, kBlitKeySource);
}

}  // namespace nv7
