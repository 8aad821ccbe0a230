// Towns and villages on the voyage: they are discovered as they come into sight; when the fleet
// reaches a town's entry circle the first mate asks once whether to put in, and at a village
// whether to go ashore, where a small menu of services runs until the fleet sails on.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/ring_string.h"
#include "sea/ocean/ocean_scene.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/ocean/voyage_crew.h"
#include "sea/ocean/voyage_talk.h"
#include "sea/sea_world.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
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
constexpr int kVillageVisitRadius = 32;
// Rounds of the village menu before the fleet simply sails on (a menu that is never answered).
constexpr int kMostMenuRounds = 64;
// Player flags bit 3: the accepted commission has been carried out.
[[maybe_unused]] constexpr std::uint32_t kCommissionDone = 0x8;

constexpr VoyageLine kTownSighted = LineOf(1515, 1521);
constexpr VoyageLine kVillageSighted = LineOf(1538, 1545);
constexpr VoyageLine kAskToEnter = LineOf(70, 76);

bool Within(SWorldPoint a, SWorldPoint b, std::int64_t radius) {
    return VectorLengthSq(MapDelta(a, b)) <= radius * radius;
}

// The explore-a-village commission naming the village is carried out by finding it.
void NoteVillageCommission(int village) {
#if NV7_EDITION == NV7_ENHANCED
    const CRequest& accepted = GetRequestTable().GetAcceptedRequest();
    if (!accepted.IsInUse() || accepted.GetKind() != RequestKind::ExploreVillage ||
        accepted.GetVillage() != village)
        return;
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    player.SetPlayerFlags(player.GetPlayerFlags() | kCommissionDone);
#else
    (void)village;
#endif
}

}  // namespace

int COceanScene::DiscoverTowns(bool sailing) {
    const SWorldPoint here = HeroFleetPosition();
    const int sight = GetSightRadius();
    int reached = NoTown();
    CTownElement& towns = GetTownTable();
    for (int n = 0; n < edition::kTownCount; ++n) {
        CTown& town = towns.GetTown(n);
        if (!town.IsInUse()) continue;
        const int size = TownAnchorOffset(town);
        const SWorldPoint anchor = TownAnchor(town);
        if (!town.IsDiscovered() && Within(anchor, here, sight + size)) {
            town.SetDiscovered(true);
            if (m_view != nullptr) m_view->UpdateFrame();
            CrewSays(m_view, kPostLookout, kTownSighted);
            GetPresenter().PlayEffect(kFoundSound, 2, 1);
            const MessageArg args[] = {town.GetName()};
            GetPresenter().ShowMessageId(kSightedMessage, args);
            GiveCabinExperience(kCabinLookout, 30, 30);
        }
        if (town.IsDiscovered() && sailing && Within(anchor, here, town.IsCity() ? 40 : 32))
            reached = n;
    }
    return reached;
}

int COceanScene::ApproachTown() {
    const int town = DiscoverTowns(true);
    if (town == NoTown()) {
        m_approachedTown = NoTown();
        return 0;
    }
    if (town == m_approachedTown) return 0;
    m_approachedTown = town;
    const std::string name = GetTownTable().GetTown(town).GetName();
    if (!CrewAsks(m_view, kPostFirstMate, kAskToEnter, {name})) return 0;
    if (m_port == nullptr) return 0;
    if (m_port->RequestScene(SSceneDesc::ForTown(town, 13)) == 1) return 1;
    const SSceneDesc& place = GetGameContext().CurrentSceneDesc();
    if (place.IsBattle()) StartBattle(place.p2, GetGameContext().CurrentHero(), nullptr);
    return 0;
}

