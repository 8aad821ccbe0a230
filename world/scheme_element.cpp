/*
 * Passes starting, saving and loading of the schemes on to the record array; Save and Load report
 * true in every case.
 */
#include "world/scheme_element.h"

namespace nv7 {

void CSchemeElement::NewGame(const SGameSeed& seed) {
    m_schemes.NewGameAll(seed);
}

bool CSchemeElement::Save(CSaveDataFile& file) {
    m_schemes.SaveAll(file);
    return true;
}

bool CSchemeElement::Load(CSaveDataFile& file) {
    m_schemes.LoadAll(file);
    return true;
}

void CSchemeElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

}  // namespace nv7
