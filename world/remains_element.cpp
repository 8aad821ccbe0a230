/*
 * Passes new game, save and load to the ruin records in number order; Save and Load return true,
 * as the records themselves do.
 */
#include "world/remains_element.h"

namespace nv7 {

void CRemainsElement::NewGame(const SGameSeed& seed) {
    m_remains.NewGameAll(seed);
}

bool CRemainsElement::Save(CSaveDataFile& file) {
    m_remains.SaveAll(file);
    return true;
}

bool CRemainsElement::Load(CSaveDataFile& file) {
    m_remains.LoadAll(file);
    return true;
}

bool CRemainsElement::IsDiscovered(int ruin) const {
    (void)ruin;
    return false;
}

}  // namespace nv7
