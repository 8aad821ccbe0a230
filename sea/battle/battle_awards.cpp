// First experience for the deeds of a battle unit's crew: a shot fired, a hit, a critical hit,
// a boarding fought, a ship sunk. Every deed pays the same people by its own table: on the
// hero's own flagship each person seated in its post slots by his cabin (the player, when the
// deed pays him a share of his own, takes that instead of his seat's); on another ship of the
// hero's fleet its captain (for most deeds only a captain of the hero's force); on any other
// ship the commander of its fleet. The creatures' marker learns nothing.

#include "sea/battle/battle_rules.h"
#include "sea/sea_world.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kDeckCabin = 2;
constexpr int kBoardingCabin = 7;
constexpr int kGunBatteryCabin = 8;

struct SCrewAward {
    int deck = 0;        // the deck crew's (cabin kind 2)
    int handsCabin = 0;  // the cabin kind of the deed's own hands, and their share
    int hands = 0;
    int other = 0;    // everybody else seated
    int captain = 0;  // the captain's or the commander's
    int player = 0;   // the player's own share (0: he earns by his seat)
    bool heroForceCaptainOnly = true;
};
constexpr SCrewAward kFiring{
    .deck = 10, .handsCabin = kGunBatteryCabin, .hands = 20, .other = 5, .captain = 5};
constexpr SCrewAward kHit{
    .deck = 10, .handsCabin = kGunBatteryCabin, .hands = 20, .other = 5, .captain = 15};
constexpr SCrewAward kCritical{
    .deck = 3, .handsCabin = kGunBatteryCabin, .hands = 5, .other = 1, .captain = 5};
constexpr SCrewAward kBoarding{
    .deck = 10, .handsCabin = kBoardingCabin, .hands = 15, .other = 5, .captain = 15};
constexpr SCrewAward kSinking{.deck = 20,
                              .handsCabin = kGunBatteryCabin,
                              .hands = 50,
                              .other = 10,
                              .captain = 50,
                              .player = 50,
                              .heroForceCaptainOnly = false};

void AwardCrew(const CMobileShip& unit, const SCrewAward& award) {
    CPersonElement& persons = GetPersonTable();
    if (unit.IsOfHeroFleet() && unit.IsHeroFlagship()) {
        CPerson& player = persons.GetPlayerPerson();
        if (award.player != 0) player.GainFirstExperience(award.player, true);
        for (int slot = 0; slot < kPostSlotCount; ++slot) {
            int person = 0;
            int kind = 0;
            if (PlayerFleetData().GetSlotEntry(slot, person, kind) == 0) return;
            CPerson* record = persons.GetPersonRecord(person);
            if (record == nullptr || (award.player != 0 && record == &player)) continue;
            record->GainFirstExperience(kind == kDeckCabin         ? award.deck
                                        : kind == award.handsCabin ? award.hands
                                                                   : award.other,
                                        true);
        }
        return;
    }
    CPerson* person = nullptr;
    if (unit.IsOfHeroFleet()) {
        const CShip* ship = unit.GetShipRecord();
        person = ship != nullptr ? persons.GetPersonRecord(ship->GetStoredCaptain()) : nullptr;
        if (person != nullptr && award.heroForceCaptainOnly &&
            person->GetForce() != HeroForceIndex())
            person = nullptr;
    } else {
        const CFleet* fleet = GetFleetTable().GetFleetRecord(unit.GetFleetIndex());
        person = fleet != nullptr ? fleet->GetCommander() : nullptr;
    }
    if (person != nullptr && person->GetIndex() != kCreatureCommander)
        person->GainFirstExperience(award.captain, false);
}

}  // namespace

void AwardFiringExperience(const CMobileShip& unit) {
    AwardCrew(unit, kFiring);
}

void AwardHitExperience(const CMobileShip& unit) {
    AwardCrew(unit, kHit);
}

void AwardCriticalExperience(const CMobileShip& unit) {
    AwardCrew(unit, kCritical);
}

void AwardBoardingExperience(const CMobileShip& unit) {
    AwardCrew(unit, kBoarding);
}

void AwardSinkingExperience(const CMobileShip& unit) {
    if (unit.IsInAction()) AwardCrew(unit, kSinking);
}

}  // namespace nv7
