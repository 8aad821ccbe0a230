#pragma once
// A ship record that is there: the base screens' way from a ship number to its record.

namespace nv7 {
class CShip;
}  // namespace nv7

namespace nv7::base {

// The record of a ship that exists; none for a number outside the ship table or a ship that is
// not there.
CShip* FindPresentShip(int number);

}  // namespace nv7::base
