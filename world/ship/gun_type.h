#pragma once
// The six gun types ships carry: name, power, price base and range.

#include <string>

namespace nv7 {

inline constexpr int kGunTypeCount = 6;
inline constexpr int kNoGunType = 7;

// The gun type's name; empty outside 0-5.
std::string GetGunTypeName(int gunType);
// Power of one shot; 0 for 7 (no guns) and anything outside 0-5.
int GetGunPower(int gunType);
// Range in map units; 0 outside 0-5.
int GetGunRange(int gunType);
// The price base of a gun type; 0 outside 0-5.
int GetGunPriceBase(int gunType);
// Price of a gun type for a number of gun batteries: base x {1, 3, 9, 27, 81}[batteries] x 20,
// halved when `half` is set. Batteries beyond 4 are priced as 4 (the table has no more rows).
int GetGunPrice(int gunType, int batteries, bool half);
// Damage of a battery: gun power x (3 x batteries + 1).
int GetGunBatteryPower(int gunType, int batteries);

}  // namespace nv7
