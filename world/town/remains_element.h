#pragma once
// The ruins table: each ruin is discovered once and rewards the hero's force with power.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CRemains : public CRecordBase<ClassCode::Remains, 24> {
public:
    std::string GetName() const override;
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;

    bool IsDiscovered() const { return m_flags & 1u; }
    // Discovers the ruin from a town through one of its facilities (9-11): the hero's force
    // gains the reward in the town's sea area. Returns the reward; 0 when it was found before.
    int Discover(int town, int facility);

private:
    std::uint8_t m_flags = 0;
};

// The power a ruin gives, by the facility leading to it (9-11) and the town's sea area (0-6);
// 0 outside the table.
int RemainsReward(int facility, int seaArea);

class CRemainsElement : public CWorldElement {
public:
    static constexpr int kCount = 25;

    // Whether the player has discovered the ruin.
    bool IsDiscovered(int ruin) const;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Remains; }

    CRemains& GetRemains(int i) { return m_remains[i]; }
    const CRemains& GetRemains(int i) const { return m_remains[i]; }

private:
    CRecordArray<CRemains, kCount> m_remains;
};

}  // namespace nv7
