#pragma once
// The force table: the forces with their money, area powers, head force, pair relations and
// goodwill, and strategy fields; then the force failures and the battle results
// (world/force/battle_result.h). A force is in use while it has a home town.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/force/battle_result.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CPerson;
class CTown;

inline constexpr int kSeaAreaCount = 7;
inline constexpr int kAreaPowerCap = 9999;
inline constexpr std::uint32_t kForceMoneyCap = 99999999;

// Relations between two forces.
enum ForceRelation : int {
    kRelationNormal = 0,
    kRelationAllied = 1,
    kRelationWar = 2,
    kRelationCollapsed = 4
};

// Strategy codes of a computer force; kStrategyUnchosen stands only between the new-game set-up
// and the first choice.
enum ForceStrategy : int {
    kStrategyExpand = 0,
    kStrategyDevelop = 1,
    kStrategyCampaign = 2,
    kStrategyUnchosen = 4
};

// How a force stands to the hero's force (CForce::GetStandingToHero).
enum ForceStanding : int {
    kStandingHeroForce = 0,
    kStandingNeutral = 1,
    kStandingAllied = 2,
    kStandingAtWar = 3,
    kStandingHeadedByHero = 4
};

// The hero's force: the force of the hero being played.
int HeroForceIndex();
// The forces holding an influence share in some in-use town of the sea area, in number order;
// the count (at most out.size()).
int ListForcesInArea(std::span<int> out, int area);

class CForce : public CRecordBase<ClassCode::Force, 18> {
public:
    std::string GetName() const override;
    bool IsInUse() const override { return m_homeTown != edition::kTownNone; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;

    // ---- identity and names ----
    bool IsHeroForce() const { return GetIndex() == HeroForceIndex(); }
    bool IsMainForce() const { return GetIndex() <= 3; }
    // The name when the player knows the force (his own, or its leader is familiar); else "？".
    std::string GetKnownName() const;
    int GetLeaderIndex() const { return m_leader; }
    void SetLeader(int person) { m_leader = static_cast<std::uint8_t>(person); }
    // The leader's record (the player's own for the player's number); none without a leader.
    CPerson* GetLeader() const;
    // The leader's familiarity to the player; 0 without a leader.
    int GetLeaderFamiliarity() const;
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = static_cast<std::uint8_t>(type); }
    std::string_view GetTypeName() const;
    int GetHomeTownIndex() const { return m_homeTown; }
    void SetHomeTown(int town) { m_homeTown = static_cast<std::uint8_t>(town); }
    // The home town's record; none without one.
    CTown* GetHomeTown() const;
    // The home town's sea area; 8 without a home town.
    int GetHomeArea() const;

    // ---- money and power ----
    std::uint32_t GetMoney() const { return m_money; }
    // n > 0: money grows up to the cap and the new money is answered. n <= 0: the money falls,
    // not below 0, and -n is answered.
    std::int64_t AddMoney(std::int64_t n);
    int GetAreaPower(int area) const;
    void AddAreaPower(int area, int d);
    int GetTotalPower() const;

    // ---- head force ----
    int GetHeadForceIndex() const { return m_headForce; }
    // Stores the head force (a force or the none value; anything else is refused) and lets this
    // force and the new head force revise their strategy.
    bool SetHeadForce(int h);
    // Stores the byte alone, as the new-game set-up and tests do.
    void SetHeadForceByte(int h) { m_headForce = static_cast<std::uint8_t>(h); }
    bool IsHeadedByHeroForce() const;
    bool IsHeadOfHeroForce() const;
    // When n is the head force, this force becomes independent.
    void DropHeadForce(int n);

    // ---- relations and goodwill (the pair values live in the lower-numbered force) ----
    int GetRelation(int n) const;
    // Stores the pair relation byte alone, as the new-game set-up and tests do.
    void SetRelationByte(int n, int r);
    // The relation change of the pair with its consequences: alliance targets, head forces and
    // both forces' strategy. Refused (false) for the force itself, a number outside the table
    // and a relation other than normal, allied, at war and collapsed.
    bool SetRelation(int n, int r, int allianceTarget);
    bool IsAtWarWith(int n) const { return GetRelation(n) == kRelationWar; }
    bool IsAlliedWithHero() const { return GetRelation(HeroForceIndex()) == kRelationAllied; }
    std::string_view GetRelationName(int n) const;
    ForceStanding GetStandingToHero() const;
    bool CanMakePeace(int n) const;
    int GetGoodwill(int n) const;
    // Nothing for the force itself; otherwise the pair goodwill moves by d within 0..100 and both
    // forces revise their strategy.
    void AddGoodwill(int n, int d);
    // The in-use force other than this one with the highest goodwill above 0; the none value.
    int FindBestFriend() const;
    // The forces at war with this one in number order, with `sorted` by rising goodwill; count.
    int ListWarEnemies(std::span<int> out, bool sorted) const;
    // The same without the force `except`, in number order; count.
    int ListWarEnemiesExcept(std::span<int> out, int except) const;

