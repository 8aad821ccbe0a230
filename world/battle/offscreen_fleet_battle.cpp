// A battle between two fleets that met at sea, settled without the ocean scene: bouts of
// gunnery and boarding between the two sides' entries, then the announcement, the spoils, the
// influence and power the winner gains, and both fleets' next orders.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/random.h"
#include "core/ring_string.h"
#include "world/battle/offscreen_battle.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

// Lines of the commanders of the hero's force, by personality.
constexpr std::array<int, 9> kWonLine{2560, 2561, 2562, 2563, 2564, 2565, 2566, -1, 2567};
constexpr std::array<int, 9> kWonByWithdrawalLine{2568, 2569, -1, -1, 2570, 2571, 2572, -1, -1};
constexpr std::array<int, 9> kLostLine{2573, -1, 2574, 2575, 2576, 2577, 2578, -1, 2579};
constexpr std::array<int, 9> kWithdrewLine{2580, -1, 2581, 2582, 2583, 2584, 2585, -1, 2586};
constexpr std::array<int, 9> kSankLine{2614, 2615, -1, -1, -1, -1, 2616, -1, -1};
constexpr std::array<int, 9> kLostToGunfireLine{2617, -1, -1, -1, -1, -1, 2618, -1, 2619};
constexpr std::array<int, 9> kTookLine{2620, 2621, -1, -1, -1, -1, 2622, -1, -1};
constexpr std::array<int, 9> kLostByBoardingLine{2623, -1, -1, -1, -1, -1, 2624, -1, 2625};
constexpr std::array<int, 9> kSpoilsLine{2626, 2627, 2628, 2629, 2630, 2631, 2632, 2633, 2634};

// A figurehead that terrifies the crews of the other side, and one that strengthens boarders.
constexpr int kFigureheadTerror = 10;
constexpr int kFigureheadBoarder = 8;
constexpr int kMoodConfused = 5;
constexpr int kSkillCommand = 1;

// A flagship at or below these withdraws at the end of a bout.
constexpr int kWithdrawDurability = 31;
constexpr int kWithdrawSailors = 31;

// Experience of the commanders.
constexpr int kMissExperience = 5;
constexpr int kHitExperience = 20;
constexpr int kHitTakenExperience = 10;
constexpr int kBoardingExperience = 15;
constexpr int kShipLostExperience = 50;

// The report field that takes this month's income.
constexpr int kReportIncomeThisMonth = 4;

class CFleetBattle {
public:
    CFleetBattle(SAutoBattleSide& first, SAutoBattleSide& second) : m_sides{&first, &second} {}

    // Bouts until a side wins; answers the winning side (0 first, 1 second).
    int Fight() {
        for (int bout = 0; bout < kMaxBattleBouts && !Decided(); ++bout) {
            for (int place = 0; place < kFleetShipPlaces && !Decided(); ++place)
                for (int side = 0; side < 2 && !Decided(); ++side)
                    Fire(side, place);
            for (int place = 0; place < kFleetShipPlaces && !Decided(); ++place)
                for (int side = 0; side < 2 && !Decided(); ++side)
                    Board(side, place);
            if (!Decided()) EndBout();
        }
        // Neither side could hurt the other: they part, the second giving way to the one that
        // had the initiative.
        if (!Decided()) Win(0, true);
        return m_winner;
    }

    bool Withdrawal() const { return m_withdrawal; }

private:
    bool Decided() const { return m_winner >= 0; }
    void Win(int side, bool withdrawal = false) {
        m_winner = side;
        m_withdrawal = withdrawal;
    }
    SAutoBattleSide& Side(int s) { return *m_sides[static_cast<std::size_t>(s)]; }

    void Fire(int s, int place) {
        SAutoBattleSide& own = Side(s);
        SAutoBattleSide& other = Side(1 - s);
        const CBattleShip& shooter = own.entries[static_cast<std::size_t>(place)];
        if (!shooter.IsActive()) return;
        const int t = other.PickTarget();
        if (t == kNoBattleTarget) return;
        CBattleShip& target = other.entries[static_cast<std::size_t>(t)];
        const int value =
            battle_rules::FleetGunneryValue(own.accuracy, target.GetSailPower(), other.seamanship);
        if (value < Random(500)) {
            own.GainFirstExperience(kMissExperience);
            return;
        }
        target.AddDurability(-battle_rules::BroadsideDamage(shooter.GetBroadsidePower(), own.luck));
        own.GainFirstExperience(kHitExperience);
        other.GainFirstExperience(kHitTakenExperience);
        if (target.GetDurability() >= 1) return;
        const std::string name = target.GetShipName();
        if (own.IsHeroForce())
            own.Speak(kSankLine, {name});
        else if (other.IsHeroForce())
            other.Speak(kLostToGunfireLine, {name});
        own.GainFirstExperience(kShipLostExperience);
        other.GainFirstExperience(kShipLostExperience);
        other.RemoveShip(t);
        if (t == 0) Win(s);
    }

