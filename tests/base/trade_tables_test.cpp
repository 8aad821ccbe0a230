// The base edition's trade object: its tables start each visit from the fleet's cargo, and only
// a ship's usable holds are written back.
#include <gtest/gtest.h>

#include "base_edition/trade_tables.h"
#include "town/trade_fixture.h"

namespace nv7 {
namespace {

using test::TradeTest;

TEST_F(TradeTest, BaseTradeTablesStartEachVisitClearedFromTheFleetsCargo) {
    base::CTrade& tables = base::GetTrade();
    EXPECT_EQ(&tables, &base::GetTrade());
    CShip& ship = SetHolds(0, 3);
    ship.SetLoad(0, 7, 2, 0);
    ship.SetLoad(3, 9, 4, 0);  // past the ship's holds
    tables.BeginVisit();
    EXPECT_EQ(tables.GetCargoItem(0, 0), 7);
    EXPECT_EQ(tables.GetCargoGrade(0, 0), 2);
    EXPECT_EQ(tables.GetCargoOriginalSlot(0, 0), 0);
    EXPECT_EQ(tables.GetCargoItem(0, 3), 9);
    EXPECT_FALSE(tables.IsCargoSlotUsed(0, 1));
    EXPECT_EQ(tables.GetCargoOriginalSlot(0, 1), base::kNoSourceHold);
    // Out-of-range places read as empty and take no writes.
    EXPECT_FALSE(tables.IsCargoSlotUsed(5, 0));
    tables.SetCargoSlot(0, 5, 1, 1, 1);
    tables.SetSecondSlot(-1, 0, 1, 1, 1);

    // A visit's changes: hold 0 put up for sale, a purchase in hold 1, hold 3 emptied.
    tables.SetSecondSlot(0, 0, 7, 2, 0);
    tables.SetSecondSlotFlag(0, 0, 1);
    tables.ClearCargoSlot(0, 0);
    tables.SetCargoSlot(0, 1, 0, 5, base::kNoSourceHold);
    tables.SetCargoBoughtFlag(0, 1, 1);
    tables.ClearCargoSlot(0, 3);
    EXPECT_TRUE(tables.IsSecondSlotUsed(0, 0));
    EXPECT_EQ(tables.GetSecondSlotFlag(0, 0), 1);
    EXPECT_EQ(tables.GetCargoBoughtFlag(0, 1), 1);
    tables.StoreCargo();
    EXPECT_TRUE(ship.GetLoad(0).IsEmpty());
    EXPECT_EQ(ship.GetLoad(1).good, 0);
    EXPECT_EQ(ship.GetLoad(1).grade, 5);
    // The hold past the ship's three is not written back.
    EXPECT_EQ(ship.GetLoad(3).good, 9);

    // The next visit starts from cleared tables, never from the last one's.
    tables.BeginVisit();
    EXPECT_FALSE(tables.IsSecondSlotUsed(0, 0));
    EXPECT_EQ(tables.GetCargoBoughtFlag(0, 1), 0);
    EXPECT_EQ(tables.GetCargoOriginalSlot(0, 1), 1);
}

}  // namespace
}  // namespace nv7
