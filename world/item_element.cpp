/*
 * Forwards new-game set-up, saving and loading to the item record table; Save and Load report true
 * whatever happens inside, and the calendar update changes nothing.
 */
#include "world/item_element.h"

namespace nv7 {

void CItemElement::NewGame(const SGameSeed& seed) {
    m_items.NewGameAll(seed);
}

bool CItemElement::Save(CSaveDataFile& file) {
    m_items.SaveAll(file);
    return true;
}

bool CItemElement::Load(CSaveDataFile& file) {
    m_items.LoadAll(file);
    return true;
}

void CItemElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

bool CItemElement::IsCollectedByPlayer(int item) const {
    (void)item;
    return false;
}

}  // namespace nv7
