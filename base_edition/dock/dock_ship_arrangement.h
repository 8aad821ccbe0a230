#pragma once
// The dock's ship exchange: the hero's fleet beside the ships lying in this town's dock, ships
// slid between them, sailors shared out again before the change is kept.

namespace nv7::base {

// Runs the exchange on the given layer; answers 1 when the fleet changed, 0 otherwise.
int RunDockShipArrangement(int layer);

}  // namespace nv7::base
