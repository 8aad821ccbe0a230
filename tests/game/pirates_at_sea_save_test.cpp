// A game saved at sea with a pirate fleet lying beside the hero's fleet, on the demo folder's
// world and stories: the slot loads back with both fleets at sea, the pirates close enough to be
// in the ocean scene when it opens, without a force and on an order that does not fall on the
// hero by itself (so the battle is the player's to begin with the attack command). The slot is
// also kept in the build's test folder (pirates-at-sea/) for a run of the program that
// continues it. A third slot sets the hero's five ships of the line against five pirate sloops,
// a fight the player can win outright (every enemy ship sunk or struck, the crew's cheer).
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "game/demo_slot_fixture.h"
#include "platform/file.h"
#include "platform/folders.h"
#include "support/test_paths.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/geometry.h"
#include "world/person/person_element.h"
#include "world/save/save_game.h"
#include "world/sea_area.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7::test {
namespace {

// Open water half a degree west of Lisbon's arrival point, where hero 0 starts.
constexpr SWorldPoint kOffLisbon{18900, 5706};
constexpr int kSwordsmanship = 5;

class PiratesAtSeaSaveTest : public DemoSlotTest {
protected:
    void SetUp() override {
        if (!UseDemoFolder()) GTEST_SKIP() << "no demo folder";
    }
    SSaveSummary Summary() {
        return HeroSummary(FindSeaAreaAt(kOffLisbon.x, kOffLisbon.y), edition::kTownNone);
    }
    // The fleet of the world in use without a force, led by somebody, other than the hero's and
    // the sea creatures', whose commander is the poorest swordsman (the pirates the hero's
    // first caravel can take on over the rails); none when the world has none.
    static int FindPirateFleet() {
        const CFleetElement& fleets = GetFleetTable();
        const int hero = GetHeroFleet() != nullptr ? GetHeroFleet()->GetIndex() : -1;
        int best = edition::kFleetNone;
        int bestSkill = 0;
        for (int n = 0; n < edition::kFleetCount; ++n) {
            const CFleet& fleet = fleets.GetFleet(n);
            if (n == hero || n == kEventFleet || !fleet.IsInUse() ||
                fleet.GetForceIndex() != edition::kForceNone || fleet.GetCommander() == nullptr ||
                fleet.CountShips() == 0)
                continue;
            const int skill = fleet.GetCommander()->GetSkill(kSwordsmanship);
            if (best == edition::kFleetNone || skill < bestSkill) {
                best = n;
                bestSkill = skill;
            }
        }
        return best;
    }
};

// The two saves, each with the pirate captain's flagship alone (a computer fleet musters its
// crews and mends its hulls as it comes into the ocean scene, so ships, not sailors, are what a
// save can set): slot 0 a little way off, slot 1 alongside with the captain badly wounded (a
// duel he cannot win) and goods aboard, for a won boarding with booty to take.
struct PirateSave {
    int slot;
    int dx;      // map units east of the hero's fleet
    int life;    // the captain's life; 0 leaves it as it is
    bool goods;  // goods in the pirates' account
};
constexpr PirateSave kPirateSaves[] = {{0, 24, 0, false}, {1, 8, 1, true}};
constexpr int kBootyGood = 3;

TEST_F(PiratesAtSeaSaveTest, PiratesBesideTheHeroAtSeaLoadBackReadyForAnAttack) {
    for (const PirateSave& save : kPirateSaves) {
        SCOPED_TRACE(save.slot);
        NewGame(0);
        ASSERT_TRUE(event_.IsLoaded());
        CFleet& hero = *GetHeroFleet();
        const int lisbon = hero.GetTownIndex();
        ASSERT_NE(GetTownTable().GetTownRecord(lisbon), nullptr);
        hero.LeavePort();
        hero.SetPosition(kOffLisbon);
        const int n = FindPirateFleet();
        ASSERT_NE(n, edition::kFleetNone) << "the demo world has a pirate fleet";
        CFleet& pirates = GetFleetTable().GetFleet(n);
        if (!pirates.IsAtSea()) pirates.LeavePort();
        const SWorldPoint at{kOffLisbon.x + save.dx, kOffLisbon.y};
        pirates.SetPosition(at);
        // Patrolling off Lisbon without a route, the pirates hold their place at sea and leave
        // the first move to the player (on piracy they would fall on the hero at once).
        pirates.GetNavigator().SetIdle();
        pirates.SetOrder(kOrderPatrol, lisbon);
        ASSERT_TRUE(GetTownTable().GetTown(lisbon).IsNearArrivalPoint(at));
        // The flagship alone.
        for (int place = 1; place < kFleetShipPlaces; ++place)
            pirates.LoseShip(place);
        ASSERT_EQ(pirates.CountShips(), 1);
        if (save.goods) pirates.LoadCargo(kBootyGood, 2, 10, 1);
        if (save.life > 0) pirates.GetCommander()->SetLife(save.life);
        const int life = pirates.GetCommander()->GetLife();
        ASSERT_TRUE(SaveGameToSlot(save.slot, Summary(), false).saved);
        const std::filesystem::path slot = folder_.UserData() / SaveSlotFileName(save.slot);
        const std::filesystem::path kept = std::filesystem::path(nv7::test::TestUserDir()) /
                                           "pirates-at-sea" / SaveSlotFileName(save.slot);
        std::filesystem::create_directories(kept.parent_path());
        std::filesystem::copy_file(slot, kept, std::filesystem::copy_options::overwrite_existing);

        NewGame(1);
        const SLoadResult loaded = LoadGameFromSlot(save.slot);
        ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
        ASSERT_EQ(loaded.hero, 0);
        context_.hero = loaded.hero;
        const CFleet& back = GetFleetTable().GetFleet(n);
        ASSERT_TRUE(GetHeroFleet()->IsAtSea());
        EXPECT_EQ(GetHeroFleet()->GetPosition(), kOffLisbon);
        EXPECT_TRUE(back.IsInUse());
        EXPECT_TRUE(back.IsAtSea());
        EXPECT_EQ(back.GetForceIndex(), edition::kForceNone);
        EXPECT_EQ(back.GetOrder(), kOrderPatrol);
        ASSERT_EQ(back.CountShips(), 1);
        ASSERT_NE(back.GetCommander(), nullptr);
        EXPECT_EQ(back.GetCommander()->GetLife(), life);
        if (save.goods) {
            EXPECT_EQ(back.GetCargoGood(), kBootyGood);
        }
        EXPECT_EQ(GetProximityClass(back.GetPosition(), kOffLisbon), 0) << "in sight at once";
        // A day's sailing of the world's fleets leaves them where they lie.
        GetFleetTable().GetFleet(n).Step();
        EXPECT_EQ(back.GetPosition(), at);
        EXPECT_TRUE(back.IsAtSea());
    }
}

// The hero's fleet of five of the heaviest hulls, fully manned and stored, its escorts under
// officers and more officers posted on the flagship, lies a little way off a pirate fleet of
// five: four of the smallest hulls round a flagship of the heaviest one. The battle ends as
// soon as the enemy flagship is taken, and every ship in touch with it boards it first, so
// for the whole fleet to be taken the flagship's large crew must outlast the sloops' small
// ones: the hero's boarders are the plain crew (nobody posted on the deck, in the boarders'
// rooms or as the lookout, whose marksman can take the flagship at the first touch), while
// the sloops that board the hero's ships meet his own sword. The slot loads back with both
// fleets whole.
constexpr int kFleetFightSlot = 2;
constexpr int kShipOfTheLine = 18;
constexpr int kSloop = 0;
constexpr int kPirateFlagshipType = kShipOfTheLine;
constexpr int kLookoutPost = 7;
constexpr int kDeckRoom = 2;
constexpr int kBoardersRoom = 7;
constexpr int kFleetFightOfficers = 8;

TEST_F(PiratesAtSeaSaveTest, FiveShipsOfTheLineBesideFivePiratesLoadBackWhole) {
    NewGame(0);
    ASSERT_TRUE(event_.IsLoaded());
    CFleet& hero = *GetHeroFleet();
    const int lisbon = hero.GetTownIndex();
    hero.LeavePort();
    hero.SetPosition(kOffLisbon);
    CShipElement& ships = GetShipTable();
    CPersonElement& persons = GetPersonTable();
    persons.GetPlayerPerson().GainExperience(1000000, 1000000, false);

    // Officers: free persons of long experience taken into the hero's force.
    std::vector<int> officers;
    for (int n = 0; n < edition::kPersonCount && officers.size() < kFleetFightOfficers; ++n) {
        CPerson* p = persons.GetPersonRecord(n);
        if (p == nullptr || !p->IsInUse() || p->GetForce() != edition::kForceNone) continue;
        bool commands = false;
        for (int f = 0; f < edition::kFleetCount; ++f)
            commands = commands || (GetFleetTable().GetFleet(f).IsInUse() &&
                                    GetFleetTable().GetFleet(f).GetCommanderIndex() == n);
        if (commands || !p->SetForce(HeroForceIndex())) continue;
        p->SetCondition(0);
        officers.push_back(n);
    }
    ASSERT_GE(officers.size(), 4u);

    // The flagship rebuilt as a ship of the line under the hero, four more beside it, each
    // escort under an officer; every ship fully manned.
    CShip& flagship = *hero.GetFleetShip(0).GetShip();
    const int captain = flagship.GetCaptain();
    ASSERT_TRUE(flagship.BuildFromType(kShipOfTheLine, edition::kTownNone));
    flagship.SetCaptain(captain);
    for (int place = 1; place < kFleetShipPlaces; ++place) {
        const int n = ships.FindFreeShip();
        ASSERT_NE(n, edition::kShipNone);
        ASSERT_TRUE(ships.GetShip(n).BuildFromType(kShipOfTheLine, lisbon));
        ASSERT_TRUE(hero.AddShip(n, place));
        ships.GetShip(n).SetCaptain(officers[static_cast<std::size_t>(place - 1)]);
    }
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        CShip& ship = *hero.GetFleetShip(place).GetShip();
        ship.SetSailors(ship.GetMaxSailors());
    }
    hero.FillSupplies();
    // The rest posted on the flagship wherever the seating rule takes them, but for the deck,
    // the boarders' rooms and the lookout's post.
    CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    const int lookout = ShipPostToCabinKind(kLookoutPost);
    const auto seats = [&](int slot) {
        const int kind = flagship.GetCabinKind(slot);
        return kind != lookout && kind != kDeckRoom && kind != kBoardersRoom;
    };
    for (std::size_t i = kFleetShipPlaces - 1; i < officers.size(); ++i)
        for (int slot = 0; slot < kPostSlotCount; ++slot)
            if (data.GetPostPerson(slot) == edition::kPersonNone && seats(slot) &&
                data.CanSeat(slot, officers[i]) && data.SetPostPerson(slot, officers[i]))
                break;