    // ---- alliance with the hero's force ----
    int GetAllianceTarget() const { return m_allianceTarget; }
    // For a force other than the hero's, and only when n is the hero's force: the alliance
    // target becomes t (a force or none; anything else is refused) / none.
    void SetAllianceTarget(int n, int t);
    void ClearAllianceTarget(int n);

    // ---- strategy ----
    int GetStrategy() const { return m_strategy; }
    int GetStrategyTarget() const { return m_strategyTarget; }
    // Each answers whether the strategy code changed; a campaign target that is neither a force
    // nor none is refused.
    bool SetStrategyExpand();
    bool SetStrategyDevelop();
    bool SetStrategyCampaign(int target);
    // The strategy code and target as given (event scripts set either alone).
    bool SetStrategy(int strategy, int target);
    // A force in use chooses its strategy again.
    void ReviseStrategy();
    // The choice of the strategy from money, wars, head force and leader; the hero's force keeps
    // the strategy byte it has.
    void ChooseStrategy();
    // A computer force's monthly thinking: orders for its idle fleets by its strategy and the
    // schemes it sends out. Nothing for the hero's force, a force out of play or force 24.
    void Think();
    // A computer force's monthly search for peace with its war enemies.
    void SeekPeace();
    // Every fleet of the force out attacking, patrolling or roaming is called home.
    void RecallFleets();

    // Called whenever a town's share of this force changes: the area power follows, the force
    // that took the share loses goodwill, and a town lost is dealt with (OnTownLost).
    void OnShareChanged(int town, int change, int newShare, int gainer);
    // The force holds nothing more in the town: it collapses with no town left, or with one town
    // and too little money even after selling a ship; otherwise a lost home moves.
    void OnTownLost(int town);
    // Sells a ship of a fleet not led by the leader for its value; whether one was sold.
    bool SellShipForFunds();
    // The base edition's money for rebuilding a lost fleet: units of 10,000 (at most 5) paid
    // out of the money above 1,000, a ship sold first when the force has too little; the count.
    int TakeRebuildFunds();
    // A force in use serving the hero's force with more than 99,999 pays it tribute.
    bool OwesTribute() const;

    // The end of the force: towns, fleets, other forces, schemes, failures and persons let go of
    // it and it leaves use. The hero's force collapsing ends the game instead.
    void Collapse();

private:
    bool Transfer(CSaveDataFile& file);
    // The record and index holding the pair value with force n; null for n out of the table.
    const CForce* PairRecord(int n) const;

    std::uint8_t m_leader = static_cast<std::uint8_t>(edition::kPersonNone);
    std::uint8_t m_type = 0;
    std::uint8_t m_homeTown = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint32_t m_money = 0;
    std::array<std::uint16_t, kSeaAreaCount> m_areaPower{};
    std::uint8_t m_headForce = static_cast<std::uint8_t>(edition::kForceNone);
    std::array<std::uint8_t, edition::kForceCount> m_relations{};
    std::array<std::uint8_t, edition::kForceCount> m_goodwill{};
    std::uint8_t m_allianceTarget = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_strategy = kStrategyUnchosen;
    std::uint8_t m_strategyTarget = static_cast<std::uint8_t>(edition::kForceNone);
};

class CForceElement : public CWorldElement {
public:
    static constexpr int kFailureCount = kSeaAreaCount;
    static constexpr int kBattleResultCount = 5;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Force; }
    // The first tick of a month: the computer forces' turns, old battle results cleared, hero
    // 6's tribute to its head force and the half-yearly ship purchases.
    void Update(const SCalendar& calendar) override;

    CForce& GetForce(int i) { return m_forces[i]; }
    const CForce& GetForce(int i) const { return m_forces[i]; }
    // The force record of number n; null outside the table.
    CForce* GetForceRecord(int n);
    const CForce* GetForceRecord(int n) const;
    CForceFailure& GetForceFailure(int i) { return m_failures[i]; }
    const CForceFailure& GetForceFailure(int i) const { return m_failures[i]; }
    CBattleResult& GetBattleResult(int i) { return m_battleResults[i]; }
    const CBattleResult& GetBattleResult(int i) const { return m_battleResults[i]; }

    // The in-use force with the highest power in the area (a later force must be strictly
    // higher); the none value when none has any.
    int FindStrongestInArea(int area) const;
    // In-use forces other than x and y whose home town is the town; the count.
    int ListForcesHomedAt(std::span<int> out, int town, int x, int y) const;
    // The first battle result not in use; null when all are.
    CBattleResult* FindFreeBattleResult();
    // The winner of a battle gains a fiftieth of the loser's power in the loser's home area.
    void TransferAreaPower(int winner, int loser);

    // The steps of the monthly update, in the order it runs them.
    void RunComputerForces();
    void ClearOldBattleResults(int month);
    void PayHeadForceTribute();
    void BuyShipsForFleets();

private:
    CRecordArray<CForce, edition::kForceCount> m_forces;
    CRecordArray<CForceFailure, kFailureCount> m_failures;
    CRecordArray<CBattleResult, kBattleResultCount> m_battleResults;
};

}  // namespace nv7
