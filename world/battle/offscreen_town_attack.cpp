// A fleet attacking a town, settled without the ocean scene: each bout the town's battery fires
// one shot and every ship of the fleet fires at the town's armament, until the town falls or
// surrenders or the fleet's flagship is lost or too damaged to go on. The town then suffers the
// attack, the fleet takes its next order and the town rebuilds part of what it lost.

#include <algorithm>
#include <array>
#include <string>

#include "core/random.h"
#include "world/battle/offscreen_battle.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Lines of the commanders of the hero's force, by personality.
constexpr std::array<int, 9> kSurrenderedLine{2604, -1, -1, -1, 2605, 2606, 2607, 2608, 2609};
constexpr std::array<int, 9> kAttackForceTownLine{2610, -1, -1, -1, 2611, 2612, 2613, -1, -1};
constexpr std::array<int, 9> kAttackTownLine{2635, 2636, 2637, 2638, 2639, 2640, 2641, 2642, 2643};
constexpr std::array<int, 9> kFallenLine{2669, 2670, 2671, 2672, 2673, 2674, 2675, -1, 2676};
constexpr std::array<int, 9> kFailedLine{2677, -1, 2678, 2679, 2680, 2681, 2682, -1, 2683};
constexpr std::array<int, 9> kBrokenOffLine{2684, -1, 2685, 2686, 2687, 2688, 2689, -1, 2690};

// Messages to the player when a town he holds a share in is attacked.
constexpr int kMessageForceAttacksHeroTown = 100;
constexpr int kMessagePirateRaid = 101;
constexpr int kMessageForceRaid = 358;
constexpr int kMessageFailed = 95;
constexpr int kMessageBrokenOff = 96;
constexpr int kMessageFallen = 97;
constexpr int kMessageSurrendered = 98;

// The town's battery fires gun type 1.
constexpr int kTownGunType = 1;
constexpr int kTownMaxAccuracy = 500;
constexpr int kTownMaxBatteries = 3;
constexpr int kSkillPersuasion = 7;
// A flagship at or below this breaks the attack off.
constexpr int kBreakOffDurability = 30;

// Experience of the commander.
constexpr int kHitTakenExperience = 10;
constexpr int kShipSunkExperience = 50;
constexpr int kMissExperience = 5;
constexpr int kHitExperience = 20;
constexpr int kFellExperience = 70;

bool IsWon(TownAttackOutcome outcome) {
    return outcome == TownAttackOutcome::Fallen || outcome == TownAttackOutcome::Surrendered;
}

void ShowMessage(int id, std::initializer_list<MessageArg> args) {
    GetPresenter().ShowMessageId(id, MessageArgs(args.begin(), args.size()));
}

std::string ForceName(const CForce* force) {
    return force != nullptr ? force->GetName() : std::string{};
}

void AnnounceAttack(const SAutoBattleSide& side, CTown& town, int defender) {
    const CFleet& fleet = *side.fleet;
    const CForce* force = fleet.GetForce();
    if (defender == edition::kForceNone) {
        if (side.IsHeroForce()) {
            town.SetAttacked(true);
            side.Speak(kAttackTownLine, {town.GetName()});
        } else if (town.GetPlayerShare() > 0) {
            const CPerson* commander = fleet.GetCommander();
            if (force == nullptr && commander != nullptr)
                ShowMessage(kMessagePirateRaid, {town.GetName(), commander->GetFirstAndLastName()});
            else
                ShowMessage(kMessageForceRaid, {town.GetName(), ForceName(force)});
        }
        return;
    }
    if (side.IsHeroForce())
        side.Speak(kAttackForceTownLine, {town.GetName()});
    else if (defender == HeroForceIndex() && force != nullptr)
        ShowMessage(kMessageForceAttacksHeroTown, {town.GetName(), force->GetName()});
}

void AnnounceOutcome(const SAutoBattleSide& side, const CTown& town, int defender,
                     TownAttackOutcome outcome, bool heroShare) {
    if (heroShare) {
        switch (outcome) {
            case TownAttackOutcome::Failed:
                ShowMessage(kMessageFailed, {});
                break;
            case TownAttackOutcome::BrokenOff:
                ShowMessage(kMessageBrokenOff, {});
                break;
            case TownAttackOutcome::Fallen:
                ShowMessage(kMessageFallen, {town.GetName()});
                break;
            default:
                ShowMessage(kMessageSurrendered, {town.GetName()});
                break;
        }
        return;
    }
    if (side.IsHeroForce()) {
        switch (outcome) {
            case TownAttackOutcome::Failed:
                side.Speak(kFailedLine, {});
                break;
            case TownAttackOutcome::BrokenOff:
                side.Speak(kBrokenOffLine, {});
                break;
            case TownAttackOutcome::Fallen:
                side.Speak(kFallenLine, {});
                break;
            default:
                side.Speak(kSurrenderedLine, {town.GetName()});
                break;
        }
        return;
    }
    CBattleResult* result = GetForceTable().FindFreeBattleResult();
    if (result == nullptr) return;
    const int force = side.fleet->GetForceIndex();
    if (defender == edition::kForceNone)
        result->SetRaid(force, town.GetIndex(), IsWon(outcome));
    else
        result->SetSiege(defender, town.GetIndex(), force, !IsWon(outcome));
}

