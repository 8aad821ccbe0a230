/*
 * Runs the modal lists from which the player picks a town or a force. The caller's record numbers
 * become object references in the same order, so the row the picker returns is also an index into
 * the caller's list. The two town pickers turn that row back into a town number. When the
 * route-map button ends the list, they show the map and open the list again, until a row or the
 * close button ends it or play stops.
 */
#include "town/town_pickers.h"

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "sea/ocean/ocean_screen.h"
#include "town/facility_lists.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/select_object_view.h"
#include "ui/views/sprite_button.h"
#include "world/force/force_element.h"
#include "world/object_ref.h"
#include "world/sea_area.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kExtraId = 2;
constexpr std::uint32_t kListLayer = 401;
constexpr int kHereDistance = 0;
constexpr int kShareDistance = 50;
constexpr int kFarDistance = 200;
constexpr int kCultureGroups = 21;

void WriteName(CObject* record, CTextArea& area, const SRect& rect) {
    // A missing record leaves the name blank instead of being dereferenced.
    const std::string name = record != nullptr ? record->GetName() : std::string();
    area.SetPen({rect.left + 6, rect.top + 2});
    area.Format("%s", name.c_str());
}

bool Playing() {
    return GetGameState() == GameState::Playing;
}

void ShowRouteMap() {
    if (COceanScreens* screens = GetOceanScreens()) screens->RunSeaAreaMap();
}

// One run of the picker over the references with its two buttons; the modal result tells
// which ended it.
int RunPicker(bool& extra, const std::vector<ObjectRef>& ids, COLBDrawLine& drawer,
              bool thisTownButton, const SPoint* position, std::uint32_t layer, bool& byExtra) {
    CSelectObjectView picker;
    byExtra = false;
    // When the picker cannot be created, the caller sees -1 and byExtra false, the same as a list
    // closed without a choice.
    if (!picker.Create(ids.data(), static_cast<int>(ids.size()), &drawer, 0, position, layer,
                       false))
        return -1;
    const int w = CSelectObjectView::kSize.cx;
    const int h = CSelectObjectView::kSize.cy;
    // The text button is 96 wide (8 to 104), the picture button 80 (8 to 88).
    const SRect extraRect{8, h - 24, thisTownButton ? 104 : 88, h - 8};
    if (thisTownButton) {
        // The button is made as a child of the picker and stays with it; only one whose Create
        // failed is deleted here.
        auto* button = new CSurfaceSpriteStringButton();
        if (button->Create(layer, extraRect, kExtraId, &picker, "這個城市", true))
            button->ActivateView();
        else
            delete button;
    } else if (extra) {
        auto* button = new CStandardGraphicalButton();
        if (button->Create(layer, extraRect, kExtraId, &picker, "combtn.nv7", 0, 1, 0, true))
            button->ActivateView();
        else
            delete button;
    }
    auto* close = new CStandardGraphicalButton();
    if (close->Create(layer, {w - 72, h - 24, w - 8, h - 8}, CSelectObjectView::kCloseId, &picker,
                      "infobox.nv7", 0, -1, 0, true))
        close->ActivateView();
    else
        delete close;
    const int row = picker.Run();
    // The row alone cannot tell how the list ended, so the modal result is read as well, before
    // the picker is released.
    byExtra = picker.GetModalResult() == kExtraId;
    picker.Release();
    return row;
}

// Order and count are kept: entry i of the result stands for indices[i], which the callers rely on
// to read the row.
std::vector<ObjectRef> References(std::span<const int> indices, int kind) {
    std::vector<ObjectRef> ids;
    ids.reserve(indices.size());
    for (int n : indices)
        ids.push_back(MakeObjectRef(kind, n));
    return ids;
}

}  // namespace

void CTownSelectDrawLine::DrawLine(CObject* record, CTextArea& area, CSurface& /*surface*/,
                                   const SRect& rect) {
    auto* text = dynamic_cast<CSurfaceTextArea*>(&area);
    const auto* town = dynamic_cast<const CTown*>(record);
    // The colour goes on before the name is written and back to white after the last column, so a
    // yellow row does not tint later text.
    if (columns_ && text != nullptr)
        text->SetTextColor(town != nullptr && TownWantsGoodsStrongly(*town) ? kPanelYellow
                                                                            : kPanelWhite);
    WriteName(record, area, rect);
    if (!columns_ || town == nullptr) return;
    const int cell = area.GetCharSize().cx;
    const SSeaArea* sea = GetSeaArea(town->GetSeaAreaIndex());
    // Columns are placed in character cells: with cells 8 wide, the sea area starts at left + 6 +
    // 144 and the distance at left + 6 + 240.
    area.SetPen({rect.left + 6 + 18 * cell, rect.top + 2});
    area.Format("%s", sea != nullptr ? sea->name : "");
    // The current town is tested first, so it reads 0 even where the hero's force holds a share.
    const int distance = town->GetIndex() == GetCurrentTownIndex() ? kHereDistance
                         : town->GetShare(HeroForceIndex()) > 0    ? kShareDistance
                                                                   : kFarDistance;
    area.SetPen({rect.left + 6 + 30 * cell, rect.top + 2});
    area.Format("%6s", FullWidthNumber(distance));
    if (text != nullptr) text->SetTextColor(kPanelWhite);
}

