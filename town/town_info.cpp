#include "town/town_info.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/facility_lists.h"
#include "ui/display/surface.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/presenter.h"
#include "world/ship/ship_element.h"
#include "world/town/culture_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kRefusalMessage = edition::kIsBase ? 24 : 141;
constexpr const char* kBoxPack = "infobox2.nv7";
// The enhanced edition draws the panel's background only when asked; the base edition always,
// from its own numbering of the pack.
constexpr int kPanelBackground = edition::kIsBase ? 9 : 35;
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr int kProductSlots = 5;
constexpr int kRowStep = 24;
constexpr int kFirstListRow = 322;
constexpr int kFullShare = 100;
constexpr int kTiredFatigue = 100;
constexpr std::array<int, kInfluenceSlots> kShareRows = {178, 226, 274};
constexpr std::array<int, kInfluenceSlots> kMarkerRows = {168, 216, 264};
constexpr int kHomeFleetMarker = 2;

// Big5 byte lengths of short names: the panel centres them by bytes, three pixels a byte.
int ByteLength(std::string_view text) {
    return static_cast<int>(text.size());
}

void Write(CSurfaceTextArea& text, SPoint at, const char* format, const char* value) {
    text.SetPen(at);
    text.Format(format, value);
}

void Write(CSurfaceTextArea& text, SPoint at, std::string_view value) {
    const std::string copy(value);
    Write(text, at, "%s", copy.c_str());
}

void DrawInfluence(CSurfaceTextArea& text, const CTown& town) {
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const SInfluenceSlot* slot = town.GetInfluenceEntry(i);
        if (slot == nullptr || slot->IsEmpty()) continue;
        const CForce* force = GetForceTable().GetForceRecord(slot->force);
        if (force == nullptr) continue;
        const int y = kShareRows[static_cast<std::size_t>(i)];
        text.SetTextColor(InfluenceRowColour(slot->force, slot->share));
        Write(text, {12, y - 24}, force->GetKnownName());
        Write(text, {68, y}, "%6s﹪", FullWidthNumber(slot->share));
    }
}

void DrawProducts(CSurfaceTextArea& text, const CTown& town) {
    Write(text, {20, 300}, "特產品");
    const int monopoly = GetTradingItemTable().GetMonopolyGood();
    const bool markMonopoly = !edition::kIsBase && TownProducesMonopolyGood(town.GetIndex());
    int y = kFirstListRow;
    for (int slot = 0; slot < kProductSlots; ++slot) {
        const int good = town.GetProduct(slot, true);
        if (good < 0 || good >= edition::kTradeGoodCount) continue;
        const std::string name = GetTradingItemTable().GetTradingItem(good).GetName();
        if (markMonopoly && good == monopoly) {
            text.SetTextColor(kPanelCyan);
            Write(text, {12, y}, "★%s", name.c_str());
            text.SetTextColor(kPanelWhite);
        } else {
            Write(text, {12, y}, name);
        }
        y += kRowStep;
    }
}

void DrawFleet(CSurfaceTextArea& text) {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr) return;
    Write(text, {20, 300}, "疲勞");
    const int fatigue = fleet->GetFatigue();
    text.SetTextColor(fatigue >= kTiredFatigue ? kPanelRed : kPanelWhite);
    Write(text, {84, 300}, "%s", FullWidthNumber(fatigue));
    text.SetTextColor(kPanelWhite);
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = fleet->GetShipRecords(ships);
    int y = kFirstListRow;
    for (int i = 0; i < count; ++i) {
        const std::string name = ships[static_cast<std::size_t>(i)]->GetShipName();
        Write(text, {12, y}, "%20s", name.c_str());
        y += kRowStep;
    }
}

}  // namespace

CTown* GetCurrentTown() {
    const CFleet* fleet = GetHeroFleet();
    return fleet != nullptr ? GetTownTable().GetTownRecord(fleet->GetTownIndex()) : nullptr;
}

int GetCurrentTownIndex() {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetIndex() : edition::kTownNone;
}

