/*
 * Works out who fights in a crew melee, how a bout between two sides ends, and where the figures,
 * markers and tallies are placed. Crew numbers travel in a fixed array of 20: GatherMeleeCrew
 * fills it from the front and pads it with the none person, and ShuffleLineUp turns it into a
 * random order. The functions keep no state of their own between calls; beside their arguments,
 * they depend only on the fleet and person tables and on Random. Since Random is also used to
 * index arrays here, its result is taken to lie from 0 to one below its argument.
 */
#include "combat/melee_rules.h"

#include <algorithm>
#include <cstdlib>

#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {

int NoPerson() {
    return edition::kPersonNone;
}

int GatherMeleeCrew(MeleeCrew& out) {
    out.fill(NoPerson());
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    int count = 0;
    // The count test stops the scan once 20 are taken, so the write at count++ stays inside the
    // array even if more posts are filled.
    for (int slot = 4; slot < kPostSlotCount && count < kMeleeSlotCount; ++slot) {
        const int person = data.GetPostPerson(slot);
        if (person == NoPerson()) continue;
        const CPerson* record = GetPersonTable().GetPersonRecord(person);
        if (record == nullptr || !record->IsOrdinaryCrew()) continue;
        out[static_cast<std::size_t>(count++)] = person;
    }
    return count;
}

int GetCommanderClass(int person) {
    switch (person) {
        case 39:
        case 42:
        case 45:
            return 0;
        case 1:
        case 4:
        case 5:
        case 19:
        case 48:
        case 52:
            return 1;
        case 3:
        case 30:
        case 44:
        case 54:
        case 55:
            return 2;
        case 46:
        case 47:
        case 50:
        case 51:
        case 53:
            return 3;
        default:
            return 4;
    }
}

int GetCommanderBonus(int person) {
    static constexpr std::array<int, 5> kPercent{50, 40, 30, 20, 10};
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return 0;
    // The class is from 0 to 4 for whatever number comes in, so this index always fits. Level 37
    // in class 1 gives 37 x 40 / 100 = 14, the fraction being dropped.
    const int percent = kPercent[static_cast<std::size_t>(GetCommanderClass(person))];
    return static_cast<int>(static_cast<long long>(record->GetLevel()) * percent / 100);
}

int ClampMorale(long long morale) {
    return static_cast<int>(std::clamp<long long>(morale, kMoraleMin, kMoraleMax));
}

int DecideBout(int ownSkill, int ownMorale, int enemyStrength, int enemyMorale,
               bool atCommanderSlot) {
    // Widened before multiplying, so large skill and morale values cannot overflow an int.
    const long long own = static_cast<long long>(ownSkill) * ownMorale / 100;
    long long enemy = static_cast<long long>(enemyStrength) * enemyMorale / 100;
    if (!atCommanderSlot) enemy = enemy * 8 / 10;
    const long long d = own > enemy ? own - enemy : enemy - own;
    // Drawn on every call, even for equal sides, so each bout uses one random number. With own 96
    // and enemy 90 cut to 72, d is 24 and wins for draws 0 to 23. A d of 0 is always a draw, and
    // 70 or more always decides.
    const int r = Random(70);
    if (d > r) return own > enemy ? kBoutOwnWin : kBoutEnemyWin;
    return kBoutDraw;
}

std::string GetCombatName(const CPerson& person) {
    const int n = person.GetNumber();
    return n >= 39 && n <= 56 ? person.GetLastName() : person.GetFirstName();
}

SPoint GetLineUpSlotPosition(int slot) {
    return {28 + 88 * (slot % 5), 168 + 72 * (slot / 5)};
}

SPoint GetBoutMarkerPosition(int ownX, int enemyX, int y) {
    const int hi = std::max(ownX, enemyX);
    const int lo = std::min(ownX, enemyX);
    // The midpoint of lo + 56 and hi, moved 12 left; the order of the two figures does not matter.
    // For x 300 and 200: 300 + (-44) / 2 - 12 = 266.
    return {hi + (lo - hi + 56) / 2 - 12, y};
}

SPoint GetWinTallyPosition(int side, int n) {
    // Seven wins to a row, so the player's win 9 lands in column 2 of row 1, at (352, 116).
    return {24 * (n % 7) + (side == kPlayerSide ? 304 : 24), 28 * (n / 7) + 88};
}

SPoint GetDeckOwnStart(int cell) {
    return {320 + 24 * (cell % 4), 232 + 32 * (cell / 4)};
}

SPoint GetDeckEnemyStart(int cell) {
    return {48 + 24 * (cell % 4), 232 + 32 * (cell / 4)};
}

int GetDeckOwnTarget(int cell) {
    static constexpr std::array<int, kMeleeSlotCount> kTarget{112, 192, 272, 360, 96,  176, 256,
                                                              344, 144, 232, 312, 392, 80,  160,
                                                              240, 328, 136, 216, 296, 384};
    return kTarget[static_cast<std::size_t>(std::clamp(cell, 0, kMeleeSlotCount - 1))];
}

void PlaceDeckCells(int count, std::array<int, kMeleeSlotCount>& cellOf) {
    std::array<bool, kMeleeSlotCount> taken{};
    count = std::clamp(count, 0, kMeleeSlotCount);
    for (int j = 0; j < count; ++j) {
        int cell = 0;
        bool found = false;
        for (int attempt = 0; attempt < 3 && !found; ++attempt) {
            cell = Random(kMeleeSlotCount);
            found = !taken[static_cast<std::size_t>(cell)];
        }
        // At most 20 officers for 20 cells, so the walk always ends on a free one.
        while (!found) {
            // Starts one past the last cell drawn: if 5, 5 and 19 are all taken, the walk goes on
            // from cell 0.
            cell = (cell + 1) % kMeleeSlotCount;
            found = !taken[static_cast<std::size_t>(cell)];
        }
        taken[static_cast<std::size_t>(cell)] = true;
        cellOf[static_cast<std::size_t>(j)] = cell;
    }
}

void ShuffleLineUp(const MeleeCrew& gathered, int count, MeleeCrew& slots) {
    // Filled before gathered is copied, so the two arguments must be different arrays.
    slots.fill(NoPerson());
    count = std::clamp(count, 0, kMeleeSlotCount);
    MeleeCrew left = gathered;
    int remaining = count;
    for (int i = 0; i < count; ++i) {
        const int k = Random(remaining);
        slots[static_cast<std::size_t>(i)] = left[static_cast<std::size_t>(k)];
        // Closes the gap so the first `remaining` entries are those still undrawn, and nobody is
        // placed twice. Drawing k = 1 from A, B, C, D leaves A, C, D.
        std::copy(left.begin() + k + 1, left.begin() + remaining, left.begin() + k);
        --remaining;
    }
}

}  // namespace nv7
