// The search command: the lookout looks for treasures lying in the world within his sight, and
// failing that the crew goes ashore near a coast, where the climate zone decides what they meet
// (natives, storms, disease, game, gold) or what supplies they find.

#include "sea/ocean/ocean_discovery.h"

#include <array>
#include <string>

#include "core/random.h"
#include "core/ring_string.h"
#include "sea/ocean/discover_title.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/ocean/ocean_sea_events.h"
#include "sea/ocean/voyage_crew.h"
#include "sea/ocean/voyage_talk.h"
#include "sea/sea_world.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/person.h"
#include "world/sea_area.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The first five numbers belong to two separate lookups: kObservation, kLeadership and
// kSwordsmanship go to the skill getters, kCharm and kLuck to GetMoodAttribute. So kSwordsmanship
// and kLuck are both 5 without meaning the same thing.
constexpr int kObservation = 9;
constexpr int kLeadership = 1;
constexpr int kSwordsmanship = 5;
constexpr int kCharm = 2;
constexpr int kLuck = 5;
constexpr int kSpecialItemKind = 8;
constexpr int kFigureheadFarSight = 5;
constexpr int kFoundSound = 49;
constexpr int kAmbushSound = 29;
constexpr int kSuppliesPicture = 9;
constexpr int kCabinLookout = 1;
// The item that stands for a treasure map once its treasure is found.
constexpr int kTreasureMapItem = 191;
// The first of the hero's seven special items, one for each sea area.
[[maybe_unused]] constexpr int kFirstItemOfSet = 148;

constexpr int kLuckyFind = 329;
constexpr int kGoldFound = 330;

constexpr VoyageLine kAskSearch = LineOf(2272, 2279);
constexpr VoyageLine kNothingFound = LineOf(2145, 2150);
constexpr VoyageLine kItemFound = LineOf(2151, 2158);
constexpr VoyageLine kSuppliesFound = LineOf(2159, 2163);
constexpr VoyageLine kSpecialItemFound = LineOf(2263, 2271);

// Coast outcomes by zone: the first for Random(2) = 0.
constexpr std::array<std::array<int, 2>, 6> kCoastOutcomes{
    {{0, 7}, {0, 3}, {0, 5}, {5, 3}, {6, 4}, {8, 2}}};

struct SZoneRule {
    int latFrom, latTo, longFrom, longTo, zone;
};
// Coast and supply zones, the first rule that matches by latitude and longitude (degrees, north
// and west negative, inclusive); a zone rule with two longitude ranges is written twice.
constexpr std::array<SZoneRule, 8> kCoastZones{{
    {0, 60, 0, 60, 0},
    {-45, 0, -105, -30, 1},
    {0, 30, -105, -30, 0},
    {-45, -30, 120, 150, 2},
    {-30, 15, 90, 150, 0},
    {-60, -30, -150, -105, 3},
    {-30, 0, -30, 60, 4},
    {15, 45, 90, 135, 4},
}};
// A coast zone is also the row of kCoastOutcomes that Search reads, so zones must stay within 0 to
// 5; this one picks the last row, {8, 2}.
constexpr int kOtherCoastZone = 5;
constexpr std::array<SZoneRule, 13> kSupplyZones{{
    {-15, 15, -90, 30, 4},
    {-15, 15, 90, 150, 4},
    {-45, -15, 105, 150, 3},
    {15, 45, -60, -30, 3},
    {-45, -30, -105, -60, 3},
    {15, 30, 30, 60, 2},
    {-15, 0, 60, 90, 2},
    {-60, -45, -30, 30, 2},
    {-30, -15, -30, 60, 0},
    {-45, -30, -120, -90, 0},
    {15, 30, 90, 150, 0},
    {-90, -60, -180, 0, 0},
    {-90, -60, 30, 180, 0},
}};
// A supply zone is a quantity and not just a label: Search multiplies it into the odds and widens
// the amounts with it. Places that no rule covers therefore fare better than those listed with 0.
constexpr int kOtherSupplyZone = 1;

template <std::size_t N>
int ZoneOf(const std::array<SZoneRule, N>& rules, SWorldPoint position, int other) {
    int longitude = 0;
    int latitude = 0;
    WorldToLatLong(position, &longitude, &latitude);
    // Neighbouring ranges share their edges, so the order of the rules decides there: latitude 0,
    // longitude -60 fits both the second and the third coast rule and gets zone 1 from the second.
    // Reordering a table moves such borders.
    for (const SZoneRule& r : rules) {
        if (latitude >= r.latFrom && latitude <= r.latTo && longitude >= r.longFrom &&
            longitude <= r.longTo)
            return r.zone;
    }
    return other;
}

CPlayerPerson& Player() {
    return GetPersonTable().GetPlayerPerson();
}

}  // namespace

#if NV7_EDITION == NV7_ENHANCED
// FindTreasure subtracts this base from an item number to get the sea area: with a base of 148,
// item 150 belongs to area 2.
int HeroItemSetBase() {
    return GetItemSetBase();
}
#else
int HeroItemSetBase() {
    return kFirstItemOfSet;
}
#endif

