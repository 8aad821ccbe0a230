// The plaza's distribution: the books of setting aside and taking back (every unit of goods ends
// in its hold or given away, none twice, however the player shuffles them), holds beyond the
// ship's cargo cabins and beyond five, and the screen on the demo folder: ships side by side by
// slot, hold frames by cargo cabins, OK and Cancel, and its picture.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <utility>

#include "base_edition/town/distribute_view.h"
#include "base_edition/town/harbour_screens.h"
#include "base_edition/town/plaza_visit.h"
#include "town/port_fixture.h"
#include "town/town_screen_fixture.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kHoldKind = 10;

// The ship with `holds` cargo-hold cabins among its free positions.
void SetHoldCabins(CShip& ship, int holds) {
    int placed = 0;
    for (int p = 3; p < kPostSlotCount; ++p) {
        if (ship.GetCabinKind(p) == kHoldKind) ship.SetCabinKind(p, 24);
        if (placed < holds && ship.GetCabinKind(p) == 24) {
            ship.SetCabinKind(p, kHoldKind);
            ++placed;
        }
    }
}

using Books = std::map<std::pair<int, int>, int>;  // (ship slot, good) -> units

class BaseDistributeTest : public test::PortTest {
protected:
    BaseDistributeTest() {
        AddShip(2, 2, edition::kPersonNone);
        AddShip(3, 3, edition::kPersonNone);
        SetHoldCabins(Ship(0), 5);
        SetHoldCabins(Ship(2), 3);
        SetHoldCabins(Ship(3), 2);
        for (const int slot : {0, 2, 3}) {
            CShip& ship = *Fleet().GetFleetShip(slot).GetShip();
            for (int j = 0; j < kShipLoadCount; ++j)
                ship.SetLoadEntry(j, SShipLoad{});
            for (int j = 0; j < base::UsableHolds(ship); ++j)
                ship.SetLoad(j, 10 * slot + j, 1 + j, 0);
        }
    }

    static CShip& SlotShip(int slot) { return *Fleet().GetFleetShip(slot).GetShip(); }

    static Books FleetBooks() {
        Books books;
        for (const int slot : {0, 2, 3})
            for (int j = 0; j < kShipLoadCount; ++j) {
                const SShipLoad& load = SlotShip(slot).GetLoad(j);
                if (!load.IsEmpty()) ++books[{slot, load.good}];
            }
        return books;
    }

    // Every entry of either table names a hold of its ship that really holds its goods, and no
    // hold is named twice.
    void ExpectTablesTrue() {
        for (const int slot : {0, 2, 3}) {
            std::set<int> named;
            for (int j = 0; j < base::kPlazaEntries; ++j)
                for (const base::SPlazaCargoEntry& e :
                     {plaza.GetCargo(slot, j), plaza.GetGive(slot, j)}) {
                    if (e.IsEmpty()) continue;
                    ASSERT_GE(e.hold, 0);
                    ASSERT_LT(e.hold, kShipLoadCount);
                    EXPECT_EQ(SlotShip(slot).GetLoad(e.hold).good, e.good) << slot << " " << e.hold;
                    EXPECT_TRUE(named.insert(e.hold).second) << slot << " " << e.hold;
                }
        }
    }

    base::CPlaza plaza;
};

// The case of the take-back: goods put back into another entry than their own must still be
// given from the hold they lie in.
TEST_F(BaseDistributeTest, TakenBackGoodsAreGivenFromTheHoldTheyLieIn) {
    plaza.ResetDistributionTables();
    ASSERT_TRUE(plaza.SetAside(0, 0));  // good 0 from hold 0
    ASSERT_TRUE(plaza.SetAside(0, 2));  // good 2 from hold 2
    // Back into the first free entry, 0; it still lies in hold 2.
    ASSERT_TRUE(plaza.TakeBack(0, 1, base::UsableHolds(Ship(0))));
    EXPECT_EQ(plaza.GetCargo(0, 0).good, 2);
    EXPECT_EQ(plaza.GetCargo(0, 0).hold, 2);
    ASSERT_TRUE(plaza.SetAside(0, 0));
    ExpectTablesTrue();
    plaza.TakeGivenGoods();
    EXPECT_TRUE(Ship(0).GetLoad(0).IsEmpty());
    EXPECT_EQ(Ship(0).GetLoad(1).good, 1);
    EXPECT_TRUE(Ship(0).GetLoad(2).IsEmpty());
    const auto tally = plaza.GetGoodsTally();
    EXPECT_EQ(tally[0].good, 0);
    EXPECT_EQ(tally[0].holds, 1);
    EXPECT_EQ(tally[1].good, 2);
    EXPECT_EQ(tally[1].holds, 1);
    EXPECT_EQ(tally[2].good, edition::kTradeGoodNone);
}

