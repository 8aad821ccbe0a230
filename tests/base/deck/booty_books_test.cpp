// The booty window's books after a boarding win, played by command without the window: holds,
// take-backs, throwing away and restoring, starting over, cancelling, and what "決定" writes into
// the hero's ships and the beaten fleet.
#include <gtest/gtest.h>

#include "base_edition/deck/booty_view.h"
#include "world/fleet/fleet_test_fixture.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/ship/mobile_ship_element.h"

namespace nv7::base {
namespace {

using Kind = PresenterCall::Kind;

constexpr int kEnemy = 30;
constexpr int kOwnGood = 3;
constexpr int kEnemyGood = 7;

class BootyBooksTest : public test::FleetTest {
protected:
    BootyBooksTest() {
        // The flagship has two cargo holds (positions 21 and 22) and one good of its own.
        CShip& flagship = GetShipTable().GetShip(0);
        flagship.SetCabinKind(22, kCabinCargoHold);
        flagship.SetLoad(0, kOwnGood, 2, 0);
        // The beaten fleet: two ships of three holds each, 30 units of one good in its account.
        CFleet& enemy = GetFleetTable().GetFleet(kEnemy);
        enemy.SetInUse(true);
        enemy.SetCommander(62);
        for (int place = 0; place < 2; ++place) {
            CShip& ship = Ship(40 + place);
            for (int p = 0; p < kPostSlotCount; ++p)
                ship.SetCabinKind(p, p < 3 ? kCabinCargoHold : 24);
            enemy.GetFleetShip(place).SetShip(40 + place);
        }
        enemy.LoadCargo(kEnemyGood, 1, 0, 30);
        Fleet().PlaceInOcean(0);
        enemy.PlaceInOcean(1);
        EXPECT_EQ(GetFleetTable().SetOceanSlot(1, kEnemy, 2), 1);
        for (int place = 0; place < 2; ++place)
            enemy.GetFleetShip(place).GetMobileShip()->state = CMobileShip::kStateStruck;
        EXPECT_TRUE(books.LoadCargo());
    }
    CShipLoadManager& Own() { return books.GetOwn(0); }
    int OwnGood(int i) { return Own().GetLoad(i)->good; }
    int EnemyGood(int ship, int i) { return books.GetEnemy().GetEntry(ship, i)->good; }

