// Towns and villages on the voyage: they are discovered as they come into sight; when the fleet
// reaches a town's entry circle (or an auto-move's destination) the first mate asks once whether
// to put in, and at a village whether to go ashore, where a small menu of services runs until
// the fleet sails on.

#include "sea/ocean/ocean_discovery.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "sea/battle/ocean_battle.h"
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
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/town/request_element.h"
#include "world/town/town_element.h"
#include "world/town/village_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kFoundSound = 49;
constexpr int kSightedMessage = 312;
constexpr int kCabinLookout = 1;
constexpr int kCrewViewLayer = 401;
// Rounds of the village menu before the fleet simply sails on (a menu that is never answered).
constexpr int kMostMenuRounds = 64;
// Player flags bit 3: the accepted commission has been carried out.

// The base edition keeps the sightings and the villages' lines in free places of its message
// file, where this edition's numbers hold its deck's remarks.
constexpr VoyageLine kTownSighted = edition::kIsBase ? LineOf(1199, 1205) : LineOf(1515, 1521);
constexpr VoyageLine kVillageSighted = edition::kIsBase ? LineOf(1004, 1011) : LineOf(1538, 1545);
constexpr VoyageLine kVillageSupplies = edition::kIsBase ? LineOf(984, 991) : LineOf(1546, 1553);
constexpr VoyageLine kVillageLodging = edition::kIsBase ? LineOf(246, 252) : LineOf(1554, 1560);
// These seven ids lie in two separate runs, so they are listed one by one, and -1 fills the places
// left over.
constexpr VoyageLine kVillageRepair =
    edition::kIsBase ? VoyageLine{1036, 1037, 1038, 1039, 1040, 1012, 1013, -1, -1}
                     : LineOf(1561, 1567);
constexpr VoyageLine kVillageRecruits =
    edition::kIsBase ? VoyageLine{77, 78, 79, 80, 81, 82, 1014, -1, -1} : LineOf(1568, 1574);
constexpr VoyageLine kVillageGift =
    edition::kIsBase ? VoyageLine{286, 287, 288, 289, 290, 1083, 1084, -1, -1} : LineOf(1575, 1581);
constexpr VoyageLine kAskToEnter = LineOf(70, 76);
constexpr VoyageLine kSuppliesOut = edition::kIsBase ? LineOf(1870, 1874) : LineOf(674, 678);
constexpr int kArrivalMode = 13;

// Compares squares, which needs no root, and counts the edge as inside: an offset of (3, 4) is
// within radius 5, as 25 <= 25. The 64-bit radius keeps its square from overflowing an int.
bool Within(SWorldPoint a, SWorldPoint b, std::int64_t radius) {
    return VectorLengthSq(MapDelta(a, b)) <= radius * radius;
}

// The explore-a-village commission naming the village is carried out by finding it.
void NoteVillageCommission(int village) {
#if NV7_EDITION == NV7_ENHANCED
    // Only the enhanced edition does this. The commission must be in use, of the exploring kind
    // and for this very village; the flag is then added to the player's other flags, which stay as
    // they are.
    const CRequest& accepted = GetRequestTable().GetAcceptedRequest();
    if (!accepted.IsInUse() || accepted.GetKind() != RequestKind::ExploreVillage ||
        accepted.GetVillage() != village)
        return;
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    player.SetPlayerFlags(player.GetPlayerFlags() | kCommissionDoneFlag);
#else
    (void)village;
#endif
}

}  // namespace

int COceanDiscovery::NoTown() {
    return edition::kTownNone;
}

COceanDiscovery::COceanDiscovery(const COceanMapData& map, const SVoyageBinding& binding,
                                 COceanBattle& battle, COceanSeaEvents& seaEvents)
    : m_map(map), m_binding(binding), m_battle(battle), m_seaEvents(seaEvents) {}

// Forgets which town and village were last asked about, so the next one in reach is offered even
// if it is the same.
void COceanDiscovery::Reset() {
    m_approachedTown = NoTown();
    m_approachedVillage = kNoVillage;
}

