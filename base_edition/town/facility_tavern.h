#pragma once
// The base program's tavern (facility 4): a drink with the keeper (news of forces, a town lying
// unused in the culture, the town's special person and his errand), treating the house (the
// tavern maid's gossip of fleets, towns and villages), recruiting sailors, and the staff
// officer's plans against other forces. One object serves one visit; its plan count and treated
// flag start clear each visit.

#include <cstdint>
#include <memory>
#include <span>

#include "town/tavern.h"
#include "town/town_facility.h"

namespace nv7 {
class CTownScene;
}

namespace nv7::base {

// The forces with a share in the current town's sea area, other than the hero's, whose leader
// the player knows.
int CountKnownForcesInArea();

// A plan's score against the target force: the staff officer's cunning in his cabin less half of
// the target leader's; 0 without a staff officer.
int PlanScore(int target);

// The village nearest to `here` by the tavern maid's rule, among the villages the player does not
// know; the village table's none value when every one is known.
int NearestUnknownVillage(std::int32_t hereX, std::int32_t hereY);

class CBar : public CTownFacility {
public:
    static constexpr int kFacility = 4;
    static constexpr int kTavernTune = 64;
    static constexpr int kPlanMoney = 1000;

    int Run(CTownScene& scene) override;

    // 0 drink, 1 treat, 2 recruit, 3 plans, 4 leave; -1 when nothing was chosen.
    int ChooseCommand();
    void HaveDrink(bool wellOff);
    void TreatDrinks(bool wellOff);
    void ConfirmPlan();
    // 0-3 a plan (guide a fleet, forged documents, slander, bribery), 4 cancel, -1 nothing.
    int ChoosePlan();
    // The plan of kind 6-9 in the scheme record; 1 when it was started.
    int CarryOutPlan(int scheme, int kind);
    // A force of the area for a plan (every force with a leader when `all`); the force none.
    int ChooseForceInArea(bool all);

    // Whether the hero's force is well off in the current town (greeting, prices, lines).
    static bool IsWellOff();

    void SetScene(CTownScene* scene);
    int GetPlansStarted() const { return plansStarted_; }
    bool IsTreated() const { return treated_; }

protected:
    // The force list (with its route-map button) and the town list; a row / a town, or -1 /
    // the town none when cancelled. Tests answer them.
    virtual int ChooseForceRow(std::span<const int> forces);
    virtual int ChooseTown(std::span<const int> towns);

private:
    int TellForceNews(bool wellOff);
    int TellUnusedTown(bool wellOff);
    void MeetTownPerson(bool wellOff);
    void TalkAsFriend(int person, bool friendOnly);
    int GossipOfHunters(bool wellOff);
    int GossipOfCourses(bool wellOff);
    int GossipOfFleetsInPort(bool wellOff);
    int GossipOfTowns(bool wellOff);
    int GossipOfVillages(bool wellOff);
    void Pay(std::int64_t amount);
    void RedrawMoney();

    CTownScene* scene_ = nullptr;
    // The shared tavern's talk topics and recruiting, told the visit's state.
    nv7::CBar topics_;
    int plansStarted_ = 0;
    bool treated_ = false;
};

std::unique_ptr<CTownFacility> MakeTavernFacility(int facility);

}  // namespace nv7::base
