#include "world/world_data.h"

#include "world/save_data_file.h"

namespace nv7 {

void CWorldData::NewGame(const SGameSeed& seed) {
    (void)seed;
    m_ticks = 0;
    m_weather = 0;
    m_weatherEnd = 0;
    m_windDrift = 10;
    m_windBonus = 0;
    m_seaArea = 0;
}

void CWorldData::TransferFields(CSaveDataFile& file) {
    file.Transfer(m_ticks);
    file.TransferIndex(m_weather, kWeatherKinds, -1);
    file.Transfer(m_weatherEnd);
    file.Transfer(m_windDrift);
    file.Transfer(m_windBonus);
    file.TransferIndex(m_seaArea, kSeaAreaCount, kSeaAreaNone);
    if (file.IsReading() && (m_windDrift > 20 || m_windBonus > 1)) file.MarkDamaged();
}

bool CWorldData::Save(CSaveDataFile& file) {
    TransferFields(file);
    return true;
}

bool CWorldData::Load(CSaveDataFile& file) {
    TransferFields(file);
    return true;
}

void CWorldData::Update(const SCalendar& calendar) {
    (void)calendar;
}

}  // namespace nv7
