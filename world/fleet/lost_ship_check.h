#pragma once
// What the check of lost ships after every world tick remembers between ticks: the fleets it
// found sound, which it passes by while nothing they are judged by has changed.

namespace nv7 {

class CFleetElement;

// The last check of the table found the fleet sound (a flagship, no ship sunk or without a
// crew, no battle unit in any place), and no fleet's ship places or commander and no ship
// record's design or condition has changed since: the next check passes it by.
bool IsKnownSoundFleet(const CFleetElement& fleets, int fleet);

}  // namespace nv7