int COceanDiscovery::CoastZone(SWorldPoint position) {
    return ZoneOf(kCoastZones, position, kOtherCoastZone);
}

int COceanDiscovery::SupplyZone(SWorldPoint position) {
    return ZoneOf(kSupplyZones, position, kOtherSupplyZone);
}

// A lookout skill of 85 gives 85 / 10 + 32 = 40, and the figurehead raises that to 56. Without a
// hero fleet the figurehead's 16 is simply left out.
int COceanDiscovery::GetSightRadius() const {
    const int skill =
        GetFleetTable().GetPlayerFleetData().GetShipPostSkill(kPostLookout, kObservation, 0);
    const CFleet* hero = GetHeroFleet();
    return skill / 10 + 32 + (hero != nullptr && hero->HasFigurehead(kFigureheadFarSight) ? 16 : 0);
}

// The radius is worked out once, so that the circle on the view and the distance test agree.
// Search leaves by several returns, which is why the circle is taken down here and not inside it.
void COceanDiscovery::SearchCommand() {
    const int radius = GetSightRadius();
    if (View() != nullptr) View()->ShowSearchCircle(radius);
    Search(radius);
    if (View() != nullptr) View()->HideSearchCircle();
}

void COceanDiscovery::Search(int radius) {
    // A refusal costs nothing: neither fatigue nor experience changes.
    if (!CrewAsks(View(), kPostLookout, kAskSearch)) return;
    const SWorldPoint here = HeroFleetPosition();
    // Distances are compared as squares in 64 bits, which spares a root; a radius of 40 accepts
    // squares up to and including 1600.
    const std::int64_t reach = std::int64_t{radius} * radius;
    CItemElement& items = GetItemTable();
    // Items are tried in table order and the first within reach ends the search. With two in the
    // circle the lower number is found, even if the other lies nearer; the second takes another
    // search.
    for (int n = 0; n < edition::kItemCount; ++n) {
        const CItem& item = items.GetItem(n);
        const SWorldPoint at = item.GetPosition();
        if (!item.IsInWorld() || item.IsFound() || at.x < 0 || at.y < 0) continue;
        if (VectorLengthSq(MapDelta(here, at)) > reach) continue;
        FindTreasure(n);
        return;
    }
    CFleet* hero = GetHeroFleet();
    if (hero != nullptr && m_map.IsNearCoast(here.x, here.y)) {
        // One coast search in four meets an outcome of the zone and ends there, with no roll for
        // supplies.
        if (Random(4) == 0) {
            const auto& pair = kCoastOutcomes[static_cast<std::size_t>(CoastZone(here))];
            TellCoastOutcome(pair[static_cast<std::size_t>(Random(2))]);
            return;
        }
        const int zone = SupplyZone(here);
        // Zone 4 with an observation of 100 gives 2 + 40 = 42, and since the roll of 0 to 99 may
        // equal it, 43 rolls in 100 succeed. In zone 0 an observation below 50 leaves just the
        // roll of 0.
        if (Random(100) <= Player().GetSkill(kObservation) / 50 + 10 * zone) {
            if (View() != nullptr) View()->ShowStill(kSuppliesPicture);
            const int stores = hero->CountCabins(kCabinStores);
            // Three stores cabins in zone 4 bring 15 to 90 water and 15 to 75 food, in steps of
            // 15. Water can reach one step more than food in each zone, and a fleet without stores
            // cabins gets 0 of both.
            const int water = (Random(zone + 2) + 1) * stores * 5;
            const int food = (Random(zone + 1) + 1) * stores * 5;
            CrewSays(View(), kPostLookout, kSuppliesFound,
                     {FullWidthNumber(water), FullWidthNumber(food)});
            hero->DistributeSupplies(water, food, true);
            GiveCrewExperience(10, 5);
            if (View() != nullptr) View()->HideStill();
            return;
        }
    }
    // Reached when no treasure is within reach and the coast, if there is one, yielded nothing.
    CrewSays(View(), kPostFirstMate, kNothingFound);
    ChangeFatigue(3);
    GiveCrewExperience(15, 10);
}

void COceanDiscovery::FindTreasure(int n) {
    CItem& item = GetItemTable().GetItem(n);
    const int area = n - HeroItemSetBase();
    // Only the special item of one of the seven areas shows the area's card; one whose number
    // falls outside the hero's set is found as any other.
    const SSeaArea* sea = item.GetKind() == kSpecialItemKind ? GetSeaArea(area) : nullptr;
    if (sea != nullptr) {
        CrewSays(View(), kPostLookout, kSpecialItemFound, {sea->name, item.GetName()});
        if (View() != nullptr) View()->RunDiscoveryCard(area);
        GiveForceExperience(200, 200);
    } else {
        CrewSays(View(), kPostLookout, kItemFound);
        GetPresenter().PlayEffect(kFoundSound, 2, 1);
        if (Port() != nullptr) Port()->ShowItemInformation(n);
        GiveForceExperience(10, 5);
        GiveCabinExperience(kCabinLookout, 90, 95);
    }
    // The item's state changes before RunEventsHere, so that an event set off by this find meets
    // the item as already discovered.
    item.Discover();
    item.SetLocationTold(false);
    if (Port() != nullptr) Port()->RunEventsHere(SVoyageOccasion::ForSearch(n));
    // The card, the item screen or an event may have interrupted the sound, so the running sea
    // event's loop and the music start again after them.
    m_seaEvents.PlaySeaEventSound();
    if (Port() != nullptr) Port()->PlayBgm();
    // Finding the item that the treasure map points to uses the map up: the target is cleared and
    // the map item leaves its owner. The size test skips the move where the item table ends before
    // number 191.
    if (Player().GetTreasureMapTarget() == n) {
        Player().SetTreasureMapTarget(edition::kItemNone);
        if (kTreasureMapItem < edition::kItemCount)
            GetItemTable()
                .GetItem(kTreasureMapItem)
                .MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0));
    }
}

