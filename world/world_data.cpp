/*
 * Runs the world's clock, weather and wind. Update redraws expired weather on the first tick of a
 * day and, in the ocean scene, lets the wind's drift and gust wander; the wind getters lay both
 * over the climate cell. The fleet's position and sea event come through function pointers set by
 * SetContext, with fixed answers while those are null.
 */
#include "world/world_data.h"

#include <algorithm>

#include "core/random.h"
#include "edition/edition.h"
#include "world/game_context.h"
#include "world/save/save_data_file.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

SWorldDataContext& Context() {
    static SWorldDataContext context;
    return context;
}

SWorldPoint HeroFleetPosition() {
    if (Context().heroFleetPosition != nullptr) return Context().heroFleetPosition();
    return {kMapWidth / 2, kMapHeight / 2};
}

int PlayerSeaEvent() {
    if (Context().playerSeaEvent != nullptr) return Context().playerSeaEvent();
    return CWorldData::kSeaEventNone;
}

bool InOceanScene() {
    return GetGameContext().CurrentSceneDesc().kind == SceneKind::Ocean;
}

}  // namespace

void CWorldData::SetContext(const SWorldDataContext& context) {
    Context() = context;
}
const SWorldDataContext& CWorldData::GetContext() {
    return Context();
}

void CWorldData::NewGame(const SGameSeed& seed) {
    (void)seed;
    // With both counts at 0, the strict test in Update finds nothing expired on tick 0, so weather
    // 0 holds at the start.
    tickCount_ = 0;
    weather_ = 0;
    weatherEnd_ = 0;
    windDrift_ = kDriftCentre;
    windBonus_ = 0;
}

// Serves both directions, so the order of these calls is the save layout. Save and Load return
// true regardless; a drift or bonus out of range is reported by marking the file damaged.
void CWorldData::TransferFields(CSaveDataFile& file) {
    file.Transfer(tickCount_);
    file.TransferIndex(weather_, kWeatherKinds, -1);
    file.Transfer(weatherEnd_);
    file.Transfer(windDrift_);
    file.Transfer(windBonus_);
    file.TransferIndex(currentSeaArea_, kSeaAreaCount, kSeaAreaNone);
    if (file.IsReading() && (windDrift_ > kDriftMax || windBonus_ > 1)) file.MarkDamaged();
}

bool CWorldData::Save(CSaveDataFile& file) {
    TransferFields(file);
    return true;
}

bool CWorldData::Load(CSaveDataFile& file) {
    TransferFields(file);
    return true;
}

int CWorldData::GetMonth() const {
    return SDate(tickCount_).month;
}

void CWorldData::GetMonthDayTick(int* month, int* day, int* tickOfDay) const {
    const SDate date(tickCount_);
    if (month != nullptr) *month = date.month;
    if (day != nullptr) *day = date.day;
    if (tickOfDay != nullptr) *tickOfDay = date.tick;
}

int CWorldData::SetWeather(int kind, int duration) {
    if (duration < 0) duration = 480 + kTicksPerDay * Random(5);
    weather_ = static_cast<std::uint8_t>(kind);
    weatherEnd_ = tickCount_ + static_cast<std::uint32_t>(duration);
    return duration;
}

void CWorldData::GetWindAtPosition(SWorldPoint position, int month, SDirection* direction,
                                   int* strength) const {
    const SClimateCell cell = CClimate::GetWindAt(position, month);
    if (direction != nullptr) {
        direction->value = static_cast<std::uint8_t>(cell.direction.value + windDrift_);
    }
    if (strength != nullptr) {
        // A cell of 2 with a gust gives 3 in the base edition and 6 otherwise, where a calm
        // overrides everything with 0.
        if constexpr (edition::kIsBase) {
            *strength = cell.strength + windBonus_;
        } else {
            *strength = PlayerSeaEvent() == kSeaEventCalm ? 0 : cell.strength + windBonus_ + 3;
        }
    }
}

void CWorldData::GetWind(SDirection* direction, int* strength) const {
    GetWindAtPosition(HeroFleetPosition(), GetMonth(), direction, strength);
}

void CWorldData::GetCurrent(SDirection* direction, int* strength) const {
    const SClimateCell cell = GetCurrentAt(HeroFleetPosition());
    if (direction != nullptr) *direction = cell.direction;
    if (strength != nullptr) *strength = cell.strength;
}

// The first draw shares out 96 percent among kinds 0 to 5; the rest is split in twentieths by a
// second draw. So r = 97 and s = 12 give kind 9.
int CWorldData::DrawWeatherKind() {
    const int r = Random(100);
    if (r < 30) return 0;
    if (r < 50) return 1;
    if (r < 70) return 2;
    if (r < 80) return 3;
    if (r < 87) return 4;
    if (r < 96) return 5;
    const int s = Random(20);
    if (s < 4) return 6;
    if (s < 7) return 7;
    if (s < 10) return 8;
    if (s < 13) return 9;
    if (s < 16) return 10;
    if (s < 18) return 11;
    return 12;
}

void CWorldData::Update(const SCalendar& calendar) {
    // The base edition calls this on every tick; the work belongs to the first tick of a day.
    if (calendar.tick != 0) return;
    const int seaEvent = PlayerSeaEvent();
    // Rain lets the weather change on one day in five; other sea events hold it. Weather whose end
    // equals this tick also stays another day.
    const bool weatherFree =
        seaEvent == kSeaEventNone || (seaEvent == kSeaEventRain && Random(5) == 0);
    if (weatherFree && weatherEnd_ < calendar.ticks) {
        const int duration = (Random(5) + 10) * kTicksPerDay;
        SetWeather(DrawWeatherKind(), duration);
    }
    if (!InOceanScene()) return;

    const int s = CClimate::GetWindAt(HeroFleetPosition(), calendar.month).strength;
    // Stronger wind wanders more often and further: s = 3 moves the drift on 3 days in 10, by -3
    // to +3, with small shifts likelier.
    if (Random(10) < s) {
        const int away = Random(s + 1);
        const int back = Random(s + 1);
        SetWindDrift(windDrift_ - away + back);
    }
    // At s = 3 a gust ends on 6 days in 10 and starts on 3 in 20; at s = 0 none starts.
    if (windBonus_ != 0) {
        if (s < Random(10)) windBonus_ = 0;
    } else if (Random(20) < s) {
        windBonus_ = 1;
    }
}

void CWorldData::SetWindDrift(int drift) {
    // Clamped as an int before narrowing, since -2 would otherwise wrap to 254.
    windDrift_ = static_cast<std::uint8_t>(std::clamp(drift, 0, static_cast<int>(kDriftMax)));
}

void CWorldData::ResetWindDrift() {
    windDrift_ = kDriftCentre;
    windBonus_ = 0;
}

}  // namespace nv7
