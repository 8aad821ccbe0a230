// The rules of the base edition's persons: its rules name persons by number and class them by
// ranges of numbers, so its built-in records must put the right person at each number. Checked
// against the person each base number takes from the authored tables (whose numbers are the
// enhanced edition's) and against the base edition's own start records.
#include <array>
#include <cstdio>
#include <string>

#include "edition/edition.h"
#include "tools/nv7pack/lib/start_tables.h"
#include "tools/nv7world/validate.h"
#include "world/data/fixed_start_records.h"
#include "world/person/person.h"
#include "world/ship/ship_data.h"
#include "world/town/town.h"
#include "worlddata/start_tables.h"

namespace nv7::world_tool {

namespace {

namespace ebase = edition::base;
namespace eenh = edition::enhanced;

constexpr int kBaseHeroCount = 4;
// Byte offsets of the fixed records (world/data/fixed_start_records.h).
constexpr int kPersonSexByte = 26;
constexpr int kPersonForceByte = 30;
constexpr int kFleetCommanderByte = 0;
constexpr int kForceLeaderByte = 4;
constexpr int kForceHomeByte = 6;
constexpr int kCultureCount = 21;
constexpr int kKeeperEntries = 13;
constexpr int kBaseCreatureShips = 4;

std::string Format(const char* format, auto... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

int SourceOf(int basePerson) {
    return generated::kBasePersonSources[basePerson];
}

int BaseOf(int authored) {
    return generated::kBasePersonOfWorldPerson[authored];
}

// A role both editions' rules give a person: the base number and the enhanced number.
struct SSharedRole {
    int base;
    int enhanced;
    const char* role;
};

constexpr std::array<SSharedRole, 6> kSharedRoles{{
    {ebase::kMissionaryPerson, eenh::kMissionaryPerson, "the travelling missionary"},
    {ebase::kCreaturePerson, eenh::kCreaturePerson, "the sea creatures' commander"},
    {72, 87, "the item story teller of hero 0"},
    {73, 88, "the item story teller of the other heroes"},
    {20, 23, "the coin game's opponent"},
    {ebase::kFirstGenericSailor, eenh::kFirstGenericSailor, "the first generic sailor"},
}};

// The companions who never leave their hero, by hero.
constexpr std::array<std::pair<int, int>, 5> kFixedCompanions{
    {{5, 0}, {16, 1}, {24, 1}, {9, 2}, {10, 3}}};
// The persons of the ending's portrait slideshow: heroes, companions and people of the stories.
constexpr std::array<int, 29> kPortraitPersons{17, 8,  15, 21, 34, 14, 75, 9,  19, 5,
                                               7,  25, 16, 22, 10, 18, 4,  11, 24, 13,
                                               20, 6,  1,  23, 3,  76, 12, 0,  2};
// Persons of the deck's complaints, duels and special moves: companions.
constexpr std::array<int, 13> kCrewCompanions{6, 7, 9, 10, 11, 12, 14, 15, 16, 17, 20, 21, 22};

// Each base number's class is that of the person it takes, and the roles both editions name
// fall on the same persons.
void CheckBasePersonClasses(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;
    for (int p = 0; p < ebase::kPersonCount; ++p) {
        const int source = SourceOf(p);
        if (p < kBaseHeroCount ? source != p : GetPersonClass(source) != base::GetPersonClass(p)) {
            problems.push_back(Format("base person %d (person %d): class %d, not %d", p, source,
                                      base::GetPersonClass(p), GetPersonClass(source)));
        }
    }
    for (const SSharedRole& role : kSharedRoles) {
        if (SourceOf(role.base) != role.enhanced)
            problems.push_back(Format("base person %d, %s, is person %d, not %d", role.base,
                                      role.role, SourceOf(role.base), role.enhanced));
    }
    for (int i = 0; i < kGenericSailorCount; ++i) {
        if (SourceOf(ebase::kFirstGenericSailor + i) != eenh::kFirstGenericSailor + i)
            problems.push_back(
                Format("base person %d is no generic sailor", ebase::kFirstGenericSailor + i));
    }
}

// The roles only the base edition's rules give, against its start records.
void CheckBasePersonRoles(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;
    const auto& persons = generated::kBaseFixedPersonRecords;
    for (const auto& [person, hero] : kFixedCompanions) {
        if (persons[person][kPersonForceByte] != HeroForceOf(hero))
            problems.push_back(
                Format("base person %d, hero %d's fixed companion, starts outside "
                       "his force",
                       person, hero));
    }
    if (persons[8][kPersonSexByte] != 1)
        problems.push_back("base person 8, shown as a man until her story reveals her, is a man");
    for (const int p : kPortraitPersons) {
        const int cls = base::GetPersonClass(p);
        if (cls != 0 && cls != 1 && cls != 3)
            problems.push_back(
                Format("base person %d of the ending's portraits is of class %d", p, cls));
    }
    for (const int p : kCrewCompanions) {
        if (base::GetPersonClass(p) != 1)
            problems.push_back(Format("base person %d of the crew's lines is no companion", p));
    }
}

// Keepers, captains, commanders and leaders that the base edition names are its persons.
void CheckBasePersonReferences(const WorldUnderTest& world, std::vector<std::string>& problems) {
    (void)world;
    for (int c = 0; c < kCultureCount; ++c) {
        const SCultureKeepers* keepers = GetCultureKeepers(c);
        for (int i = 0; keepers != nullptr && i < kKeeperEntries; ++i) {
            const int keeper = BaseOf(keepers->keepers[static_cast<std::size_t>(i)]);
            if (keeper >= ebase::kPersonCount || base::GetPersonClass(keeper) != 4)
                problems.push_back(
                    Format("culture %d keeper %d: base person %d is no keeper", c, i, keeper));
        }
    }
    // The base edition keeps the four creatures of the authored ships as its last ships.
    for (int s = 0; s < kBaseCreatureShips; ++s) {
        const SBuiltInShip* ship = GetBuiltInShip(FirstCreatureShip() + s);
        if (ship == nullptr || ship->captain >= eenh::kPersonCount ||
            BaseOf(ship->captain) != ebase::kCreaturePerson)
            problems.push_back(Format("base ship %d: no creatures' commander captains it",
                                      ebase::kShipCount - kBaseCreatureShips + s));
    }
    for (int n = 0; n < ebase::kFleetCount; ++n) {
        const int commander = generated::kBaseFixedFleetRecords[n][kFleetCommanderByte];
        // The base event fleet is built from the enhanced edition's free event fleet record.
        const int source = n == pack::kBaseEventFleet ? pack::kWorldEventFleet : n;
        const int authored = GetWorldFleetRecord(0, source).commander;
        if (authored != eenh::kPersonNone && commander >= ebase::kPersonCount)
            problems.push_back(
                Format("base fleet %d: its commander is none of the base persons", n));
    }
    for (int f = 0; f < ebase::kForceCount; ++f) {
        const auto& force = generated::kBaseFixedForceRecords[f];
        const int leader = force[kForceLeaderByte];
        if (force[kForceHomeByte] == ebase::kTownNone) continue;
        if (leader >= ebase::kPersonCount ||
            generated::kBaseFixedPersonRecords[leader][kPersonForceByte] != f)
            problems.push_back(Format("base force %d: its leader is none of its persons", f));
    }
}

}  // namespace

std::span<const ValidationRule> BasePersonValidationRules() {
    static const ValidationRule rules[] = {
        {"base person classes", CheckBasePersonClasses},
        {"base person roles", CheckBasePersonRoles},
        {"base person references", CheckBasePersonReferences},
    };
    return rules;
}

}  // namespace nv7::world_tool
