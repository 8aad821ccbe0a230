/*
 * Gives access to the ships by index and passes the world's new game, save and load calls on to
 * their records. The model bytes sit in an array of their own, apart from the records.
 */
#pragma once
// The ship table and the model bytes of the first ships.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CShip : public CRecordBase<ClassCode::Ship, 18> {};

class CShipElement : public CWorldElement {
public:
    static constexpr int kModelCount = 8;

    // The index is not checked: `ship` must be within 0-7, although the ship table has its own,
    // separate size.
    std::uint8_t GetShipModel(int ship) const { return m_models[static_cast<std::size_t>(ship)]; }
    void SetShipModel(int ship, std::uint8_t model) {
        m_models[static_cast<std::size_t>(ship)] = model;
    }

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Ship; }

    CShip& GetShip(int i) { return m_ships[i]; }
    const CShip& GetShip(int i) const { return m_ships[i]; }

private:
    CRecordArray<CShip, edition::kShipCount> m_ships;
    std::array<std::uint8_t, kModelCount> m_models{};
};

}  // namespace nv7
