// The force table's monthly update and look-ups: battle results recorded and aged, the
// half-yearly ship purchases, the power a victory brings, the strongest force of an area and the
// forces homed at a town or present in an area.

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "core/ring_string.h"
#include "force_test_fixture.h"
#include "world/calendar.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_purchase_fixture.h"

namespace nv7 {
namespace force_update_test {

// Checks the force table's bookkeeping by setting the world's clock and calling the update or a
// look-up directly. Battle results take their month from the clock when they are recorded, and
// UpdateAt then moves the clock to a chosen tick, where only the first tick of a month has an
// effect. The ship purchases run through that same update, with fleets, leader and money prepared
// beforehand. The transfer of power depends on the current hero as well as on the loser's home
// town.
constexpr int kNone = edition::kForceNone;

using test::MonthStart;
using test::UpdateAt;

using ForceUpdate = test::ForceTest;

TEST_F(ForceUpdate, BattleResultsRecordTheirKindAndMonth) {
    CForceElement& forces = GetForceTable();
    // A tick well inside the month, to show that the month is worked out from the count and not
    // only on its first tick.
    GetWorld().SetTickCount(MonthStart(4) + 100);
    CBattleResult& r = forces.GetBattleResult(0);
    EXPECT_EQ(r.GetKind(), BattleResultKind::None);
    EXPECT_TRUE(r.SetSeaBattle(3, 7, true));
    EXPECT_EQ(r.GetKind(), BattleResultKind::SeaBattle);
    EXPECT_TRUE(r.FirstCameOutOnTop());
    EXPECT_EQ(r.GetMonth(), 4);
    EXPECT_EQ(r.GetTownIndex(), edition::kTownNone);
    EXPECT_TRUE(r.SetRaid(5, 20, false));
    EXPECT_EQ(r.GetKind(), BattleResultKind::Raid);
    EXPECT_FALSE(r.FirstCameOutOnTop());
    // The record still held force 7 from the sea battle, so recording a raid has to clear the
    // second force.
    EXPECT_EQ(r.GetSecondForce(), kNone);
    EXPECT_TRUE(r.SetSiege(6, 21, 2, true));
    EXPECT_EQ(r.GetKind(), BattleResultKind::Siege);
    EXPECT_EQ(r.GetFirstForce(), 6);
    EXPECT_EQ(r.GetSecondForce(), 2);

    // Nothing is recorded without both parties, or with a number outside the tables.
    CBattleResult& empty = forces.GetBattleResult(1);
    EXPECT_FALSE(empty.SetSeaBattle(3, kNone, true));
    EXPECT_FALSE(empty.SetSeaBattle(kNone, 3, true));
    EXPECT_FALSE(empty.SetRaid(3, edition::kTownNone, true));
    EXPECT_FALSE(empty.SetSiege(3, 20, kNone, true));
    // Town 200 and, below, force 40 lie outside their tables. A refused call must leave the record
    // free, which the last check of this group confirms.
    EXPECT_FALSE(empty.SetSiege(3, 200, 4, true));
    EXPECT_FALSE(empty.SetRaid(40, 20, true));
    EXPECT_FALSE(empty.IsInUse());

    // Record 0 is taken by the siege, so the first free one is record 1.
    EXPECT_EQ(forces.FindFreeBattleResult(), &empty);
    for (int i = 1; i < CForceElement::kBattleResultCount; ++i)
        forces.GetBattleResult(i).SetSeaBattle(1, 2, false);
    EXPECT_EQ(forces.FindFreeBattleResult(), nullptr);
}

TEST_F(ForceUpdate, ABattleResultOfMonthElevenIsClearedOnTheFirstTickOfMonthTwo) {
    CForceElement& forces = GetForceTable();
    GetWorld().SetTickCount(MonthStart(11));
    forces.GetBattleResult(0).SetSeaBattle(3, 7, true);
    // Recorded five ticks into the month, yet cleared with the month's first tick three months
    // later: age is counted in whole months, not in ticks.
    GetWorld().SetTickCount(MonthStart(0, 1) + 5);
    forces.GetBattleResult(1).SetRaid(4, 9, true);

    UpdateAt(MonthStart(1, 1));
    EXPECT_TRUE(forces.GetBattleResult(0).IsInUse());
    UpdateAt(MonthStart(2, 1) + 1);  // not the month's first tick
    EXPECT_TRUE(forces.GetBattleResult(0).IsInUse());
    // The age wraps round the year: from month 11 to month 2 is 2 + 12 - 11 = 3 months. At month 1
    // it was 2 and the result stayed.
    UpdateAt(MonthStart(2, 1));
    EXPECT_FALSE(forces.GetBattleResult(0).IsInUse());
    EXPECT_TRUE(forces.GetBattleResult(1).IsInUse());
    UpdateAt(MonthStart(3, 1));
    EXPECT_FALSE(forces.GetBattleResult(1).IsInUse());
}

using test::ShipPurchase;

TEST_F(ShipPurchase, AShrewdLeaderBuysTheDearestTypeAndAnotherAnyType) {
    ASSERT_LT(area_, kSeaAreaCount);
    for (int attribute : {70, 50}) {
        SCOPED_TRACE(attribute);
        // All other attributes are 0 and the leader is unseasoned, so only attribute 3 can account
        // for the different purchases.
        Leader(kForce, 60, 0, false).SetAttribute(3, attribute);
        std::map<int, int> bought;
        for (int i = 0; i < 12; ++i) {
            CFleet& fleet = Fleet(i);
            // The second pass finds the ships bought in the first, so the place has to be emptied
            // again.
            fleet.GetFleetShip(0).Clear();
            fleet.GetFleetShip(1).SetShip(8);  // place 0 is the first empty one
        }
        UpdateAt(MonthStart(6));
        for (int i = 0; i < 12; ++i) {
            const CFleet& fleet = GetFleetTable().GetFleet(20 + i);
            ASSERT_FALSE(fleet.GetFleetShip(0).IsEmpty());
            // Bought ships are the fixed template records 100 to 193 themselves, and they lie in
            // no town's dock.
            EXPECT_GE(fleet.GetShipIndex(0), 100);
            EXPECT_LE(fleet.GetShipIndex(0), 193);
            EXPECT_EQ(GetShipTable().GetShip(fleet.GetShipIndex(0)).GetDockTown(),
                      edition::kTownNone);
            ++bought[TypeOf(fleet, 0)];
        }
        if (attribute >= 70) {
            EXPECT_EQ(bought, (std::map<int, int>{{dear_, 12}}));
        } else {
            EXPECT_EQ(bought.size(), 2u);
        }
    }
}

TEST_F(ShipPurchase, AForceBuysOnlyInJanuaryAndJulyWhileThePriceIsBelowATwentiethOfItsMoney) {
    CFleet& fleet = Fleet(0);
    Leader(kForce, 60, 100, false);
    UpdateAt(MonthStart(3));
    EXPECT_EQ(fleet.FindEmptySlot(), 0);

    // The templates of the type may differ in value.
    std::array<std::uint8_t, 94> templates{};
    const int count = GetShipTable().ListFixedShipsOfType(dear_, templates);
    ASSERT_GT(count, 0);
    std::int64_t cheapest = kForceMoneyCap;
    std::int64_t dearest = 0;
    for (int i = 0; i < count; ++i) {
        const std::int64_t value = GetShipTable().GetShip(templates[i]).GetShipValue();
        cheapest = std::min(cheapest, value);
        dearest = std::max(dearest, value);
    }
    ASSERT_GT(cheapest, 0);
    CForce& force = Force(kForce);
    // The cast comes before the minus sign because negating an unsigned cap would wrap. Taking off
    // the whole cap empties the purse, so the next line sets an exact amount.
    force.AddMoney(-static_cast<std::int64_t>(kForceMoneyCap));
    // Even the cheapest template then costs exactly a twentieth, which is not below it. At a price
    // of 1000, money of 20000 buys nothing and 20001 buys the ship.
    force.AddMoney(20 * cheapest);
    UpdateAt(MonthStart(0, 1));
    EXPECT_EQ(fleet.FindEmptySlot(), 0);
    EXPECT_EQ(force.GetMoney(), static_cast<std::uint32_t>(20 * cheapest));
    // Raises the money to 20 times the dearest template plus 1, so the purchase goes through
    // whichever template is picked.
    force.AddMoney(20 * dearest + 1 - 20 * cheapest);
    UpdateAt(MonthStart(0, 2));
    ASSERT_EQ(fleet.FindEmptySlot(), 1);
    // The price is read from the ship actually bought, since templates of one type may differ in
    // value.
    const std::int64_t paid = GetShipTable().GetShip(fleet.GetShipIndex(0)).GetShipValue();
    EXPECT_EQ(force.GetMoney(), static_cast<std::uint32_t>(20 * dearest + 1 - paid));
}

TEST_F(ShipPurchase, FullFleetsAndTheHeroesForceBuyNothing) {
    CFleet& full = Fleet(0);
    for (int place = 0; place < kFleetShipPlaces; ++place)
        full.GetFleetShip(place).SetShip(8 + place);
    const int hero = HeroForceIndex();
    // The hero's force has an empty place and all the money it can hold, so neither can be the
    // reason it buys nothing.
    InUse(hero, kHome).AddMoney(kForceMoneyCap);
    CFleet& heroFleet = Fleet(1, hero, 30);
    const std::uint32_t money = Force(kForce).GetMoney();
    UpdateAt(MonthStart(6));
    EXPECT_EQ(Force(kForce).GetMoney(), money);
    EXPECT_EQ(heroFleet.FindEmptySlot(), 0);
}

TEST_F(ShipPurchase, ATemplateShipIsOneOfTheFixedRecordsOfTheType) {
    // The pick may differ from call to call, so it is repeated to cover more than one record.
    for (int i = 0; i < 20; ++i) {
        const int ship = PickTemplateShipOfType(dear_);
        ASSERT_GE(ship, 100);
        ASSERT_LE(ship, 193);
        EXPECT_EQ(GetShipTable().GetShip(ship).GetTypeNumber(), dear_);
    }
    EXPECT_EQ(PickTemplateShipOfType(edition::kShipTypeNone), edition::kShipNone);
}

TEST_F(ForceUpdate, AVictoryBringsAFiftiethOfTheLosersHomePower) {
    const int home = 30;
    const int area = GetTownTable().GetTown(home).GetSeaAreaIndex();
    ASSERT_LT(area, kSeaAreaCount);
    InUse(12, home).AddAreaPower(area, 2000);
    CForceElement& forces = GetForceTable();
    forces.TransferAreaPower(9, 12);
    // 2000 / 50 = 40. With hero 1 or 4 the gain is doubled to 80, which takes the total to 120 and
    // then 200.
    EXPECT_EQ(Force(9).GetAreaPower(area), 40);
    EXPECT_EQ(Force(12).GetAreaPower(area), 2000);  // the loser keeps its power
    context_.hero = 1;
    forces.TransferAreaPower(9, 12);
    EXPECT_EQ(Force(9).GetAreaPower(area), 120);
    context_.hero = 4;
    forces.TransferAreaPower(9, 12);
    EXPECT_EQ(Force(9).GetAreaPower(area), 200);

    // The hero's force is told what it gained, up to the cap.
    context_.hero = 0;
    // Only 9 is left below the cap, so of the 40 due the message names 9. The second transfer
    // gains nothing and sends no message.
    Force(0).AddAreaPower(area, kAreaPowerCap - 9);
    forces.TransferAreaPower(0, 12);
    const auto told = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].id, 298);
    EXPECT_EQ(told[0].args[0].text, FullWidthNumber(9));
    forces.TransferAreaPower(0, 12);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).size(), 1u);

    // Nothing without both forces or without the loser's home town.
    forces.TransferAreaPower(kNone, 12);
    forces.TransferAreaPower(9, kNone);
    // The home town decides which area's power counts, so without one there is no gain even though
    // the loser's 2000 is still on record.
    Force(12).SetHomeTown(edition::kTownNone);
    forces.TransferAreaPower(9, 12);
    EXPECT_EQ(Force(9).GetAreaPower(area), 200);
}

