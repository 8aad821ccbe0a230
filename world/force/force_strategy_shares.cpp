// How a force takes a change of its influence share in a town: its power in the sea area
// follows the town's worth, it resents the force that took the share, and a force losing a town
// moves its home, sells a ship to keep afloat or collapses.

#include <algorithm>
#include <array>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// A share point is worth (development + armament + 1000) / 2000 of area power.
constexpr std::int64_t kPowerBase = 1000;
constexpr std::int64_t kPowerDivisor = 2000;
// Goodwill lost towards a force that took a share, or the whole town.
constexpr int kShareTakenGoodwill = -1;
constexpr int kTownTakenGoodwill = -10;
// A force down to one town needs this much money to go on.
constexpr std::int64_t kSurvivalMoney = 1000;

// The force's new home among the towns it holds: the city with its highest share, else the
// town with its highest share (the first on ties); the town none when it holds none.
int ChooseNewHome(int force) {
    const CTownElement& towns = GetTownTable();
    int bestCity = edition::kTownNone;
    int bestTown = edition::kTownNone;
    int cityShare = 0;
    int townShare = 0;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = towns.GetTown(t);
        if (!town.IsInUse()) continue;
        const int share = town.GetShare(force);
        if (share > townShare) {
            bestTown = t;
            townShare = share;
        }
        if (town.IsCity() && share > cityShare) {
            bestCity = t;
            cityShare = share;
        }
    }
    return bestCity != edition::kTownNone ? bestCity : bestTown;
}

}  // namespace

void CForce::OnShareChanged(int town, int change, int newShare, int gainer) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return;
    const std::int64_t worth =
        kPowerBase + record->GetDegree(kDevelopment) + record->GetDegree(kArmament);
    const std::int64_t power = static_cast<std::int64_t>(change) * worth / kPowerDivisor;
    AddAreaPower(record->GetSeaAreaIndex(),
                 static_cast<int>(std::clamp<std::int64_t>(power, -kAreaPowerCap, kAreaPowerCap)));
    if (change < 0 && gainer != GetIndex() && gainer >= 0 && gainer < edition::kForceCount)
        AddGoodwill(gainer, newShare <= 0 ? kTownTakenGoodwill : kShareTakenGoodwill);
    if (newShare <= 0) OnTownLost(town);
}

void CForce::OnTownLost(int town) {
    // A force already out of play has nothing left to lose.
    if (!IsInUse()) return;
    const int held = GetTownTable().CountTownsWithShare(GetIndex(), kAnyArea);
    if (held == 0) {
        Collapse();
        return;
    }
    if (held == 1 && GetMoney() < kSurvivalMoney) {
        if (!SellShipForFunds() || GetMoney() < kSurvivalMoney) {
            Collapse();
            return;
        }
    }
    // A force that kept afloat by selling a ship moves its home as well: it holds nothing in the
    // town it lost.
    if (town == GetHomeTownIndex()) {
        const int home = ChooseNewHome(GetIndex());
        if (home != edition::kTownNone) SetHomeTown(home);
    }
}

bool CForce::SellShipForFunds() {
    std::array<int, edition::kFleetCount> fleets{};
    CFleetElement& table = GetFleetTable();
    const int count = table.SelectFleets(fleets, [this](const CFleet& fleet) {
        return fleet.IsInUse() && fleet.GetForceIndex() == GetIndex() &&
               fleet.GetCommanderIndex() != GetLeaderIndex();
    });
    if (count <= 0) return false;
    for (int k = 0; k < count; ++k) {
        CFleet& fleet = table.GetFleet(fleets[static_cast<std::size_t>(k)]);
        const int last = fleet.GetLastShipSlot();
        if (last >= 1 && last < kFleetShipPlaces) {
            AddMoney(fleet.LoseShipForValue(last));
            return true;
        }
    }
    // Every such fleet has at most its flagship: one of them is sold off whole.
    CFleet& fleet = table.GetFleet(fleets[static_cast<std::size_t>(Random(count))]);
    AddMoney(fleet.LoseShipForValue(0));
    fleet.Annihilate(false);
    return true;
}

}  // namespace nv7
