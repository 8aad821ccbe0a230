// What the ocean scene does about the running sea event while the player watches: its sounds,
// the crew's talk and fright, the objects of the event on the sea (markers), the sea creatures
// that come up to fight, and the events that end on their own (the whale, the dolphins, the
// calm). The fleet simulation starts and ends most events; this part acts on the elapsed time
// t of the running one (ticks since it started).
//
// In the base edition the creature ships are its own records, the rats come aboard with the
// mice animation, and the sea monster leaves by itself a day after it came.

#include "sea/ocean/ocean_sea_events.h"

#include <array>
#include <vector>

#include "core/random.h"
#include "edition/edition.h"
#include "sea/battle/ocean_battle.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/ocean/voyage_crew.h"
#include "sea/ocean/voyage_talk.h"
#include "sea/sea_world.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/crew_health.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/person.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// The creature ships of the battle events and the whale.
constexpr int kSquidShip = edition::kIsBase ? 200 : 203;
// The base edition numbers these four ships three lower: 199 to 202 instead of 202 to 205.
constexpr int kStrangeFishShip = edition::kIsBase ? 199 : 202;
constexpr int kSharkShip = edition::kIsBase ? 201 : 204;
constexpr int kWhaleShip = edition::kIsBase ? 202 : 205;

// Sounds of the events.
constexpr int kStormSound = 36;
constexpr int kBlizzardSound = 34;
constexpr int kRainSound = 33;
constexpr int kWhaleSound = 30;
constexpr int kDolphinSound = 31;
constexpr int kMonsterSound = 32;
constexpr int kTornadoSound = 21;
constexpr int kFoundSound = 49;

// Compared with t for equality, so the fright needs an update in that very tick.
constexpr std::uint32_t kThunderFrightTick = 3;
constexpr std::uint32_t kWhaleTalkTicks = 48;
constexpr std::uint32_t kWhaleStays = 240;
constexpr std::uint32_t kDolphinsGreetTick = 3;
constexpr std::uint32_t kDolphinsStay = 120;
constexpr std::uint32_t kDolphinsPlayTicks = 15;
constexpr std::uint32_t kMonsterLeavesBase = 48;
constexpr std::uint32_t kCalmLasts = 96;
// A marker value handled by PlaceEventMarkers, which then draws a direction for each object; it is
// never passed on to the grid.
constexpr int kAnyDirection = 9;
constexpr int kNorth = 1;

constexpr int kWater = 10;
constexpr int kCabinLookout = 1;
constexpr int kCabinSurvey = 3;

// The base edition's 2369-2374 hold its deck rat hunt's lines.
constexpr VoyageLine kThunderFright = edition::kIsBase
                                          ? VoyageLine{2367, 2368, 803, 804, 805, 821, 822, 823, -1}
                                          : LineOf(2367, 2374);
// LineOf takes the first and last message number. 2286 to 2294 gives nine messages, one for each
// place of a line, while a short range such as 2365 to 2366 gives just two.
constexpr VoyageLine kWhaleSighted = LineOf(2286, 2294);
constexpr VoyageLine kWhaleFollows = LineOf(2295, 2302);
constexpr VoyageLine kWhaleGift = LineOf(2303, 2310);
constexpr VoyageLine kWhaleLeaves = LineOf(2311, 2317);
constexpr VoyageLine kWhaleFarewell = LineOf(2482, 2488);
constexpr VoyageLine kDolphinsGreet = LineOf(2318, 2325);
// base-wording: 2329
constexpr int kHeroOnDolphins = 2326;
constexpr VoyageLine kDolphinsLeave = LineOf(2333, 2341);
constexpr VoyageLine kMonsterRises = LineOf(2342, 2348);
constexpr VoyageLine kMonsterGone = LineOf(2349, 2357);
constexpr VoyageLine kColdBites = LineOf(2365, 2366);
// The base edition's item lines hold 2441-2449; it keeps the end of the calm in free places of
// its message file.
constexpr VoyageLine kCalmEnds =
    edition::kIsBase ? VoyageLine{2644, 2645, 2646, 2647, 2648, 2649, 2657, 2658, 2659}
                     : LineOf(2441, 2449);

}  // namespace

