/*
 * Carries set-up, save and load to the units, guns and shells. Load must keep the order of Save,
 * or records would be read from the wrong data.
 */
#include "world/mobile_ship_element.h"

namespace nv7 {

void CMobileShipElement::NewGame(const SGameSeed& seed) {
    m_units.NewGameAll(seed);
    m_guns.NewGameAll(seed);
    m_shells.NewGameAll(seed);
}

bool CMobileShipElement::Save(CSaveDataFile& file) {
    m_units.SaveAll(file);
    m_guns.SaveAll(file);
    m_shells.SaveAll(file);
    return true;
}

bool CMobileShipElement::Load(CSaveDataFile& file) {
    m_units.LoadAll(file);
    m_guns.LoadAll(file);
    m_shells.LoadAll(file);
    return true;
}

}  // namespace nv7
