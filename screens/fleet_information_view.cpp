/*
 * Shows a modal panel about one fleet, with its name, commander, ships and orders, and buttons
 * that lead to further screens. RunFleetInformationView drives it: Create draws the panel and adds
 * the buttons that suit the fleet, the report strip slides out from behind it, clicks arrive in
 * OnChildCommand, and the strip slides back before everything is released. The edition decides at
 * compile time which buttons exist and whether there is a report strip. Two replaceable runner
 * functions let other code supply the ship and detail panels.
 */
#include "screens/fleet_information_view.h"

#include <array>
#include <string>
#include <utility>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "game/management_screens.h"
#include "platform/window.h"
#include "screens/management_screens.h"
#include "screens/screen_colours.h"
#include "sea/maps/select_town_route_map.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person.h"
#include "world/ship/ship_object.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr const char* kBoxPack = "infobox2.nv7";
constexpr const char* kButtonPack = "infobox.nv7";
// Both editions load from the same packs but find the background and the commander button under
// different picture numbers.
constexpr int kBackgroundPicture = edition::kIsBase ? 5 : 30;
constexpr int kCommanderPicture = edition::kIsBase ? 46 : 68;
constexpr int kReportPicture = 31;
constexpr int kClosePicture = 1;
constexpr int kSlideStep = 8;

// Both are null until set. Without a ship runner the panel opens the general ship list, and
// without a detail runner the detail button does nothing.
ShipPanelRunner g_shipPanelRunner = nullptr;
FleetDetailRunner g_fleetDetailRunner = nullptr;

const CFleet* FleetRecord(int fleet) {
    return GetFleetTable().GetFleetRecord(fleet);
}

}  // namespace

// Returns the runner that was set before, so a caller can put it back later. Passing null removes
// the current one.
ShipPanelRunner SetShipPanelRunner(ShipPanelRunner runner) {
    return std::exchange(g_shipPanelRunner, runner);
}

FleetDetailRunner SetFleetDetailRunner(FleetDetailRunner runner) {
    return std::exchange(g_fleetDetailRunner, runner);
}

CProxyFleetReportSurfaceSprite::~CProxyFleetReportSurfaceSprite() {
    CProxyFleetReportSurfaceSprite::Release();
}

// The sprite leaves the screen before the base class releases it.
void CProxyFleetReportSurfaceSprite::Release() {
    Hide();
    CSurfaceSprite::Release();
}

// Release does nothing on a panel that is not created, so one whose Create never succeeded can be
// destroyed without harm.
CFleetInformationView::~CFleetInformationView() {
    CFleetInformationView::Release();
}

int CFleetInformationView::Create(int fleet, bool allowOrders, std::uint32_t layer,
                                  const SPoint* position) {
    fleet_ = fleet;
    allowOrders_ = allowOrders;
    // Without a position the panel is centred in the client area.
    const SPoint at = position != nullptr ? *position
                                          : SPoint{(platform::kClientWidth - kWidth) / 2,
                                                   (platform::kClientHeight - kHeight) / 2};
    if (!CSurfaceSpriteView::Create(layer, {at.x, at.y, at.x + kWidth, at.y + kHeight}, -1,
                                    nullptr))
        return 0;
    DrawContents();

    const CFleet* record = FleetRecord(fleet);
    // The button is added only for a fleet with a commander, because its command needs a person to
    // show.
    if (record != nullptr && record->GetCommander() != nullptr)
        AddGraphicalButton(kCommanderId, {240, 72, 304, 88}, kBoxPack, kCommanderPicture);
    // This is false when there is no record, which is what allows the branches below to use the
    // record without testing it again.
    const bool heroSide =
        record != nullptr && (record->IsHeroForceFleet() || record->IsForceHeadedByHero());
    if (allowOrders && heroSide) {
        if constexpr (edition::kIsBase) {
            // One button: the hero's own fleet looks at its ships, any other takes new orders.
            if (record->IsHeroFleet())
                AddStringButton(kShipsId, {160, 160, 224, 176}, "船資訊");
            else
                AddStringButton(kOrdersId, {160, 160, 224, 176}, "更改命令");
        } else {
            // Here the two buttons are independent. Another fleet of the hero's force gets both,
            // the hero's own fleet gets no order button, and a fleet outside his force gets no
            // ship button.
            if (!record->IsHeroFleet()) AddStringButton(kOrdersId, {240, 96, 304, 112}, "變更命令");
            if (record->IsHeroForceFleet())
                AddStringButton(kShipsId, {160, 160, 224, 176}, "船資訊");
        }
    }
    AddGraphicalButton(kCloseId, {256, 160, 304, 176}, kButtonPack, kClosePicture);
    if constexpr (edition::kIsBase) {
        // The local fleets show their report on a panel of their own.
        if (fleet >= kFirstProxyFleet && fleet < kFirstProxyFleet + kProxyFleetCount &&
            record != nullptr)
            AddStringButton(kDetailId, {240, 96, 304, 112}, "詳細資訊");
    } else {
        // This comes after the panel itself is created, since the strip takes its place and layer
        // from it.
        CreateReport();
    }
    return 1;
}

