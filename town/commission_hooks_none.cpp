// Until the guild's commissions are joined to the town, the tavern and the inn find none held.
// The guild's own definitions of the two hooks replace this file.

#include "town/commission_hooks.h"

namespace nv7 {

void TavernCommissionHook() {}

void InnCommissionHook() {}

}  // namespace nv7
