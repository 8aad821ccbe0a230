#pragma once
// Small services the town facilities share: the facilities' names, the lists of items, forces
// and towns their menus offer, the tests about the monopoly good, and the choice of another force
// (the tavern and the guild). Lists are written into the caller's span, which must hold the
// whole table; the count is returned and nothing is written past the span.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "world/presenter.h"

namespace nv7 {

class CTown;

// A sum in full-width digits, as the facilities' lines show money and amounts.
std::string DigitsText(std::int64_t n);

// The name of facility 0-11; the empty text for any other number.
std::string_view GetFacilityName(int facility);

// The side of the panorama each facility stands on: 0 the middle, 1 the left, 2 the right.
int FacilityPanSide(int facility);

// Items 0 upwards whose owner has the kind (store, lent out, or the given town); the rest of
// the span is filled with the item table's none value.
int ListItemsByOwner(std::span<int> out, int ownerKind, int town);
// The forces with a share in the current town's sea area that are not the hero's and whose
// leader the player knows.
int ListKnownForcesInArea(std::span<int> out);
// Items of the sea area lying undiscovered in the world.
int ListLostItemsOfArea(std::span<int> out, int seaArea);

bool HeroFleetCarriesMonopolyGood();
// The monopoly good given away (the palace's gift, the plaza's bid for support): the first
// grade-1 entry of it in the hero's fleet, in ship place and entry order, is emptied, whatever
// was paid for it. False when the fleet carries none.
bool TakeHeroMonopolyLoad();
bool TownProducesMonopolyGood(int town);
bool TownWantsGoodsStrongly(const CTown& town);

// Purposes of ChooseOtherForce: the tavern asks with 4, the guild with 5.
inline constexpr int kChooseForTavern = 4;
inline constexpr int kChooseForGuild = 5;
// Another force than the hero's and the excluded one (all forces with `all`, else those of the
// current town's sea area whose leader the player knows); the force table's none value when none
// is offered or chosen.
int ChooseOtherForce(int excluded, int purpose, bool all);
// The speaker chosen for a ship post asks the line of the table picked for him; false when the
// table has no line.
bool CrewAskYesNoForSpeaker(int post, std::span<const int, 9> table, MessageArgs args);

// A force of the list in the force selection (layer 401); the force table's none value when none
// was chosen.
int PickForce(std::span<const int> forces);

}  // namespace nv7
