/*
 * Resets the record a new game starts from to one hero's defaults: every name buffer is emptied
 * before the hero number is tested, so a number that is no hero leaves nothing of an earlier hero
 * behind.
 */
#include "world/game_seed.h"

#include "edition/edition.h"
#include "world/data/fixed_start_records.h"
#include "world/person/person.h"

namespace nv7 {

namespace {

struct Birthday {
    int month;
    int day;
};
// Indexed by hero number, so the rows keep the heroes' order. Hero 6 has month 0, so a month of 0
// alone does not mean no hero.
constexpr Birthday kHeroBirthdays[7] = {{2, 4},   {6, 11}, {7, 19}, {5, 6},
                                        {10, 16}, {4, 24}, {0, 7}};

}  // namespace

void SGameSeed::SetHero(int newHero, int newFlag) {
    hero = newHero;
    flag = newFlag;
    firstName.fill('\0');
    middleName.fill('\0');
    lastName.fill('\0');
    forceName.fill('\0');
    strengths = {kNoStrength, kNoStrength, kNoStrength};
    if (newHero < 0 || newHero >= edition::kHeroCount) {
        birthMonth = 0;
        birthDay = 0;
        return;
    }
    // The hero's own names and the name of his force, as the program knows them.
    const SFixedPersonName name = GetFixedPersonName(newHero);
    CopyName(firstName, name.first);
    CopyName(middleName, name.middle);
    CopyName(lastName, name.last);
    CopyName(forceName, GetFixedForceName(HeroForceOf(newHero)));
    birthMonth = kHeroBirthdays[newHero].month;
    birthDay = kHeroBirthdays[newHero].day;
}

}  // namespace nv7
