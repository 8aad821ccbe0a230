#pragma once
// The supply share: how the hero's fleet divides its stores room between water and food. The
// player moves the water share between 40 and 60 percent on a working copy; only confirm stores
// it in the player's record. Beside the shares the view shows the water and food the stores
// would hold at them and how many days the supplies aboard last. The base edition sets the
// share elsewhere and has no such view.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <cstdint>

#include "ui/sprites/flat_sprite.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

// What the stores would hold at a water share and how many days the supplies aboard last (at most
// 999; fewer than two sailors count as one). A fleet without stores room holds nothing.
struct SSupplyFigures {
    int water = 0;
    int food = 0;
    int days = 0;
};
SSupplyFigures GetSupplyFigures(int waterShare);

class CSupplyRateView final : public CSurfaceSpriteView {
public:
    static constexpr int kConfirmId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kUpId = 3;
    static constexpr int kDownId = 4;

    ~CSupplyRateView() override;
    // 0 when the background picture cannot be loaded.
    int Create(std::uint32_t layer);
    void Release() override;
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // One step of the share, held within 40-60, and a redraw.
    void Adjust(bool up);
    int GetWaterShare() const { return waterShare_; }

private:
    void DrawNumbers();

    CSurfaceSprite drawSprite_;
    int waterShare_ = 50;
};

// The view run modally over the game; the share is stored only when the player confirms.
void RunSupplyRateView(std::uint32_t layer);

}  // namespace nv7

#endif
