#pragma once
// The world's time and weather: the tick count, the weather in force, the drift of the wind and
// the sea area of the hero's fleet. The first part of the world object.

#include <cstdint>

#include "world/calendar.h"
#include "world/climate.h"
#include "world/geometry.h"

namespace nv7 {

// What the world data asks of the rest of the game; bound when the game starts. Unbound entries
// answer: the hero's fleet at (20000, 10000), no sea event (27), no scene (4).
struct SWorldDataContext {
    SWorldPoint (*heroFleetPosition)() = nullptr;  // current position, map units
    int (*playerSeaEvent)() = nullptr;             // the player's sea event, 27 = none
    int (*currentSceneKind)() = nullptr;           // 0 ocean, 1 sea area, 2 town, 4 none
};

class CWorldData : public CClimate {
public:
    static constexpr int kElementCode = 0;
    static constexpr int kClassCode = 0;
    static constexpr int kNameLength = 4;
    static constexpr int kWeatherKinds = 13;
    static constexpr std::uint8_t kDriftCentre = 10;
    static constexpr std::uint8_t kDriftMax = 20;
    static constexpr int kSeaEventNone = 27;
    static constexpr int kSeaEventRain = 4;
    static constexpr int kSeaEventCalm = 24;
    static constexpr int kSceneOcean = 0;

    CWorldData() = default;
    virtual ~CWorldData() = default;

    static void SetContext(const SWorldDataContext& context);
    static const SWorldDataContext& GetContext();

    // Clock and weather of a new game. The current sea area is set by the new-game start.
    void NewGameWorldData();

    void MakeDate(SDate* date) const;
    void MakeCalendar(SCalendar* calendar) const;
    int GetMonth() const;
    void GetMonthDayTick(int* month, int* day, int* tickOfDay) const;

    // Weather := kind until tick count + duration; a negative duration draws 10 to 14 days.
    // Returns the duration.
    int SetWeather(int kind, int duration);

    // The wind and current where the hero's fleet now is.
    void GetWind(SDirection* direction, int* strength) const;
    void GetCurrent(SDirection* direction, int* strength) const;
    // The same at any map position.
    void GetWindAt(SWorldPoint position, int month, SDirection* direction, int* strength) const;

    // Daily weather and wind drift; run on the first tick of each day.
    void UpdateWorldData(const SCalendar& calendar);

    // Entering a town from the ocean calms the wind's drift and gusts.
    void ResetWindDrift();

    std::uint32_t GetTickCount() const { return tickCount_; }
    void SetTickCount(std::uint32_t ticks) { tickCount_ = ticks; }
    void AdvanceTickCount() { ++tickCount_; }
    int GetWeather() const { return weather_; }
    std::uint32_t GetWeatherEnd() const { return weatherEnd_; }
    int GetWindDrift() const { return windDrift_; }
    void SetWindDrift(int drift);
    int GetWindBonus() const { return windBonus_; }
    void SetWindBonus(int bonus) { windBonus_ = bonus != 0 ? 1 : 0; }
    int GetCurrentSeaArea() const { return currentSeaArea_; }
    void SetCurrentSeaArea(int area) { currentSeaArea_ = static_cast<std::uint8_t>(area); }

    // A new kind of weather, drawn by the weights of the daily update.
    static int DrawWeatherKind();

protected:
    std::uint32_t tickCount_ = 0;
    std::uint8_t weather_ = 0;
    std::uint32_t weatherEnd_ = 0;
    std::uint8_t windDrift_ = kDriftCentre;
    std::uint8_t windBonus_ = 0;
    std::uint8_t currentSeaArea_ = 0;
};

}  // namespace nv7
