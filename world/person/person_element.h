#pragma once
// The person table: every person record in number order, then the player's own record, which
// answers for the player's number.

#include "edition/edition.h"
#include "world/person/person.h"
#include "world/record_table.h"
#include "world/world_element.h"

namespace nv7 {

class CPersonElement : public CWorldElement {
public:
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::Person; }
    // Daily experience of persons without a force.
    void Update(const SCalendar& calendar) override;

    CPerson& GetPerson(int i) { return m_persons[i]; }
    const CPerson& GetPerson(int i) const { return m_persons[i]; }
    CPlayerPerson& GetPlayerPerson() { return m_playerPerson; }
    const CPlayerPerson& GetPlayerPerson() const { return m_playerPerson; }

    // The record of person n, the player's own record for the player's number; null outside
    // the table.
    CPerson* GetPersonRecord(int n);
    // The same with the player's number (the hero's) given.
    CPerson* GetPersonRecord(int n, int hero) {
        if (n < 0 || n >= edition::kPersonCount) return nullptr;
        return n == hero ? &m_playerPerson : &m_persons[n];
    }
    int GetRecordNumber(const CPerson& record) const;
    // The first person holding the item in the slots its kind goes to; the none person when
    // nobody does.
    int FindEquipper(int item);

private:
    CRecordArray<CPerson, edition::kPersonCount> m_persons;
    CPlayerPerson m_playerPerson;
};

}  // namespace nv7
