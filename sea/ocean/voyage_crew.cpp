/*
 * Applies the voyage's effects on people and ships directly to the world's tables. The experience
 * functions differ in how they choose people: by force, by cabin seat, by being free for the
 * player, or by the walk over posts and captains. Fatigue and sailor losses change the hero's
 * fleet first and then send a message, and do neither when there is nothing to change.
 */
#include "sea/ocean/voyage_crew.h"

#include "core/ring_string.h"
#include "sea/sea_world.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kFatigueRose = 327;
constexpr int kFatigueFell = 328;
constexpr int kSailorsLost = 331;

}  // namespace

void ForEachCrewMember(const std::function<void(CPerson&)>& action) {
    // The lambda takes two parameters, so this call picks the other overload and does not call
    // itself.
    ForEachCrewMember([&action](CPerson& person, bool&) { action(person); });
}

void ForEachCrewMember(const std::function<void(CPerson&, bool&)>& action) {
    // The flag starts false for every walk and is passed by reference, so what one call sets, the
    // later ones see.
    bool shared = false;
    const CPlayerFleetData& data = PlayerFleetData();
    for (int slot = 0; slot < kPostSlotCount; ++slot)
        if (CPerson* person = GetPersonTable().GetPersonRecord(data.GetPostPerson(slot)))
            action(*person, shared);
    const CFleet* hero = GetHeroFleet();
    // The post slots have been visited by now; without a hero fleet only the captains are left
    // out.
    if (hero == nullptr) return;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CShip* ship = hero->GetFleetShip(place).GetShip();
        CPerson* captain =
            ship != nullptr ? GetPersonTable().GetPersonRecord(ship->GetStoredCaptain()) : nullptr;
        // The free-for-player test applies to captains only; people in post slots are taken as
        // they are.
        if (captain != nullptr && captain->IsFreeForPlayer()) action(*captain, shared);
    }
}

void GiveForceExperience(int first, int second) {
    const int force = HeroForceIndex();
    CPersonElement& persons = GetPersonTable();
    for (int n = 0; n < edition::kPersonCount; ++n) {
        CPerson* person = persons.GetPersonRecord(n);
        if (person != nullptr && person->GetForce() == force)
            person->GainExperience(first, second, false);
    }
    // The player gains whatever force his record names.
    persons.GetPlayerPerson().GainExperience(first, second, false);
}

void GiveCabinExperience(int cabinKind, int first, int second) {
    CPlayerFleetData::PostPersons seated{};
    // The call fills the array and answers how many entries count; the rest must not be read.
    const int count = PlayerFleetData().GetPersonsInCabinKind(cabinKind, seated);
    for (int i = 0; i < count; ++i)
        if (CPerson* person = GetPersonTable().GetPersonRecord(seated[static_cast<std::size_t>(i)]))
            person->GainExperience(first, second, true);
}

void GiveCrewExperience(int first, int second) {
    CPersonElement& persons = GetPersonTable();
    for (int n = 0; n < edition::kPersonCount; ++n) {
        CPerson* person = persons.GetPersonRecord(n);
        if (person != nullptr && person->IsFreeForPlayer())
            person->GainExperience(first, second, true);
    }
    // The player is handled apart from the numbered records and must pass the same test as they
    // do.
    if (persons.GetPlayerPerson().IsFreeForPlayer())
        persons.GetPlayerPerson().GainExperience(first, second, true);
}

void GiveBattleCrewExperience(int first, int second) {
    // Someone who both holds a post and captains a ship is visited twice and so gains twice.
    ForEachCrewMember(
        [first, second](CPerson& person) { person.GainExperience(first, second, true); });
}

void ChangeFatigue(int amount) {
    CFleet* hero = GetHeroFleet();
    if (amount == 0 || hero == nullptr) return;
    hero->AddFatigue(amount);
    // The sign chooses the message and the number is shown without it: -5 gives the "fell" message
    // with 5.
    const MessageArg args[] = {FullWidthNumber(amount > 0 ? amount : -amount)};
    GetPresenter().ShowMessageId(amount > 0 ? kFatigueRose : kFatigueFell, args);
}

void LoseSailors(int count) {
    const CFleet* hero = GetHeroFleet();
    CShipBase* flagship = hero != nullptr ? hero->GetFleetShip(0).GetShipObject() : nullptr;
    if (flagship == nullptr) return;
    // The flagship keeps at least one sailor.
    if (count > flagship->GetSailors() - 1) count = flagship->GetSailors() - 1;
    // With 10 sailors a loss of 15 is cut to 9, leaving one. With a single sailor the cut leaves
    // 0, and the function ends here without a message.
    if (count <= 0) return;
    flagship->AddSailors(-count);
    const MessageArg args[] = {FullWidthNumber(count)};
    GetPresenter().ShowMessageId(kSailorsLost, args);
}

}  // namespace nv7
