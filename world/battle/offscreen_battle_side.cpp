// The sides of an automatic battle: the battle entries that stand for a fleet's ships, the
// commander's values, the choice of a target, and the spoils a beaten side leaves behind.

#include <algorithm>
#include <array>

#include "core/random.h"
#include "world/battle/offscreen_battle.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/ship_data.h"
#include "world/ship/ship_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Figureheads that keep a ship afloat, and one that also keeps its crew.
constexpr int kFigureheadUnsinkable = 7;
constexpr int kFigureheadStubborn = 11;

// Skills and the attribute a side takes from its commander.
constexpr int kSkillAccuracy = 6;
constexpr int kSkillSeamanship = 2;
constexpr int kSkillSwordsmanship = 5;
constexpr int kAttributeLuck = 5;

// What the remains of a taken ship are worth: per point of durability and per stores cabin.
constexpr std::int64_t kRemainsValue = 100;
// A beaten force pays this share of its money for its flagship: a tenth when the leader
// commanded it, else a twentieth.
constexpr std::int64_t kLeaderRansomDivisor = 10;
constexpr std::int64_t kRansomDivisor = 20;
// Every load a fleet's cargo can hold: an account counts its loads in a byte.
constexpr std::size_t kMaxCargoLoads = 256;

}  // namespace

// ---- one entry ----

const CShipBase* CBattleShip::Record() const {
    if (!IsShipPresent()) return nullptr;
    return GetShipTable().FindShip(m_ship);
}

void CBattleShip::Clear() {
    *this = CBattleShip{};
}

void CBattleShip::SetFromShip(int n) {
    Clear();
    const CShip* ship = GetShipTable().FindShip(n);
    // A place naming a free record has no ship to fight with; an entry for it would stand for
    // a record that may be built anew for another fleet.
    if (ship == nullptr || !ship->IsShipPresent()) return;
    m_ship = n;
    m_sailPower = ship->GetBattleSailPower();
    m_durability = ship->GetDurability();
    m_sailors = ship->GetSailors();
}

std::string CBattleShip::GetShipName() const {
    const CShipBase* ship = Record();
    return ship != nullptr ? ship->GetShipName() : std::string{};
}

int CBattleShip::GetTypeNumber() const {
    const CShipBase* ship = Record();
    return ship != nullptr ? ship->GetTypeNumber() : edition::kShipTypeNone;
}

std::uint32_t CBattleShip::GetShipValue() const {
    const CShipBase* ship = Record();
    return ship != nullptr ? ship->GetShipValue() : 0;
}

int CBattleShip::GetRig(int mast) const {
    const CShipBase* ship = Record();
    return ship != nullptr ? ship->GetRig(mast) : 0;
}

int CBattleShip::GetFittings() const {
    const CShipBase* ship = Record();
    return ship != nullptr ? ship->GetFittings() : 0;
}

int CBattleShip::GetCabinKind(int position) const {
    const CShipBase* ship = Record();
    return ship != nullptr ? ship->GetCabinKind(position) : kNoCabinKind;
}

int CBattleShip::GetGunType() const {
    const CShipBase* ship = Record();
    return ship != nullptr ? ship->GetGunType() : 7;
}

int CBattleShip::GetFigurehead() const {
    const CShipBase* ship = Record();
    return ship != nullptr ? ship->GetFigurehead() : kNoFigurehead;
}

void CBattleShip::SetDurability(int value) {
    const int figurehead = GetFigurehead();
    if (value <= 0 && (figurehead == kFigureheadUnsinkable || figurehead == kFigureheadStubborn))
        value = 1;
    m_durability = value;
}

void CBattleShip::SetSailors(int value) {
    if (value < 1 && GetFigurehead() == kFigureheadStubborn) value = 1;
    m_sailors = value;
}

// ---- one side ----

void SAutoBattleSide::Setup(CFleet& f) {
    fleet = &f;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        CBattleShip& entry = entries[static_cast<std::size_t>(place)];
        entry.Clear();
        const int ship = f.GetShipIndex(place);
        if (ship != edition::kShipNone) entry.SetFromShip(ship);
    }
    const CPerson* commander = f.GetCommander();
    accuracy = commander != nullptr ? commander->GetSkill(kSkillAccuracy) : 0;
    seamanship = commander != nullptr ? commander->GetSkill(kSkillSeamanship) : 0;
    swordsmanship = commander != nullptr ? commander->GetSkill(kSkillSwordsmanship) : 0;
    luck = commander != nullptr ? commander->GetAttribute(kAttributeLuck) : 0;
}

