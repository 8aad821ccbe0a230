#pragma once
// The cargo screen: moves goods between the holds of the hero's ships (up to five) and a pool of
// 25 places for goods no ship holds. Four occasions share it: the harbour (mode 0), a ship
// leaving the fleet whose goods start in the pool (1), goods set aside to hand out at the plaza
// (2), and the spoils of a won sea battle (3, or 4 when the hero tows captured ships and what
// stays in the pool goes into them). A ship uses min(cargo holds, 5) cells everywhere.
//
// The books hold on every path: the ships change only when the player confirms (or after a
// battle, by loading the towed ships), and leaving goods in the pool that no ship keeps is
// always asked first, on confirm and on cancel alike, in the modes where they would be lost.
// The base edition handles cargo on its own screens.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "screens/cargo_pool.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/sprites/select_surface_sprite.h"
#include "ui/views/sprite_button.h"
#include "ui/views/view.h"

namespace nv7 {

class CFleet;

class CShipLoadButton final : public CSurfaceSpritePushButton {
public:
    // A keyed surface at the rectangle, invisible until shown. The result of the view's Create.
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent);
    void SetCell(const SShipLoad& cell);
    const SShipLoad& GetCell() const { return cell_; }
    int Redraw() override;
    void OnHover(int entered) override;
    // The tip of the cell under the pointer: the good's name, or none for an empty cell.
    void ShowTip(bool on);

private:
    SShipLoad cell_;
};

// One captured good falling into its pool place.
class CCapturedLoadSprite final : public CSurfaceSprite {
public:
    static constexpr int kSteps = 7;
    void Start(SPoint from, SPoint to);
    void Update() override;
    int GetStep() const { return step_; }

private:
    SPoint start_;
    SPoint end_;
    int step_ = 0;
};

class COrganizeLoadView final : public CView {
public:
    enum Mode : int { kHarbour = 0, kLeavingShip = 1, kHandOut = 2, kSpoils = 3, kTowedSpoils = 4 };
    static constexpr int kConfirmId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kUnloadAllId = 3;
    static constexpr int kUnloadShipId = 4;
    static constexpr int kFirstShipCellId = 5;
    static constexpr int kFirstPoolId = 11;
    static constexpr int kFirstShipId = 37;
    static constexpr std::uint32_t kLayer = 401;
    static constexpr int kFleetPlaces = 5;

    explicit COrganizeLoadView(int mode) : mode_(mode) {}
    ~COrganizeLoadView() override;

    // The working copy of the hero fleet's ships and the pool filled with the cells; 0 when
    // the view cannot be made.
    int Create(std::span<const SShipLoad> cells);
    int IsModal() override { return 1; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    // Runs until confirmed (with the leftover question answered yes) or cancelled (likewise);
    // the last result, 1 or 2, or -1 when the game left play.
    int Run();
    // The captured goods falling into the pool, then the pool filled with them.
    void DropCapturedGoods(std::span<const SShipLoad> goods);

    void SelectShip(int slot);
    // The ships take the working copy.
    void WriteBack();
    const CargoPool& GetPool() const { return pool_; }
    // The goods that would be lost on cancel: the pool as it stood at the start or at the last
    // write, which no ship holds.
    const CargoPool& GetCommittedPool() const { return committedPool_; }
    const SShipLoad& GetWorkingCell(int ship, int cell) const {
        return cells_[static_cast<std::size_t>(ship * kShipLoadCount + cell)];
    }
    int GetSelectedShip() const { return selectedShip_; }
    int GetMode() const { return mode_; }

private:
    int HoldsOf(int slot) const;
    void ShowSelectedShipCells();
    void DrawShipInformation();
    void ShowPool();
    void RefreshHoveredTip();
    void MoveShipCellToPool(int cell);
    void MovePoolToShip(int place);
    void UnloadShip(int slot);
    // True when the screen may close: nothing would be lost, or the player agreed.
    bool AcceptLeftover(const CargoPool& pool);

    int mode_ = kHarbour;
    int selectedShip_ = 0;
    std::array<SShipLoad, kFleetPlaces * kShipLoadCount> cells_{};
    CargoPool pool_{};
    CargoPool committedPool_{};
    std::array<CShip*, kFleetPlaces> ships_{};
    std::array<CShipLoadButton*, kShipLoadCount> shipCellButtons_{};
    std::array<CShipLoadButton*, kPoolPlaces> poolButtons_{};
    CSurfaceSprite shipPicturesSprite_;
    CSurfaceSprite poolSprite_;
    CSurfaceSprite shipInfoSprite_;
    CSelectSurfaceSprite selectionFrame_;
    std::unique_ptr<CSurface> cellFramePicture_;
    bool created_ = false;
};

// The harbour's cargo screen (no cells), or a leaving ship's cells to stow in the fleet.
void RunOrganizeLoadView(std::span<const SShipLoad> cells, bool fromHarbour);
// The goods the player sets aside to hand out, taken from the ships; none when cancelled.
std::vector<SShipLoad> ChooseCargoToHandOut();
// After a won sea battle: the beaten fleet's struck ships copied and towed (when the hero tows)
// and its goods shared out into the fleet and the towed ships.
void TakeCapturedShips(int beatenFleet);

}  // namespace nv7

#endif
