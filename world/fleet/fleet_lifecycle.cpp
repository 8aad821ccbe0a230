// The life of a fleet record: forming and disbanding, revival, annihilation and rebuilding at
// home, turning pirate or joining another force, and the fate of the fleets of a force that
// collapses.

#include <algorithm>
#include <array>
#include <vector>

#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/fleet_town_lists.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/person/person.h"
#include "world/presenter.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The commander's lines by his personality. The base edition's 2722-3069 are its items'
// descriptions and stories: its lines stand in free places of its message file.
constexpr std::array<int, 9> kLeaderPirateLine =
    edition::kIsBase ? std::array<int, 9>{200, 224, 225, 229, 232, 235, -1, 236, -1}
                     : std::array<int, 9>{2727, 2728, 2729, 2730, 2731, 2732, -1, 2733, -1};
constexpr std::array<int, 9> kPirateLine =
    edition::kIsBase ? std::array<int, 9>{240, 284, 293, 294, 296, 313, -1, 314, -1}
                     : std::array<int, 9>{2734, 2735, 2736, 2737, 2738, 2739, -1, 2740, -1};
constexpr std::array<int, 9> kJoinLine =
    edition::kIsBase ? std::array<int, 9>{316, 317, 318, 323, 325, 326, -1, 334, -1}
                     : std::array<int, 9>{2741, 2742, 2743, 2744, 2745, 2746, -1, 2747, -1};

// A rebuilding force keeps this much beyond the price of each ship.
constexpr std::int64_t kRebuildReserve = 1000;
// Walks over the candidates before the strongest is simply taken.
constexpr int kJoinWalks = 64;

constexpr int kConditionWounded = 4;

void CommanderSpeaks(const CFleet& fleet, std::span<const int, 9> line) {
    const int id = PickMessageForSpeaker(fleet.GetCommander(), line);
    if (id != -1) GetPresenter().TalkMessage(fleet.GetCommanderIndex(), id, {});
}

// Buys a ship into the place when the force can spare its price and the reserve.
bool BuyShip(CFleet& fleet, CForce& force, int ship, int place) {
    const CShip* record = GetShipTable().FindShip(ship);
    if (record == nullptr || !record->IsShipPresent()) return false;
    const std::int64_t value = record->GetShipValue();
    if (value + kRebuildReserve >= force.GetMoney()) return false;
    if (!fleet.AddShip(ship, place)) return false;
    force.AddMoney(-value);
    return true;
}

// The ships of the fleet's fixed start record, places 0-4.
std::array<int, kFleetShipPlaces> FixedStartShips(int fleet) {
    CFleet start;
    start.SetIndex(fleet);
    start.NewGame(SGameSeed(GetGameContext().CurrentHero()));
    std::array<int, kFleetShipPlaces> ships{};
    for (int place = 0; place < kFleetShipPlaces; ++place)
        ships[static_cast<std::size_t>(place)] = start.GetShipIndex(place);
    return ships;
}

// A stronger force for a fleet to join: each candidate from the strongest on is taken with
// one chance in two, the walk starting again when none was.
int PickJoinedForce(const std::vector<int>& candidates) {
    for (int walk = 0; walk < kJoinWalks; ++walk)
        for (int force : candidates)
            if (Random(2) == 0) return force;
    return candidates.front();
}

}  // namespace

void CFleet::SetUpFromFixedRecord() {
    NewGame(SGameSeed(GetGameContext().CurrentHero()));
}

int CFleet::Form(int commander, int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr || GetPersonTable().GetPersonRecord(commander) == nullptr) return 0;
    if (CProxyFleetReport* report = GetProxyFleetReport()) report->Clear();
    SetCommander(commander);
    for (CFleetShip& place : m_ships)
        place = CFleetShip{};
    m_town = static_cast<std::uint8_t>(town);
    SetPosition(record->GetArrivalPoint());
    m_flags = 0;
    m_fatigue = 0;
    // A record taken up again must not follow the route of its former fleet.
    m_navigator.SetIdle();
    SetKnown(true);
    SetOrder(kOrderFormed, town);
    SetInUse(true);
    return 1;
}

int CFleet::Disband(int town) {
    // Its battle units give their ships back before the ships are left in port.
    GetFleetTable().RemoveFromOcean(GetIndex());
    int port = GetTownIndex();
    if (port == edition::kTownNone) port = IsTown(town) ? town : GetHomeTownIndex();
    for (CFleetShip& place : m_ships) {
        if (CShip* ship = place.GetShip()) ship->SetDockTown(port);
        place.Clear();
    }
    SetCommander(edition::kPersonNone);
    SetInUse(false);
    return 1;
}

void CFleet::Revive() {
    std::array<CFleetShip, kFleetShipPlaces> ships{};
    if (CopyShipSlots(ships, true) == 0) SetUpFromFixedRecord();
    SetInUse(true);
}

int CFleet::Annihilate(bool noRebuild) {
    GetFleetTable().RemoveFromOcean(GetIndex());
    for (int place = 0; place < kFleetShipPlaces; ++place)
        LoseShip(place);
    CPerson* commander = GetCommander();
    CForce* force = GetForce();
    bool collapse = false;
    if (IsHeroFleet()) {
        GetGameContext().SetGameState(GameState::GameOver);
        GetGameContext().SetGameOverSpeech(false);
    } else if (IsHeroForceFleet()) {
        if (commander != nullptr) {
            commander->GainExperience(100, 500, true);
            commander->SetCondition(kConditionWounded);
            commander->SetLife(std::max(commander->GetLife() / 2, 1));
        }
    } else if (!noRebuild && force != nullptr && commander != nullptr &&
               force->GetLeaderIndex() == m_commander) {
        if constexpr (edition::kIsBase) {
            // The base edition rebuilds from the force's funds, and a force without them loses
            // the fleet but stands.
            if (const int count = force->TakeRebuildFunds(); count > 0) {
                Rebuild(m_commander, count, edition::kTownNone);
                commander->GainExperience(100, 600, true);
                return 0;
            }
        } else {
            if (RebuildAtHome(m_commander, edition::kTownNone)) {
                commander->GainExperience(100, 600, true);
                return 0;
            }
            collapse = true;
        }
    }
    SetFlag(kFree | kWipedOut, true);
    if (collapse) force->Collapse();
    return 1;
}

