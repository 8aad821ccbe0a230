#include "world/fleet_element.h"

#include "world/game_context.h"
#include "world/world_services.h"

namespace nv7 {

void CFleetElement::NewGame(const SGameSeed& seed) {
    m_fleets.NewGameAll(seed);
    m_playerFleetData.NewGame(seed);
}

bool CFleetElement::Save(CSaveDataFile& file) {
    m_fleets.SaveAll(file);
    m_playerFleetData.Save(file);
    return true;
}

bool CFleetElement::Load(CSaveDataFile& file) {
    m_fleets.LoadAll(file);
    m_playerFleetData.Load(file);
    return true;
}

void CFleetElement::Update(const SCalendar& calendar) {
    (void)calendar;
}

bool CFleetElement::CheckLostShips() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

}  // namespace nv7
