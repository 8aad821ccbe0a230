/*
 * Hands a new game, a save and a load on to the table of type records.
 */
#include "world/ship_type_element.h"

namespace nv7 {

void CShipTypeElement::NewGame(const SGameSeed& seed) {
    m_types.NewGameAll(seed);
}

bool CShipTypeElement::Save(CSaveDataFile& file) {
    m_types.SaveAll(file);
    return true;
}

bool CShipTypeElement::Load(CSaveDataFile& file) {
    m_types.LoadAll(file);
    return true;
}

}  // namespace nv7
