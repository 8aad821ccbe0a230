#pragma once
// The exchange as a facility of the town scene: one visit runs the exchange's menu over the
// scene, which passes the days and redraws the header.

#include <memory>

#include "town/town_facility.h"

namespace nv7 {

std::unique_ptr<CTownFacility> MakeExchangeFacility(int facility);

// The exchange's price information: the keeper introduces the service and every paid pick on
// the market price map shows a town's prices, until the map is closed.
void RunPriceMap();

}  // namespace nv7
