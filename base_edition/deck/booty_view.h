#pragma once
// The booty window after a boarding win: the beaten fleet's goods on the right, the hero's five
// ships with their cargo holds on the left, and a row for goods thrown away. The player moves
// goods, then confirms ("決定"), starts over ("重新修改") or gives up ("取消", asked first).
// Only "決定" changes the ships and the enemy fleet; goods left in the thrown-away row are lost.
//
// The commands and their books (CBootyBooks) run without the window, so that the window only
// draws them; a window whose pictures cannot be made is not shown and the battle goes on.

#include <array>
#include <cstdint>
#include <memory>

#include "base_edition/deck/booty_loads.h"
#include "ui/views/sprite_view.h"

namespace nv7::base {

inline constexpr const char* kBootyPack = "Booty.nv7";

enum BootyCommand : int {
    kBootyCancel = 0,
    kBootyDecide = 1,
    kBootyRedo = 2,
    kBootyOwnShip = 4,    // 4-8
    kBootyEnemyShip = 9,  // 9-13
    kBootyTakeBack = 14,  // 14-18
    kBootyRestore = 19,   // 19-23
    kBootyTake = 24,      // 24-28
    kBootyCommandEnd = 29,
};

// The books of one booty window.
class CBootyBooks {
public:
    // The hero's ships and the first enemy fleet of the battle; whether an enemy ship can be
    // looted. Every move made so far is discarded.
    bool LoadCargo();
    // One command; -1 while the window stays, else its result (0 cancelled, 1 decided). Cancel
    // asks first (message 233).
    int Command(int id);

    CShipLoadManager& GetOwn(int ship) { return own_[static_cast<std::size_t>(ship)]; }
    CEnemyShipLoadManager& GetEnemy() { return enemy_; }
    int GetSelectedOwn() const { return selectedOwn_; }
    int GetSelectedEnemy() const { return selectedEnemy_; }
    CShipLoadManager* SelectedOwn();

private:
    std::array<CShipLoadManager, kBootyShips> own_;
    CEnemyShipLoadManager enemy_;
    int selectedOwn_ = kNoBootyShip;
    int selectedEnemy_ = kNoBootyShip;
};

class CBootyView final : public CSurfaceSpriteView {
public:
    static constexpr std::uint32_t kLayer = 401;
    ~CBootyView() override;
    // 0 when nothing can be looted or a picture, surface or button cannot be made.
    int SetUp();
    int IsModal() override { return 1; }
    // The focus starts on "取消".
    CView* GetDefaultChild() override { return cancel_; }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    void Refresh();
    void Release() override;
    CBootyBooks& GetBooks() { return books_; }

private:
    void DrawShipRow(int first, int x0, int nameX);
    void DrawGoodsCell(const SShipLoad* load, int x, int top, int stripTop, int textTop);
    CSurface* ShipIcon(int type);
    CSurface* GoodIcon(int good);

    CBootyBooks books_;
    CView* cancel_ = nullptr;
    std::array<std::unique_ptr<CSurface>, 4> pictures_;
    std::array<std::unique_ptr<CSurface>, 38> shipIcons_;
    std::array<std::unique_ptr<CSurface>, 100> goodIcons_;
};

// Shown by the settlement of a won battle; nothing when there is no booty to take.
void RunBootyView();

}  // namespace nv7::base
