#pragma once
// The force table with the force failures and the battle results.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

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

// The hero's force: the force of the hero being played.
int HeroForceIndex();

class CForce : public CRecordBase<ClassCode::Force, 18> {
public:
    std::string GetName() const override;
    bool IsInUse() const override { return m_homeTown != edition::kTownNone; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;

    bool IsHeroForce() const { return GetIndex() == HeroForceIndex(); }
    bool IsMainForce() const { return GetIndex() <= 3; }

    int GetLeaderIndex() const { return m_leader; }
    void SetLeader(int person) { m_leader = static_cast<std::uint8_t>(person); }
    int GetType() const { return m_type; }
    void SetType(int type) { m_type = static_cast<std::uint8_t>(type); }
    std::string_view GetTypeName() const;
    int GetHomeTownIndex() const { return m_homeTown; }
    void SetHomeTown(int town) { m_homeTown = static_cast<std::uint8_t>(town); }

    std::uint32_t GetMoney() const { return m_money; }
    // n > 0: money grows up to the cap and the new money is answered. n <= 0: the money falls,
    // not below 0, and -n is answered.
    std::int64_t AddMoney(std::int64_t n);
    int GetAreaPower(int area) const;
    void AddAreaPower(int area, int d);
    int GetTotalPower() const;

    int GetHeadForceIndex() const { return m_headForce; }
    // Stores the head force (strategy revision comes with the force strategy).
    void SetHeadForceByte(int h) { m_headForce = static_cast<std::uint8_t>(h); }
    bool IsHeadedByHeroForce() const;
    bool IsHeadOfHeroForce() const;

    // The pair relation and goodwill, kept in the lower-numbered force's record.
    int GetRelation(int n) const;
    void SetRelationByte(int n, int r);
    bool IsAtWarWith(int n) const { return GetRelation(n) == kRelationWar; }
    bool IsAlliedWithHero() const { return GetRelation(HeroForceIndex()) == kRelationAllied; }
    int GetGoodwill(int n) const;
    // Nothing for the force itself; otherwise the pair goodwill moves by d within 0..100.
    void AddGoodwill(int n, int d);

    int GetAllianceTarget() const { return m_allianceTarget; }
    int GetStrategy() const { return m_strategy; }
    int GetStrategyTarget() const { return m_strategyTarget; }

    // Called whenever a town's share of this force changes; the force strategy reacts to it.
    void OnShareChanged(int town, int change, int newShare, int gainer);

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
    std::uint8_t m_strategy = 4;
    std::uint8_t m_strategyTarget = static_cast<std::uint8_t>(edition::kForceNone);
};

class CForceFailure : public CRecordBase<ClassCode::ForceFailure, 18> {
public:
    std::string GetName() const override;
    bool IsInUse() const override { return m_force != edition::kForceNone; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return Transfer(file); }
    bool Load(CSaveDataFile& file) override { return Transfer(file); }

    void Set(int force, int flag, int town, int good);
    int GetForceIndex() const { return m_force; }
    int GetTownIndex() const { return m_town; }
    int GetGood() const { return m_good; }

private:
    bool Transfer(CSaveDataFile& file);

    std::uint8_t m_force = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_flag = 0;
    std::uint8_t m_town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
};

class CBattleResult : public CRecordBase<ClassCode::BattleResult, 18> {
public:
    std::string GetName() const override;
    bool IsInUse() const override { return m_first != edition::kForceNone; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return Transfer(file); }
    bool Load(CSaveDataFile& file) override { return Transfer(file); }

    int GetFirstForce() const { return m_first; }
    int GetSecondForce() const { return m_second; }
    int GetTownIndex() const { return m_town; }
    int GetMonth() const { return m_month; }
    void Clear() { m_first = static_cast<std::uint8_t>(edition::kForceNone); }

private:
    bool Transfer(CSaveDataFile& file);

    std::uint8_t m_first = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_second = static_cast<std::uint8_t>(edition::kForceNone);
    std::uint8_t m_town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t m_flags = 0;
    std::uint8_t m_month = 0;
};

class CForceElement : public CWorldElement {
public:
    static constexpr int kFailureCount = kSeaAreaCount;
    static constexpr int kBattleResultCount = 5;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Force; }
    void Update(const SCalendar& calendar) override;

    CForce& GetForce(int i) { return m_forces[i]; }
    const CForce& GetForce(int i) const { return m_forces[i]; }
    // The force record of number n; null outside the table.
    CForce* GetForceRecord(int n);
    CForceFailure& GetForceFailure(int i) { return m_failures[i]; }
    const CForceFailure& GetForceFailure(int i) const { return m_failures[i]; }
    CBattleResult& GetBattleResult(int i) { return m_battleResults[i]; }
    const CBattleResult& GetBattleResult(int i) const { return m_battleResults[i]; }

private:
    CRecordArray<CForce, edition::kForceCount> m_forces;
    CRecordArray<CForceFailure, kFailureCount> m_failures;
    CRecordArray<CBattleResult, kBattleResultCount> m_battleResults;
};

}  // namespace nv7