    void Board(int s, int place) {
        SAutoBattleSide& own = Side(s);
        SAutoBattleSide& other = Side(1 - s);
        CBattleShip& boarder = own.entries[static_cast<std::size_t>(place)];
        if (!boarder.IsActive()) return;
        const int t = other.PickTarget();
        if (t == kNoBattleTarget) return;
        CBattleShip& target = other.entries[static_cast<std::size_t>(t)];
        const int value = battle_rules::BoardingValue(boarder.GetSailPower(), own.seamanship,
                                                      target.GetSailPower(), other.seamanship);
        if (value < Random(200)) return;
        const std::int64_t ownFight = own.GetFightingValue();
        const std::int64_t otherFight = other.GetFightingValue();
        std::int64_t targetLoss = ownFight / 500;
        std::int64_t boarderLoss = otherFight / 500;
        if constexpr (edition::kIsEnhanced) {
            if (boarder.GetFigurehead() == kFigureheadBoarder) targetLoss += ownFight / 2500;
            if (target.GetFigurehead() == kFigureheadBoarder) boarderLoss += otherFight / 2500;
        }
        target.AddSailors(static_cast<int>(-targetLoss));
        boarder.AddSailors(static_cast<int>(-boarderLoss));
        own.GainFirstExperience(kBoardingExperience);
        other.GainFirstExperience(kBoardingExperience);
        if (IsTaken(target, t)) {
            if (own.IsHeroForce())
                own.Speak(kTookLine, {target.GetShipName()});
            else if (other.IsHeroForce())
                other.Speak(kLostByBoardingLine, {target.GetShipName()});
            own.GainFirstExperience(kShipLostExperience);
            other.GainFirstExperience(kShipLostExperience);
            target.SetTaken(true);
            if (t == 0) Win(s);
        }
        // A flagship whose boarders were all lost in the attempt loses the battle, even when it
        // took the other flagship.
        if (place == 0 && boarder.GetSailors() < 1) Win(1 - s);
    }

    // A boarded ship is taken when its crew is gone, or, when it is not the flagship, with a
    // chance that grows with its missing crew once its hull is below half.
    static bool IsTaken(const CBattleShip& ship, int place) {
        if (ship.GetSailors() <= 0) return true;
        if (place == 0) return false;
        const int required = ship.GetRequiredSailors();
        if (required <= 0 || ship.GetDurability() >= ship.GetMaxDurability() / 2 ||
            ship.GetSailors() >= required)
            return false;
        const std::int64_t chance =
            static_cast<std::int64_t>(required - ship.GetSailors()) * 50 / required;
        return Random(100) < chance;
    }

    void EndBout() {
        const CBattleShip& second = Side(1).entries[0];
        const CBattleShip& first = Side(0).entries[0];
        if (second.GetDurability() < kWithdrawDurability ||
            second.GetSailors() < kWithdrawSailors) {
            Win(0, true);
        } else if (first.GetDurability() < kWithdrawDurability ||
                   first.GetSailors() < kWithdrawSailors) {
            Win(1, true);
        }
    }

    std::array<SAutoBattleSide*, 2> m_sides;
    int m_winner = -1;
    bool m_withdrawal = false;
};

// A side's crews lose heart before a terrifying figurehead on the other side: the commander is
// confused and every ship record loses a tenth of its sailors. The base edition has no such
// figurehead and never calls it.
[[maybe_unused]] void Terrify(CFleet& fleet) {
    if (CPerson* commander = fleet.GetCommander()) commander->SetMood(kMoodConfused);
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = fleet.GetShipRecords(ships);
    for (int i = 0; i < count; ++i) {
        CShip& ship = *ships[static_cast<std::size_t>(i)];
        ship.AddSailors(-(ship.GetSailors() / 10));
    }
}

int CommandSkill(const CFleet& fleet) {
    const CPerson* commander = fleet.GetCommander();
    return commander != nullptr ? commander->GetSkill(kSkillCommand) : 0;
}

std::string FirstNameOf(const CFleet& fleet) {
    const CPerson* commander = fleet.GetCommander();
    return commander != nullptr ? commander->GetFirstName() : std::string{};
}

std::string LastNameOf(const CFleet& fleet) {
    const CPerson* commander = fleet.GetCommander();
    return commander != nullptr ? commander->GetLastName() : std::string{};
}