int CFleet::RebuildAtHome(int commander, int town) {
    SetCommander(commander);
    CForce* force = GetForce();
    const CTown* home =
        force != nullptr ? GetTownTable().GetTownRecord(force->GetHomeTownIndex()) : nullptr;
    if (home == nullptr) return 0;
    for (int place = 0; place < kFleetShipPlaces; ++place)
        LoseShip(place);

    int bought = 0;
    const auto start = FixedStartShips(GetIndex());
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const int ship = start[static_cast<std::size_t>(place)];
        if (ship != edition::kShipNone && BuyShip(*this, *force, ship, place)) ++bought;
    }
    if (bought == 0) {
        // No start ship is affordable: the force's other fleets hand over their ships, as many
        // as there are places, and are wiped out.
        bool donors = false;
        CFleetElement& fleets = GetFleetTable();
        for (int n = 0; n < edition::kFleetCount; ++n) {
            CFleet& donor = fleets.GetFleet(n);
            if (n == GetIndex() || !donor.IsInUse() || donor.GetForceIndex() != force->GetIndex())
                continue;
            donors = true;
            fleets.RemoveFromOcean(n);
            for (CFleetShip& place : donor.m_ships) {
                const int free = FindEmptySlot();
                if (place.IsEmpty() || free == kNoShipPlace) continue;
                GetFleetShip(free).SetShip(place.GetShipIndex());
                place.Clear();
            }
            donor.Annihilate(true);
        }
        if (!donors) return 0;
    }
    if (bought < 4) {
        std::array<int, edition::kShipTypeCount> forSale{};
        const int count = home->ListShipTypesForSale(forSale, kAnySize);
        for (int place = 0; place < 4 && count > 0; ++place) {
            if (!GetFleetShip(place).IsEmpty()) continue;
            BuyShip(*this, *force, forSale[static_cast<std::size_t>(Random(count))], place);
        }
    }
    const int port = IsTown(town) ? town : home->GetIndex();
    m_town = static_cast<std::uint8_t>(port);
    SetFlag(kAtSea, false);
    SetPosition(GetTownTable().GetTown(port).GetArrivalPoint());
    m_fatigue = 0;
    SetKnown(false);
    OrderRetreat();
    CompactShips();
    SetInUse(true);
    return 1;
}

int CFleet::TurnPirate(bool wasLeader) {
    const int home = GetHomeTownIndex();
    if (GetCommander() == nullptr) {
        SetInUse(false);
        return 0;
    }
    // The fleet starts anew from its start record, under the commander who turns pirate.
    const int commander = m_commander;
    SetUpFromFixedRecord();
    SetCommander(commander);
    const bool inUse = IsInUse();
    SetInUse(false);
    GetCommander()->SetForce(edition::kForceNone);
    int target = m_town;
    if (!IsTown(target)) target = RandomTownInArea(kAnyArea);
    if (!IsTown(target)) target = Random(edition::kTownCount);
    SetOrder(kOrderPiracy, target);
    AddShip(ChooseShipForTownArea(home), kNoShipPlace);
    if (inUse) CommanderSpeaks(*this, wasLeader ? kLeaderPirateLine : kPirateLine);
    return 1;
}

int CFleet::JoinForce(int force) {
    if (GetCommander() == nullptr) {
        SetInUse(false);
        return 0;
    }
    if (GetForceTable().GetForceRecord(force) == nullptr) return 0;
    const int commander = m_commander;
    SetUpFromFixedRecord();
    SetCommander(commander);
    GetCommander()->SetForce(force);
    OrderRetreat();
    CommanderSpeaks(*this, kJoinLine);
    return 1;
}

void CFleetElement::ReleaseForceFleets(int force) {
    const CForce* record = GetForceTable().GetForceRecord(force);
    if (record == nullptr) return;
    std::vector<int> candidates;
    for (int g = 0; g < edition::kForceCount; ++g) {
        const CForce& other = GetForceTable().GetForce(g);
        if (g == force || g == HeroForceIndex() || !other.IsInUse() || other.IsHeadedByHeroForce())
            continue;
        candidates.push_back(g);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](int a, int b) {
        return GetForceTable().GetForce(a).GetTotalPower() >
               GetForceTable().GetForce(b).GetTotalPower();
    });
    const int type = record->GetType();
    const int leader = record->GetLeaderIndex();
    for (int n = 0; n < edition::kFleetCount; ++n) {
        CFleet& fleet = GetFleet(n);
        if (fleet.GetForceIndex() != force) continue;
        const bool isLeader = fleet.GetCommanderIndex() == leader;
        if (!fleet.IsInUse()) {
            if (!fleet.TestFlag(CFleet::kWipedOut)) fleet.TurnPirate(isLeader);
            continue;
        }
        RemoveFromOcean(n);
        switch (ChooseFleetFate(type, isLeader, static_cast<int>(candidates.size()))) {
            case 0:
                fleet.TurnPirate(isLeader);
                break;
            case 1:
                fleet.JoinForce(PickJoinedForce(candidates));
                break;
            default:
                fleet.Annihilate(true);
                break;
        }
    }
}

}  // namespace nv7
