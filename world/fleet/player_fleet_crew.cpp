// The ship posts of the hero's flagship: who holds them, who speaks for them, what they bring
// and who learns from them; and the lists of the hero's crew.

#include <algorithm>

#include "core/random.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The person who never speaks for an empty post in another's place; the base edition has no
// such person (its person 27 is another).
constexpr int kSilentOfficer = edition::kIsBase ? edition::kPersonNone : 27;
// The proxy fleet whose outside commander is not counted as crew.
constexpr int kLastProxyFleet = edition::kFleetCount - 1;

int Player() {
    return GetGameContext().CurrentHero();
}

// The last resort of ChooseSpeaker, so it needs an answer even when there is no hero fleet.
int HeroFleetSailor() {
    const CFleet* fleet = GetHeroFleet();
    return fleet ? fleet->GetSailorPerson() : GetCultureSailor(-1);
}

CPerson* Record(int person) {
    return GetPersonTable().GetPersonRecord(person);
}

}  // namespace

// --- holders ---

int CPlayerFleetData::GetPersonsInCabinKind(int kind, PostPersons& out) const {
    // Kinds without a record (24 among them) have no holders.
    if (GetCabinKind(kind) == nullptr) return 0;
    // Holders are gathered in slot order, which decides who counts as the first holder. An
    // unreadable slot makes the answer 0 even if some were already written to `out`, so callers
    // must go by the count and not by the array.
    int count = 0;
    for (int slot = 0; slot < kPostSlotCount; ++slot) {
        int person = 0;
        int slotKind = 0;
        if (GetSlotEntry(slot, person, slotKind) == 0) return 0;
        if (person != edition::kPersonNone && slotKind == kind)
            out[static_cast<std::size_t>(count++)] = person;
    }
    return count;
}

// Where several people share a cabin kind, the one in the lowest slot stands for all; the
// single-holder methods for posts build on this.
int CPlayerFleetData::GetPersonInCabinKind(int kind) const {
    PostPersons persons{};
    return GetPersonsInCabinKind(kind, persons) > 0 ? persons[0] : edition::kPersonNone;
}

int CPlayerFleetData::GetShipPostHolder(int post) const {
    return GetPersonInCabinKind(ShipPostToCabinKind(post));
}

CPerson* CPlayerFleetData::GetShipPostHolderRecord(int post) const {
    return Record(GetShipPostHolder(post));
}

int CPlayerFleetData::GetRandomShipPostHolder(int post) const {
    PostPersons persons{};
    const int count = GetPersonsInCabinKind(ShipPostToCabinKind(post), persons);
    // Returns before the draw, so an empty post uses up no random number.
    if (count == 0) return edition::kPersonNone;
    return persons[static_cast<std::size_t>(Random(count))];
}

// Finds a voice for the post other than the hero's where possible: another holder first, then an
// officer of a different post, and at last the fleet's sailor. The hero speaks only as captain,
// when nobody else holds that post.
int CPlayerFleetData::ChooseSpeaker(int post) const {
    const int player = Player();
    PostPersons persons{};
    const int count = GetPersonsInCabinKind(ShipPostToCabinKind(post), persons);
    if (count > 0) {
        for (int i = 0; i < count; ++i)
            if (persons[static_cast<std::size_t>(i)] != player)
                return persons[static_cast<std::size_t>(i)];
        // Reached when the hero is the only holder.
        return post == kPostCaptain ? player : HeroFleetSailor();
    }
    // No other officer stands in for a missing captain; the sailor speaks at once.
    if (post == kPostCaptain) return HeroFleetSailor();
    // Officers of the following posts, then of all posts, speak in the empty post's place.
    auto speakerOf = [&](int tried) {
        // Reuses `persons`, since the asked post turned out to have no holders. The silent officer
        // is passed over only here, so he still speaks for a post he holds himself.
        const int n = GetPersonsInCabinKind(ShipPostToCabinKind(tried), persons);
        for (int i = 0; i < n; ++i) {
            const int person = persons[static_cast<std::size_t>(i)];
            if (person != player && person != kSilentOfficer) return person;
        }
        return static_cast<int>(edition::kPersonNone);
    };
    // For post 3 the search runs from 4 to the last post and then again from 1, which brings in
    // the posts before it. Post 0 is never asked to stand in, and a negative post starts at 1.
    for (int tried = std::max(post + 1, 1); tried < kShipPostCount; ++tried)
        if (const int speaker = speakerOf(tried); speaker != edition::kPersonNone) return speaker;
    for (int tried = 1; tried < kShipPostCount; ++tried)
        if (const int speaker = speakerOf(tried); speaker != edition::kPersonNone) return speaker;
    return HeroFleetSailor();
}

