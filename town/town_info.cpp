/*
 * Finds the town the hero's fleet lies in, draws a town's panel of facts, and chooses and draws
 * its picture. The panel path runs from a town number through the town table: name, kind and
 * culture are written for a town with a record, the rest only once it is discovered. The helpers
 * write through one text area opened by DrawTownInformation, and its text colour carries over
 * between them, so white has to be restored after a coloured row. The base edition has its own
 * picture numbers and leaves out the home-fleet markers, the monopoly star and the head-force
 * colour.
 */
#include "town/town_info.h"

#include <array>
#include <string>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/facility_lists.h"
#include "town/town_picture_choice.h"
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
// Ten pixels above the matching share row, so the two tables must be moved together.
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
    // A string_view need not end in a zero byte, so it is copied before %s reads it.
    const std::string copy(value);
    Write(text, at, "%s", copy.c_str());
}

void DrawInfluence(CSurfaceTextArea& text, const CTown& town) {
    for (int i = 0; i < kInfluenceSlots; ++i) {
        const SInfluenceSlot* slot = town.GetInfluenceEntry(i);
        // An empty slot leaves its row blank instead of closing the gap, because the home-fleet
        // markers are placed by the same slot index.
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
        // Skipped before y advances, so the shown goods close up: with only slots 0 and 2 filled
        // they stand at 322 and 346.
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
    // Turns red from 100 up; the ships below need the colour set back to white.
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
    // The order of the tests is the priority: a force at war stays red even with a share of 100,
    // and a head force with a full share is yellow, not orange. The hero's own force skips the war
    // test.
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
        // A failed load does not stop the panel: the text is then written over what the surface
        // already holds.
        if (background.LoadIndexedBitmap(kBoxPack, kPanelBackground, 0)) {
            const SBitmapSize size = background.GetSize();
            const SRect dest{0, 0, size.width, size.height};
            surface.DrawBitmap(&background, &dest, nullptr);
        }
        // Done before the panel's own text area is opened, since the markers begin and end text
        // areas of their own on the same surface.
        if (withBackground && town->IsDiscovered()) DrawHomeFleetMarkers(town, surface, 4);
    }
    CSurfaceTextArea text(&surface);
    text.BeginDraw();
    text.SetTextColor(kPanelWhite);
    Write(text, {12, 18}, town->GetName());
    const std::string_view kind = town->GetKindName();
    // Centres the kind in a field of eight bytes: four bytes give x = 12, eight give 0. The
    // condition below uses a field of 24 bytes, so eight bytes start at 48.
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
        // DrawInfluence may leave the colour of its last row behind.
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
    // The pixel at (0, 0) supplies the transparent colour, so the marker's top left corner must be
    // background.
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
    // The fill and the key come before the panel: pixel (0, 0) is still magenta then, so magenta
    // becomes the transparent colour. Painting first could put a background pixel there. For a
    // town without a record nothing more is drawn and the view stays wholly transparent.
    FillRect(&whole, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    DrawTownInformation(*this, town, true, false);
    return created;
}

// ---- pictures ----

bool IsTownDeveloped(const CTown& town) {
    constexpr int kDeveloped = 2500;
    // Both degrees must be above 2500; a town with 2500 and 4000 does not qualify.
    return town.GetDegree(0) > kDeveloped && town.GetDegree(1) > kDeveloped;
}

int BaseEditionTownPicture(int town) {
    return town_pictures::BaseFirstPicture(town);
}

int GetTownPictureBase(const CTown& town) {
    // The base edition looks only at the town number; culture and development are passed to the
    // enhanced choice alone.
    if constexpr (edition::kIsBase) return BaseEditionTownPicture(town.GetIndex());
    return town_pictures::EnhancedFirstPicture(town.GetIndex(), town.GetCultureIndex(),
                                               IsTownDeveloped(town));
}

int GetTownPictureNumber(const CTown& town, int facility) {
    const int base = GetTownPictureBase(town);
    const bool harbourSide = facility == kFacilityExchange || facility == kFacilityShipyard ||
                             facility == kFacilityHarbour;
    // With a base of 10, a city gives 10 for its shipyard and 11 for a facility off the harbour
    // side; a town that is not a city gives 10 for both.
    return !harbourSide && town.IsCity() ? base + 1 : base;
}

bool DrawTownPicture(CSurfaceBase& target, const CTown& town, int facility, const SRect* dest,
                     const SRect* source) {
    CBitmap picture;
    if (!picture.LoadPackBitmap(kTownPicturePack, GetTownPictureNumber(town, facility)))
        return false;
    // The answer is also false when the picture loads but the drawing itself returns 0.
    return target.DrawBitmap(&picture, dest, source) != 0;
}

}  // namespace nv7