// Marks the towns that come into sight and returns the one whose entry circle holds the fleet, or
// NoTown(). With sailing false it still discovers but reports no town. If circles overlap, the
// highest town number wins, as later matches overwrite reached.
int COceanDiscovery::DiscoverTowns(bool sailing) {
    const SWorldPoint here = HeroFleetPosition();
    const int sight = GetSightRadius();
    int reached = NoTown();
    CTownElement& towns = GetTownTable();
    for (int n = 0; n < edition::kTownCount; ++n) {
        CTown& town = towns.GetTown(n);
        if (!town.IsInUse()) continue;
        const int size = TownAnchorOffset(town);
        const SWorldPoint anchor = TownAnchor(town);
        // The town's anchor offset widens the sight: with a sight of 100 and an offset of 20 the
        // town is found from 120 away. Setting the flag first keeps the announcement to one time
        // per town.
        if (!town.IsDiscovered() && Within(anchor, here, sight + size)) {
            town.SetDiscovered(true);
            if (View() != nullptr) View()->UpdateFrame();
            CrewSays(View(), kPostLookout, kTownSighted);
            GetPresenter().PlayEffect(kFoundSound, 2, 1);
            const MessageArg args[] = {town.GetName()};
            GetPresenter().ShowMessageId(kSightedMessage, args);
            GiveCabinExperience(kCabinLookout, 30, 30);
        }
        // Tested after the discovery above, so a town can be sighted and reached in the same pass.
        // The anchor offset plays no part here; the radius depends only on whether the town is a
        // city.
        const int entry = town.IsCity() ? kCityEntryRadius : kPortEntryRadius;
        if (town.IsDiscovered() && sailing && Within(anchor, here, entry)) reached = n;
    }
    return reached;
}

// Asks whether to put in and carries out the answer. Stayed covers a refusal, a missing port or
// record, and a request that led neither into the town nor into a battle. Both ApproachTown and
// RunAutoMove use it, and they differ in what they do after Stayed.
COceanDiscovery::Landfall COceanDiscovery::OfferTown(int town, int leadFleet) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    const std::string name = record != nullptr ? record->GetName() : std::string();
    if (!CrewAsks(View(), kPostFirstMate, kAskToEnter, {name}) || Port() == nullptr ||
        record == nullptr)
        return Landfall::Stayed;
    if (Port()->RequestScene(SSceneDesc::ForTown(town, kArrivalMode)) == 1)
        return Landfall::Entered;
    // The request may have turned the current place into a battle instead of the town, so the
    // place is looked up only after it.
    const SSceneDesc& place = CurrentPlace();
    if (!place.IsBattle()) return Landfall::Stayed;
    m_battle.StartBattle(place.p2, leadFleet, nullptr);
    return Landfall::Battle;
}

// Offers a town once per approach. The question comes again only after the fleet has been outside
// the entry circles, which resets m_approachedTown, or has reached another town in between.
// Returns 1 only when the town is entered.
int COceanDiscovery::ApproachTown() {
    const int town = DiscoverTowns(true);
    if (town == NoTown()) {
        m_approachedTown = NoTown();
        return 0;
    }
    if (town == m_approachedTown) return 0;
    // Noted before the question, so that a refusal or a battle does not bring the same question
    // back on the next call.
    m_approachedTown = town;
    return OfferTown(town, GetGameContext().CurrentHero()) == Landfall::Entered ? 1 : 0;
}

