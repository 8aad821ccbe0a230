#pragma once
// The ruins (facility 9), the church (10) and the town gate (11) of a town that owns ruins: the
// first visit to any of them discovers the ruins under a wave over their picture; afterwards
// each opens on the town's own days of the month, with a story and a reward for the hero's
// force. The object and its picture live for one visit.

#include <memory>

#include "town/town_facility.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CTownScene;

class CMpRemains final : public CTownFacility {
public:
    static constexpr int kRuins = 9;
    static constexpr int kChurch = 10;
    static constexpr int kGate = 11;

    explicit CMpRemains(int facility) : facility_(facility) {}

    int Run(CTownScene& scene) override;

    void DiscoverRuins(int facility);
    void VisitOnDay(int facility);
    void VisitRuins(int today, int townDay);
    void VisitChurch(int today, int townDay);
    void GateGuide(int today, int townDay, int ruins);

    void SetScene(CTownScene* scene) { scene_ = scene; }
    const CSurfaceSprite* GetPicture() const { return picture_.get(); }

private:
    void PassDays(int days);

    CTownScene* scene_ = nullptr;
    std::unique_ptr<CSurfaceSprite> picture_;
    int facility_;
};

// The day of the month (1-28) on which a town's ruins and church open.
int RemainsTownDay(int town);
// Other towns may come to want this town's goods after a discovery through the facility.
void SpreadWantedGoods(int facility);
// Reward kind 0-7 to every person of the hero's force.
void RewardHeroForce(int kind);

std::unique_ptr<CTownFacility> MakeRemainsFacility(int facility);

// The base program's discovery plays the ruins' movie and rewards the force in its own way: its
// program sets the runner at start-up, and the setter answers the runner it replaces. The scene
// lets days pass at the gate.
using RuinsDiscoveryRunner = void (*)(CTownScene* scene, int facility);
RuinsDiscoveryRunner SetRuinsDiscoveryRunner(RuinsDiscoveryRunner runner);

}  // namespace nv7