// Plays out one number from kCoastOutcomes. A case puts up its picture before the talk and ends
// with break, not return, because the single HideStill after the switch takes the picture down. A
// number without a case does nothing but that.
void COceanDiscovery::TellCoastOutcome(int outcome) {
    const auto show = [this](int picture) {
        if (View() != nullptr) View()->ShowStill(picture);
    };
    const auto say = [this](int first, int last, VoyageArgs args = {}) {
        CrewSays(View(), kPostFirstMate, LineOf(first, last), args);
    };
    // Luck 80 wins on rolls 0 to 40, 41 in 100, and luck 0 still wins on a roll of 0. The roll is
    // made anew at each call.
    const auto lucky = [] { return Player().GetMoodAttribute(kLuck) / 2 >= Random(100); };
    switch (outcome) {
        case 0: {
            const int charm = Player().GetMoodAttribute(kCharm);
            // Charm 60 fails on rolls 61 to 100; charm 100 cannot fail, as 100 is the highest
            // roll.
            if (charm < Random(101)) {
                show(1);
                say(2174, 2181);
                LoseSailors(10 + Random(3));
                GiveCrewExperience(15, 10);
            } else {
                show(0);
                say(2164, 2169);
                ChangeFatigue(-10);
                // A second roll at half the charm decides on the gift: charm 60 wins it on rolls 0
                // to 30.
                if (charm / 2 >= Random(100)) {
                    say(2170, 2173);
                    if (CFleet* hero = GetHeroFleet()) hero->DistributeSupplies(20, 20, true);
                }
            }
            break;
        }
        case 2:
            show(2);
            say(2182, 2190);
            // Leadership 100 takes 2 off, so the argument is 9 to 11 instead of 11 to 13.
            LoseSailors(11 + Random(3) - Player().GetSkill(kLeadership) / 50);
            GiveCrewExperience(15, 10);
            break;
        case 3:
            show(3);
            GetPresenter().PlayEffect(kAmbushSound, 2, 1);
            say(2191, 2196);
            // Swordsmanship 100 takes 4 off: 17 to 19 instead of 21 to 23.
            LoseSailors(21 + Random(3) - Player().GetSkill(kSwordsmanship) / 25);
            // Luck spares the crew the epidemic. Without it the epidemic starts provided no sea
            // event is running, so that it does not displace one; an unlucky crew with an event
            // under way gets neither epidemic nor experience.
            if (lucky()) {
                GiveCrewExperience(15, 10);
            } else if (GetFleetTable().GetPlayerFleetData().GetSeaEvent() == kNoSeaEvent) {
                CrewSays(View(), kPostLookout, LineOf(2197, 2202));
                GetFleetTable().GetPlayerFleetData().StartSeaEvent(kSeaEventEpidemic);
                GiveCrewExperience(15, 15);
            }
            break;
        case 4:
            show(4);
            say(2203, 2209);
            LoseSailors(5);
            GiveCrewExperience(15, 10);
            break;
        case 5:
            show(5);
            say(2210, 2217);
            ChangeFatigue(-15);
            if (lucky()) {
                say(2218, 2224);
                GiveCrewExperience(10, 10);
                GetPresenter().ShowMessageId(kLuckyFind, {});
            }
            break;
        case 6:
            show(6);
            say(2225, 2230);
            if (lucky()) {
                say(2231, 2238);
                ChangeFatigue(-5);
            } else {
                say(2239, 2245);
                ChangeFatigue(5);
                GiveCrewExperience(15, 10);
            }
            break;
        case 7:
            show(7);
            say(2246, 2253);
            LoseSailors(3 + Random(3));
            GiveCrewExperience(15, 10);
            break;
        case 8: {
            show(8);
            say(2254, 2262);
            // Luck 50 makes this 100 to 590, in tens.
            const int gold = Random(Player().GetMoodAttribute(kLuck)) * 10 + 100;
            if (CForce* force = GetForceTable().GetForceRecord(HeroForceIndex()))
                force->AddMoney(gold);
            const MessageArg args[] = {FullWidthNumber(gold)};
            GetPresenter().ShowMessageId(kGoldFound, args);
            break;
        }
        default:
            break;
    }
    if (View() != nullptr) View()->HideStill();
}

}  // namespace nv7
