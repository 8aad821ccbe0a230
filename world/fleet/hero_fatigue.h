#pragma once
// The fatigue of the hero's fleet: at sea it builds up day by day from the length of the
// voyage, the lack of water and food, the running sea event, the cold of the far north and
// south and the work of the rowers, held back by the officers; a fleet worn out to the full
// loses sailors every day until a good doctor keeps them. In port the crew rests.

namespace nv7 {

class CFleet;

// The day's fatigue at sea: the day's water and food are used first.
void RunHeroFatigueDay(CFleet& fleet);
// A day in port: fatigue falls by 2 to 6.
void RestHeroFleetInPort(CFleet& fleet);

}  // namespace nv7