// Handles the two points where a planned route needs a decision: the destination, and the end of a
// segment. Returns 1 only when the destination town is entered. After a battle it returns early,
// without noting the town or ending the auto-move.
int COceanDiscovery::RunAutoMove() {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return 0;
    CTownNavigator& navigator = hero->GetNavigator();
    if (navigator.HasArrived()) {
        const int town = navigator.GetDestinationTown();
        switch (OfferTown(town, hero->GetIndex())) {
            case Landfall::Entered:
                return 1;
            case Landfall::Battle:
                return 0;
            case Landfall::Stayed:
                break;
        }
        // Keeps ApproachTown from asking about this town again while the fleet still lies in its
        // entry circle.
        m_approachedTown = town;
        m_battle.EndBattle(COceanBattle::kBattleNone);
        return 0;
    }
    // In the middle of a segment there is nothing to decide, so supplies are looked at only when
    // the segment's last point is passed.
    if (navigator.GetSegment() == kNoRouteSegment || navigator.GetNextIndex() != kPastSegmentEnd)
        return 0;
    int water = 0;
    int food = 0;
    hero->GetSupplyTotals(water, food);
    // Both totals must be at least 1; running out of either one stops the route.
    if (water >= 1 && food >= 1) {
        navigator.NextSegment();
        return 0;
    }
    const std::string waterName = GetSupplyName(false);
    const std::string foodName = GetSupplyName(true);
    // Names only what is lacking: water 0 and food 12 gives the water name alone, and with both
    // below 1 the two names are joined.
    const std::string reason =
        water < 1 && food < 1 ? std::string(RingStrings().Format("%s和%s", waterName, foodName))
                              : (water < 1 ? waterName : foodName);
    CrewSays(View(), kPostFirstMate, kSuppliesOut, {reason, "自動移動"});
    // No town was offered here, so a town the fleet happens to lie at can still be offered by
    // ApproachTown.
    m_approachedTown = NoTown();
    m_battle.EndBattle(COceanBattle::kBattleNone);
    return 0;
}

// The village counterpart of DiscoverTowns, with the same rules for sailing and for overlapping
// circles. Known villages are kept in the table by number, and one anchor offset and one visit
// radius serve them all.
int COceanDiscovery::DiscoverVillages(bool sailing) {
    const SWorldPoint here = HeroFleetPosition();
    const int sight = GetSightRadius();
    int reached = kNoVillage;
    CVillageElement& villages = GetVillageTable();
    for (int n = 0; n < CVillageElement::kCount; ++n) {
        CVillage& village = villages.GetVillage(n);
        if (!village.IsInUse()) continue;
        const SWorldPoint anchor = VillageAnchor(village);
        if (!villages.IsKnown(n) && Within(anchor, here, sight + kVillageAnchorOffset)) {
            // Set first, so that the commission, the talk and the experience below come once per
            // village.
            villages.SetKnown(n, true);
            NoteVillageCommission(n);
            CrewSays(View(), kPostLookout, kVillageSighted);
            GetPresenter().PlayEffect(kFoundSound, 2, 1);
            const MessageArg args[] = {village.GetName()};
            GetPresenter().ShowMessageId(kSightedMessage, args);
            GiveCabinExperience(kCabinLookout, 0, 50);
        }
        if (villages.IsKnown(n) && sailing && Within(anchor, here, kVillageVisitRadius))
            reached = n;
    }
    return reached;
}

// Asks once per approach, like ApproachTown: leaving the visit circle clears m_approachedVillage,
// and the village is noted before the question so that a refusal holds. On a yes, the events for
// this village run before the menu opens.
void COceanDiscovery::VisitVillage() {
    const int village = DiscoverVillages(true);
    if (village == kNoVillage) {
        m_approachedVillage = kNoVillage;
        return;
    }
    if (village == m_approachedVillage) return;
    m_approachedVillage = village;
    const std::string name = GetVillageTable().GetVillage(village).GetName();
    if (!CrewAsks(View(), kPostFirstMate, kAskToEnter, {name})) return;
    if (Port() != nullptr) Port()->RunEventsHere(SVoyageOccasion::ForNearTown(village));
    GetFleetTable().GetPlayerFleetData().SetDepartureTickNow();
    RunVillageMenu(village);
}

