#pragma once
// The palace (facility 6) and the governor's house (7): the hero's force buys influence in the
// town with a contract, military investment, letters and a gift of the monopoly good, and lends
// treasures to its home town. The object lives for one visit.

#include <memory>

#include "town/facility_talk.h"
#include "town/town_facility.h"

namespace nv7 {

class CTownScene;

class CPalace : public CTownFacility {
public:
    static constexpr int kPalace = 6;
    static constexpr int kGovernorsHouse = 7;

    explicit CPalace(int facility = kPalace) : facility_(facility) {}

    int Run(CTownScene& scene) override;

    // The menu's entry 0-7; -1 when none was chosen.
    int ChooseCommand();
    void MakeContract();
    void MilitaryInvestment();
    // letter: 0 introduction, 1 recommendation.
    void UseLetter(int letter);
    void GiveGift();

    void SetScene(CTownScene* scene) { scene_ = scene; }

protected:
    // The amount pad: a multiple of step up to maximum, 0 when cancelled.
    virtual int RunPad(int step, int maximum);

private:
    void Ruler(int id, TalkArgs args = {});
    void PassDay();

    CTownScene* scene_ = nullptr;
    int facility_;
};

// The step of a contract: a quarter of the town's armament and development, at least 1.
int ContractStep(int armament, int development);
void LendTreasureAtPalace(int facility);
void RetrieveTreasureAtPalace(int facility);
// Whether "送禮" is offered.
bool CanGiveGift();

std::unique_ptr<CTownFacility> MakePalaceFacility(int facility);

}  // namespace nv7
