#include "world/person_element.h"

#include "world/game_seed.h"

namespace nv7 {

void CPersonElement::NewGame(const SGameSeed& seed) {
    m_persons.NewGameAll(seed);
    // The player's own record bears the player's number, which is the hero's.
    m_playerPerson.SetIndex(seed.hero);
    m_playerPerson.NewGame(seed);
}

bool CPersonElement::Save(CSaveDataFile& file) {
    m_persons.SaveAll(file);
    m_playerPerson.Save(file);
    return true;
}

bool CPersonElement::Load(CSaveDataFile& file) {
    m_persons.LoadAll(file);
    m_playerPerson.Load(file);
    return true;
}

void CPersonElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

}  // namespace nv7
