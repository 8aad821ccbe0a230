// The base harbour's screens: the warehouse of 25 places between the holds (only the ship's
// cargo-hold cabins, at most five, are used), the supply screen's cancel, the cargo screen's
// holds and its confirmation with goods left, and both screens captured on the demo folder.
#include <gtest/gtest.h>

#include "base_edition/town/harbour_screens.h"
#include "platform/text_face.h"
#include "town/harbour.h"
#include "town/port_fixture.h"
#include "town/town_screen_fixture.h"

namespace nv7 {
namespace {

constexpr int kHoldKind = 10;

SShipLoad Goods(int good, int grade) {
    SShipLoad load;
    load.good = static_cast<std::uint8_t>(good);
    load.grade = static_cast<std::uint8_t>(grade);
    load.amount = 7;
    return load;
}

// The flagship with the given number of cargo-hold cabins and goods in every entry.
void GiveHolds(CShip& ship, int holds) {
    int placed = 0;
    for (int p = 3; p < kPostSlotCount; ++p) {
        if (ship.GetCabinKind(p) == kHoldKind) ship.SetCabinKind(p, 24);
        if (placed < holds && ship.GetCabinKind(p) == 24) {
            ship.SetCabinKind(p, kHoldKind);
            ++placed;
        }
    }
    for (int slot = 0; slot < kShipLoadCount; ++slot)
        ship.SetLoadEntry(slot, Goods(slot + 1, 2));
}

using BaseWarehouseTest = test::PortTest;

TEST_F(BaseWarehouseTest, HoldsBeyondTheCabinsAndAFullWarehouseKeepTheirGoods) {
    CShip& ship = Ship(0);
    GiveHolds(ship, 3);
    EXPECT_EQ(base::UsableHolds(ship), 3);
    base::CTmpWarehouse store;
    // Entries 4 and 5 lie beyond the three holds.
    EXPECT_EQ(store.UnloadToWarehouse(ship, 3), -1);
    EXPECT_EQ(store.UnloadToWarehouse(ship, 4), -1);
    EXPECT_EQ(store.UnloadToWarehouse(ship, 1), 2);
    EXPECT_TRUE(ship.GetLoad(1).IsEmpty());
    EXPECT_EQ(store.Place(0).load, Goods(2, 2));
    EXPECT_EQ(store.UnloadToWarehouse(ship, 1), -1);
    // Loading fills the first empty usable hold; the place empties.
    EXPECT_EQ(store.UnloadToWarehouse(ship, 0), 2);
    EXPECT_TRUE(store.LoadFromWarehouse(ship, 1));
    EXPECT_EQ(ship.GetLoad(0), Goods(1, 2));
    EXPECT_TRUE(store.Place(1).IsEmpty());
    EXPECT_TRUE(store.LoadFromWarehouse(ship, 0));
    EXPECT_EQ(ship.GetLoad(1), Goods(2, 2));
    EXPECT_TRUE(store.IsEmpty());
    // No empty hold: nothing moves.
    EXPECT_EQ(store.UnloadToWarehouse(ship, 2), 2);
    ship.SetLoadEntry(2, Goods(9, 1));
    EXPECT_FALSE(store.LoadFromWarehouse(ship, 0));
    EXPECT_FALSE(store.Place(0).IsEmpty());
    EXPECT_FALSE(store.LoadFromWarehouse(ship, 25));
    // Seven holds in the cabins still use five entries.
    GiveHolds(ship, 7);
    EXPECT_EQ(base::UsableHolds(ship), 5);
}

TEST_F(BaseWarehouseTest, AFullWarehouseLeavesTheGoodsInTheHold) {
    CShip& ship = Ship(0);
    base::CTmpWarehouse store;
    GiveHolds(ship, 5);
    int moved = 0;
    for (int round = 0; round < 5; ++round) {
        for (int hold = 0; hold < 5; ++hold)
            moved += store.UnloadToWarehouse(ship, hold) >= 0 ? 1 : 0;
        GiveHolds(ship, 5);
    }
    EXPECT_EQ(moved, 25);
    EXPECT_EQ(store.UnloadToWarehouse(ship, 0), -1);
    EXPECT_EQ(ship.GetLoad(0), Goods(1, 2));
}

class BaseHarbourScreenTest : public test::ScreenFixture<test::PortTest> {};

TEST_F(BaseHarbourScreenTest, SupplyCancelGivesEverythingBack) {
    SetCulture(9, false);
    Ship(0).SetSailors(40);
    Ship(0).SetWater(3);
    Ship(0).SetFood(4);
    SetMoney(800);
    const base::SSupplyState saved = base::SaveSupplyState();
    base::CSupplyView view(saved);
    ASSERT_EQ(view.Create(9, -1, nullptr), 1);
    view.ActivateView();
    const STriggerState trigger{};
    view.OnChildCommand(nullptr, 1, trigger);
    view.OnChildCommand(nullptr, 2, trigger);
    EXPECT_EQ(Ship(0).GetWater(), 43);
    EXPECT_EQ(Ship(0).GetFood(), 44);
    EXPECT_EQ(Money(), 800 - 40 * (PortWaterPrice() + PortFoodPrice()));
    EXPECT_GT(PortFoodPrice(), 0);
    const test::Picture565 shot = Frame();
    // The background inside the view, the stores rows written in white.
    int white = 0;
    for (int y = 16 + 8; y < 16 + 64; ++y)
        for (int x = 168 + 80; x < 168 + 264; ++x)
            white += shot.At(x, y) == 0xFFFF ? 1 : 0;
    EXPECT_GT(white, 10);
    if (platform::TextFaceAvailable()) {
        EXPECT_TRUE(test::MatchesGolden("base_harbour_supply", shot));
    }
    EXPECT_EQ(view.OnChildCommand(nullptr, 5, trigger), 1);
    EXPECT_EQ(view.GetModalResult(), 5);
    EXPECT_EQ(Ship(0).GetWater(), 3);
    EXPECT_EQ(Ship(0).GetFood(), 4);
    EXPECT_EQ(Money(), 800);
    view.DeactivateView();
    view.Release();
}

TEST_F(BaseHarbourScreenTest, CargoScreenShowsTheHoldsAndAsksBeforeGoodsAreLost) {
    GiveHolds(Ship(0), 3);
    base::CPortLoadOrganizeView view;
    ASSERT_EQ(view.Create(9, -1, nullptr), 1);
    view.ActivateView();
    EXPECT_EQ(view.GetSelectedSlot(), 0);
    EXPECT_EQ(view.CountHoldFrames(), 3);
    const STriggerState trigger{};
    // An empty slot has no ship: nothing is selected.
    view.OnChildCommand(nullptr, 3, trigger);
    EXPECT_EQ(view.GetSelectedSlot(), base::CPortLoadOrganizeView::kNoSlot);
    EXPECT_EQ(view.CountHoldFrames(), 0);
    view.OnChildCommand(nullptr, 0, trigger);
    view.OnChildCommand(nullptr, 5 + 1, trigger);
    EXPECT_TRUE(Ship(0).GetLoad(1).IsEmpty());
    EXPECT_FALSE(view.Warehouse().IsEmpty());
    const test::Picture565 shot = Frame();
    EXPECT_NE(shot.At(192 + 24, 8 + 152 + 24), shot.At(192 + 72 * 4 + 24, 8 + 152 + 24));
    if (platform::TextFaceAvailable()) {
        EXPECT_TRUE(test::MatchesGolden("base_harbour_cargo", shot));
    }
    // Goods left: 810 decides; no keeps the screen open.
    Script({0});
    view.OnChildCommand(nullptr, base::CPortLoadOrganizeView::kOkId, trigger);
    EXPECT_EQ(Lines(), std::vector<int>{810});
    EXPECT_NE(view.GetModalResult(), base::CPortLoadOrganizeView::kOkId);
    view.OnChildCommand(nullptr, 10, trigger);
    EXPECT_EQ(Ship(0).GetLoad(1), Goods(2, 2));
    Script({});
    view.OnChildCommand(nullptr, base::CPortLoadOrganizeView::kOkId, trigger);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(view.GetModalResult(), base::CPortLoadOrganizeView::kOkId);
    // Yes to 810 closes the screen; the goods left in the warehouse are lost, the rest stay.
    view.EndModal(-1);
    view.OnChildCommand(nullptr, 5 + 2, trigger);
    ASSERT_FALSE(view.Warehouse().IsEmpty());
    Script({1});
    view.OnChildCommand(nullptr, base::CPortLoadOrganizeView::kOkId, trigger);
    EXPECT_EQ(Lines(), std::vector<int>{810});
    EXPECT_EQ(view.GetModalResult(), base::CPortLoadOrganizeView::kOkId);
    EXPECT_TRUE(Ship(0).GetLoad(2).IsEmpty());
    EXPECT_EQ(Ship(0).GetLoad(0), Goods(1, 2));
    EXPECT_EQ(Ship(0).GetLoad(1), Goods(2, 2));
    view.DeactivateView();
    view.Release();
}

}  // namespace
}  // namespace nv7