// The panel's layer is passed on to the button. A button that cannot be created is deleted at once
// and the panel goes on without it.
void CFleetInformationView::AddGraphicalButton(int id, const SRect& rect, const char* pack,
                                               int picture) {
    auto* button = new CStandardGraphicalButton();
    if (button->Create(GetLayer(), rect, id, this, pack, picture, -1, 0, true))
        button->ActivateView();
    else
        delete button;
}

void CFleetInformationView::AddStringButton(int id, const SRect& rect, const char* caption) {
    auto* button = new CSurfaceSpriteStringButton();
    if (button->Create(GetLayer(), rect, id, this, caption, true))
        button->ActivateView();
    else
        delete button;
}

// Draws three amounts onto a strip, with lines at heights 20, 44 and 68, and shows it centred on
// the panel and level with its top. If there is no report or the picture fails to load,
// reportSprite_ stays null and SlideReport does nothing.
void CFleetInformationView::CreateReport() {
    const CFleet* record = FleetRecord(fleet_);
    const CProxyFleetReport* report = record != nullptr ? record->GetProxyFleetReport() : nullptr;
    if (report == nullptr) return;
    auto strip = std::make_unique<CProxyFleetReportSurfaceSprite>();
    if (!strip->LoadIndexedImage(kBoxPack, kReportPicture, 0, false)) return;
    CSurfaceTextArea text(strip.get());
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    const std::array<int, 3> values = {CProxyFleetReport::kIncome, CProxyFleetReport::kExpenses,
                                       CProxyFleetReport::kInvestment};
    for (std::size_t i = 0; i < values.size(); ++i) {
        text.SetPen({76, 20 + 24 * static_cast<int>(i)});
        text.Format("%16s", FullWidthNumber(ShownMoney(report->Get(values[i]))));
    }
    text.EndDraw();
    const SRect panel = CRectView::GetScreenRect();
    const int w = strip->GetWidth();
    const int left = panel.left + kWidth / 2 - w / 2;
    // One layer below the panel, so the panel covers the strip where they overlap until
    // SlideReport moves it up.
    strip->Show({left, panel.top, left + w, panel.top + strip->GetHeight()}, GetLayer() - 1);
    reportSprite_ = std::move(strip);
}

// Also called again after the order menu, so it paints the whole background first and reads
// everything from the record anew. If the picture is missing, a black fill takes its place and the
// text is still drawn.
void CFleetInformationView::DrawContents() {
    CBitmap background;
    if (background.LoadIndexedBitmap(kBoxPack, kBackgroundPicture, 0))
        DrawBitmap(&background, nullptr, nullptr);
    else
        FillRect(nullptr, ColorToPixel(MakeColorRef(0, 0, 0)));
    const CFleet* record = FleetRecord(fleet_);
    if (record == nullptr) return;
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    const std::string name = record->GetName();
    text.DrawString({18, 18}, name);
    if (const CPerson* commander = record->GetCommander()) {
        text.SetPen({18, 42});
        text.Format("%s提督", commander->GetFirstAndLastName().c_str());
    }
    std::array<CFleetShip, kFleetShipPlaces> slots{};
    const int count = record->CopyShipSlots(slots, true);
    // Each ship keeps the line of its slot: 66, 90, 114 and so on. A slot without a ship object
    // leaves its line blank.
    for (int i = 0; i < count; ++i) {
        const CShipBase* ship = slots[static_cast<std::size_t>(i)].GetShipObject();
        if (ship != nullptr) text.DrawString({18, 66 + 24 * i}, ship->GetShipName());
    }
    text.DrawString({148, 106}, "目的");
    // The hero's own fleet shows no order name, but the target town is named for any fleet whose
    // order target has a town record.
    if (!record->IsHeroFleet()) text.DrawString({148, 130}, record->GetOrderName());
    if (const CTown* town = GetTownTable().GetTownRecord(record->GetOrderTarget()))
        text.DrawString({196, 130}, town->GetName());
    text.EndDraw();
}

