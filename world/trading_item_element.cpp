/*
 * Answers the world's calls for the trade-goods part without changing any state. Save writes
 * nothing, so Load must read nothing; both report success.
 */
#include "world/trading_item_element.h"

namespace nv7 {

void CTradingItemElement::NewGame(const SGameSeed& seed) {
    (void)seed;
}

bool CTradingItemElement::Save(CSaveDataFile& file) {
    (void)file;
    return true;
}

bool CTradingItemElement::Load(CSaveDataFile& file) {
    (void)file;
    return true;
}

void CTradingItemElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

}  // namespace nv7
