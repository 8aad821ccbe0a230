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

// Persons of the hero's force who command no fleet and whose leadership as a captain is at
// least `minimum`, then the player when he is included. The base edition offers none when
// every candidate is one of the hero's fixed companions.
int ListAvailableCommanders(std::vector<int>& out, bool includePlayer, int minimum);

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
