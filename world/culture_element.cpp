/*
 * Hands new game, save and load to the culture records; Save and Load then simply answer true.
 */
#include "world/culture_element.h"

namespace nv7 {

void CCultureElement::NewGame(const SGameSeed& seed) {
    m_cultures.NewGameAll(seed);
}

bool CCultureElement::Save(CSaveDataFile& file) {
    m_cultures.SaveAll(file);
    return true;
}

bool CCultureElement::Load(CSaveDataFile& file) {
    m_cultures.LoadAll(file);
    return true;
}

}  // namespace nv7
