#pragma once
// The force table with the force failures and the battle results.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CForce : public CRecordBase<ClassCode::Force, 18> {};

class CForceFailure : public CRecordBase<ClassCode::ForceFailure, 18> {};

class CBattleResult : public CRecordBase<ClassCode::BattleResult, 18> {};

class CForceElement : public CWorldElement {
public:
    static constexpr int kFailureCount = 7;
    static constexpr int kBattleResultCount = 5;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Force; }
    void Update(const SCalendar& calendar) override;

    CForce& GetForce(int i) { return m_forces[i]; }
    const CForce& GetForce(int i) const { return m_forces[i]; }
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