// Moves the strip by its own height, upwards when out is true, and draws one frame per step. A
// height of 100 takes twelve steps of 8 and a last one of 4. Because both directions cover exactly
// one height, sliding out and back ends where it began.
void CFleetInformationView::SlideReport(bool out) {
    if (!reportSprite_) return;
    // Held for the whole slide, until the function returns.
    SuspendDispatch hold;
    const int height = reportSprite_->GetHeight();
    const SRect start = reportSprite_->GetScreenRect();
    for (int moved = 0; moved < height;) {
        moved = std::min(moved + kSlideStep, height);
        const int dy = out ? -kSlideStep : kSlideStep;
        SRect rect = reportSprite_->GetScreenRect();
        rect.top += dy;
        rect.bottom += dy;
        // The last step lands exactly one height from where the slide began.
        if (moved == height) {
            const int end = out ? -height : height;
            rect = {start.left, start.top + end, start.right, start.bottom + end};
        }
        // Invalidated both before and after the move, so that the area the strip leaves is
        // repainted as well as the one it enters.
        reportSprite_->Invalidate();
        reportSprite_->SetRect(rect);
        reportSprite_->Invalidate();
        ViewManager().StepFrame();
    }
}

// Commands with a case of their own leave the panel open. Any other id, the close button's
// included, ends the modal loop with that id as its result.
int CFleetInformationView::OnChildCommand(CView* /*child*/, int id,
                                          const STriggerState& /*trigger*/) {
    const CFleet* record = FleetRecord(fleet_);
    switch (id) {
        case kCommanderId:
            if (record != nullptr && record->GetCommander() != nullptr) {
                const int commander = record->GetCommanderIndex();
                // The base program's panel stands at the screen's left.
                static constexpr SPoint kPersonPanelAt{16, 0};
                // ShowPersonPanel is tried first, and the management screens step in only if it
                // reports failure.
                if (!ShowPersonPanel({&commander, 1}, 0, &kPersonPanelAt, GetLayer()))
                    GetManagementScreens().ShowPersonInformation({&commander, 1}, 0, GetLayer());
            }
            return 1;
        case kDetailId:
            if (g_fleetDetailRunner != nullptr) g_fleetDetailRunner(fleet_);
            return 1;
        case kShipsId: {
            if (record == nullptr) return 1;
            std::array<int, kFleetShipPlaces> ships{};
            if (g_shipPanelRunner != nullptr) {
                // The base panel pages through the hero's ships in action; none in action shows
                // nothing.
                const CFleet* hero = GetHeroFleet();
                const int inAction = hero != nullptr
                                         ? hero->ListShipIndices(ships, /*skipFlagship=*/false,
                                                                 /*skipOutOfAction=*/true)
                                         : 0;
                if (inAction > 0)
                    g_shipPanelRunner(
                        std::span<const int>(ships.data(), static_cast<std::size_t>(inAction)), 0,
                        GetLayer());
                return 1;
            }
            // Ships out of action are left out, so a fleet with none in action opens no list.
            const int count = record->ListShipIndices(ships, /*skipFlagship=*/false,
                                                      /*skipOutOfAction=*/true);
            if (count > 0) {
                ShipListRequest request;
                request.ships = std::span<const int>(ships.data(), static_cast<std::size_t>(count));
                request.fleet = fleet_;
                request.tab = shipListTab_;
                GetManagementScreens().ShowShipList(request);
                // Keeps the tab the player left the list on, so the next opening from this panel
                // starts there.
                shipListTab_ = request.tab;
            }
            return 1;
        }
        case kOrdersId:
            RunFleetOrderMenu(fleet_, true);
            // The menu may have changed the order or its target, so the text is drawn again from
            // the record.
            DrawContents();
            CModelFlatSprite::Invalidate();
            return 1;
        default:
            EndModal(id);
            return 1;
    }
}

// Buttons and strip go before the base class detaches. A strip that was never made is simply
// skipped.
int CFleetInformationView::Detach() {
    DestroyChildren();
    if (reportSprite_) reportSprite_->Release();
    reportSprite_.reset();
    return CSurfaceSpriteView::Detach();
}

void CFleetInformationView::Release() {
    if (!IsCreated()) return;
    DestroyChildren();
    // Destroying the strip also hides it and releases its picture through its destructor.
    reportSprite_.reset();
    CSurfaceSpriteView::Release();
}

// The strip slides back while the panel is still active, because releasing the panel destroys the
// strip. Release is called even when Create failed, and then returns early if nothing was created.
void RunFleetInformationView(int fleet, bool allowOrders, const SPoint* position,
                             std::uint32_t layer) {
    CFleetInformationView panel;
    if (panel.Create(fleet, allowOrders, layer, position)) {
        panel.ActivateView();
        panel.SlideReport(true);
        panel.RunModal(-1);
        panel.SlideReport(false);
        panel.DeactivateView();
    }
    panel.Release();
}

}  // namespace nv7
