#pragma once
// The world data: the clock and weather part of the world object. This form holds the saved
// fields and the clock; the climate's own module gives it the weather, wind and current.

#include <cstdint>
#include <string>

#include "world/calendar.h"
#include "world/object.h"
#include "world/world_element.h"

namespace nv7 {

class CWorldData : public CSaveObject, public CWorldElement {
public:
    static constexpr int kWeatherKinds = 13;
    static constexpr int kSeaAreaCount = 7;
    static constexpr int kSeaAreaNone = 8;

    // CObject
    ClassCode GetClassCode() const override { return ClassCode::World; }
    int GetObjectIndex() const override { return 0; }
    std::string GetName() const override { return "世界"; }
    int GetNameLength() const override { return 4; }
    bool IsInUse() const override { return true; }

    // CSaveObject and CWorldElement
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::WorldData; }
    void Update(const SCalendar& calendar) override;

    std::uint32_t GetTickCount() const { return m_ticks; }
    void SetTickCount(std::uint32_t ticks) { m_ticks = ticks; }
    void MakeCalendar(SCalendar& out) const { out = SCalendar(m_ticks); }
    void MakeDate(SDate& out) const { out = SDate(m_ticks); }

    int GetWeather() const { return m_weather; }
    int GetCurrentSeaArea() const { return m_seaArea; }
    void SetCurrentSeaArea(int area) { m_seaArea = static_cast<std::uint8_t>(area); }

private:
    // Shared by Save and Load: the fields in their saved order.
    void TransferFields(CSaveDataFile& file);

    std::uint32_t m_ticks = 0;
    std::uint8_t m_weather = 0;
    std::uint32_t m_weatherEnd = 0;
    std::uint8_t m_windDrift = 10;
    std::uint8_t m_windBonus = 0;
    std::uint8_t m_seaArea = 0;
};

}  // namespace nv7