// The scene builds the battle and this part with references to each other, so the constructor
// stores its references and calls nothing through them.
COceanSeaEvents::COceanSeaEvents(const COceanMapData& map, const SVoyageBinding& binding,
                                 COceanBattle& battle)
    : m_map(map), m_binding(binding), m_battle(battle) {}

// Taking the running event as already seen keeps CheckSeaEventChange from treating it as a change
// when a voyage resumes in the middle of it.
void COceanSeaEvents::Reset() {
    m_lastSeaEvent = PlayerFleetData().GetSeaEvent();
}

// The old loops are faded before the new sound starts; the other way round, the fade would catch
// the new sound too.
void COceanSeaEvents::StartEventSound(int effect) {
    GetPresenter().FadeOutLoopingEffects();
    GetPresenter().PlayEffect(effect, 1, 1);
}

// Meant for one call a tick. What happens at the start hangs on t being 0, so a second call in the
// same tick would place the markers or start the creature battle again.
void COceanSeaEvents::UpdateSeaEvent() {
    const int event = PlayerFleetData().GetSeaEvent();
    if (event == kNoSeaEvent) return;
    // The difference is unsigned, so the event's tick must not lie ahead of the clock: clock 100
    // and event tick 101 would give 4294967295 instead of -1.
    const std::uint32_t t = GetWorld().GetTickCount() - PlayerFleetData().GetSeaEventTick();
    const bool start = t == 0;
    switch (event) {
        case kSeaEventRats:
            if constexpr (edition::kIsBase) {
                if (start) GetUpCalls().RunMiceAnimation();
            }
            break;
        case kSeaEventStorm:
            if (start) StartEventSound(kStormSound);
            break;
        case kSeaEventBlizzard:
        case kSeaEventSnow:
            // Blizzard and snow share the weather redraw and the cold; the sound belongs to the
            // blizzard alone.
            if (!start) break;
            if (event == kSeaEventBlizzard) StartEventSound(kBlizzardSound);
            if (View() != nullptr) View()->InvalidateWeather();
            {
                // Carried through the four cabin kinds, so that at most one person complains of
                // the cold however many are struck.
                bool announced = false;
                for (const int kind : {kCabinDeck, kCabinHelm, kCabinMast, kCabinSurvey})
                    announced = ColdSnap(announced, kind);
            }
            break;
        case kSeaEventRain:
            if (start) StartEventSound(kRainSound);
            break;
        case kSeaEventThunder:
            if (t == kThunderFrightTick) RunThunderFright();
            break;
        case kSeaEventAurora:
            // CheckSeaEventChange turns the view back to the sea when the aurora gives way.
            if (start && View() != nullptr) View()->LookUpAtSky();
            break;
        case kSeaEventGiantSquid:
            if (start) StartCreatureBattle(kSquidShip);
            break;
        case kSeaEventStrangeFish:
            if (start) StartCreatureBattle(kStrangeFishShip);
            break;
        case kSeaEventSharks:
            if (start) StartCreatureBattle(kSharkShip);
            break;
        case kSeaEventWhale:
            RunWhale(t);
            break;
        case kSeaEventDolphins:
            RunDolphins(t);
            break;
        case kSeaEventSeaMonster:
            if (start) RunSeaMonsterStart();
            if constexpr (edition::kIsBase) {
                // The event is ended before the music is asked for, because the scene keeps its
                // music off while the sea monster's event runs.
                if (t == kMonsterLeavesBase) {
                    GiveCabinExperience(kCabinDeck, 0, 200);
                    PlayerFleetData().EndSeaEvent();
                    if (Port() != nullptr) Port()->PlayBgm();
                }
            }
            break;
        case kSeaEventMermaid:
            // The mermaid is a single marker to the north; the events below scatter theirs in
            // drawn directions.
            if (start) PlaceEventMarkers(1, kNorth);
            break;
        case kSeaEventFoam:
            if (start) PlaceEventMarkers(Random(4) + 1, kAnyDirection);
            break;
        case kSeaEventTornado:
            if (start) {
                StartEventSound(kTornadoSound);
                PlaceEventMarkers(Random(2) + 1, kAnyDirection);
            }
            break;
        case kSeaEventWhirlpool:
            if (start) PlaceEventMarkers(Random(2) + 2, kAnyDirection);
            break;
        case kSeaEventReef:
        case kSeaEventDriftIce:
            if (start) PlaceEventMarkers(Random(4) + 3, kAnyDirection);
            break;
        case kSeaEventCalm:
            // The calm ends here by itself, 96 ticks after it began.
            if (t == kCalmLasts) {
                CrewSays(View(), kPostFirstMate, kCalmEnds);
                PlayerFleetData().EndSeaEvent();
            }
            break;
        default:
            break;
    }
}

