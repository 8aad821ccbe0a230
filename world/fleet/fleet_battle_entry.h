#pragma once
// How a fleet comes into the battle the hero is fighting, for the event scripts that bring one.

namespace nv7 {

class CFleet;

// The side a fleet brought into the battle takes: the enemy when no enemy is there yet, else an
// ally of the enemy when its force is at war with the hero's (or it has none), else an ally of
// the hero.
int BattleSideOf(const CFleet& fleet);
// An event's fleet into the battle: CFleetElement::BringIntoBattle, or in the base edition
// CFleetElement::PutIntoOcean with the side BringIntoBattle would give it. 0 when it finds no
// place.
int PutFleetIntoBattle(int fleet);

}  // namespace nv7
