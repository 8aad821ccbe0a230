// The computer forces' strategy is not in place yet: a force keeps the strategy it has and
// spends its monthly turn doing nothing.

#include "world/force_element.h"

namespace nv7 {

void CForce::ChooseStrategy() {}

void CForce::ThinkAndSeekPeace() {}

}  // namespace nv7
