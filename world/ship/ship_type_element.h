#pragma once
// The ship-type table: the hulls every ship is built from. Everything but the sea areas where a
// type is built is fixed data set at every new game.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/ship/ship_object.h"
#include "world/world_element.h"

namespace nv7 {

class CShipType : public CRecordBase<ClassCode::ShipType, 16>, public CShipBase {
public:
    // CObject and CSaveObject
    std::string GetName() const override { return m_name; }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return TransferFields(file); }
    bool Load(CSaveDataFile& file) override { return TransferFields(file); }

    // CShipObject
    bool IsShipPresent() const override { return true; }
    std::string GetShipName() const override { return m_name; }
    int GetTypeNumber() const override { return GetIndex(); }
    std::uint32_t GetShipValue() const override { return m_value; }
    int GetRig(int mast) const override;
    int GetFittings() const override { return m_fittings; }
    int GetCabinKind(int position) const override;
    int GetGunType() const override { return m_gunType; }
    int GetFigurehead() const override { return kNoFigurehead; }
    int GetDurability() const override { return m_durability; }
    int GetSailors() const override { return 0; }
    int GetObjectKind() const override { return 0; }
    ShipRef GetShipRef() const override { return kNoShipRef; }
    void SetDurability(int value) override { (void)value; }
    void Release() override {}
    void SetSailors(int value) override { (void)value; }
    int GetShipNumber() const override { return GetIndex(); }

    int GetSizeClass() const { return m_sizeClass; }
    int GetBaseDurability() const { return m_durability; }
    std::uint32_t GetBaseValue() const { return m_value; }
    int GetYardLevel() const { return m_yardLevel; }
    int GetAreaMask() const { return m_areaMask; }
    void SetAreaMask(int mask) { m_areaMask = static_cast<std::uint8_t>(mask); }
    bool IsBuiltInArea(int area) const { return area >= 0 && area < 8 && (m_areaMask >> area & 1); }

private:
    bool TransferFields(CSaveDataFile& file);

    std::string m_name;
    std::uint8_t m_sizeClass = 0;
    std::uint16_t m_durability = 0;
    std::uint32_t m_value = 0;
    std::array<std::uint8_t, kMastCount> m_rigs{};
    std::uint16_t m_fittings = 0;
    std::array<std::uint8_t, kCabinPositionCount> m_cabins{};
    std::uint8_t m_gunType = 7;
    std::uint16_t m_yardLevel = 0;
    std::uint8_t m_areaMask = 0;
};

class CShipTypeElement : public CWorldElement {
public:
    static constexpr int kSeaAreaNone = 8;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::ShipType; }

    CShipType& GetShipType(int i) { return m_types[i]; }
    const CShipType& GetShipType(int i) const { return m_types[i]; }

    // The types built in the towns of sea area a, in number order; returns their count (0 for
    // area 8 or any other number outside 0-7). `out` may be null to count only.
    int ListTypesOfArea(int area, std::array<std::uint8_t, edition::kShipTypeCount>* out) const;

private:
    CRecordArray<CShipType, edition::kShipTypeCount> m_types;
};

}  // namespace nv7