// Any shuffle of setting aside and taking back, over several ships, then the gift: each unit is
// still in its ship or in the tally, exactly once.
TEST_F(BaseDistributeTest, ShufflesKeepTheBooks) {
    std::mt19937 rng(7);
    for (int round = 0; round < 40; ++round) {
        for (const int slot : {0, 2, 3})
            for (int j = 0; j < base::UsableHolds(SlotShip(slot)); ++j)
                SlotShip(slot).SetLoad(j, 10 * slot + j, 1, 0);
        const Books before = FleetBooks();
        plaza.ResetDistributionTables();
        for (int step = 0; step < 30; ++step) {
            const int slot = std::array{0, 2, 3}[rng() % 3];
            const int n = static_cast<int>(rng() % 5);
            if (rng() % 2 == 0)
                plaza.SetAside(slot, n);
            else
                plaza.TakeBack(slot, n, base::UsableHolds(SlotShip(slot)));
            ExpectTablesTrue();
        }
        plaza.TakeGivenGoods();
        Books after = FleetBooks();
        for (const base::SPlazaGoodsTally& e : plaza.GetGoodsTally())
            if (e.good != edition::kTradeGoodNone) after[{e.good / 10, e.good}] += e.holds;
        EXPECT_EQ(after, before) << round;
    }
}

TEST_F(BaseDistributeTest, TakeBackUsesOnlyTheShipsHoldsAndAtMostFive) {
    plaza.ResetDistributionTables();
    // Ship 3 has two holds: both set aside, back into entries 0 and 1 only.
    ASSERT_TRUE(plaza.SetAside(3, 0));
    ASSERT_TRUE(plaza.SetAside(3, 1));
    plaza.SetCargo(3, 0, {77, 1, 4, 0});  // entry 0 taken by something else
    EXPECT_TRUE(plaza.TakeBack(3, 0, 2));
    EXPECT_EQ(plaza.GetCargo(3, 1).good, 30);
    EXPECT_FALSE(plaza.TakeBack(3, 1, 2));
    EXPECT_EQ(plaza.GetGive(3, 1).good, 31);
    // Seven cargo cabins still use five entries; entries beyond the table take nothing.
    SetHoldCabins(Ship(0), 7);
    EXPECT_EQ(base::UsableHolds(Ship(0)), 5);
    plaza.ResetDistributionTables();
    for (int j = 0; j < 5; ++j)
        ASSERT_TRUE(plaza.SetAside(0, j));
    EXPECT_FALSE(plaza.SetAside(0, 5));
    for (int j = 0; j < 5; ++j)
        EXPECT_TRUE(plaza.TakeBack(0, j, 7));
    EXPECT_FALSE(plaza.HasGoodsToGive());
    // A full give list takes no more.
    plaza.ResetDistributionTables();
    for (int j = 0; j < 5; ++j)
        plaza.SetAside(0, j);
    plaza.SetCargo(0, 0, {50, 1, 0, 0});
    EXPECT_FALSE(plaza.SetAside(0, 0));
}

// ---- the screen on the demo folder ----

class BaseDistributeScreenTest : public test::ScreenFixture<BaseDistributeTest> {};

