#pragma once
// The tavern (facility 4): a drink brings the keeper's rumours and may bring the town's special
// person to the table; treating the house makes the barmaid talk; sailors are recruited day by
// day; with a staff officer aboard, plans are carried out against other forces. The object lives
// for one visit.

#include <memory>
#include <span>
#include <vector>

#include "town/facility_talk.h"
#include "town/town_facility.h"

namespace nv7 {

class CTown;
class CTownScene;

class CBar final : public CTownFacility {
public:
    static constexpr int kFacility = 4;
    static constexpr int kTavernTune = 64;
    static constexpr int kNoTopic = 5;
    static constexpr int kBarmaidEntry = 13;

    int Run(CTownScene& scene) override;

    // The menu's entry: 0 drink, 1 treat, 2 recruit, 3 plans, 4 leave; -1 when none was chosen.
    int ChooseCommand();
    // Whether "確定計劃" is offered today.
    bool PlansOffered() const;
    void HaveDrink();
    void TreatDrinks();
    void RecruitSailors();
    void ConfirmPlan();

    // The keeper's rumours: 1 when something was said.
    int TellForceRumour();
    int TellUndiscoveredTown();
    int TellTreasureRumour();

    // The special person.
    int TalkAboutWantedItem(int town, int person, int item);
    int TalkAsTrusted(int town, int person);
    // 1 when nothing was said.
    int TownPersonHint(int town, int person, int item);

    // The topic chain, spoken by `speaker`: 0 when every topic had nothing (then 976 was said).
    int TellTopic(int speaker);
    int HintNearbyItem(int speaker);
    int TellWantedGood(int speaker);
    int TellWantedGoodNearby(int speaker);
    int TellFleetWhereabouts(int speaker);

    // The barmaid's gossip: 1 when something was said.
    int BarmaidTellsHunters();
    int BarmaidTellsFleetCourses();
    int BarmaidTellsFleetsInPort();
    int BarmaidTellsConditions();
    int BarmaidTellsVillage();

    // Plans: the kind's plan set up in the scheme record; 1 when one was.
    int CarryOutPlan(int scheme, int kind);

    void SetRich(bool rich) { rich_ = rich ? 1 : 0; }
    void SetTreated(bool treated) { treated_ = treated ? 1 : 0; }
    int GetFirstTopic() const { return firstTopic_; }
    void SetScene(CTownScene* scene) { scene_ = scene; }

private:
    // Whether a topic may speak: 0 when the chain came back to where it began.
    bool EnterTopic(int topic);
    void Keeper(int richId, int poorId, TalkArgs args = {});
    void Barmaid(int richId, int poorId, TalkArgs args = {});
    void PassDay();
    void RedrawMoney();
    int PlanGuideFleet(int scheme, int force, int town);
    int PlanForgedDocuments(int scheme, int force);
    int PlanSlander(int scheme, int force, int town);
    int PlanBribe(int scheme, int force, int town);
    int SetUpPlan(int scheme, int kind, int force, int threshold, std::span<const int, 9> question,
                  TalkArgs args, int extra1, int extra2);

    CTownScene* scene_ = nullptr;
    int rich_ = 0;
    int treated_ = 0;
    int firstTopic_ = kNoTopic;
};

// The special person's parts that do not need the tavern's state.
void IntroduceTownPerson(int town, int person);
void HandOverWantedItem(int town, int person, int item);
void TownPersonOwnLine(int person);
void TalkTownPersonLine(int town, int person);
int BarmaidTellsTreasure(int town);

// Plans' choices: a plan 0-3 or -1; a known force of the area or the force none; a town of the
// list or the town none.
int ChoosePlan();
int ChooseKnownForce();
int ChoosePlanTown(int kind, std::span<const int> towns);
// The discovered towns of the current sea area in which the force holds a share.
int ListTownsSharedBy(int force, std::vector<int>& towns);

std::unique_ptr<CTownFacility> MakeTavernFacility(int facility);

}  // namespace nv7
