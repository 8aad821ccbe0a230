// A force's set-up for a new game, from its fixed start record.
#include "world/data/fixed_start_records.h"
#include "world/force/force_element.h"
#include "world/game_seed.h"

namespace nv7 {

void CForce::NewGame(const SGameSeed& seed) {
    const int index = GetIndex();
    *this = CForce{};
    SetIndex(index);
    const SFixedForceRecord& r = GetWorldForceRecord(WorldOfHero(seed.hero), index);
    m_leader = r.leader;
    m_type = r.type;
    m_homeTown = r.homeTown;
    m_money = r.money;
    m_areaPower = r.areaPower;
    m_headForce = r.headForce;
    m_relations = r.relations;
    m_goodwill = r.goodwill;
    // The strategy is chosen once every table is set up.
    m_allianceTarget = static_cast<std::uint8_t>(edition::kForceNone);
    m_strategy = 4;
    m_strategyTarget = static_cast<std::uint8_t>(edition::kForceNone);
}

}  // namespace nv7
