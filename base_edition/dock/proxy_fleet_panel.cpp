/*
 * Paints one fleet's record onto a panel once and then only waits for its close button. Create
 * checks the fleet, makes the surface with a frame picture beneath it, and has DrawFleet write the
 * texts and ship rows. Nothing is drawn again afterwards, so the panel shows the records as they
 * stood at Create. RunProxyFleetDissolutionView takes a panel of its own through the whole
 * sequence, while RunProxyFleetDissolution stops after Create.
 */
#include "base_edition/dock/proxy_fleet_panel.h"

#include <array>
#include <string>

#include "core/bitmap.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "screens/screen_colours.h"
#include "ui/figures/record_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/sprite_button.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr const char* kWindowPack = "Dock_Win.NV7";
constexpr const char* kRowPack = "DockList.NV7";
constexpr int kFramePicture = 2;
constexpr int kRowPicture = 2;
constexpr std::uint32_t kPanelLayer = 401;
constexpr ColorRef kMagenta = MakeColorRef(0xFF, 0x00, 0xFF);
// The cabin kinds a row counts, and where.
constexpr std::array<std::array<int, 2>, 4> kCabinColumns{{{kCabinSailorsRoom, 322},
                                                           {kCabinGunBattery, 402},
                                                           {kCabinStores, 485},
                                                           {kCabinCargoHold, 570}}};

// Takes the number of any fleet in use, not just of a local one, and gives null for a number out
// of range.
const CFleet* FleetRecord(int fleet) {
    if (fleet < 0 || fleet >= edition::kFleetCount) return nullptr;
    const CFleet& record = GetFleetTable().GetFleet(fleet);
    return record.IsInUse() ? &record : nullptr;
}

}  // namespace

CProxyFleetDissolutionView::~CProxyFleetDissolutionView() {
    CProxyFleetDissolutionView::Release();
}

int CProxyFleetDissolutionView::Create(int fleet, std::uint32_t layer) {
    // DrawFleet dereferences the same lookup without a test of its own, so it relies on this one.
    if (FleetRecord(fleet) == nullptr) return 0;
    if (!CSurfaceSpriteView::Create(layer, kRect, -1, nullptr)) return 0;
    // The key is matched at pixel {0, 0}, so the fill must come before it.
    FillRect(nullptr, ColorToPixel(kMagenta));
    SetColorKey(MatchColor({0, 0}, -1));
    frame_ = std::make_unique<CSurface>();
    if (!frame_->LoadPackImage(kWindowPack, kFramePicture, false)) frame_.reset();
    // The frame lies under the panel's own surface: a pixel of a picture drawn on the panel in
    // the colour key shows the frame there, never what lies behind the panel.
    SetBackground(frame_.get());
    DrawFleet(fleet);
    auto* close = new CStandardGraphicalButton();
    // One layer above the panel, which makes it 402 when the panel runs at 401.
    if (close->Create(layer + 1, {64, 280, 112, 296}, kCloseId, this, "infobox.nv7", 1, -1, 0,
                      true))
        close->ActivateView();
    else
        delete close;
    return 1;
}

void CProxyFleetDissolutionView::DrawFleet(int fleet) {
    const CFleet& record = *FleetRecord(fleet);
    CSurfaceTextArea text(this);
    text.BeginDraw();
    text.SetFontSize({6, 12});
    text.FitToSurface();
    text.SetTextColor(kScreenWhite);
    text.DrawString({24, 46}, record.GetName());
    text.DrawString({96, 70}, std::string(record.GetOrderName()));
    const int target = record.GetOrderTarget();
    // An order whose target is no town leaves this line empty.
    if (target >= 0 && target < edition::kTownCount)
        text.DrawString({56, 110}, GetTownTable().GetTown(target).GetName());
    // A fleet without a report shows no figures at all. With one, the three lines stand at y 134,
    // 158 and 182.
    if (const CProxyFleetReport* report = record.GetProxyFleetReport()) {
        // In the order the fleet panel shows them: takings, spendings, investments.
        const std::array<int, 3> values = {CProxyFleetReport::kIncome, CProxyFleetReport::kExpenses,
                                           CProxyFleetReport::kInvestment};
        for (std::size_t i = 0; i < values.size(); ++i) {
            text.SetPen({93, 134 + 24 * static_cast<int>(i)});
            text.Format("%16s", FullWidthNumber(ShownMoney(report->Get(values[i]))));
        }
    }
    // Closed before the rows, which copy pictures onto the same surface and open text areas of
    // their own.
    text.EndDraw();

    CBitmap row;
    // The second way of loading is tried only when the first fails. If both fail, the rows are
    // drawn without their band.
    const bool haveRow = row.LoadIndexedBitmap(kRowPack, kRowPicture, 0) ||
                         row.LoadPackBitmap(kRowPack, kRowPicture);
    int k = 0;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CShip* ship = record.GetFleetShip(place).GetShip();
        // Empty places are skipped without advancing k, so the rows stay packed: ships in places 0
        // and 2 stand at y 16 and 80.
        if (ship == nullptr || !ship->IsShipPresent()) continue;
        const int y = RowTop(k++);
        if (haveRow) {
            const SRect band{200, y, 600, y + 64};
            DrawBitmap(&row, &band, nullptr);
        }
        if (auto still = CreateStillPicture(*ship)) {
            const SRect to{208, y + 8, 208 + still->GetWidth(), y + 8 + still->GetHeight()};
            CopySurface(still.get(), &to, nullptr);
        }
        CSurfaceTextArea line(this);
        line.BeginDraw();
        line.SetFontSize({6, 12});
        line.FitToSurface();
        line.SetTextColor(kScreenWhite);
        line.DrawString({273, y + 10}, ship->GetShipName());
        line.DrawString({433, y + 10}, GetGunTypeName(ship->GetGunType()));
        for (const auto& [kind, x] : kCabinColumns) {
            // Each count is written at the x paired with its cabin kind, so a new column needs
            // only another entry in kCabinColumns.
            line.SetPen({x, y + 42});
            line.Format(kind == kCabinStores ? "%4s" : "%s",
                        FullWidthNumber(ship->CountCabins(kind)));
        }
        line.EndDraw();
    }
}

int CProxyFleetDissolutionView::OnChildCommand(CView* /*child*/, int id,
                                               const STriggerState& /*trigger*/) {
    if (id == kCloseId) EndModal(0);
    return 1;
}

void CProxyFleetDissolutionView::Release() {
    if (!IsCreated()) return;
    DestroyChildren();
    CSurfaceSpriteView::Release();
    // The background is a bare pointer to frame_, so it is taken away before the frame is freed.
    SetBackground(nullptr);
    frame_.reset();
    WaitInputRelease();
}

int RunProxyFleetDissolution(CProxyFleetDissolutionView& view, int fleet, std::uint32_t layer) {
    if (fleet == edition::kFleetNone) return 0;
    return view.Create(fleet, layer);
}

void RunProxyFleetDissolutionView(int fleet) {
    CProxyFleetDissolutionView panel;
    if (RunProxyFleetDissolution(panel, fleet, kPanelLayer)) {
        panel.ActivateView();
        panel.RunModal(-1);
        panel.DeactivateView();
    }
    // Runs after a failed Create too, where the IsCreated test makes it return at once.
    panel.Release();
}

}  // namespace nv7::base