// A person whose attribute 4 beats the roll keeps calm. The others turn confused but also gain
// experience, and the first of them speaks for the rest.
void COceanSeaEvents::RunThunderFright() {
    ForEachCrewMember([this](CPerson& person, bool& spoken) {
        // The roll is drawn before the mood is looked at, so a person already confused still uses
        // up one random number. Swapping the two tests would change the random sequence.
        if (person.GetAttribute(4) > Random(101) || person.GetMood() == kMoodConfused) return;
        person.SetMood(kMoodConfused);
        person.GainSecondExperience(100, true);
        if (spoken) return;
        spoken = true;
        PersonSaysLine(View(), person.GetNumber(), kThunderFright);
    });
}

// The order matters: the fleet record is filled first, then put on the sea as an enemy, and only
// then can the battle name it as the opponent. The null is the opening line, so nobody speaks
// first.
void COceanSeaEvents::StartCreatureBattle(int ship) {
    PrepareCreatureFleet(ship);
    GetFleetTable().AddToOcean(kEventFleet, kSideEnemy, true);
    m_battle.StartBattle(kEventFleet, GetGameContext().CurrentHero(), nullptr);
}

// The whale comes up at t 0 as an idle fleet, not an enemy, is talked about while it follows, and
// at t 240 may leave a gift before it goes.
void COceanSeaEvents::RunWhale(std::uint32_t t) {
    if (t == 0) {
        StartEventSound(kWhaleSound);
        CrewSays(View(), kPostLookout, kWhaleSighted);
        PrepareCreatureFleet(kWhaleShip);
        GetFleetTable().AddToOcean(kEventFleet, kSideIdle, true);
        return;
    }
    if (CurrentPlace().IsBattle()) return;
    if (t < kWhaleStays) {
        // As t 0 has returned above, this speaks at 48, 96, 144 and 192; 240 belongs to the
        // farewell.
        if (t % kWhaleTalkTicks == 0) CrewSays(View(), kPostLookout, kWhaleFollows);
        return;
    }
    if (t != kWhaleStays) return;
    GetPresenter().StopEffect(kWhaleSound);
    CItem& gift = GetItemTable().GetItem(kWhaleItem);
    // The gift is made once in a game as long as the item stays owned: moving it to the store
    // below takes it out of Nowhere, and a later whale just says goodbye. With no port the item
    // screen is skipped, but the item is still handed over.
    if (gift.GetOwner().kind == SItemOwner::Nowhere) {
        CrewSays(View(), kPostLookout, kWhaleGift);
        GetPresenter().PlayEffect(kFoundSound, 2, 1);
        if (Port() != nullptr) Port()->ShowItemInformation(kWhaleItem);
        gift.MoveToOwner(SItemOwner(SItemOwner::Store, 0));
        gift.Discover();
    }
    CrewSays(View(), kPostLookout, kWhaleLeaves);
    CrewSays(View(), kPostLookout, kWhaleFarewell);
    GiveForceExperience(0, 100);
    PlayerFleetData().EndSeaEvent();
    // The whale was added as a fleet rather than a marker, so it is taken off through the fleet
    // table.
    GetFleetTable().RemoveFromOcean(kEventFleet);
    GetFleetTable().GetFleet(kEventFleet).SetFlag(CFleet::kFree, true);
}

