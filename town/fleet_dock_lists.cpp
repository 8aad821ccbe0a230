/*
 * Builds the ship, commander and proxy fleet lists offered by the shipyard and the dock, and puts
 * the crew back into cabins when the flagship changes. Listing commanders means running one shared
 * test on each person number, and that test asks the fleet and ship tables whether the person
 * already commands or captains something. Lasting state stays in the game's tables; the list
 * functions clear the caller's vector before filling it. A crew snapshot has to be taken before
 * reseating, because reseating starts by emptying the posts it would read.
 */
#include "town/fleet_dock_lists.h"

#include <algorithm>
#include <array>

#include "edition/edition.h"
#include "game/held_items.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// The player's own person number is his hero's.
int PlayerNumber() {
    return GetGameContext().CurrentHero();
}

constexpr int kSkillLeadership = 1;
constexpr int kCabinCaptain = 5;
// Proxy fleets answer to the named persons only.
constexpr int kLastNamedCommander = 38;

bool IsFixedCompanion(int person, int hero) {
    switch (hero) {
        case 0:
            return person == 5;
        case 1:
            return person == 16 || person == 24;
        case 2:
            return person == 9;
        case 3:
            return person == 10;
        default:
            return false;
    }
}

struct SRefusal {
    int person;
    int message;
    int onlyForHero;  // -1: always
};
// The first row that fits decides. A row with onlyForHero set is skipped under another hero:
// person 13 refuses with message 956 under hero 3 and accepts under the rest.
constexpr std::array<SRefusal, 12> kRefusals{{
    {8, 952, -1},
    {12, 953, -1},
    {13, 956, 3},
    {19, 954, 1},
    {27, 955, -1},
    {31, 963, -1},
    {32, 965, -1},
    {33, 966, -1},
    {34, 967, -1},
    {35, 968, -1},
    {36, 964, -1},
    {38, 969, -1},
}};

}  // namespace

int ListFleetAndDockShips(std::vector<int>& out, int town, bool all) {
    out.clear();
    const auto captainRuleAllows = [&](int ship) {
        return all || GetShipTable().GetShip(ship).GetCaptain() != PlayerNumber();
    };
    if (const CFleet* fleet = GetHeroFleet()) {
        std::array<int, kFleetShipPlaces> ships{};
        const int n = fleet->ListShipIndices(ships, false);
        for (int i = 0; i < n; ++i)
            if (captainRuleAllows(ships[static_cast<std::size_t>(i)]))
                out.push_back(ships[static_cast<std::size_t>(i)]);
    }
    std::vector<int> docked;
    ListDockShips(docked, town);
    for (const int ship : docked) {
        if (std::find(out.begin(), out.end(), ship) != out.end()) continue;
        if (edition::kIsBase && !captainRuleAllows(ship)) continue;
        out.push_back(ship);
    }
    return static_cast<int>(out.size());
}

int IsAvailableCommander(int person, bool excludeCaptains, int minimum, bool excludeHero) {
    // The player is answered before the range, force and skill tests, so none of them can bar him.
    if (person == PlayerNumber()) return excludeHero ? 0 : 1;
    if (person < 0 || person >= edition::kPersonCount) return 0;
    const CPerson& p = GetPersonTable().GetPerson(person);
    if (!p.IsInUse() || p.GetForce() != HeroForceIndex()) return 0;
    if (p.GetSkillInCabin(kSkillLeadership, kCabinCaptain) < minimum) return 0;
    if (CommandsNoFleet(person) == 0) return 0;
    if (excludeCaptains && CaptainsAShip(person) != 0) return 0;
    return 1;
}

int CommandsNoFleet(int person) {
    return FindFleetCommandedBy(person) == edition::kFleetNone ? 1 : 0;
}

int CaptainsAShip(int person) {
    if (person < 0 || person >= edition::kPersonNone) return 0;
    return GetShipTable().FindShipByCaptain(person) != edition::kShipNone ? 1 : 0;
}

int ListAvailableCommanders(std::vector<int>& out, bool includePlayer, int minimum,
                            bool excludeCaptains) {
    out.clear();
    // The player is left out of this pass whatever his number, so that he can be added once, at
    // the end.
    for (int n = 0; n < edition::kPersonCount; ++n)
        if (IsAvailableCommander(n, excludeCaptains, minimum, /*excludeHero=*/true))
            out.push_back(n);
    const int player = PlayerNumber();
    if (includePlayer && IsAvailableCommander(player, excludeCaptains, minimum, false))
        out.push_back(player);
    if constexpr (edition::kIsBase) {
        const int hero = GetGameContext().CurrentHero();
        // all_of is true for an empty list, where clearing changes nothing. The player's own
        // number is not among his companions (hero 0 has 5, hero 3 has 10), so a list that
        // includes him is kept.
        if (std::all_of(out.begin(), out.end(),
                        [hero](int p) { return IsFixedCompanion(p, hero); }))
            out.clear();
    }
    return static_cast<int>(out.size());
}

int CheckCaptainCandidate(int person) {
    if constexpr (edition::kIsBase) {
        (void)person;
        return 1;
    } else {
        const int hero = GetGameContext().CurrentHero();
        for (const SRefusal& r : kRefusals) {
            if (r.person != person || (r.onlyForHero >= 0 && r.onlyForHero != hero)) continue;
            // Message 953 is the one in the table that takes an argument, the player's first name;
            // the others go out without any.
            const std::string first = GetPersonTable().GetPlayerPerson().GetFirstName();
            const MessageArg args[] = {first};
            GetPresenter().TalkMessage(person, r.message,
                                       r.message == 953 ? MessageArgs(args) : MessageArgs());
            return 0;
        }
        return 1;
    }
}

SCrewSnapshot TakeCrewSnapshot() {
    SCrewSnapshot crew;
    GetFleetTable().GetPlayerFleetData().ListCrew(15, crew.persons, crew.kinds);
    return crew;
}

void ReseatCrew(const SCrewSnapshot& crew) {
    CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    data.ResetPosts();
    // The two lists are walked in parallel, and the shorter length bounds the index should they
    // differ.
    const std::size_t n = std::min(crew.persons.size(), crew.kinds.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int person = crew.persons[i];
        if (crew.kinds[i] == kNoCabinKind || person == PlayerNumber()) continue;
        // Each seat taken changes the next search, so when cabins of a kind are short, the persons
        // earlier in the snapshot get them.
        const int slot = data.FindFreeSlotOfCabinKind(crew.kinds[i]);
        if (slot != kNoPostSlot) data.SetPostPerson(slot, person);
    }
}

int ListProxyFleetsInTown(int town, std::vector<int>& out) {
    out.clear();
    for (int f = kFirstProxyFleet; f < edition::kFleetCount; ++f) {
        const CFleet& fleet = GetFleetTable().GetFleet(f);
        if (!fleet.IsInUse() || fleet.GetTownIndex() != town) continue;
        const int commander = fleet.GetCommanderIndex();
        // Commanders numbered 0 to 38 pass, both ends included.
        if (commander < 0 || commander > kLastNamedCommander) continue;
        out.push_back(f);
    }
    return static_cast<int>(out.size());
}

}  // namespace nv7