CPerson* CPlayerFleetData::ChooseSpeakerRecord(int post) const {
    return Record(ChooseSpeaker(post));
}

// --- skills and experience ---

int CPlayerFleetData::GetShipPostSkill(int post, int skill, int fallback) const {
    // Only the first holder counts, and the skill is taken as it works in the post's cabin kind.
    // The fallback is for a post without a holder's record, not for a low skill.
    const CPerson* holder = GetShipPostHolderRecord(post);
    return holder ? holder->GetSkillInCabin(skill, ShipPostToCabinKind(post)) : fallback;
}

int CPlayerFleetData::GetShipPostAttribute(int post, int attribute) const {
    const CPerson* holder = GetShipPostHolderRecord(post);
    return holder ? holder->GetAttribute(attribute) : 0;
}

// Adds up the skill of the people in slots 0 to 2, all taken as for cabin kind 0. An empty slot
// adds nothing, but a slot that cannot be read makes the whole sum 0.
int CPlayerFleetData::GetSailHandlersSkill(int skill) const {
    int sum = 0;
    for (int slot = 0; slot < 3; ++slot) {
        int person = 0;
        int kind = 0;
        if (GetSlotEntry(slot, person, kind) == 0) return 0;
        if (const CPerson* record = Record(person)) sum += record->GetSkillInCabin(skill, 0);
    }
    return sum;
}

// Teaches the first holder alone; GiveCabinKindExperience teaches everyone who shares the cabin
// kind.
int CPlayerFleetData::GiveShipPostExperience(int post, int first, int second) const {
    CPerson* holder = GetShipPostHolderRecord(post);
    if (holder == nullptr) return 0;
    holder->GainExperience(first, second, true);
    return 1;
}

int CPlayerFleetData::GiveCabinKindExperience(int post, int first, int second) const {
    PostPersons persons{};
    const int count = GetPersonsInCabinKind(ShipPostToCabinKind(post), persons);
    for (int i = 0; i < count; ++i)
        if (CPerson* person = Record(persons[static_cast<std::size_t>(i)]))
            person->GainExperience(first, second, true);
    // Says whether the post had holders.
    return count > 0 ? 1 : 0;
}

// Goes by slots 4 to 6 whatever their cabin kind, and returns 1 if at least one person there
// gained.
int CPlayerFleetData::GiveSlotExperience(int first, int second) const {
    int given = 0;
    for (int slot = 4; slot <= 6; ++slot) {
        if (CPerson* person = Record(GetPostPerson(slot))) {
            person->GainExperience(first, second, true);
            given = 1;
        }
    }
    return given;
}

// --- crew lists ---

void CPlayerFleetData::AddCrew(std::vector<SCrewEntry>& entries, std::vector<bool>& listed,
                               int person, int kind) const {
    // The first entry of a person wins, with its cabin kind, so the order in which ListCrewEntries
    // adds its groups decides what is shown. The number is used as an index unchecked and must be
    // a valid person.
    if (listed[static_cast<std::size_t>(person)]) return;
    listed[static_cast<std::size_t>(person)] = true;
    entries.push_back({person, kind});
}

