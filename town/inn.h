#pragma once
// The inn (facility 8): nights that heal the crew and rest the fleet, each costing 1 and a day,
// with the staff officer's hearsay of the sea area; once a stay in the town someone may tell
// where a treasure lies. The object lives for one visit.

#include <memory>
#include <string>

#include "town/town_facility.h"

namespace nv7 {

class CBattleResult;
class CForceFailure;
class CTownScene;

class CInn final : public CTownFacility {
public:
    static constexpr int kFacility = 8;

    int Run(CTownScene& scene) override;

    // 0 one night, 1 several, 2 leave; -1 when none was chosen.
    int ChooseCommand();
    void StayOneDay();
    void StayOn();
    // One night; `single` 1 for a night of its own, 0 for one of a longer stay.
    void StayNight(int single);
    void RestCrew(int single);
    // 1 when the staff officer heard something.
    int HearNews();
    int HearOfForceLeader(int area);
    int HearOfSeaBattle(int area);
    int HearOfTownAttack(int area);
    int HearOfForceTownAttack(int area);

    void SetScene(CTownScene* scene) { scene_ = scene; }

private:
    void Keeper(int id);
    bool KeeperAsks(int id);

    CTownScene* scene_ = nullptr;
};

// The hero fleet's fatigue falls for a night.
void RestFleet(int single);
// Someone tells where a told treasure lies; 1 when told.
int InnTreasureHearsay();
// The area's force failure is told and cleared; 1 when told.
int TellForceFailure(CForceFailure& record);
// When a battle happened, from the current month: "上月", "本月" or "N個月前".
std::string MonthsAgoText(const CBattleResult& record, int currentMonth);

std::unique_ptr<CTownFacility> MakeInnFacility(int facility);

}  // namespace nv7
