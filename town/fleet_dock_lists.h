#pragma once
// The lists the shipyard and the dock build over the hero's fleet and the town's dock: the
// ships offered for sale, repair and remodelling, the officers who may captain a ship or command
// a proxy fleet, the proxy fleets lying in a town, and the seating of a crew snapshot again after
// the flagship changed.

#include <vector>

namespace nv7 {

// The hero fleet's ships in place order (with `all` clear only those the player does not
// captain), then the ships docked in the town not already listed. The base edition applies the
// captain rule to the docked ships too.
int ListFleetAndDockShips(std::vector<int>& out, int town, bool all);

// The commander test: the player (unless the hero is excluded) may always command; anyone else
// when he is of the hero's force, his leadership as a captain reaches `minimum`, he commands no
// fleet and, when captains are excluded, he captains no ship. 0 or 1.
int IsAvailableCommander(int person, bool excludeCaptains, int minimum, bool excludeHero);
// 0 when a fleet in use has the person as commander, else 1.
int CommandsNoFleet(int person);
// 1 when one of the saved ship records in use has him as captain, as CShip::GetCaptain answers
// (a ship without a captain answers the hero fleet's generic sailor).
int CaptainsAShip(int person);

// The persons who pass the commander test, then the player when he is included. The base
// edition offers none when every candidate is one of the hero's fixed companions.
int ListAvailableCommanders(std::vector<int>& out, bool includePlayer, int minimum,
                            bool excludeCaptains = false);

// 1 when the person takes a command; else he says why not and 0.
int CheckCaptainCandidate(int person);

// The crew of the hero's fleet and each one's cabin kind, taken before the flagship may change.
struct SCrewSnapshot {
    std::vector<int> persons;
    std::vector<int> kinds;
};
SCrewSnapshot TakeCrewSnapshot();
// Empties the posts and seats each person of the snapshot in the first free cabin of his kind
// on the (new) flagship; whoever finds none stays unseated.
void ReseatCrew(const SCrewSnapshot& crew);

// Proxy fleets in use lying in the town under a commander of the named persons.
int ListProxyFleetsInTown(int town, std::vector<int>& out);

}  // namespace nv7
