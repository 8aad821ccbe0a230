/*
 * Hands new game, save and load to the request records in number order, while Update leaves them
 * unchanged whatever the calendar says.
 */
#include "world/request_element.h"

namespace nv7 {

void CRequestElement::NewGame(const SGameSeed& seed) {
    m_requests.NewGameAll(seed);
}

bool CRequestElement::Save(CSaveDataFile& file) {
    m_requests.SaveAll(file);
    return true;
}

bool CRequestElement::Load(CSaveDataFile& file) {
    m_requests.LoadAll(file);
    return true;
}

void CRequestElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

}  // namespace nv7
