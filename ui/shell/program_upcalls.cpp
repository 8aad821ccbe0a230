/*
 * Passes the world's up-calls on to functions that can be set and cleared while the program runs.
 * Each call tests its slot first, because calling an empty std::function throws. ProgramUpCalls
 * builds the one shared object on its first call.
 */
#include "ui/shell/program_upcalls.h"

#include "edition/edition.h"

namespace nv7 {

int CProgramUpCalls::RunCrewView(int sailors, int layer) {
    return slots_.runCrewView ? slots_.runCrewView(sailors, layer) : 1;
}

int CProgramUpCalls::RunRatGame() {
    return slots_.runRatGame ? slots_.runRatGame() : 1;
}

int CProgramUpCalls::RunMiniGame(int game) {
    return slots_.runMiniGame ? slots_.runMiniGame(game) : 0;
}

bool CProgramUpCalls::IsHeroFleetInOpenSea() {
    return slots_.isHeroFleetInOpenSea ? slots_.isHeroFleetInOpenSea() : true;
}

int CProgramUpCalls::GetCurrentTownIndex() {
    return slots_.getCurrentTownIndex ? slots_.getCurrentTownIndex() : edition::kTownNone;
}

bool CProgramUpCalls::IsOceanBlocked(int x, int y) {
    // The empty slot defers to the base class here, so a changed default there carries through.
    return slots_.isOceanBlocked ? slots_.isOceanBlocked(x, y) : UpCalls::IsOceanBlocked(x, y);
}

void CProgramUpCalls::RunMiceAnimation() {
    if (slots_.runMiceAnimation) slots_.runMiceAnimation();
}

CProgramUpCalls& ProgramUpCalls() {
    static CProgramUpCalls upCalls;
    return upCalls;
}

}  // namespace nv7
