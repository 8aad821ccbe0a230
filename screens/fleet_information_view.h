#pragma once
// The fleet panel: a fleet's name, commander, ships, order and destination on a 336 x 192 panel,
// with buttons that lead on to the commander's person screen, the fleet's ships and its orders.
// A proxy fleet's report strip (this month's takings, spending and investment) slides out above
// the panel while it is shown. A fleet number outside the table draws an empty panel with only
// the close button; a commander or destination that names no record draws no line for it.
//
// The base edition draws another background and commander button, has no report strip, and
// offers one order button instead of two.

#include <cstdint>
#include <memory>
#include <span>

#include "core/rect.h"
#include "edition/edition.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CFleet;

// The report strip: its own surface, released and hidden together.
class CProxyFleetReportSurfaceSprite final : public CSurfaceSprite {
public:
    ~CProxyFleetReportSurfaceSprite() override;
    void Release() override;
};

class CFleetInformationView final : public CSurfaceSpriteView {
public:
    static constexpr int kCommanderId = 0;
    static constexpr int kDetailId = 1;
    static constexpr int kShipsId = 2;
    static constexpr int kOrdersId = 3;
    static constexpr int kCloseId = 4;
    static constexpr int kWidth = 336;
    static constexpr int kHeight = 192;

    ~CFleetInformationView() override;
    // The panel at the top-left (none: centred on the screen). 0 when its surface cannot be made.
    int Create(int fleet, bool allowOrders, std::uint32_t layer, const SPoint* position);
    void DrawContents();
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;
    void Release() override;

    // The strip moves up by its height (shown) or back down (hidden), 8 pixels a frame, with
    // the input held meanwhile. Nothing without a strip.
    void SlideReport(bool out);
    CProxyFleetReportSurfaceSprite* GetReportSprite() { return reportSprite_.get(); }
    int GetFleet() const { return fleet_; }

private:
    void AddGraphicalButton(int id, const SRect& rect, const char* pack, int picture);
    void AddStringButton(int id, const SRect& rect, const char* caption);
    void CreateReport();

    int fleet_ = edition::kFleetNone;
    // The tab the fleet's ship list opens on while the panel is up.
    int shipListTab_ = 0;
    bool allowOrders_ = false;
    std::unique_ptr<CProxyFleetReportSurfaceSprite> reportSprite_;
};

void RunFleetInformationView(int fleet, bool allowOrders, const SPoint* position,
                             std::uint32_t layer);

// The base program's panels behind the buttons: its ship panel over the ships from first, and
// the dissolution of a proxy fleet behind the detail button. Its program sets the runners at
// start-up, and each setter answers the runner it replaces; without them the ships button shows
// the management screens' ship list and the detail button nothing.
using ShipPanelRunner = void (*)(std::span<const int> ships, int first, std::uint32_t layer);
ShipPanelRunner SetShipPanelRunner(ShipPanelRunner runner);
using FleetDetailRunner = void (*)(int fleet);
FleetDetailRunner SetFleetDetailRunner(FleetDetailRunner runner);

}  // namespace nv7