int SAutoBattleSide::PickTarget() const {
    std::array<int, kFleetShipPlaces> candidates{};
    int count = 0;
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (entries[static_cast<std::size_t>(place)].IsActive())
            candidates[static_cast<std::size_t>(count++)] = place;
    if (count == 0) return kNoBattleTarget;
    return candidates[static_cast<std::size_t>(Random(count))];
}

void SAutoBattleSide::RemoveShip(int i) {
    if (i < 0 || i >= kFleetShipPlaces) return;
    if (fleet != nullptr) fleet->LoseShip(i);
    entries[static_cast<std::size_t>(i)].Clear();
}

std::int64_t SAutoBattleSide::TakeLoot() {
    if (fleet == nullptr) return 0;
    std::int64_t money = 0;
    std::int64_t remains = 0;
    int holds = 0;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CBattleShip& entry = entries[static_cast<std::size_t>(place)];
        if (!entry.IsShipPresent() || !entry.IsTaken()) continue;
        holds += entry.CountCabins(kCabinCargoHold);
        remains += entry.CountCabins(kCabinStores);
        remains += std::max(0, entry.GetDurability());
        CForce* force = fleet->GetForce();
        if (place == 0 && force != nullptr) {
            const bool leader = force->GetLeaderIndex() == fleet->GetCommanderIndex();
            const std::int64_t ransom = static_cast<std::int64_t>(force->GetMoney()) /
                                        (leader ? kLeaderRansomDivisor : kRansomDivisor);
            force->AddMoney(-ransom);
            money += ransom;
        }
        RemoveShip(place);
    }
    std::array<SShipLoad, kMaxCargoLoads> cargo{};
    const int loads = std::min(holds, fleet->GetCargo(cargo));
    std::int64_t goods = 0;
    const CTradingItemElement& table = GetTradingItemTable();
    for (int i = 0; i < loads; ++i) {
        const int good = cargo[static_cast<std::size_t>(i)].good;
        if (good >= 0 && good < kTradingItemCount)
            goods += table.GetTradingItem(good).standardPrice;
    }
    fleet->RemoveCargo(loads);
    return money + goods + remains * kRemainsValue;
}

CPerson* SAutoBattleSide::GetCommander() const {
    return fleet != nullptr ? fleet->GetCommander() : nullptr;
}

std::int64_t SAutoBattleSide::GetFightingValue() const {
    const int fatigue = fleet != nullptr ? fleet->GetFatigue() : 0;
    return static_cast<std::int64_t>(swordsmanship / 8 - fatigue / 10) * (luck + 500);
}

bool SAutoBattleSide::IsHeroForce() const {
    return fleet != nullptr && fleet->IsHeroForceFleet();
}

void SAutoBattleSide::GainFirstExperience(int amount) const {
    if (CPerson* commander = GetCommander()) commander->GainFirstExperience(amount, true);
}

void SAutoBattleSide::GainExperience(int first, int second) const {
    if (CPerson* commander = GetCommander()) commander->GainExperience(first, second, true);
}

void SAutoBattleSide::Speak(std::span<const int, 9> line,
                            std::initializer_list<MessageArg> args) const {
    const CPerson* commander = GetCommander();
    if (commander == nullptr) return;
    const int id = PickMessageForSpeaker(commander, line);
    if (id != -1)
        GetPresenter().TalkMessage(fleet->GetCommanderIndex(), id,
                                   MessageArgs(args.begin(), args.size()));
}

// ---- prize ships ----

int TakePrizeShips(SAutoBattleSide& winner, SAutoBattleSide& loser) {
    if (winner.fleet == nullptr) return 0;
    int prizes = 0;
    int place = 0;
    for (const CBattleShip& taken : loser.entries) {
        if (!taken.IsShipPresent() || !taken.IsTaken()) continue;
        // Only the ship types with a shipyard model have a template to copy.
        const int type = taken.GetTypeNumber();
        if (type < 0 || type >= kModelShipCount) continue;
        // A place whose entry is empty may still name a free record the battle did not count:
        // a prize never overwrites a place, it goes on to the next one.
        for (; place < kFleetShipPlaces; ++place) {
            if (winner.entries[static_cast<std::size_t>(place)].IsShipPresent()) continue;
            if (winner.fleet->AddShip(kFirstModelShip + type, place)) {
                ++prizes;
                ++place;
                break;
            }
        }
    }
    return prizes;
}

}  // namespace nv7
