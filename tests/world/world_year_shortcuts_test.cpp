// The shortcuts the world tick takes through a year, held against the full reckoning they stand
// for at every tick of every hero's year: the speed of a fleet at sea, which reads the wind only
// where it changes the speed, and the fleets the lost-ship check passes by as known sound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/lost_ship_check.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

#include "tests/support/year_start.h"

namespace nv7 {
namespace {

// The skill a fleet's commander sails by.
constexpr int kSeamanship = 2;

// A computer fleet's speed in full: the sails in the wind its heading meets, the commander's
// seamanship without a post and the rowers.
int FullSpeed(const CFleet& fleet) {
    int mainSquare = 0, foreSquare = 0, mainLateen = 0, foreLateen = 0;
    fleet.GetSailPowers(mainSquare, foreSquare, mainLateen, foreLateen);
    const std::int64_t square = mainSquare + foreSquare;
    const std::int64_t lateen = mainLateen + foreLateen;
    const bool head = IsHeadWind(fleet.GetPosition(), fleet.GetHeading());
    std::int64_t v = head ? square / 50 + lateen / 30 : lateen / 20 + square / 10;
    if (const CPerson* commander = fleet.GetCommander())
        v = v * commander->GetSkillInCabin(2, 24) / 500;
    int ships = 0;
    const int rowing = fleet.CountRowingShips(ships);
    if (fleet.GetFatigue() < 50 && rowing > 0 && ships > 0) v += rowing * 3 / ships;
    return static_cast<int>(std::clamp<std::int64_t>(v, 4, kMapWidth));
}

// Whether the wind would change the fleet's speed (the head wind and any other give two).
bool WindCounts(const CFleet& fleet) {
    int mainSquare = 0, foreSquare = 0, mainLateen = 0, foreLateen = 0;
    fleet.GetSailPowers(mainSquare, foreSquare, mainLateen, foreLateen);
    const std::int64_t square = mainSquare + foreSquare;
    const std::int64_t lateen = mainLateen + foreLateen;
    const CPerson* commander = fleet.GetCommander();
    const auto speed = [&](std::int64_t v) {
        if (commander != nullptr) v = v * commander->GetSkillInCabin(2, 24) / 500;
        return std::clamp<std::int64_t>(v, 4, kMapWidth);
    };
    return speed(square / 50 + lateen / 30) != speed(lateen / 20 + square / 10);
}

// The lost-ship check's test in full: no flagship, or a ship (its battle unit while it has one)
// sunk or, outside a creature's fleet, without sailors.
bool HasLosses(const CFleet& fleet) {
    if (fleet.GetFleetShip(0).IsEmpty()) return true;
    const bool crewed = fleet.GetCommanderIndex() != kCreatureCommander;
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CFleetShip& slot = fleet.GetFleetShip(place);
        if (slot.IsEmpty()) continue;
        const CShipBase* ship = slot.GetShipObject();
        if (ship == nullptr || !ship->IsShipPresent()) continue;
        if (ship->GetDurability() <= 0 || (crewed && ship->GetSailors() <= 0)) return true;
    }
    return false;
}

bool HasBattleUnit(const CFleet& fleet) {
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (fleet.GetFleetShip(place).GetMobileShip() != nullptr) return true;
    return false;
}

class WorldYearShortcuts : public ::testing::Test {
protected:
    WorldYearShortcuts() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        InitJunctionPositions();
        BuildRouteSegments();
    }

    // The year benchmark's start: the hero's new game from a fixed random state, in his port;
    // then every other fleet's commander is made a master seaman. Under the authored commanders
    // no fleet but the hero's sails faster in one wind than in another, and the speed's reading
    // of the wind would go untested.
    void Start(int hero) {
        test::StartHerosYear(context_, hero);
        CFleetElement& fleets = GetFleetTable();
        for (int n = 0; n < edition::kFleetCount; ++n) {
            const CFleet& fleet = fleets.GetFleet(n);
            const int commander = fleet.GetCommanderIndex();
            if (n == hero || !fleet.IsInUse() || commander < 0 ||
                commander >= edition::kPersonCount || commander == kCreatureCommander)
                continue;
            CPerson& person = GetPersonTable().GetPerson(commander);
            for (int which = 0; which < 2; ++which)
                person.SetAttribute(GetSkillAttribute(kSeamanship, which), 100);
            person.AddFirstExperienceSilent(kExperienceCap);
        }
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
};

TEST_F(WorldYearShortcuts, EveryTickOfEveryHerosYearAgreesWithTheFullReckoning) {
    int windSpeeds = 0;
    int soundPassed = 0;
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        Start(hero);
        CFleetElement& fleets = GetFleetTable();
        for (std::uint32_t tick = 0; tick < kTicksPerYear; ++tick) {
            ASSERT_TRUE(TickWorld());
            if (tick % kTicksPerDay == 0) presenter_.calls.clear();
            for (int n = 0; n < edition::kFleetCount; ++n) {
                const CFleet& fleet = fleets.GetFleet(n);
                if (IsKnownSoundFleet(fleets, n)) {
                    ++soundPassed;
                    ASSERT_FALSE(HasLosses(fleet))
                        << "hero " << hero << " fleet " << n << " tick " << tick;
                    ASSERT_FALSE(HasBattleUnit(fleet))
                        << "hero " << hero << " fleet " << n << " tick " << tick;
                }
                if (n == hero || n == kEventFleet || !fleet.IsInUse() || !fleet.IsAtSea()) continue;
                if (WindCounts(fleet)) ++windSpeeds;
                ASSERT_EQ(fleet.GetSpeed(), FullSpeed(fleet))
                    << "hero " << hero << " fleet " << n << " tick " << tick;
            }
        }
    }
    // Both shortcuts were put to the test: fleets the check passed by, and fleets whose speed
    // the wind changes.
    EXPECT_GT(soundPassed, 0);
    EXPECT_GT(windSpeeds, 0);
}

}  // namespace
}  // namespace nv7