    const int n = FindPirateFleet();
    ASSERT_NE(n, edition::kFleetNone);
    CFleet& pirates = GetFleetTable().GetFleet(n);
    if (!pirates.IsAtSea()) pirates.LeavePort();
    const SWorldPoint at{kOffLisbon.x + 24, kOffLisbon.y};
    pirates.SetPosition(at);
    pirates.GetNavigator().SetIdle();
    pirates.SetOrder(kOrderPatrol, lisbon);
    // Five new pirate ships in place of the ones it had (whose hulls come from the world's
    // fixed records and load back as they were), the flagship under the pirate captain.
    for (int place = 0; place < kFleetShipPlaces; ++place)
        pirates.LoseShip(place);
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const int free = ships.FindFreeShip();
        ASSERT_NE(free, edition::kShipNone);
        CShip& ship = ships.GetShip(free);
        ASSERT_TRUE(ship.BuildFromType(place == 0 ? kPirateFlagshipType : kSloop, lisbon));
        ASSERT_TRUE(pirates.AddShip(free, place));
        if (place == 0) ship.SetCaptain(pirates.GetCommanderIndex());
        ship.SetSailors(ship.GetMaxSailors());
    }
    ASSERT_EQ(pirates.CountShips(), kFleetShipPlaces);
    ASSERT_TRUE(SaveGameToSlot(kFleetFightSlot, Summary(), false).saved);
    const std::filesystem::path kept = std::filesystem::path(nv7::test::TestUserDir()) /
                                       "pirates-at-sea" / SaveSlotFileName(kFleetFightSlot);
    std::filesystem::create_directories(kept.parent_path());
    std::filesystem::copy_file(folder_.UserData() / SaveSlotFileName(kFleetFightSlot), kept,
                               std::filesystem::copy_options::overwrite_existing);

    NewGame(1);
    const SLoadResult loaded = LoadGameFromSlot(kFleetFightSlot);
    ASSERT_EQ(loaded.outcome, LoadOutcome::Loaded);
    ASSERT_EQ(loaded.hero, 0);
    context_.hero = loaded.hero;
    const CFleet& back = *GetHeroFleet();
    const CFleet& enemy = GetFleetTable().GetFleet(n);
    ASSERT_EQ(back.CountShips(), kFleetShipPlaces);
    ASSERT_EQ(enemy.CountShips(), kFleetShipPlaces);
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        SCOPED_TRACE(place);
        const CShip& ours = *back.GetFleetShip(place).GetShip();
        EXPECT_EQ(ours.GetTypeNumber(), kShipOfTheLine);
        EXPECT_EQ(ours.GetSailors(), ours.GetMaxSailors());
        EXPECT_NE(ours.GetCaptain(), edition::kPersonNone);
        EXPECT_EQ(enemy.GetFleetShip(place).GetShip()->GetTypeNumber(),
                  place == 0 ? kPirateFlagshipType : kSloop);
    }
    EXPECT_EQ(back.GetFleetShip(0).GetShip()->GetCaptain(), captain);
    for (std::size_t i = kFleetShipPlaces - 1; i < officers.size(); ++i)
        EXPECT_NE(GetFleetTable().GetPlayerFleetData().FindPersonSlot(officers[i]), kNoPostSlot);
    EXPECT_EQ(GetFleetTable().GetPlayerFleetData().GetShipPostHolder(kLookoutPost),
              edition::kPersonNone);
    EXPECT_TRUE(enemy.IsAtSea());
    EXPECT_EQ(GetProximityClass(enemy.GetPosition(), kOffLisbon), 0) << "in sight at once";
}

}  // namespace
}  // namespace nv7::test