int CPlayerFleetData::ListCrewEntries(int flags, std::vector<SCrewEntry>& entries) const {
    entries.clear();
    const int player = Player();
    // Those listed, and those who may not be listed among the other members of the force.
    std::vector<bool> listed(static_cast<std::size_t>(edition::kPersonCount), false);
    // People are excluded even when their own group was not asked for. Otherwise a call with
    // kCrewOthers alone would list seated officers and ship captains as idle members.
    std::vector<bool> excluded(listed.size(), false);
    auto exclude = [&](int person) {
        if (person >= 0 && person < edition::kPersonCount)
            excluded[static_cast<std::size_t>(person)] = true;
    };

    exclude(player);
    const int playerKind = GetCabinKindOfPerson(player);
    // A seat counts only while there is a flagship; without one the hero is listed as unseated,
    // with no cabin kind.
    const bool playerSeated = FindPersonSlot(player) != kNoPostSlot && GetHeroFlagship();
    if (playerSeated && (flags & kCrewSeatedPlayer)) AddCrew(entries, listed, player, playerKind);
    if (!playerSeated && (flags & kCrewUnseatedPlayer))
        AddCrew(entries, listed, player, kNoCabinKind);

    for (int slot = 0; slot < kPostSlotCount; ++slot) {
        int person = 0;
        int kind = 0;
        // Ends the slots but keeps the people found so far, unlike GetPersonsInCabinKind, which
        // then reports none.
        if (GetSlotEntry(slot, person, kind) == 0) break;
        if (person == edition::kPersonNone || person == player) continue;
        exclude(person);
        if (flags & kCrewSeated) AddCrew(entries, listed, person, kind);
    }

    if (const CFleet* fleet = GetHeroFleet()) {
        // Place 0 is left out. A captain from outside the hero's force is neither listed nor
        // excluded, and one already listed from a seat keeps that entry instead of getting kind 5.
        for (int place = 1; place < kFleetShipPlaces; ++place) {
            const CShip* ship = GetShipTable().FindShip(fleet->GetShipIndex(place));
            if (ship == nullptr) continue;
            const int captain = ship->GetStoredCaptain();
            const CPerson* record = Record(captain);
            if (record == nullptr || !record->IsInPlayerForce()) continue;
            exclude(captain);
            if (flags & kCrewCaptains) AddCrew(entries, listed, captain, 5);
        }
    }

    if (flags & kCrewOthers) {
        const CFleetElement& fleets = GetFleetTable();
        // Commanders of the force's other fleets are away from the hero and so do not count among
        // the remaining members.
        for (int f = 0; f < edition::kFleetCount; ++f) {
            const CFleet& fleet = fleets.GetFleet(f);
            if (fleet.IsInUse() && !fleet.IsHeroFleet() && fleet.IsHeroForceFleet())
                exclude(fleet.GetCommanderIndex());
        }
        if (fleets.GetFleet(kLastProxyFleet).HasOutsideCommander())
            exclude(fleets.GetFleet(kLastProxyFleet).GetCommanderIndex());
        for (int n = 0; n < edition::kPersonCount; ++n) {
            const CPerson* record = Record(n);
            if (excluded[static_cast<std::size_t>(n)] || !record->IsInUse() ||
                !record->IsInPlayerForce())
                continue;
            AddCrew(entries, listed, n, kNoCabinKind);
        }
    }
    return static_cast<int>(entries.size());
}

// The two lists run in step: kinds[i] belongs to persons[i]. Both are cleared first, so earlier
// contents are lost.
int CPlayerFleetData::ListCrew(int flags, std::vector<int>& persons,
                               std::vector<int>& kinds) const {
    std::vector<SCrewEntry> entries;
    ListCrewEntries(flags, entries);
    persons.clear();
    kinds.clear();
    for (const SCrewEntry& entry : entries) {
        persons.push_back(entry.person);
        kinds.push_back(entry.kind);
    }
    return static_cast<int>(entries.size());
}

int CPlayerFleetData::ListCrewNumbers(int flags, std::vector<int>& persons) const {
    std::vector<int> kinds;
    return ListCrew(flags, persons, kinds);
}

// --- crew talk ---

int PickMessageForSpeaker(const CPerson* speaker, std::span<const int, 9> table) {
    // The base edition's speakers have eight personalities: its lines have eight entries.
    const std::span<const int> lines = table.first(edition::kIsBase ? 8 : 9);
    // Without a speaker's record the line of personality 0 is tried.
    const int personality = speaker ? speaker->GetPersonality() : 0;
    if (personality >= 0 && static_cast<std::size_t>(personality) < lines.size() &&
        lines[static_cast<std::size_t>(personality)] != -1)
        return lines[static_cast<std::size_t>(personality)];
    // A personality without a line takes the first one present: with -1, 310, -1 at the front of
    // the table, personality 2 says 310. The result is -1 only when no usable entry has a line.
    for (const int id : lines)
        if (id != -1) return id;
    return -1;
}

// The speaker is chosen once, so the line fits the personality of the person who says it. A table
// without lines leaves the crew silent.
void CrewTalkMessageForSpeaker(int post, std::span<const int, 9> table, MessageArgs args) {
    const int speaker = GetFleetTable().GetPlayerFleetData().ChooseSpeaker(post);
    const int id = PickMessageForSpeaker(Record(speaker), table);
    if (id != -1) GetPresenter().TalkMessage(speaker, id, args);
}

}  // namespace nv7