int TownRefusesVisit() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr || !town->WasAttacked()) return 0;
    GetPresenter().ShowMessageId(kRefusalMessage, {});
    return 1;
}

ColorRef InfluenceRowColour(int force, int share) {
    const int hero = HeroForceIndex();
    const CForce* heroForce = GetForceTable().GetForceRecord(hero);
    if (force != hero && heroForce != nullptr && heroForce->GetRelation(force) == kRelationWar)
        return kPanelRed;
    if (share >= kFullShare) return kPanelYellow;
    if (!edition::kIsBase && heroForce != nullptr && force == heroForce->GetHeadForceIndex())
        return kPanelOrange;
    return kPanelWhite;
}

void DrawTownInformation(CSurface& surface, int townNumber, bool withBackground, bool fleetMode) {
    const CTown* town = GetTownTable().GetTownRecord(townNumber);
    if (town == nullptr) return;
    if (withBackground || edition::kIsBase) {
        CBitmap background;
        if (background.LoadIndexedBitmap(kBoxPack, kPanelBackground, 0)) {
            const SBitmapSize size = background.GetSize();
            const SRect dest{0, 0, size.width, size.height};
            surface.DrawBitmap(&background, &dest, nullptr);
        }
        if (withBackground && town->IsDiscovered()) DrawHomeFleetMarkers(town, surface, 4);
    }
    CSurfaceTextArea text(&surface);
    text.BeginDraw();
    text.SetTextColor(kPanelWhite);
    Write(text, {12, 18}, town->GetName());
    const std::string_view kind = town->GetKindName();
    Write(text, {3 * (8 - ByteLength(kind)), 50}, kind);
    if (town->GetCultureIndex() != kCultureNone) {
        if (const CCulture* culture = town->GetCulture()) Write(text, {60, 50}, culture->GetName());
    }
    if (town->IsDiscovered()) {
        Write(text, {12, 82}, GetDegreeName(0));
        Write(text, {67, 82}, "%10s", FullWidthNumber(town->GetDegree(0)));
        Write(text, {12, 106}, GetDegreeName(1));
        Write(text, {67, 106}, "%10s", FullWidthNumber(town->GetDegree(1)));
        const std::string_view condition = town->GetConditionName();
        Write(text, {3 * (24 - ByteLength(condition)), 130}, condition);
        DrawInfluence(text, *town);
        text.SetTextColor(kPanelWhite);
        if (fleetMode)
            DrawFleet(text);
        else
            DrawProducts(text, *town);
    }
    text.EndDraw();
}

void DrawHomeFleetMarkers(const CTown* town, CSurface& surface, int x) {
    if constexpr (edition::kIsBase) return;
    if (town == nullptr) return;
    CSurface marker;
    if (!marker.LoadPackImage(kTownPicturePack, kHomeFleetMarker, false)) return;
    marker.SetColorKey(marker.MatchColor({0, 0}, -1));
    const int w = marker.GetWidth();
    const int h = marker.GetHeight();
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const SInfluenceSlot* slot = town->GetInfluenceEntry(i);
        if (slot == nullptr || slot->IsEmpty()) continue;
        const int count = town->CountHomeFleets(slot->force);
        if (count <= 0) continue;
        const int y = kMarkerRows[static_cast<std::size_t>(i)];
        const SRect dest{x, y, x + w, y + h};
        surface.CopySurface(&marker, &dest, nullptr);
        CSurfaceTextArea text(&surface);
        text.BeginDraw();
        text.SetTextColor(kPanelWhite);
        Write(text, {x + w - 8, y + 16}, "%s", FullWidthNumber(count));
        text.EndDraw();
    }
}

