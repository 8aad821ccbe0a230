#pragma once
// The base edition's local fleet panel: a local (proxy) fleet's name, order, target town, the
// three counters of its report and a row per ship with its guns and cabins. The dock's
// dissolution and the fleet panel's detail button show it.

#include <cstdint>
#include <memory>

#include "ui/views/sprite_view.h"

namespace nv7 {
class CSurface;
}

namespace nv7::base {

class CProxyFleetDissolutionView final : public CSurfaceSpriteView {
public:
    static constexpr SRect kRect{8, 8, 624, 352};
    static constexpr int kCloseId = 0;
    // The band of the k-th ship row.
    static constexpr int RowTop(int k) { return 16 + 64 * k; }

    ~CProxyFleetDissolutionView() override;
    // 0 for the fleet none, a fleet without a record or when the surface cannot be made.
    int Create(int fleet, std::uint32_t layer);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

private:
    void DrawFleet(int fleet);

    std::unique_ptr<CSurface> frame_;
};

// Builds the panel of the fleet into `view` (its Create); the caller runs and releases it.
int RunProxyFleetDissolution(CProxyFleetDissolutionView& view, int fleet, std::uint32_t layer);
// The panel at layer 401, run until closed.
void RunProxyFleetDissolutionView(int fleet);

}  // namespace nv7::base
