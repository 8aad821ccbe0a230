#pragma once
// The fleet table: the fleets, the four ocean fleet slots, the player's fleet data and the
// proxy fleets' reports.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CFleet : public CRecordBase<ClassCode::Fleet, 26> {};

class CPlayerFleetData : public CRecordBase<ClassCode::PlayerFleetData, 20> {};

class CFleetElement : public CWorldElement {
public:
    // The post-tick check of lost ships; answers whether the game state is still "playing".
    bool CheckLostShips();

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Fleet; }
    void Update(const SCalendar& calendar) override;

    CFleet& GetFleet(int i) { return m_fleets[i]; }
    const CFleet& GetFleet(int i) const { return m_fleets[i]; }
    CPlayerFleetData& GetPlayerFleetData() { return m_playerFleetData; }
    const CPlayerFleetData& GetPlayerFleetData() const { return m_playerFleetData; }

private:
    CRecordArray<CFleet, edition::kFleetCount> m_fleets;
    CPlayerFleetData m_playerFleetData;
};

}  // namespace nv7
