// A fleet's set-up for a new game, from its fixed start record.
#include <span>

#include "world/data/authored_world.h"
#include "world/data/dll_manager.h"
#include "world/data/fixed_start_records.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/person/person.h"
#include "world/town/town.h"

namespace nv7 {

namespace {

constexpr int kPirateCaptainClass = 2;

// The arrival point of a town as the new game's world gives it: from the library in use when
// it answers, else built in. (The towns themselves are set up after the fleets.)
SWorldPoint StartArrivalPoint(const SGameSeed& seed, int town) {
    const std::uint8_t* bytes = nullptr;
    if constexpr (!edition::kIsBase) {
        if (seed.library != nullptr && seed.library->IsLoaded())
            bytes = seed.library->GetFixTown(town);
    }
    if (bytes == nullptr) bytes = GetBuiltInTownRecord(WorldOfHero(seed.hero), town);
    if (bytes == nullptr) return {};
    return ParseFixedTownRecord(
               std::span<const std::uint8_t, kFixedTownRecordBytes>(bytes, kFixedTownRecordBytes))
        .arrivalPoint;
}

}  // namespace

void CFleet::NewGame(const SGameSeed& seed) {
    const int index = GetIndex();
    *this = CFleet{};
    SetIndex(index);
    const SFixedFleetRecord& r = GetWorldFleetRecord(WorldOfHero(seed.hero), index);
    SetCommander(r.commander);
    for (std::size_t place = 0; place < m_ships.size(); ++place)
        m_ships[place].SetShip(r.ships[place]);
    m_x = r.x;
    m_y = r.y;
    m_town = r.town;
    m_fatigue = r.fatigue;
    m_order = r.order;
    m_target = r.target;
    m_goods = r.goods;
    m_grade = 5;
    m_amount = 0;
    m_count = 1;
    m_flags = r.flags;
    if (m_town == edition::kTownNone) return;
    // In port a fleet stands at the town's arrival point; only the hero's own fleet may keep a
    // place of its own there.
    const bool heroFleet = index == seed.hero;
    if (!heroFleet || r.x == 0 || r.y == 0) SetPosition(StartArrivalPoint(seed, m_town));
    if (!heroFleet) {
        m_order = static_cast<std::uint8_t>(
            GetPersonClass(m_commander) == kPirateCaptainClass ? kOrderWander : kOrderEnterPort);
        m_target = m_town;
    }
}

}  // namespace nv7
