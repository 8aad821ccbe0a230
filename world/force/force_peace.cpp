// A computer force's search for peace each month: wars with other forces end now and then, and a
// force much weaker than the hero's force in its home waters offers him a ceasefire.

#include "core/random.h"
#include "world/force/force_element.h"
#include "world/force/force_strategy.h"
#include "world/presenter.h"
#include "world/scheme/scheme_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kPeaceChance = 10;
constexpr int kPeaceGoodwill = 26;
constexpr int kPeaceEffect = 1;
constexpr int kPeaceMessage = 383;
// A weak force at war with the hero's force offers a ceasefire once in this many months.
constexpr int kCeasefireChance = 20;

}  // namespace

void CForce::SeekPeace() {
    if (!IsInUse() || IsHeroForce()) return;
    const int hero = HeroForceIndex();
    CForceElement& forces = GetForceTable();
    SWarList wars;
    wars.Fill(GetIndex());
    for (int k = 0; k < wars.count; ++k) {
        const int n = wars.forces[static_cast<std::size_t>(k)];
        if (n == hero) continue;
        if (Random(kPeaceChance) != 0 || !CanMakePeace(n)) continue;
        SetRelation(n, kRelationNormal, edition::kForceNone);
        AddGoodwill(n, Random(10) + kPeaceGoodwill);
        const CForce& other = forces.GetForce(n);
        if (GetLeaderFamiliarity() > 0 && other.GetLeaderFamiliarity() > 0) {
            GetPresenter().PlayEffect(kPeaceEffect, 2, 1);
            const MessageArg args[] = {GetName(), other.GetName()};
            GetPresenter().ShowMessageId(kPeaceMessage, args);
        }
    }
    if (!IsAtWarWith(hero)) return;
    const CForce* heroForce = forces.GetForceRecord(hero);
    const int area = GetHomeArea();
    if (heroForce == nullptr || GetAreaPower(area) >= heroForce->GetAreaPower(area) / 2) return;
    if (Random(kCeasefireChance) == 0)
        LaunchForceScheme(*this, {.kind = kSchemeCeasefire, .target = hero, .paid = false});
}

}  // namespace nv7