void CForceSelectDrawLine::DrawLine(CObject* record, CTextArea& area, CSurface& /*surface*/,
                                    const SRect& rect) {
    WriteName(record, area, rect);
}

int RunTownSelectList(bool& extra, std::span<const int> towns, int mode, const SPoint* position,
                      std::uint32_t layer) {
    if (towns.empty()) return -1;
    const std::vector<ObjectRef> ids = References(towns, static_cast<int>(ObjectKind::Town));
    CTownSelectDrawLine drawer(mode == kTownListThisTown);
    bool byExtra = false;
    int row = RunPicker(extra, ids, drawer, mode == kTownListThisTown, position, layer, byExtra);
    // On entry the flag asked for a button; from here on it is the answer. Clearing it makes a
    // chosen row or a plain close report false.
    extra = false;
    if (!byExtra) return row;
    if (mode != kTownListThisTown) {
        // Tells the caller to show the route map and ask again; the row means nothing in this
        // case.
        extra = true;
        return row;
    }
    const int here = GetCurrentTownIndex();
    // Turns the button into an ordinary row: with towns 4, 9, 12 and current town 9, the row
    // becomes 1. If the current town is not listed, the picker's row stands.
    for (std::size_t i = 0; i < towns.size(); ++i)
        if (towns[i] == here) row = static_cast<int>(i);
    return row;
}

int PickTownFromList(std::span<const int> towns) {
    int chosen = -1;
    while (Playing()) {
        // Set again on each round, because the call below overwrites it.
        bool extra = true;
        chosen = RunTownSelectList(extra, towns, CTownScene::kMapMode, nullptr, kListLayer);
        if (!extra) break;
        ShowRouteMap();
    }
    // A row counts only if play is still running, since the game may have ended while the list or
    // map was open.
    return chosen >= 0 && chosen < static_cast<int>(towns.size()) && Playing()
               ? towns[static_cast<std::size_t>(chosen)]
               : edition::kTownNone;
}

int PickTownBySeaArea(int mode) {
    std::vector<int> towns;
    const CTownElement& table = GetTownTable();
    if (mode == kTownListThisTown) {
        const CTown* here = GetCurrentTown();
        const int area = here != nullptr ? here->GetSeaAreaIndex() : kAnyArea;
        // The current town goes first and is listed even if it does not count as discovered.
        if (here != nullptr) towns.push_back(here->GetIndex());
        const auto addArea = [&](int a) {
            for (int n = 0; n < edition::kTownCount; ++n) {
                const CTown& town = table.GetTown(n);
                // The current town is skipped because it is already in the list; undiscovered
                // towns are left out.
                if (&town != here && town.IsDiscovered() && town.GetSeaAreaIndex() == a)
                    towns.push_back(n);
            }
        };
        addArea(area);
        // The town's own area was added above and is skipped here: for area 3 the order is 3, 0,
        // 1, 2, 4 and so on.
        for (int a = 0; a < kSeaAreaCount; ++a)
            if (a != area) addArea(a);
    } else {
        // Within a culture the towns follow in number order, and discovery plays no part.
        for (int culture = 0; culture < kCultureGroups; ++culture)
            for (int n = 0; n < edition::kTownCount; ++n)
                if (table.GetTown(n).GetCultureIndex() == culture) towns.push_back(n);
    }
    // Must come before the loop, which expects a list with at least one row.
    if (towns.empty()) return edition::kTownNone;
    int chosen = -1;
    while (Playing()) {
        // In mode 1 the flag starts false and comes back false, so the list runs once and no route
        // map is shown.
        bool extra = mode != kTownListThisTown;
        chosen = RunTownSelectList(extra, towns, mode, nullptr, kListLayer);
        if (!extra) break;
        ShowRouteMap();
    }
    return chosen >= 0 && chosen < static_cast<int>(towns.size()) && Playing()
               ? towns[static_cast<std::size_t>(chosen)]
               : edition::kTownNone;
}

int ChooseForceFromList(bool& extra, std::span<const int> forces, const SPoint* position,
                        std::uint32_t layer) {
    if (forces.empty()) return -1;
    const std::vector<ObjectRef> ids = References(forces, static_cast<int>(ObjectKind::Force));
    CForceSelectDrawLine drawer;
    bool byExtra = false;
    const int row = RunPicker(extra, ids, drawer, false, position, layer, byExtra);
    // Here too the flag changes from a request into an answer; the caller decides what to do when
    // it is set.
    extra = byExtra;
    return row;
}

}  // namespace nv7