TEST_F(ForceUpdate, LookUpsOverAllForces) {
    CForceElement& forces = GetForceTable();
    EXPECT_EQ(forces.FindStrongestInArea(2), kNone);
    InUse(4, 7).AddAreaPower(2, 300);
    InUse(8, 7).AddAreaPower(2, 300);
    InUse(10, 9).AddAreaPower(2, 200);
    Force(11).AddAreaPower(2, 5000);  // not in use
    // Forces 4 and 8 are level at 300 and the lower number wins; one more point then puts force 8
    // ahead.
    EXPECT_EQ(forces.FindStrongestInArea(2), 4);
    Force(8).AddAreaPower(2, 1);
    EXPECT_EQ(forces.FindStrongestInArea(2), 8);

    InUse(14, 7);
    std::array<int, edition::kForceCount> out{};
    // Forces 4, 8 and 14 live in town 7. The last two arguments are forces to leave out: without 8
    // two remain, and without 4 and 14 only force 8.
    ASSERT_EQ(forces.ListForcesHomedAt(out, 7, 8, kNone), 2);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 14);
    EXPECT_EQ(forces.ListForcesHomedAt(out, 7, 4, 14), 1);

    // Forces are present in an area through the towns of that area they hold shares in (the
    // enhanced edition: the test takes the other towns out of play).
    if constexpr (edition::kIsBase) return;
    OnlyTownsInUse({40, 41, 42});
    CTown& first = Held(40, {{6, 50}, {2, 20}}, Record(0));
    // Read only after Held has given the town its culture, since the area follows from the
    // culture.
    const int area = first.GetSeaAreaIndex();
    // Tries one culture after another until town 41 falls into a different area, so that force 9
    // must be missing from the list.
    for (int other = 1; other < kCultureNone; ++other) {
        Held(41, {{9, 30}}, Record(other));
        if (GetTownTable().GetTown(41).GetSeaAreaIndex() != area) break;
    }
    // Force 6 holds shares in two towns of the area but may be listed only once.
    Held(42, {{12, 30}, {6, 10}}, Record(0));
    Held(43, {{15, 30}}, Record(0)).SetInUse(false);
    ASSERT_EQ(ListForcesInArea(out, area), 3);
    // The list runs by force number, not by town or share: force 2 comes before force 6 although
    // it holds less in town 40. Force 15 is missing because its town is out of use.
    EXPECT_EQ((std::array{out[0], out[1], out[2]}), (std::array{2, 6, 12}));
}

}  // namespace force_update_test
}  // namespace nv7
