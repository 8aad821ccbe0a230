/*
 * Hands a new game, a save and a load on to the table of ship records.
 */
#include "world/ship_element.h"

namespace nv7 {

void CShipElement::NewGame(const SGameSeed& seed) {
    m_ships.NewGameAll(seed);
}

bool CShipElement::Save(CSaveDataFile& file) {
    m_ships.SaveAll(file);
    return true;
}

bool CShipElement::Load(CSaveDataFile& file) {
    m_ships.LoadAll(file);
    return true;
}

}  // namespace nv7
