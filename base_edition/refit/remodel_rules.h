#pragma once
// The rules of the shipyard's deck remodels that need no screen: which cabin a place may become,
// what a change of gun batteries or of masts and sails costs, how the ship's type follows its
// rig, how supplies are cut to the stores rooms, which ships a layout may be copied onto and what
// the copy does. The dialogues that charge for a remodel speak through the world's presenter,
// so that the screens and the headless tests run the same code.
//
// Every ship, person and town number is checked before a table is indexed; sums are 64-bit and a
// refund never wraps.

#include <array>
#include <cstdint>
#include <vector>

namespace nv7 {
class CShip;
class CShipBase;
class CPerson;
}  // namespace nv7

namespace nv7::base {

inline constexpr int kCabinSailors = 7;
inline constexpr int kCabinBattery = 8;
inline constexpr int kCabinStores = 9;
inline constexpr int kCabinHold = 10;
inline constexpr int kFirstOfficerRoom = 12;
inline constexpr int kLastOfficerRoom = 20;
inline constexpr int kSupplyPerStoresRoom = 100;
inline constexpr int kMastChangePrice = 2000;
inline constexpr int kExtraSailPrice = 1000;
inline constexpr int kCarpenterMinLevel = 25;
inline constexpr int kRefitTicks = 96;  // two days

// The rig bytes of the three masts, kept when a screen opens and written back on cancel.
struct SMastRigs {
    std::array<int, 3> rig{};
    int type = 0;
};
SMastRigs SaveMastRigs(const CShip& ship);
void RestoreMastRigs(CShip& ship, const SMastRigs& saved);

// Direction 0 steps the type towards the square rig, 1 back; no pair, no change.
void ConvertShipType(CShip& ship, int direction);
// The masts square-rigged in a row from the bow.
int CountSquareMastsFromBow(const CShipBase& ship);
// After a mast went back to the lateen rig: the type steps back while its family counts more
// square masts than the ship has from the bow.
void FollowRigWithType(CShip& ship);

// Water and food cut to what the stores rooms hold, each written to its own field.
void CapSuppliesToStores(CShip& ship, int storesRooms);

// The refusal (a message number) of turning place `position` of kind `from` into `to` on the
// hold screen, 0 when allowed.
int CheckHoldChange(const CShip& ship, int position, int to);
// 214 when the ship already has the officer's room, else 0 (single rooms any number of times).
int CheckRoomChange(const CShip& ship, int to);

// The charge for gun batteries going from `before` to `now`: the full difference of the prices
// for more batteries, half of it back for fewer (negative). A ship without guns (type 7) pays
// and gets nothing.
std::int64_t GunBatteryCharge(int gunType, int now, int before);

// 2000 for each mast whose rig kind changed and 1000 for each extra sail it gained, by the
// town's condition (war x 2, boom x 1.2, recession x 0.8).
std::int64_t MastRemodelPrice(const SMastRigs& saved, const CShip& ship, int condition);

// The ship's carpenter (cabin kind 13 of the player's fleet) when his level is 25 or more.
CPerson* SkilledCarpenter();

// The ships a layout may be copied onto: the hero fleet's other ships, then the ships under 100
// in the fleet or docked in the town, in number order, never the source twice.
int ListCopyTargets(std::vector<int>& out, int town, int source);
// The copy itself: cabins 9-30 where both kinds are below 21, the cargo kept in the first slots
// the new holds take, supplies and sailors cut to what the new layout carries.
void ApplyCabinCopy(const CShip& source, CShip& target);

}  // namespace nv7::base
