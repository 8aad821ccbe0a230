// The battle entries and sides of an off-screen battle: copies of the ships, the figureheads
// that keep a ship afloat, targets, loot and prize ships.

#include <gtest/gtest.h>

#include "core/random.h"
#include "offscreen_battle_fixture.h"
#include "world/town/trading_item_element.h"

namespace nv7 {
namespace {

// Checks the parts of an off-screen battle one at a time, without running a battle. CBattleShip is
// a working copy of a ship record, and SAutoBattleSide holds such copies for a fleet's places
// together with its commander's fighting values. A side is filled by Setup, then entries are
// marked as taken, and TakeLoot and TakePrizeShips work from those marks. Damage stays in the
// copies, but RemoveShip and TakeLoot reach through to the fleet and the ship records, and a
// ransom also lowers the force's money.
class OffscreenBattleSideTest : public test::OffscreenBattleTest {};

TEST_F(OffscreenBattleSideTest, AnEntryIsACopyOfTheShipThatNeverReachesTheRecord) {
    CShip& ship = Warship(20, 3, 2, 80, 70);
    CBattleShip entry;
    entry.SetFromShip(20);
    EXPECT_TRUE(entry.IsShipPresent());
    EXPECT_EQ(entry.GetShipNumber(), 20);
    EXPECT_EQ(entry.GetSailPower(), ship.GetBattleSailPower());
    EXPECT_EQ(entry.GetDurability(), 80);
    EXPECT_EQ(entry.GetSailors(), 70);
    EXPECT_EQ(entry.GetShipName(), ship.GetShipName());
    EXPECT_EQ(entry.GetBroadsidePower(), ship.GetBroadsidePower());
    EXPECT_EQ(entry.GetMaxDurability(), MaxDurability());
    EXPECT_EQ(entry.GetObjectKind(), 3);
    EXPECT_EQ(entry.GetShipRef(), kNoShipRef);

    // Both losses stop above zero (80 - 50 and 70 - 60), so the result is plain subtraction and no
    // lower bound comes into play.
    entry.AddDurability(-50);
    entry.AddSailors(-60);
    EXPECT_EQ(entry.GetDurability(), 30);
    EXPECT_EQ(entry.GetSailors(), 10);
    EXPECT_EQ(ship.GetDurability(), 80);
    EXPECT_EQ(ship.GetSailors(), 70);
}

TEST_F(OffscreenBattleSideTest, AnEmptyEntryAnswersNoShipAndAFreeRecordGivesNone) {
    CBattleShip entry;
    entry.SetFromShip(kNoShip);
    // The sentinel number, a free record and the number 5000 must give the same answers, so one
    // set of checks serves the three calls.
    const auto expectEmpty = [](const CBattleShip& e) {
        EXPECT_FALSE(e.IsShipPresent());
        EXPECT_EQ(e.GetTypeNumber(), edition::kShipTypeNone);
        EXPECT_EQ(e.GetShipValue(), 0u);
        EXPECT_EQ(e.GetGunType(), 7);
        EXPECT_EQ(e.GetFigurehead(), kNoFigurehead);
        EXPECT_EQ(e.GetCabinKind(0), kNoCabinKind);
        EXPECT_EQ(e.GetShipName(), "");
        EXPECT_EQ(e.GetDurability(), 0);
    };
    expectEmpty(entry);
    // Record 30 is free: an entry for it would fight with whatever ship is built there next.
    ASSERT_FALSE(GetShipTable().GetShip(30).IsShipPresent());
    entry.SetFromShip(30);
    expectEmpty(entry);
    entry.SetFromShip(5000);
    expectEmpty(entry);
}

TEST_F(OffscreenBattleSideTest, FigureheadsSevenAndElevenKeepAShipAfloatAndElevenItsCrew) {
    // A loss of 500 exceeds both the 80 durability and the 70 sailors, so what remains is the
    // floor itself. Figurehead 7 holds durability at 1 but lets the crew fall to 0, 11 holds both
    // at 1, and the row with 8 shows that other figureheads need not protect anything.
    struct Case {
        int figurehead;
        int durability;
        int sailors;
    } cases[] = {{7, 1, 0}, {11, 1, 1}, {kNoFigurehead, 0, 0}, {8, 0, 0}};
    for (const Case& c : cases) {
        Warship(20, 3, 2, 80, 70).SetFigurehead(c.figurehead);
        CBattleShip entry;
        entry.SetFromShip(20);
        entry.AddDurability(-500);
        entry.AddSailors(-500);
        EXPECT_EQ(entry.GetDurability(), c.durability) << c.figurehead;
        EXPECT_EQ(entry.GetSailors(), c.sailors) << c.figurehead;
    }
}

TEST_F(OffscreenBattleSideTest, ASideCopiesEveryPlaceAndItsCommandersFourValues) {
    CPerson& commander = Commander(70, kForceA, {0, 100, 0, 0, 50, 30});
    CFleet& fleet = FleetAt(20, 70, kHomeA);
    Place(fleet, 0, Warship(20, 3, 1, 90, 60).GetIndex());
    // Leaving places 1 and 2 empty shows that an entry keeps its ship's place number: the second
    // ship is found at entry 3, not moved up to entry 1.
    Place(fleet, 3, Warship(21, 3, 1, 70, 55).GetIndex());
    SAutoBattleSide side;
    side.Setup(fleet);
    EXPECT_EQ(side.fleet, &fleet);
    EXPECT_EQ(side.entries[0].GetShipNumber(), 20);
    EXPECT_FALSE(side.entries[1].IsShipPresent());
    EXPECT_EQ(side.entries[3].GetDurability(), 70);
    EXPECT_EQ(side.accuracy, commander.GetSkill(6));
    EXPECT_EQ(side.seamanship, commander.GetSkill(2));
    EXPECT_EQ(side.swordsmanship, commander.GetSkill(5));
    EXPECT_EQ(side.luck, 30);
    EXPECT_GT(side.accuracy, 0);

    // The same side is set up again, so the values of the first commander must be overwritten with
    // zeros and not left standing when the fleet has no commander.
    fleet.SetCommander(edition::kPersonNone);
    side.Setup(fleet);
    EXPECT_EQ(side.accuracy + side.seamanship + side.swordsmanship + side.luck, 0);
}

TEST_F(OffscreenBattleSideTest, TargetsAreShipsNotTakenAndNoneLeavesTheGeneratorAlone) {
    CFleet& fleet = FleetAt(20, 70, kHomeA);
    Place(fleet, 1, Warship(20, 3, 1, 90, 60).GetIndex());
    Place(fleet, 4, Warship(21, 3, 1, 90, 60).GetIndex());
    SAutoBattleSide side;
    side.Setup(fleet);
    side.entries[1].SetTaken(true);
    // Repeated picks matter because the choice is random: a single pick could land on place 4 by
    // luck even if the taken ship were still a candidate.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(side.PickTarget(), 4);

    side.entries[4].SetTaken(true);
    // A failed pick must not use up a draw, as that would shift the later draws and change the
    // course of a seeded battle.
    const std::uint32_t state = GetRandomState();
    EXPECT_EQ(side.PickTarget(), kNoBattleTarget);
    EXPECT_EQ(GetRandomState(), state);
}

TEST_F(OffscreenBattleSideTest, RemovingAShipReleasesItsRecordAndEmptiesThePlace) {
    CFleet& fleet = FleetAt(20, 70, kHomeA);
    Place(fleet, 0, Warship(20, 3, 1, 90, 60).GetIndex());
    SAutoBattleSide side;
    side.Setup(fleet);
    // Three things have to change together: the battle copy, the fleet's place and the ship
    // record, which becomes free for another ship.
    side.RemoveShip(0);
    EXPECT_FALSE(side.entries[0].IsShipPresent());
    EXPECT_EQ(fleet.GetShipIndex(0), kNoShip);
    EXPECT_FALSE(GetShipTable().GetShip(20).IsShipPresent());
}

// The leader's flagship costs his force a tenth of its money, another flagship a twentieth.
TEST_F(OffscreenBattleSideTest, ATakenFlagshipIsPaidForByItsForce) {
    // Shares of the money are rounded down: a tenth of 50000 is 5000 and a twentieth is 2500,
    // while a tenth of 9 gives 0 and the force keeps its 9.
    struct Case {
        bool leaderCommands;
        std::uint32_t money;
        std::int64_t ransom;
    } cases[] = {{true, 50000, 5000}, {false, 50000, 2500}, {true, 9, 0}};
    for (const Case& c : cases) {
        const int commander = c.leaderCommands ? kLeaderB : 71;
        if (!c.leaderCommands) Commander(71, kForceB, kStrong);
        // The balance is emptied first because AddMoney adds to what the force already has. The
        // amount is widened to a signed type before it is negated, since negating the unsigned
        // value would wrap round.
        Force(kForceB).AddMoney(-static_cast<std::int64_t>(Force(kForceB).GetMoney()));
        Force(kForceB).AddMoney(c.money);
        CFleet& fleet = FleetAt(21, commander, kHomeB);
        // With durability 0 and no holds or stores cabins, the hull brings nothing, so the loot is
        // the ransom alone.
        Place(fleet, 0, Warship(20, 3, 1, 0, 60).GetIndex());
        SAutoBattleSide side;
        side.Setup(fleet);
        side.entries[0].SetTaken(true);
        EXPECT_EQ(side.TakeLoot(), c.ransom) << c.leaderCommands;
        EXPECT_EQ(Force(kForceB).GetMoney(), c.money - c.ransom);
        EXPECT_EQ(fleet.CountShips(), 0);
    }
}

TEST_F(OffscreenBattleSideTest, LootIsGoodsForTheTakenHoldsAndTheRemainsOfTheShips) {
    Commander(71, kForceB, kStrong);
    CFleet& fleet = FleetAt(21, 71, kHomeB);
    Place(fleet, 0, Warship(20, 3, 1, 90, 60).GetIndex());
    Place(fleet, 1, Warship(21, 3, 1, 40, 60, 2, 1).GetIndex());
    Place(fleet, 2, Warship(22, 3, 1, 25, 60, 1, 2).GetIndex());
    // This ship is not taken, so its four holds must not count. The flagship in place 0 is not
    // taken either, which keeps a ransom out of the sum.
    Place(fleet, 3, Warship(23, 3, 1, 80, 60, 4, 0).GetIndex());
    fleet.LoadCargo(5, 1, 900, 10);
    SAutoBattleSide side;
    side.Setup(fleet);
    side.entries[1].SetTaken(true);
    side.entries[2].SetTaken(true);

    const std::int64_t price = GetTradingItemTable().GetTradingItem(5).standardPrice;
    // Three holds taken: three of the ten loads; remains (40 + 25 + 1 + 2) x 100.
    EXPECT_EQ(side.TakeLoot(), 3 * price + (40 + 25 + 1 + 2) * 100);
    EXPECT_EQ(fleet.GetCargoCount(), 7);
    EXPECT_EQ(fleet.CountShips(), 2);
    EXPECT_EQ(fleet.GetShipIndex(1), kNoShip);
    EXPECT_EQ(fleet.GetShipIndex(3), 23);
    EXPECT_FALSE(side.entries[1].IsShipPresent());
    // The first call removed the taken ships from the side, so a second call finds nothing and the
    // loot cannot be paid twice.
    EXPECT_EQ(side.TakeLoot(), 0);
}

TEST_F(OffscreenBattleSideTest, PrizesAreTemplatesOfTheTakenTypesInTheWinnersEmptyPlaces) {
    // Places 0, 2 and 3 are filled, so the prizes have to go into the gaps at 1 and 4.
    CFleet& pirates = FleetAt(30, 75, kHomeA);
    Place(pirates, 0, Warship(20, 3, 1, 90, 60).GetIndex());
    Place(pirates, 2, Warship(21, 3, 1, 90, 60).GetIndex());
    Place(pirates, 3, Warship(26, 3, 1, 90, 60).GetIndex());
    Commander(71, kForceB, kStrong);
    CFleet& loser = FleetAt(21, 71, kHomeB);
    GetShipTable().GetShip(22).BuildFromType(2, kNoTown);
    GetShipTable().GetShip(23).BuildFromType(35, kNoTown);  // a creature's hull has no model
    GetShipTable().GetShip(24).BuildFromType(4, kNoTown);
    GetShipTable().GetShip(25).BuildFromType(5, kNoTown);
    for (int place = 0; place < 4; ++place)
        Place(loser, place, 22 + place);
    SAutoBattleSide winner;
    SAutoBattleSide beaten;
    winner.Setup(pirates);
    beaten.Setup(loser);
    for (int place = 0; place < 4; ++place)
        beaten.entries[static_cast<std::size_t>(place)].SetTaken(true);

    // Four ships are taken but two prizes result. Type 2 goes to place 1 as ship 102, type 35 is
    // passed over without using a place, type 4 goes to place 4 as ship 104, and type 5 is left
    // out.
    EXPECT_EQ(TakePrizeShips(winner, beaten), 2);
    EXPECT_EQ(pirates.GetShipIndex(1), 102);
    EXPECT_EQ(pirates.GetShipIndex(4), 104);  // the third prize finds no place left
    // Taking prizes leaves the loser's fleet as it was; removing the taken ships is the work of
    // TakeLoot.
    EXPECT_EQ(loser.CountShips(), 4);
}

}  // namespace
}  // namespace nv7