class CTownAttack {
public:
    CTownAttack(SAutoBattleSide& side, CTown& town)
        : m_side(side),
          m_town(town),
          m_start(town.GetDegree(kArmament)),
          m_defence(battle_rules::GetTownDefence(m_start)) {}

    TownAttackOutcome Fight() {
        for (int bout = 0; bout < kMaxBattleBouts; ++bout) {
            const int step = battle_rules::TownStepValue(m_town.GetDegree(kArmament), m_start);
            if (TownFires()) return TownAttackOutcome::Failed;
            if (FleetFires()) return TownAttackOutcome::Fallen;
            const CBattleShip& flagship = m_side.entries[0];
            if (flagship.GetSailors() <= 0) return TownAttackOutcome::Failed;
            if (flagship.GetDurability() <= kBreakOffDurability)
                return TownAttackOutcome::BrokenOff;
            if (Surrenders(step)) return TownAttackOutcome::Surrendered;
        }
        // Only a fleet that can neither hurt the town nor be hurt by it gets here; its flagship
        // would in the end be worn down to breaking off.
        return TownAttackOutcome::BrokenOff;
    }

    int GetStartArmament() const { return m_start; }

private:
    // The town's one shot; answers whether it sank the flagship.
    bool TownFires() {
        const int t = m_side.PickTarget();
        if (t == kNoBattleTarget) return false;
        CBattleShip& target = m_side.entries[static_cast<std::size_t>(t)];
        const int value = battle_rules::TownGunneryValue(m_defence.accuracy, m_side.seamanship,
                                                         target.GetSailPower());
        if (value < Random(300)) return false;
        target.AddDurability(-m_defence.damage);
        m_side.GainFirstExperience(kHitTakenExperience);
        if (target.GetDurability() >= 1) return false;
        m_side.GainExperience(kShipSunkExperience, kShipSunkExperience);
        m_side.RemoveShip(t);
        return t == 0;
    }

    // Every ship fires at the town's armament; answers whether the town fell.
    bool FleetFires() {
        for (const CBattleShip& ship : m_side.entries) {
            if (!ship.IsActive()) continue;
            if (m_side.accuracy < Random(500)) {
                m_side.GainFirstExperience(kMissExperience);
                continue;
            }
            if (m_town.AddArmament(-ship.GetBroadsidePower()) <= 0) {
                m_side.GainFirstExperience(kFellExperience);
                return true;
            }
            m_side.GainFirstExperience(kHitExperience);
        }
        return false;
    }

    // A town whose armament fell by a step in the bout may give up, as the commander persuades.
    bool Surrenders(int step) const {
        if (m_start <= 0) return false;
        if (battle_rules::TownStepValue(m_town.GetDegree(kArmament), m_start) >= step) return false;
        const CPerson* commander = m_side.GetCommander();
        const int persuasion = commander != nullptr ? commander->GetSkill(kSkillPersuasion) : 0;
        return Random(100) < persuasion / 12;
    }

    SAutoBattleSide& m_side;
    CTown& m_town;
    int m_start;
    battle_rules::STownDefence m_defence;
};

}  // namespace

TownAttackOutcome ResolveTownAttack(CFleet& fleet, int townIndex, int defender) {
    CTown* town = GetTownTable().GetTownRecord(townIndex);
    if (town == nullptr || townIndex == GetMobileShipTable().GetTownUnderAttack())
        return TownAttackOutcome::NotFought;
    SAutoBattleSide side;
    side.Setup(fleet);
    AnnounceAttack(side, *town, defender);
    const bool heroShare = town->GetPlayerShare() > 0;
    CTownAttack attack(side, *town);
    const TownAttackOutcome outcome = attack.Fight();
    AnnounceOutcome(side, *town, defender, outcome, heroShare);
    if (IsWon(outcome)) town->SufferAttack(fleet.GetForceIndex());
    if (fleet.CompactShips() == 0)
        fleet.Annihilate(false);
    else
        fleet.AfterTownAttack(IsWon(outcome), townIndex);
    const int lost = attack.GetStartArmament() - town->GetDegree(kArmament);
    town->AddArmament(lost * 6 / 10);
    return outcome;
}

namespace battle_rules {

STownDefence GetTownDefence(int armament) {
    STownDefence defence;
    defence.accuracy = std::clamp(armament / 20 + 1, 1, kTownMaxAccuracy);
    defence.batteries = std::clamp(armament / 3000, 0, kTownMaxBatteries);
    defence.damage = GetGunBatteryPower(kTownGunType, defence.batteries);
    return defence;
}

int TownStepValue(int armament, int startArmament) {
    if (startArmament <= 0) return 0;
    return (armament + startArmament / 10 - 1) * 10 / startArmament;
}

int TownGunneryValue(int townAccuracy, int seamanship, int targetSailPower) {
    return std::max(townAccuracy - seamanship / 5 - targetSailPower, 1);
}

}  // namespace battle_rules

}  // namespace nv7