int COceanScene::DiscoverVillages(bool sailing) {
    const SWorldPoint here = HeroFleetPosition();
    const int sight = GetSightRadius();
    int reached = kNoVillage;
    CVillageElement& villages = GetVillageTable();
    for (int n = 0; n < CVillageElement::kCount; ++n) {
        CVillage& village = villages.GetVillage(n);
        if (!village.IsInUse()) continue;
        const SWorldPoint anchor = VillageAnchor(village);
        if (!villages.IsKnown(n) && Within(anchor, here, sight + kVillageAnchorOffset)) {
            villages.SetKnown(n, true);
            NoteVillageCommission(n);
            CrewSays(m_view, kPostLookout, kVillageSighted);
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

void COceanScene::VisitVillage() {
    const int village = DiscoverVillages(true);
    if (village == kNoVillage) {
        m_approachedVillage = kNoVillage;
        return;
    }
    if (village == m_approachedVillage) return;
    m_approachedVillage = village;
    const std::string name = GetVillageTable().GetVillage(village).GetName();
    if (!CrewAsks(m_view, kPostFirstMate, kAskToEnter, {name})) return;
    if (m_port != nullptr) m_port->RunEventsHere(SVoyageOccasion::ForNearTown(village));
    GetFleetTable().GetPlayerFleetData().SetDepartureTickNow();
    RunVillageMenu(village);
}

void COceanScene::RunVillageMenu(int village) {
    enum Service { kSupply, kLodging, kRepair, kRecruit, kDepart, kServiceCount };
    static constexpr std::array<std::string_view, kServiceCount> kNames{"補給", "住宿", "修理船",
                                                                        "募集水手", "出港"};
    std::array<bool, kServiceCount> offered{true, village % 2 == 0, village % 3 == 0,
                                            village % 5 == 0, true};
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    for (int round = 0; round < kMostMenuRounds && IsPlaying(); ++round) {
        std::vector<std::string_view> texts;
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
        if (service != kDepart) offered[static_cast<std::size_t>(service)] = false;
        switch (service) {
            case kSupply: {
                CrewSays(m_view, kPostFirstMate, LineOf(1546, 1553));
                std::array<CShip*, kFleetShipPlaces> ships{};
                const int count = hero->GetShipRecords(ships);
                for (int i = 0; i < count; ++i) {
                    CShip& ship = *ships[static_cast<std::size_t>(i)];
                    const int amount = 50 * ship.CountCabins(kCabinStores);
                    ship.SetWater(amount);
                    ship.SetFood(amount);
                }
                break;
            }
            case kLodging: {
                CrewSays(m_view, kPostFirstMate, LineOf(1554, 1560));
                hero->SetFatigue(0);
                CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
                if (data.GetSeaEvent() == kSeaEventScurvy || data.GetSeaEvent() == kSeaEventRats)
                    data.EndSeaEvent();
                CPersonElement& persons = GetPersonTable();
                for (int n = 0; n < edition::kPersonCount; ++n)
                    if (CPerson* person = persons.GetPersonRecord(n);
                        person != nullptr && person->IsFreeForPlayer())
                        person->SetLife(person->GetBaseSkill(0, false));
                CPlayerPerson& player = persons.GetPlayerPerson();
                player.SetLife(player.GetBaseSkill(0, false));
                break;
            }
            case kRepair: {
                CrewSays(m_view, kPostFirstMate, LineOf(1561, 1567));
                std::array<CShipBase*, kFleetShipPlaces> ships{};
                const int count = hero->GetLiveShips(ships);
                for (int i = 0; i < count; ++i)
                    ships[static_cast<std::size_t>(i)]->SetDurability(
                        ships[static_cast<std::size_t>(i)]->GetMaxDurability());
                break;
            }
            case kRecruit: {
                const int room = hero->GetSailorCapacity() - hero->GetSailorCount();
                const int sailors = Random(room) + 1;
                CrewSays(m_view, kPostFirstMate, LineOf(1568, 1574),
                         {std::string(FullWidthNumber(sailors))});
                GetUpCalls().RunCrewView(sailors, kCrewViewLayer);
                break;
            }
            default: {
                CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
                if (force != nullptr && force->GetMoney() > 0) {
                    const int gift =
                        std::min<int>(Random(5) + 1, static_cast<int>(force->GetMoney()));
                    CrewSays(m_view, kPostFirstMate, LineOf(1575, 1581),
                             {std::string(FullWidthNumber(gift))});
                    force->AddMoney(gift);
                }
                return;
            }
        }
    }
}

}  // namespace nv7
