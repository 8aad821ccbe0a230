/*
 * Holds 25 ruin records, numbered 0-24 by the array's constructor. The record class adds nothing
 * to CRecordBase, so saving and loading the table moves no data through the file.
 */
#pragma once
// The ruins table.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CRemains : public CRecordBase<ClassCode::Remains, 24> {};

class CRemainsElement : public CWorldElement {
public:
    static constexpr int kCount = 25;

    // Whether the player has discovered the ruin.
    bool IsDiscovered(int ruin) const;

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Remains; }

    // The index is not checked; i must lie in 0..kCount - 1.
    CRemains& GetRemains(int i) { return m_remains[i]; }
    const CRemains& GetRemains(int i) const { return m_remains[i]; }

private:
    CRecordArray<CRemains, kCount> m_remains;
};

}  // namespace nv7
