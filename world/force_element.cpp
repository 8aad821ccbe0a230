/*
 * Hands new game, save and load on to the three record tables, in the same order each time.
 */
#include "world/force_element.h"

namespace nv7 {

void CForceElement::NewGame(const SGameSeed& seed) {
    m_forces.NewGameAll(seed);
    m_failures.NewGameAll(seed);
    m_battleResults.NewGameAll(seed);
}

bool CForceElement::Save(CSaveDataFile& file) {
    m_forces.SaveAll(file);
    m_failures.SaveAll(file);
    m_battleResults.SaveAll(file);
    return true;
}

bool CForceElement::Load(CSaveDataFile& file) {
    // The tables are read back in the order Save wrote them; change both together.
    m_forces.LoadAll(file);
    m_failures.LoadAll(file);
    m_battleResults.LoadAll(file);
    return true;
}

void CForceElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

}  // namespace nv7
