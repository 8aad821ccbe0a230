#pragma once
// The world's time and weather: the tick count, the weather in force, the drift of the wind and
// the sea area of the hero's fleet. The first part of the world object.

#include <cstdint>
#include <string>

#include "world/calendar.h"
#include "world/climate.h"
#include "world/geometry.h"
#include "world/object.h"
#include "world/world_element.h"

namespace nv7 {

// What the world data asks of the fleet table; bound by it. Unbound entries answer: the hero's
// fleet at (20000, 10000), no sea event (27). The current scene comes from the game context.
struct SWorldDataContext {
    SWorldPoint (*heroFleetPosition)() = nullptr;  // current position, map units
    int (*playerSeaEvent)() = nullptr;             // the player's sea event, 27 = none
};

class CWorldData : public CSaveObject, public CWorldElement, public CClimate {
public:
    static constexpr int kWeatherKinds = 13;
    static constexpr int kSeaAreaCount = 7;
    static constexpr int kSeaAreaNone = 8;
    static constexpr std::uint8_t kDriftCentre = 10;
    static constexpr std::uint8_t kDriftMax = 20;
    static constexpr int kSeaEventNone = 27;
    static constexpr int kSeaEventRain = 4;
    static constexpr int kSeaEventCalm = 24;

    CWorldData() = default;

    static void SetContext(const SWorldDataContext& context);
    static const SWorldDataContext& GetContext();

    // CObject
    ClassCode GetClassCode() const override { return ClassCode::World; }
    int GetObjectIndex() const override { return 0; }
    std::string GetName() const override { return "世界"; }
    int GetNameLength() const override { return 4; }
    bool IsInUse() const override { return true; }

    // CSaveObject and CWorldElement. NewGame sets the clock and weather; the current sea area
    // is set by the new-game start, which knows the hero's fleet.
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::WorldData; }
    // Daily weather and wind drift; does its work on the first tick of a day.
    void Update(const SCalendar& calendar) override;

    void MakeDate(SDate& date) const { date = SDate(tickCount_); }
    void MakeCalendar(SCalendar& calendar) const { calendar = SCalendar(tickCount_); }
    int GetMonth() const;
    void GetMonthDayTick(int* month, int* day, int* tickOfDay) const;

    // Weather := kind until tick count + duration; a negative duration draws 10 to 14 days.
    // Returns the duration.
    int SetWeather(int kind, int duration);

    // The wind and current where the hero's fleet now is.
    void GetWind(SDirection* direction, int* strength) const;
    void GetCurrent(SDirection* direction, int* strength) const;
    // The same at any map position.
    void GetWindAtPosition(SWorldPoint position, int month, SDirection* direction,
                           int* strength) const;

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

private:
    // Shared by Save and Load: the fields in their saved order.
    void TransferFields(CSaveDataFile& file);

    std::uint32_t tickCount_ = 0;
    std::uint8_t weather_ = 0;
    std::uint32_t weatherEnd_ = 0;
    std::uint8_t windDrift_ = kDriftCentre;
    std::uint8_t windBonus_ = 0;
    std::uint8_t currentSeaArea_ = 0;
};

}  // namespace nv7
