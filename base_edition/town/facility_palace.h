#pragma once
// The base program's palace (facility 6) and governor's house (7): a contract that buys a first
// share of the town, military investment, the letters of recommendation and introduction, and
// lending treasures to the force's home town. The menu's seven entries are weighed again each
// round.

#include <memory>

#include "town/palace.h"
#include "town/town_facility.h"

namespace nv7::base {

class CPalace : public nv7::CPalace {
public:
    explicit CPalace(int facility = kPalace) : nv7::CPalace(facility), facility_(facility) {}

    int Run(CTownScene& scene) override;

    // 0 contract, 1 military investment, 2 recommendation, 3 introduction, 4 lend, 5 take back,
    // 6 leave; -1 when nothing was chosen.
    int ChoosePalaceCommand();
    void SignContract();
    // letter: 0 introduction, 1 recommendation.
    void UseLetter(int letter);

    // The scene whose header is redrawn and days passed, for this form and the shared commands.
    void SetScene(CTownScene* scene) {
        scene_ = scene;
        nv7::CPalace::SetScene(scene);
    }

private:
    void Keeper(int id, TalkArgs args = {}) const;
    void PassDay();

    CTownScene* scene_ = nullptr;
    int facility_;
};

std::unique_ptr<CTownFacility> MakePalaceFacility(int facility);

}  // namespace nv7::base