int CTownInformationView::Create(int town, std::uint32_t layer, SPoint position, int id,
                                 CView* parent) {
    const SRect rect{position.x, position.y, position.x + kWidth, position.y + kHeight};
    const int created = CSurfaceSpriteView::Create(layer, rect, id, parent);
    if (!created) return created;
    town_ = town;
    const SRect whole{0, 0, kWidth, kHeight};
    FillRect(&whole, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    DrawTownInformation(*this, town, true, false);
    return created;
}

// ---- pictures ----

bool IsTownDeveloped(const CTown& town) {
    constexpr int kDeveloped = 2500;
    return town.GetDegree(0) > kDeveloped && town.GetDegree(1) > kDeveloped;
}

int BaseEditionTownPicture(int town) {
    static constexpr int kOwnPictureTowns[] = {0,  2,  5,  7,  11, 13, 15, 19, 22, 25, 29,
                                               34, 38, 42, 47, 50, 54, 57, 58, 61, 65};
    struct SSharedPicture {
        int first;
        int last;
        int picture;
    };
    static constexpr SSharedPicture kSharedPictures[] = {
        {32, 33, 43}, {35, 37, 43}, {72, 75, 43}, {23, 24, 44}, {26, 28, 44}, {39, 41, 44},
        {76, 76, 44}, {43, 46, 45}, {48, 49, 45}, {51, 53, 45}, {77, 84, 45}, {55, 56, 46},
        {85, 85, 46}, {59, 60, 47}, {62, 64, 48}, {66, 71, 48}};
    constexpr int kOtherTownsPicture = 42;
    const auto* own = std::find(std::begin(kOwnPictureTowns), std::end(kOwnPictureTowns), town);
    if (own != std::end(kOwnPictureTowns))
        return 2 * static_cast<int>(own - std::begin(kOwnPictureTowns));
    for (const SSharedPicture& shared : kSharedPictures)
        if (town >= shared.first && town <= shared.last) return shared.picture;
    return kOtherTownsPicture;
}

int GetTownPictureBase(const CTown& town) {
    if constexpr (edition::kIsBase) return BaseEditionTownPicture(town.GetIndex());
    struct SOwnPicture {
        int town;
        int picture;
    };
    // Towns with a panorama of their own.
    static constexpr SOwnPicture kOwn[] = {
        {0, 3},   {2, 5},   {5, 7},   {7, 9},   {11, 11}, {13, 13}, {15, 15},
        {19, 17}, {22, 19}, {25, 21}, {29, 23}, {34, 25}, {38, 27}, {42, 29},
        {47, 31}, {50, 33}, {54, 35}, {57, 37}, {58, 39}, {61, 41}, {65, 43}};
    // Towns whose panorama changes once developed: (towns, undeveloped, developed).
    struct SGrowingPicture {
        int towns[2];
        int plain;
        int developed;
    };
    static constexpr SGrowingPicture kGrowing[] = {{{86, 96}, 52, 53},
                                                   {{87, 92}, 54, 55},
                                                   {{88, 90}, 56, 57},
                                                   {{89, 94}, 58, 59},
                                                   {{95, 95}, 50, 39}};
    const int n = town.GetIndex();
    for (const SOwnPicture& own : kOwn)
        if (own.town == n) return own.picture;
    for (const SGrowingPicture& growing : kGrowing) {
        if (growing.towns[0] == n || growing.towns[1] == n)
            return IsTownDeveloped(town) ? growing.developed : growing.plain;
    }
    switch (town.GetCultureIndex()) {
        case 8:
        case 9:
        case 12:
            return 47;
        case 10:
        case 11:
            return 46;
        case 13:
        case 14:
        case 15:
            return 48;
        case 16:
            return 49;
        case 18:
            return 50;
        case 19:
        case 20:
            return 51;
        default:
            return 45;
    }
}

int GetTownPictureNumber(const CTown& town, int facility) {
    const int base = GetTownPictureBase(town);
    const bool harbourSide = facility == kFacilityExchange || facility == kFacilityShipyard ||
                             facility == kFacilityHarbour;
    return !harbourSide && town.IsCity() ? base + 1 : base;
}

bool DrawTownPicture(CSurfaceBase& target, const CTown& town, int facility, const SRect* dest,
                     const SRect* source) {
    CBitmap picture;
    if (!picture.LoadPackBitmap(kTownPicturePack, GetTownPictureNumber(town, facility)))
        return false;
    return target.DrawBitmap(&picture, dest, source) != 0;
}

}  // namespace nv7