void COceanDiscovery::RunVillageMenu(int village) {
    enum Service { kSupply, kLodging, kRepair, kRecruit, kDepart, kServiceCount };
    static constexpr std::array<std::string_view, kServiceCount> kNames{"補給", "住宿", "修理船",
                                                                        "募集水手", "出港"};
    // The village number decides the services, while supplies and departure are open everywhere.
    // Village 6 adds lodging and repair (6 divides by 2 and 3, not by 5), village 7 adds nothing,
    // and village 0 has everything.
    std::array<bool, kServiceCount> offered{true, village % 2 == 0, village % 3 == 0,
                                            village % 5 == 0, true};
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    // A service or a cancelled menu each uses up a round. With at most four services to take, the
    // limit matters only when the menu keeps being cancelled.
    for (int round = 0; round < kMostMenuRounds && IsPlaying(); ++round) {
        std::vector<std::string_view> texts;
        // Maps a menu row back to its service, since services not on offer leave no gap. In
        // village 7 row 1 is the departure, and once the supplies are taken it moves up to row 0.
        std::vector<int> services;
        for (int s = 0; s < kServiceCount; ++s) {
            if (!offered[static_cast<std::size_t>(s)]) continue;
            texts.push_back(kNames[static_cast<std::size_t>(s)]);
            services.push_back(s);
        }
        const int choice = GetPresenter().RunStringMenu(texts);
        // A cancelled menu is shown again.
        if (choice < 0 || choice >= static_cast<int>(services.size())) continue;
        const int service = services[static_cast<std::size_t>(choice)];
        // Each service can be had once per visit; departure stays on offer so that the menu can be
        // left.
        if (service != kDepart) offered[static_cast<std::size_t>(service)] = false;
        switch (service) {
            case kSupply: {
                CrewSays(View(), kPostFirstMate, kVillageSupplies);
                std::array<CShip*, kFleetShipPlaces> ships{};
                const int count = hero->GetShipRecords(ships);
                for (int i = 0; i < count; ++i) {
                    CShip& ship = *ships[static_cast<std::size_t>(i)];
                    // The amount is set, not added: a ship with 3 store cabins leaves with 150
                    // water and 150 food, whatever it carried before.
                    const int amount = 50 * ship.CountCabins(kCabinStores);
                    ship.SetWater(amount);
                    ship.SetFood(amount);
                }
                break;
            }
            case kLodging: {
                CrewSays(View(), kPostFirstMate, kVillageLodging);
                hero->SetFatigue(0);
                CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
                // A night ashore ends just these two sea events; another one goes on.
                if (data.GetSeaEvent() == kSeaEventScurvy || data.GetSeaEvent() == kSeaEventRats)
                    data.EndSeaEvent();
                CPersonElement& persons = GetPersonTable();
                // Table places without a person are skipped, as are persons not free for the
                // player. The player's own person is restored separately after the loop.
                for (int n = 0; n < edition::kPersonCount; ++n)
                    if (CPerson* person = persons.GetPersonRecord(n);
                        person != nullptr && person->IsFreeForPlayer())
                        person->SetLife(person->GetBaseSkill(0, false));
                CPlayerPerson& player = persons.GetPlayerPerson();
                player.SetLife(player.GetBaseSkill(0, false));
                break;
            }
            case kRepair: {
                CrewSays(View(), kPostFirstMate, kVillageRepair);
                std::array<CShipBase*, kFleetShipPlaces> ships{};
                // Just the first count places of the array are filled, so the loop must not run
                // over the whole array.
                const int count = hero->GetLiveShips(ships);
                for (int i = 0; i < count; ++i)
                    ships[static_cast<std::size_t>(i)]->SetDurability(
                        ships[static_cast<std::size_t>(i)]->GetMaxDurability());
                break;
            }
            case kRecruit: {
                const int room = hero->GetSailorCapacity() - hero->GetSailorCount();
                // Drawn once and kept, so that the number the first mate names is the one handed
                // to the crew view. Nothing is added to the ships here; that is left to the
                // up-call.
                const int sailors = Random(room) + 1;
                CrewSays(View(), kPostFirstMate, kVillageRecruits,
                         {std::string(FullWidthNumber(sailors))});
                GetUpCalls().RunCrewView(sailors, kCrewViewLayer);
                break;
            }
            // Departure is the one service without a case of its own. Its return ends the menu,
            // where the other services break and lead to another round.
            default: {
                CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
                if (force != nullptr && force->GetMoney() > 0) {
                    const int gift =
                        std::min<int>(Random(5) + 1, static_cast<int>(force->GetMoney()));
                    CrewSays(View(), kPostFirstMate, kVillageGift,
                             {std::string(FullWidthNumber(gift))});
                    force->AddMoney(gift);
                }
                return;
            }
        }
    }
}

}  // namespace nv7
