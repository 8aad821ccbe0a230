/*
 * Keeps a numbered array of person records beside one separate player record. Both record classes
 * take their behaviour from CRecordBase: an empty name, a name length of 52, and new game, save
 * and load steps that touch no field.
 */
#pragma once
// The person table and the player's own person record.

#include <array>
#include <cstdint>
#include <string>

#include "edition/edition.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CPerson : public CRecordBase<ClassCode::Person, 52> {};

class CPlayerPerson : public CRecordBase<ClassCode::PlayerPerson, 52> {};

class CPersonElement : public CWorldElement {
public:
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Person; }
    void Update(const SCalendar& calendar) override;

    // The index goes to the array unchecked, so i must lie in 0..kPersonCount - 1.
    CPerson& GetPerson(int i) { return m_persons[i]; }
    const CPerson& GetPerson(int i) const { return m_persons[i]; }
    CPlayerPerson& GetPlayerPerson() { return m_playerPerson; }
    const CPlayerPerson& GetPlayerPerson() const { return m_playerPerson; }

private:
    CRecordArray<CPerson, edition::kPersonCount> m_persons;
    CPlayerPerson m_playerPerson;
};

}  // namespace nv7
