#include "world/person/person_element.h"

#include <array>

#include "core/random.h"
#include "world/calendar.h"
#include "world/data/fixed_start_records.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/person/fixed_person_record.h"
#include "world/save/save_data_file.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// What each strength code adds to two of the player's attributes.
struct SStrength {
    int first;
    int firstGain;
    int second;
    int secondGain;
};
constexpr std::array<SStrength, 10> kStrengths{{
    {0, 15, 4, 3},
    {2, 15, 4, 3},
    {1, 10, 4, 8},
    {1, 9, 3, 9},
    {3, 7, 4, 11},
    {0, 15, 1, 3},
    {1, 8, 5, 10},
    {2, 15, 3, 3},
    {3, 11, 5, 7},
    {4, 5, 5, 13},
}};

// The part of each attribute a hero starts without: a random 0-2 plus this (none for heroes
// 4-6, whose records are made for their story as they stand).
constexpr std::array<int, 4> kAttributeCuts{0, 2, 1, 3};

// The hero-dependent steps of the player's own record, after its fixed record, names and
// birthday are set.
void SetUpPlayerRecord(CPlayerPerson& player, const SGameSeed& seed) {
    if (seed.hero >= 0 && seed.hero < static_cast<int>(kAttributeCuts.size())) {
        for (int a = 0; a < 6; ++a)
            player.AddAttribute(a,
                                -(Random(3) + kAttributeCuts[static_cast<std::size_t>(seed.hero)]));
    }
    // Hero 0 starts without experience; the others with half of their record's.
    const std::int32_t first = player.GetFirstExperience();
    const std::int32_t second = player.GetSecondExperience();
    const std::int32_t keepFirst = seed.hero == 0 ? 0 : first / 2;
    const std::int32_t keepSecond = seed.hero == 0 ? 0 : second / 2;
    player.AddFirstExperienceSilent(keepFirst - first);
    player.AddSecondExperienceSilent(keepSecond - second);
    for (const int code : seed.strengths) {
        if (code < 0 || code >= static_cast<int>(kStrengths.size())) continue;
        const SStrength& s = kStrengths[static_cast<std::size_t>(code)];
        player.AddAttribute(s.first, s.firstGain);
        player.AddAttribute(s.second, s.secondGain);
    }
    player.SetLife(player.GetMaxLife());
    player.SetFamiliarity(2, false);
}

}  // namespace

void CPersonElement::NewGame(const SGameSeed& seed) {
    SelectFixedPersonWorld(WorldOfHero(seed.hero));
    m_persons.NewGameAll(seed);
    // The player's own record bears the player's number, which is the hero's.
    m_playerPerson.SetIndex(seed.hero);
    // A birthday on the 29th of February is kept as the 1st of March.
    SGameSeed own = seed;
    if (own.birthMonth == 1 && own.birthDay == 28) {
        own.birthMonth = 2;
        own.birthDay = 0;
    }
    m_playerPerson.NewGame(own);
    SetUpPlayerRecord(m_playerPerson, own);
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
    return ok;
}

CPerson* CPersonElement::GetPersonRecord(int n) {
    return GetPersonRecord(n, GetGameContext().CurrentHero());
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
    // The base edition's world calls this on every tick; the day's growth belongs to its first.
    if (!calendar.IsFirstTickOfDay()) return;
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