TEST_F(BaseDistributeScreenTest, ShipsByOccupiedSlotAndHoldsByCargoCabins) {
    plaza.ResetDistributionTables();
    base::CDistributeView view(plaza);
    ASSERT_EQ(view.Create(kTown, 9, {0, 0}, -1, nullptr), 1);
    view.ActivateView();
    // Slots 0, 2 and 3 side by side: x 16, 72 and 128, ids by slot.
    EXPECT_EQ(view.GetShipViewPosition(0).x, 16);
    EXPECT_EQ(view.GetShipViewPosition(2).x, 72);
    EXPECT_EQ(view.GetShipViewPosition(3).x, 128);
    EXPECT_EQ(view.GetShipViewPosition(1).x, -1);
    EXPECT_EQ(view.GetSelectedSlot(), 0);
    EXPECT_EQ(view.CountHoldFrames(), 5);
    const STriggerState trigger{};
    view.OnChildCommand(nullptr, 3, trigger);
    EXPECT_EQ(view.CountHoldFrames(), 2);
    view.OnChildCommand(nullptr, 1, trigger);
    EXPECT_EQ(view.GetSelectedSlot(), base::CDistributeView::kNoSlot);
    EXPECT_EQ(view.CountHoldFrames(), 0);
    // Without a selected ship nothing moves.
    view.OnChildCommand(nullptr, 5, trigger);
    EXPECT_FALSE(plaza.HasGoodsToGive());

    // Ship 2's goods set aside stay apart from ship 0's; the list shows the selected ship's.
    view.OnChildCommand(nullptr, 2, trigger);
    view.OnChildCommand(nullptr, 5 + 1, trigger);
    EXPECT_EQ(view.CountGiveIcons(), 1);
    EXPECT_EQ(view.CountHoldIcons(), 2);
    view.OnChildCommand(nullptr, 0, trigger);
    view.OnChildCommand(nullptr, 5 + 0, trigger);
    view.OnChildCommand(nullptr, 5 + 4, trigger);
    EXPECT_EQ(view.CountGiveIcons(), 2);
    EXPECT_EQ(plaza.GetGive(2, 0).good, 21);
    EXPECT_EQ(plaza.GetGive(0, 1).good, 4);
    EXPECT_TRUE(test::MatchesGolden("base_plaza_distribution", Frame()));
    // Taken back into the first free entry, still lying in hold 4.
    view.OnChildCommand(nullptr, 10 + 1, trigger);
    EXPECT_EQ(plaza.GetCargo(0, 0).good, 4);
    EXPECT_EQ(plaza.GetCargo(0, 0).hold, 4);

    // Cancel forgets the choice and leaves every ship as it was.
    const Books before = FleetBooks();
    EXPECT_EQ(view.OnChildCommand(nullptr, base::CDistributeView::kCancelId, trigger), 1);
    EXPECT_EQ(view.GetModalResult(), base::CDistributeView::kCancelId);
    EXPECT_FALSE(plaza.HasGoodsToGive());
    EXPECT_EQ(FleetBooks(), before);
    view.DeactivateView();
    view.Release();
}

int CountLinks(const CSimpleList& list) {
    int n = 0;
    for (const CSimpleLink* link = list.Head(); link != nullptr; link = link->Next())
        ++n;
    return n;
}

TEST_F(BaseDistributeScreenTest, OkGivesOrStaysOpen) {
    plaza.ResetDistributionTables();
    const int views = CountLinks(ViewManager());
    const int surfaces = CountLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
    // Its member surfaces count until the screen itself is gone.
    auto view = std::make_unique<base::CDistributeView>(plaza);
    ASSERT_EQ(view->Create(kTown, 9, {0, 0}, -1, nullptr), 1);
    view->ActivateView();
    const STriggerState trigger{};
    // Nothing set aside: the screen stays.
    view->EndModal(-1);
    view->OnChildCommand(nullptr, base::CDistributeView::kOkId, trigger);
    EXPECT_EQ(view->GetModalResult(), -1);
    view->OnChildCommand(nullptr, 5 + 3, trigger);
    // The missionary declines: still open, nothing given.
    Script({0});
    view->OnChildCommand(nullptr, base::CDistributeView::kOkId, trigger);
    EXPECT_EQ(view->GetModalResult(), -1);
    EXPECT_EQ(Ship(0).GetLoad(3).good, 3);
    Script({1});
    view->OnChildCommand(nullptr, base::CDistributeView::kOkId, trigger);
    EXPECT_EQ(view->GetModalResult(), base::CDistributeView::kOkId);
    EXPECT_TRUE(Ship(0).GetLoad(3).IsEmpty());
    // The tables are the fleet's again.
    EXPECT_FALSE(plaza.HasGoodsToGive());
    EXPECT_TRUE(plaza.GetCargo(0, 3).IsEmpty());
    EXPECT_EQ(plaza.GetCargo(0, 4).good, 4);
    view->DeactivateView();
    view->Release();
    EXPECT_EQ(view->HeadChild(), nullptr);
    view.reset();
    // Every view and surface the screen made is gone.
    EXPECT_EQ(CountLinks(ViewManager()), views);
    EXPECT_EQ(CountLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces);
}

}  // namespace
}  // namespace nv7
