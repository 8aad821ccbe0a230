/*
 * Answers the new-game, save and load calls for the village part without touching its records or
 * the file.
 */
#include "world/village_element.h"

namespace nv7 {

void CVillageElement::NewGame(const SGameSeed& seed) {
    (void)seed;
}

bool CVillageElement::Save(CSaveDataFile& file) {
    (void)file;
    return true;
}

bool CVillageElement::Load(CSaveDataFile& file) {
    (void)file;
    return true;
}

}  // namespace nv7
