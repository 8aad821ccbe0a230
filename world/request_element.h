/*
 * Keeps a fixed array of request records whose size comes from the edition. The records use
 * CRecordBase as it stands, with a name length of 0, so they save no field.
 */
#pragma once
// The request table (enhanced edition only).

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CRequest : public CRecordBase<ClassCode::Request, 0> {};

class CRequestElement : public CWorldElement {
public:
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Request; }
    void Update(const SCalendar& calendar) override;

    // Unchecked access: i must lie in 0..kRequestCount - 1.
    CRequest& GetRequest(int i) { return m_requests[i]; }
    const CRequest& GetRequest(int i) const { return m_requests[i]; }

private:
    CRecordArray<CRequest, edition::kRequestCount> m_requests;
};

}  // namespace nv7
