#include "world/game_seed.h"

namespace nv7 {

namespace {

struct Birthday {
    int month;
    int day;
};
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
    if (newHero >= 0 && newHero < 7) {
        birthMonth = kHeroBirthdays[newHero].month;
        birthDay = kHeroBirthdays[newHero].day;
    } else {
        birthMonth = 0;
        birthDay = 0;
    }
    strengths = {11, 11, 11};
}

}  // namespace nv7
