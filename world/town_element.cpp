/*
 * Passes new-game set-up, saving and loading to the towns first and the missionary second; Save
 * and Load must keep the same order as each other.
 */
#include "world/town_element.h"

namespace nv7 {

void CTownElement::NewGame(const SGameSeed& seed) {
    m_towns.NewGameAll(seed);
    m_adman.NewGame(seed);
}

bool CTownElement::Save(CSaveDataFile& file) {
    m_towns.SaveAll(file);
    m_adman.Save(file);
    return true;
}

bool CTownElement::Load(CSaveDataFile& file) {
    m_towns.LoadAll(file);
    m_adman.Load(file);
    return true;
}

void CTownElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

}  // namespace nv7