void Announce(const SAutoBattleSide& winner, const SAutoBattleSide& loser, bool withdrawal,
              const CFleet& a, const CFleet& b) {
    if (winner.IsHeroForce()) {
        winner.Speak(withdrawal ? kWonByWithdrawalLine : kWonLine,
                     {FirstNameOf(*loser.fleet), LastNameOf(*loser.fleet)});
    } else if (loser.IsHeroForce()) {
        loser.Speak(withdrawal ? kWithdrewLine : kLostLine,
                    {FirstNameOf(*winner.fleet), LastNameOf(*winner.fleet)});
    } else if (CBattleResult* result = GetForceTable().FindFreeBattleResult()) {
        result->SetSeaBattle(a.GetForceIndex(), b.GetForceIndex(), winner.fleet == &a);
    }
}

void TakeSpoils(SAutoBattleSide& winner, SAutoBattleSide& loser) {
    CForce* force = winner.fleet->GetForce();
    if (force == nullptr) {
        // Pirates and wanderers keep copies of the ships they took.
        if constexpr (edition::kIsEnhanced) TakePrizeShips(winner, loser);
        return;
    }
    const std::int64_t loot = std::clamp<std::int64_t>(loser.TakeLoot(), 0, kForceMoneyCap);
    if (loot == 0) return;
    if (winner.IsHeroForce())
        winner.Speak(kSpoilsLine, {FullWidthNumber(static_cast<std::int32_t>(loot))});
    if (CProxyFleetReport* report = winner.fleet->GetProxyFleetReport()) {
        const std::uint32_t income = report->Get(kReportIncomeThisMonth);
        const auto room = static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()) -
                          static_cast<std::int64_t>(income);
        report->Add(kReportIncomeThisMonth, static_cast<std::uint32_t>(std::min(loot, room)));
    } else {
        force->AddMoney(loot);
    }
}

// A fleet left without ships is wiped out; any other takes its next order.
void AfterBattle(CFleet& fleet, bool won) {
    // The loser's end may have ended the winner's force, and with it the winner fleet's use.
    if (!fleet.IsInUse()) return;
    if (fleet.CompactShips() == 0)
        fleet.Annihilate(false);
    else
        fleet.AfterSeaBattle(won);
}

}  // namespace

SFleetBattleOutcome ResolveFleetBattle(CFleet& a, CFleet& b) {
    // A fleet meeting itself would sink and take its own ships.
    if (&a == &b) return {};
    SAutoBattleSide sideA;
    SAutoBattleSide sideB;
    sideA.Setup(a);
    sideB.Setup(b);
    if constexpr (edition::kIsEnhanced) {
        const bool aTerrifies = a.HasFigurehead(kFigureheadTerror);
        const bool bTerrifies = b.HasFigurehead(kFigureheadTerror);
        if (bTerrifies) Terrify(a);
        if (aTerrifies) Terrify(b);
    }
    const bool bFirst = CommandSkill(b) > CommandSkill(a);
    SAutoBattleSide& first = bFirst ? sideB : sideA;
    SAutoBattleSide& second = bFirst ? sideA : sideB;
    CFleetBattle battle(first, second);
    const bool firstWon = battle.Fight() == 0;
    const bool withdrawal = battle.Withdrawal();
    SAutoBattleSide& winner = firstWon ? first : second;
    SAutoBattleSide& loser = firstWon ? second : first;
    CFleet& winnerFleet = *winner.fleet;
    CFleet& loserFleet = *loser.fleet;

    Announce(winner, loser, withdrawal, a, b);
    TakeSpoils(winner, loser);
    if (!withdrawal && loserFleet.GetForce() != nullptr) {
        GetTownTable().ErodeInfluenceNear(loserFleet.GetForceIndex(), winnerFleet.GetPosition(),
                                          winnerFleet.GetForceIndex());
        GetForceTable().TransferAreaPower(winnerFleet.GetForceIndex(), loserFleet.GetForceIndex());
    }
    SFleetBattleOutcome outcome{winnerFleet.GetIndex(), loserFleet.GetIndex(), withdrawal};
    AfterBattle(loserFleet, false);
    AfterBattle(winnerFleet, true);
    return outcome;
}

namespace battle_rules {

int FleetGunneryValue(int accuracy, int targetSailPower, int targetSeamanship) {
    return std::max(0, accuracy - targetSailPower - targetSeamanship / 5);
}

int BoardingValue(int sailPower, int seamanship, int targetSailPower, int targetSeamanship) {
    return std::max(0, sailPower + seamanship / 5 - targetSailPower / 2 - targetSeamanship / 10);
}

int BroadsideDamage(int broadsidePower, int luck) {
    const std::int64_t damage = static_cast<std::int64_t>(broadsidePower) * (luck + 500) / 500;
    return static_cast<int>(std::clamp<std::int64_t>(damage, 0, std::numeric_limits<int>::max()));
}

}  // namespace battle_rules

}  // namespace nv7
