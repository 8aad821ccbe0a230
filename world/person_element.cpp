#include "world/person_element.h"

#include "world/calendar.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/random.h"
#include "world/save_data_file.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

void CPersonElement::NewGame(const SGameSeed& seed) {
    m_persons.NewGameAll(seed);
    // The player's own record bears the player's number, which is the hero's.
    m_playerPerson.SetIndex(seed.hero);
    m_playerPerson.NewGame(seed);
}

bool CPersonElement::Save(CSaveDataFile& file) {
    bool ok = true;
    for (auto& p : m_persons)
        ok &= p.Save(file);
    ok &= m_playerPerson.Save(file);
    return ok;
}

bool CPersonElement::Load(CSaveDataFile& file) {
    bool ok = true;
    for (auto& p : m_persons)
        ok &= p.Load(file);
    ok &= m_playerPerson.Load(file);
    // A person whose state the save does not keep never joins the hero's force (the new game
    // before a load has numbered the player's record by the saved hero).
    const int heroForce = HeroForceOf(m_playerPerson.GetIndex());
    for (int n = edition::kPersonFullSaveLimit; n < edition::kPersonCount; ++n)
        if (m_persons[n].GetForce() == heroForce) file.MarkDamaged();
    return ok;
}

CPerson* CPersonElement::GetPersonRecord(int n) {
    if (n < 0 || n >= edition::kPersonCount) return nullptr;
    if (n == GetGameContext().CurrentHero()) return &m_playerPerson;
    return &m_persons[n];
}

int CPersonElement::GetRecordNumber(const CPerson& record) const {
    if (record.IsPlayer()) return GetGameContext().CurrentHero();
    return record.GetIndex();
}

int CPersonElement::FindEquipper(int item) {
    // Which slots an item may sit in follows from its kind: weapon 0, armour 1, equipment 2-4.
    const int kind =
        item >= 0 && item < edition::kItemCount ? GetItemTable().GetItem(item).GetKind() : 0;
    if (kind < 2 || kind > 4) return edition::kPersonNone;
    const int first = kind == 4 ? 2 : kind - 2;
    const int last = kind == 4 ? 4 : kind - 2;
    for (int n = 0; n < edition::kPersonCount; ++n) {
        const CPerson* p = GetPersonRecord(n);
        for (int s = first; s <= last; ++s)
            if (p->GetEquipment(s) == item) return n;
    }
    return edition::kPersonNone;
}

void CPersonElement::Update(const SCalendar& calendar) {
    (void)calendar;
    for (int n = 0; n < edition::kPersonCount; ++n) {
        CPerson* p = GetPersonRecord(n);
        if (p->GetForce() != edition::kForceNone) continue;
        const int personClass = GetPersonClass(n);
        const bool gains = edition::kIsBase ? (personClass == 1 || personClass == 2)
                                            : (personClass >= 0 && personClass <= 2);
        if (!gains) continue;
        const int first = Random(2) + 3;
        const int second = Random(4) + 2;
        p->GainExperience(first, second, true);
    }
}

}  // namespace nv7
