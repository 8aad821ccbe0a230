#pragma once
// The base edition's shipyard refit: one menu of eight commands (masts and sails, equipment,
// holds, officers' rooms, cabin copy, cannons, rename, leave). Each command lets the player pick
// a ship of the hero's fleet or of this town's dock, then opens a deck remodel screen or talks
// him through a purchase with the shipyard's keeper. Every purchase checks the hero force's
// money first, pays through CForce::AddMoney in 64 bits and redraws the town header.

#include <cstdint>
#include <vector>

#include "ui/views/menu.h"

namespace nv7 {
class CShip;
class CTownScene;
}  // namespace nv7

namespace nv7::base {

inline constexpr int kRefitCommands = 8;
inline constexpr int kLeaveRefit = 7;

// The gun types the town's armament allows, and "取消".
class CGunMenuData final : public CMenuData {
public:
    explicit CGunMenuData(int town) : town_(town) {}
    int GetCount() override { return 7; }
    const char* GetText(int i) override;
    int IsVisible(int i) override;
    int IsEnabled(int i) override { return IsVisible(i); }

private:
    int town_;
    std::string text_;
};

// The equipment parts the ship can still take, and "停止追加".
class CAddPartsMenuData final : public CMenuData {
public:
    explicit CAddPartsMenuData(int ship) : ship_(ship) {}
    int GetCount() override { return 8; }
    const char* GetText(int i) override;
    int IsVisible(int i) override;
    int IsEnabled(int i) override { return IsVisible(i); }
    int IsCancelEntry(int i) override { return i == 7; }

private:
    int ship_;
};

// A menu model run through the world's presenter (shown entries only): the chosen index or -1.
int RunMenuData(CMenuData& data);

// 0-7, or -1 when the menu answered nothing.
int ChooseRemodelCommand();
// A gun type 0-5, 6 for "取消", 7 when nothing was chosen.
int ChooseGunType(int town);
// A part 0-7, or -1.
int ChooseAddPart(int ship);

class CRemodel {
public:
    // The refit menu of the town's shipyard until "返回" or the game leaves play.
    static void Run(CTownScene& scene);

    static void AddEquipment();
    static void BuyCannons();
    static void ChangeMasts();
    static void RemodelHolds();

    // Days pass in the visit's town scene; the header follows the money.
    static void PassDays(int days);
    static void RefreshHeader();

private:
    static CTownScene* scene_;
};

// The ships the refit reaches: the hero's fleet, then this town's dock.
std::vector<int> ListRefitShips();

}  // namespace nv7::base
