#pragma once
// The guild's commissions (the enhanced edition; the base edition has none): the offers'
// generators, the completion and report of the player's commission and the payment of its
// reward, with the treasure map the guild may hand out instead of part of the money.
//
// Every list a generator picks from is counted first: an empty one gives the generator up and
// leaves its record free. Money is reckoned in 64 bits and moves through CForce::AddMoney.

#include <cstdint>
#include <span>

#include "world/town/request_element.h"

namespace nv7 {

class CRequest;

// A commission is held (record 69 in use); never in the base edition.
bool HoldsCommission();

// The done mark: kCommissionDoneFlag of the player's flags.
bool IsCommissionDone();
void SetCommissionDone(bool done);

// The offer generators in the order the guild runs them (1-13). Each draws its chance, then
// fills the free record; false (the record left free) when the draw or the candidates fail.
inline constexpr int kOfferGenerators = 13;
bool MakeCommissionOffer(int generator, CRequest& record);

// The commission's completion in the current town (the guild's entry).
void CheckCommissionDone(CRequest& request);
// The report in the commission's own town: the reward paid, the area power and the share
// raised, the record freed; nothing elsewhere.
void ReportCommission(CRequest& request);
void PayCommissionReward(std::int64_t reward);
// The item of lowest value of the list goes into the world and the map to the store, pointing
// at it.
void GiveTreasureMap(std::span<const int> items);
// The money left when the map is given: a third while hero 0 or 5 is played, else none.
void ReduceRewardForMap(std::int64_t& reward);

}  // namespace nv7