// Three markers appear at t 0, the crew greets them at 3, they move about at 15, 30 and so on up
// to 105, and they leave at 120.
void COceanSeaEvents::RunDolphins(std::uint32_t t) {
    CMobileShipElement& units = GetMobileShipTable();
    if (t == 0) {
        StartEventSound(kDolphinSound);
        PlaceEventMarkers(3, kAnyDirection);
        return;
    }
    if (t == kDolphinsGreetTick) {
        CrewSays(View(), kPostLookout, kDolphinsGreet);
        HeroSaysOwn(View(), kHeroOnDolphins);
        ForEachCrewMember([](CPerson& person) {
            // Plain and unhappy moods are lifted to 2. Other moods, confusion among them, are left
            // as they are.
            if (person.GetMood() == kMoodPlain || person.GetMood() == kMoodUnhappy)
                person.SetMood(2);
        });
    }
    // Tested before the play interval because 120 is also a multiple of 15. With >= the dolphins
    // still leave if the exact tick was missed.
    if (t >= kDolphinsStay) {
        GetPresenter().StopEffect(kDolphinSound);
        CrewSays(View(), kPostLookout, kDolphinsLeave);
        GiveCabinExperience(kCabinLookout, 0, 30);
        PlayerFleetData().EndSeaEvent();
        units.ClearMarkers();
    } else if (t % kDolphinsPlayTicks == 0) {
        // Markers add up, so the old ones go first; otherwise there would be six at t 15 and nine
        // at t 30.
        units.ClearMarkers();
        PlaceEventMarkers(3, kAnyDirection);
    }
}

// The music stops here and comes back through the port's PlayBgm when the monster's event is over.
// Crew whose mood is plain or lower become unhappy; higher moods hold.
void COceanSeaEvents::RunSeaMonsterStart() {
    if (Port() != nullptr) Port()->StopMusic();
    StartEventSound(kMonsterSound);
    ForEachCrewMember([](CPerson& person) {
        if (person.GetMood() <= kMoodPlain) person.SetMood(kMoodUnhappy);
    });
    CrewSays(View(), kPostDeckCrew, kMonsterRises);
}

// Settles what the previous event leaves behind. It acts only in the tick stamped on the sea
// event, so a change has to carry the current tick to be noticed.
void COceanSeaEvents::CheckSeaEventChange() {
    CPlayerFleetData& data = PlayerFleetData();
    if (GetWorld().GetTickCount() != data.GetSeaEventTick()) return;
    // Done before the comparison below, so the weather picture is reloaded even when an event of
    // the same kind starts again.
    if (View() != nullptr) View()->ReloadWeatherEffect();
    const int event = data.GetSeaEvent();
    if (event == m_lastSeaEvent) return;
    // Sounds and markers of the old event go together here, so this has to run before the new
    // event puts its own on the sea.
    GetPresenter().FadeOutLoopingEffects();
    GetMobileShipTable().ClearMarkers();
    // The choice is by the event that has passed, not the one now running: when a storm turns into
    // a calm, the storm's case is played.
    switch (m_lastSeaEvent) {
        case kSeaEventStorm:
        case kSeaEventRain:
            // Water is shared out in the hero's fleet as the storm or rain ends, not as it begins;
            // without a hero fleet nothing is done.
            if (CFleet* hero = GetHeroFleet()) hero->DistributeSupplies(kWater, 0, true);
            break;
        case kSeaEventAurora:
            if (View() != nullptr) View()->LookBackAtSea();
            break;
        case kSeaEventSeaMonster:
            // The base edition's monster has left on its own (UpdateSeaEvent) and said nothing.
            if constexpr (edition::kIsBase) break;
            GiveCabinExperience(kCabinDeck, 0, 200);
            data.EndSeaEvent();
            if (Port() != nullptr) Port()->PlayBgm();
            CrewSays(View(), kPostDeckCrew, kMonsterGone);
            break;
        default:
            break;
    }
    // Remembering the event makes the settlement happen once: a further call in the same tick
    // finds no difference and returns.
    m_lastSeaEvent = event;
}