    CBootyBooks books;
};

TEST_F(BootyBooksTest, TheShipsAndTheEnemyListAsTheWindowOpens) {
    EXPECT_EQ(books.GetSelectedOwn(), 0);
    EXPECT_EQ(books.GetSelectedEnemy(), 0);
    EXPECT_EQ(Own().GetUsableCount(), 2);
    EXPECT_EQ(OwnGood(0), kOwnGood);
    EXPECT_TRUE(Own().GetLoad(1)->IsEmpty());
    EXPECT_EQ(Own().GetLoad(2), nullptr);
    // The list holds 25 of the 30 units; each ship's share of three stays inside it.
    EXPECT_EQ(books.GetEnemy().GetEntryCount(), 25);
    for (int ship = 0; ship < 2; ++ship)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(EnemyGood(ship, i), kEnemyGood);
    EXPECT_EQ(books.GetEnemy().GetEntry(0, 3), nullptr);
    EXPECT_EQ(books.GetEnemy().GetEntry(2, 0), nullptr);
}

TEST_F(BootyBooksTest, TwoHoldsTakeOneMoreGoodAndATakenGoodGoesBackToItsSlot) {
    books.Command(kBootyTake + 1);
    books.Command(kBootyTake + 2);  // no room left
    EXPECT_EQ(OwnGood(1), kEnemyGood);
    EXPECT_TRUE(Own().HasOrigin(1));
    EXPECT_TRUE(books.GetEnemy().GetEntry(0, 1)->IsEmpty());
    EXPECT_EQ(EnemyGood(0, 2), kEnemyGood);
    books.Command(kBootyTakeBack + 1);
    EXPECT_TRUE(Own().GetLoad(1)->IsEmpty());
    EXPECT_EQ(EnemyGood(0, 1), kEnemyGood);
}

TEST_F(BootyBooksTest, AThrownGoodIsRestoredIntoTheFirstFreeSlot) {
    books.Command(kBootyTakeBack + 0);  // the own good into the thrown-away row
    EXPECT_EQ(Own().GetThrown(0)->good, kOwnGood);
    books.Command(kBootyEnemyShip + 1);
    books.Command(kBootyTake + 0);  // takes slot 0, where the own good was
    EXPECT_EQ(OwnGood(0), kEnemyGood);
    books.Command(kBootyRestore + 0);
    EXPECT_EQ(OwnGood(1), kOwnGood);
    EXPECT_TRUE(Own().GetThrown(0)->IsEmpty());
}

TEST_F(BootyBooksTest, StartingOverRestoresTheOpeningIncludingTakenGoods) {
    books.Command(kBootyTake + 0);
    books.Command(kBootyTakeBack + 0);
    books.Command(kBootyRedo);
    EXPECT_EQ(OwnGood(0), kOwnGood);
    EXPECT_TRUE(Own().GetLoad(1)->IsEmpty());
    EXPECT_TRUE(Own().GetThrown(0)->IsEmpty());
    EXPECT_EQ(EnemyGood(0, 0), kEnemyGood);
}

TEST_F(BootyBooksTest, DecidingWritesTheShipsAndLeavesTheFleetItsCountLessTheTaken) {
    books.Command(kBootyTakeBack + 0);  // thrown away: lost on decide
    books.Command(kBootyEnemyShip + 1);
    books.Command(kBootyTake + 2);
    books.Command(kBootyTake + 0);
    EXPECT_EQ(books.Command(kBootyDecide), 1);
    const CShip& flagship = GetShipTable().GetShip(0);
    EXPECT_EQ(flagship.GetLoad(0).good, kEnemyGood);
    EXPECT_EQ(flagship.GetLoad(1).good, kEnemyGood);
    for (int slot = 2; slot < kShipLoadCount; ++slot)
        EXPECT_TRUE(flagship.GetLoad(slot).IsEmpty());
    const CFleet& enemy = GetFleetTable().GetFleet(kEnemy);
    EXPECT_EQ(enemy.GetCargoGood(), kEnemyGood);
    EXPECT_EQ(enemy.GetCargoCount(), 28);
    // The game saved after the booty loads and saves again as it was.
    SSaveSummary summary;
    const std::vector<std::uint8_t> saved = SaveWorldToBytes(summary, false);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(saved, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    EXPECT_EQ(SaveWorldToBytes(summary, false), saved);
    EXPECT_EQ(GetShipTable().GetShip(0).GetLoad(1).good, kEnemyGood);
}

TEST_F(BootyBooksTest, CancellingAsksAndChangesNothing) {
    books.Command(kBootyTake + 0);
    presenter_.answers = {0, 1};
    EXPECT_EQ(books.Command(kBootyCancel), -1);
    EXPECT_EQ(books.Command(kBootyCancel), 0);
    const auto asked = presenter_.CallsOf(Kind::AskYesNoId);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].id, 233);
    EXPECT_EQ(GetShipTable().GetShip(0).GetLoad(1).good, edition::kTradeGoodNone);
    EXPECT_EQ(GetFleetTable().GetFleet(kEnemy).GetCargoCount(), 30);
}

TEST_F(BootyBooksTest, HoldsBeyondFiveAndShipsNotTakenOfferNothingMore) {
    CShip& big = GetShipTable().GetShip(40);
    for (int p = 0; p < 8; ++p)
        big.SetCabinKind(p, kCabinCargoHold);
    GetFleetTable().GetFleet(kEnemy).GetFleetShip(1).GetMobileShip()->state =
        CMobileShip::kStatePlaced;
    ASSERT_TRUE(books.LoadCargo());
    EXPECT_NE(books.GetEnemy().GetEntry(0, 4), nullptr);
    EXPECT_EQ(books.GetEnemy().GetEntry(0, 5), nullptr);
    EXPECT_EQ(books.GetEnemy().GetShip(1), nullptr);
    EXPECT_EQ(books.GetEnemy().GetEntry(1, 0), nullptr);
    // Without a ship taken by boarding there is nothing to loot.
    GetFleetTable().GetFleet(kEnemy).GetFleetShip(0).GetMobileShip()->state =
        CMobileShip::kStatePlaced;
    EXPECT_FALSE(books.LoadCargo());
}

}  // namespace
}  // namespace nv7::base
