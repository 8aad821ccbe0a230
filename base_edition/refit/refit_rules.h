#pragma once
// The shipyard refit's rules that need no screen: which equipment a ship can still take, what a
// part costs in a town, what a gun type needs of the town's armament, how many sailors a part
// asks for, and the money that moves. Prices are worked out in 64 bits from the 32-bit values
// of the records; a town or ship number outside its table prices nothing and offers nothing.

#include <cstdint>

#include "world/presenter.h"

namespace nv7 {
class CShipBase;
class CTown;
}  // namespace nv7

namespace nv7::base {

// Fitting bits 0-8 of the fittings word: bow sail, stern sail, armour (2 steps: 2, 3), extra
// cabin (2 steps: 4, 5), bow gun, stern gun, ram.
inline constexpr int kFittingBits = 9;
inline constexpr int kEquipmentParts = 7;  // parts 0-6; 7 is "停止追加"
inline constexpr int kNoPart = 9;
inline constexpr int kArmourPart = 2;
inline constexpr int kCabinPart = 3;
inline constexpr int kSecondArmourFlag = 30;
inline constexpr int kArmourPointPrice = 10;

// Part 0-6 to its fitting bit (0, 1, 2, 4, 6, 7, 8); anything else 9.
int PartToFittingBit(int part);
// 2: the ship has it as the second armour step; 1: it has it; 0: it can be added; -1: it cannot.
// `detailed` is how the equipment rows ask: the second armour step shows through bit 2.
int GetFittingState(const CShipBase& ship, int bit, int detailed);
// "◎", "○", "—" for 2, 1, -1; none for 0.
const char* FittingStateMark(int state);
// Whether the parts menu offers the part for the ship (the stop entry always).
bool IsPartOffered(const CShipBase& ship, int part);

// A part's price in the town: 1000 by its development (80 % from 7000, 120 % below 4000), then
// by its condition (war x 2, boom +20 %, recession -20 %); 0 for a number outside 0-6. No town
// prices as development 4000-6999 in no special condition.
std::int64_t GetPartPrice(int part, const CTown* town);
// The ship's required sailors with the part: +4 for the sails, +2 for the bow and stern guns.
int GetRequiredSailorsWithPart(const CShipBase* ship, int part);

// Guns: grade of a gun type (0 for none), the town's armament a type needs, and whether the
// town sells it.
int GetGunGrade(int gunType);
int GetGunArmamentThreshold(int gunType);
bool TownSellsGunType(const CTown* town, int gunType);

// The price of a change of batteries of gun type `gunType` from `before` to `after`: positive
// to pay, negative to refund; a ship without guns (type 7) pays and is refunded nothing.
std::int64_t GunBatteryDifference(int gunType, int before, int after);

// Who speaks for the shipyard: its keeper; a town without one speaks through person 148, and
// through the player's own record (204) when the player is 148.
int RefitKeeper();

// A sum in full-width digits, clamped to what the windows show (0 to the 32-bit limit).
const char* RefitDigits(std::int64_t n);
// The keeper's lines of the refit.
void KeeperTalk(int keeper, int id, MessageArgs args = {});
bool KeeperAsksYesNo(int keeper, int id, MessageArgs args = {});

// A percentage off a price (the carpenter's discount), never below 0.
std::int64_t Discounted(std::int64_t price, int percent);

}  // namespace nv7::base