// Brings back the running event's sound if it has stopped. Because of the check for a playing
// effect, repeated calls don't restart it. Events without a case, such as the whale and the
// dolphins, get no sound here.
void COceanSeaEvents::PlaySeaEventSound() {
    int effect = -1;
    switch (PlayerFleetData().GetSeaEvent()) {
        case kSeaEventStorm:
            effect = kStormSound;
            break;
        case kSeaEventBlizzard:
        case kSeaEventTornado:
            effect = kBlizzardSound;
            break;
        case kSeaEventRain:
            effect = kRainSound;
            break;
        case kSeaEventSeaMonster:
            effect = kMonsterSound;
            break;
        default:
            return;
    }
    if (!GetPresenter().IsEffectPlaying(effect)) GetPresenter().PlayEffect(effect, 1, 1);
}

// Strikes the people seated in one kind of cabin and returns whether someone has complained by
// now, for the caller to pass into the next call. A person whose attribute 5 beats the roll is
// spared, and seats without a person record are skipped.
bool COceanSeaEvents::ColdSnap(bool announced, int cabinKind) {
    CPlayerFleetData::PostPersons seated{};
    const int count = PlayerFleetData().GetPersonsInCabinKind(cabinKind, seated);
    for (int i = 0; i < count; ++i) {
        const int number = seated[static_cast<std::size_t>(i)];
        CPerson* person = GetPersonTable().GetPersonRecord(number);
        if (person == nullptr || person->GetAttribute(5) > Random(101)) continue;
        if (!announced) {
            PersonSaysLine(View(), number, kColdBites);
            announced = true;
        }
        // Condition 0 becomes 1 and 1 becomes 2; from 2 upwards the cold makes it no worse.
        if (person->GetCondition() == 0 || person->GetCondition() == 1)
            person->SetCondition(person->GetCondition() + 1);
        // The loss is one point plus whatever Random(2) adds.
        person->AddLife(-1 - Random(2));
        person->GainFirstExperience(100, true);
    }
    return announced;
}

// Fills the one event fleet record that the battle creatures and the whale share, so a new
// creature replaces the last. It isn't put on the ocean here: the caller does that, as an enemy or
// as idle.
void COceanSeaEvents::PrepareCreatureFleet(int ship) {
    CFleet& fleet = GetFleetTable().GetFleet(kEventFleet);
    fleet.SetInUse(true);
    // The creature marker commands the creatures: the battle's rules (bites, how it ends, what
    // the map shows) know a creature fleet by it.
    fleet.SetCommander(kCreatureCommander);
    // The creature comes up alone: a ship left in the record from before never sails with it.
    for (int place = 0; place < kFleetShipPlaces; ++place)
        fleet.LoseShip(place);
    fleet.AddShip(ship, kNoShipPlace);
    fleet.SetFlag(CFleet::kAtSea, true);
    const SWorldPoint hero = HeroFleetPosition();
    // Starts as the hero's position, so the spot has a value before the grid writes the new one.
    SWorldPoint placed = hero;
    const int direction = Random(8);
    // The creature comes up close, at a distance of Random(2) + 1, while event markers lie farther
    // out, at Random(3) + 2.
    m_map.PlaceInDirection(hero.x, hero.y, placed.x, placed.y, direction, Random(2) + 1);
    fleet.SetPosition(placed);
}

// Adds to the markers already on the sea, so clearing old ones is left to the caller and to
// CheckSeaEventChange. A count of 0 places nothing.
void COceanSeaEvents::PlaceEventMarkers(int count, int direction) {
    const SWorldPoint hero = HeroFleetPosition();
    for (int i = 0; i < count; ++i) {
        // Drawn anew for each marker, which scatters them around the fleet; a fixed direction puts
        // them all on one side.
        const int d = direction == kAnyDirection ? Random(8) : direction;
        SWorldPoint placed = hero;
        m_map.PlaceInDirection(hero.x, hero.y, placed.x, placed.y, d, Random(3) + 2);
        // Markers are kept in finer units than the grid, so both coordinates are multiplied by
        // kFineScale; a fleet's position, as in PrepareCreatureFleet, is set without it.
        GetMobileShipTable().AddMarker({placed.x * kFineScale, placed.y * kFineScale});
    }
}

}  // namespace nv7
