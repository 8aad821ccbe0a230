// The base edition's ship information panel and the information-menu lists: the arrows at the
// ends of the list, the figurehead and captain buttons, food written before water, a hold mark
// and a goods icon per cargo box, an empty list refused, docked ships grouped by town, and the
// kind menu showing only the kinds held.
#include <gtest/gtest.h>

#include <vector>

#include "base_edition/screens/information_lists.h"
#include "base_edition/screens/ship_information_view.h"
#include "game/held_items.h"
#include "platform/text_face.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"
#include "ui/views/menu.h"
#include "world/person/item.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

using Panel = base::CShipInformationView;

class BaseShipInformationTest : public test::PanelFixture {
protected:
    static constexpr SPoint kAt{100, 80};

    // Hero 0's flagship and two more ships, the second captained from outside the force.
    void SetUp() override {
        PanelFixture::SetUp();
        if (IsSkipped()) return;
        AddShip(1, 11, 40);
        Officer(40);
        AddShip(2, 12, 150);
    }

    static std::vector<ShipRef> HeroShips() {
        return {MakeShipRef(0, 0), MakeShipRef(0, 11), MakeShipRef(0, 12)};
    }
};

TEST_F(BaseShipInformationTest, ArrowsShowOnlyTowardsTheRestOfTheList) {
    const std::vector<ShipRef> ships = HeroShips();
    Panel panel;
    ASSERT_EQ(panel.Create(ships, 0, -1, nullptr, &kAt, 400), 1);
    panel.ActivateView();
    const struct {
        int asked;
        int shown;
        bool previous;
        bool next;
    } cases[] = {
        {0, 0, false, true}, {1, 1, true, true}, {9, 2, true, false}, {-5, 0, false, true}};
    for (const auto& c : cases) {
        panel.SetIndex(c.asked);
        EXPECT_EQ(panel.GetIndex(), c.shown) << c.asked;
        EXPECT_EQ(panel.FindChild(Panel::kPreviousId)->IsShown() != 0, c.previous) << c.asked;
        EXPECT_EQ(panel.FindChild(Panel::kNextId)->IsShown() != 0, c.next) << c.asked;
    }
    panel.Release();

    const ShipRef one[] = {MakeShipRef(0, 11)};
    Panel single;
    ASSERT_EQ(single.Create(one, 0, -1, nullptr, &kAt, 400), 1);
    single.ActivateView();
    EXPECT_FALSE(single.FindChild(Panel::kPreviousId)->IsShown());
    EXPECT_FALSE(single.FindChild(Panel::kNextId)->IsShown());
    single.Release();

    // No ship to show: nothing is built and nothing indexes before the list.
    Panel empty;
    EXPECT_EQ(empty.Create({}, 0, -1, nullptr, &kAt, 400), 0);
    empty.SetIndex(0);
    EXPECT_EQ(empty.GetIndex(), -1);
    base::ShowShipInformation({}, 0, nullptr, 400);
}

TEST_F(BaseShipInformationTest, FigureheadAndCaptainButtonsFollowTheShip) {
    GetShipTable().GetShip(11).SetFigurehead(2);
    const std::vector<ShipRef> ships = HeroShips();
    Panel panel;
    ASSERT_EQ(panel.Create(ships, 0, -1, nullptr, &kAt, 400), 1);
    panel.ActivateView();
    const struct {
        int index;
        bool figurehead;
        bool captain;
    } cases[] = {
        {0, false, true},   // the player captains his flagship
        {1, true, true},    // an officer of the hero's force
        {2, false, false},  // a captain outside the force
    };
    for (const auto& c : cases) {
        panel.SetIndex(c.index);
        EXPECT_EQ(panel.FindChild(Panel::kFigureheadId)->IsShown() != 0, c.figurehead) << c.index;
        EXPECT_EQ(panel.FindChild(Panel::kCaptainId)->IsShown() != 0, c.captain) << c.index;
    }
    panel.Release();
}

TEST_F(BaseShipInformationTest, TheCaptureShowsNumbersFoodBeforeWaterHoldsAndGoods) {
    CShip& ship = GetShipTable().GetShip(11);
    ship.SetFood(8888);
    ship.SetWater(0);
    ship.SetLoad(0, 3, 1, 20);
    // Seven holds: only the five boxes of the panel get a mark.
    for (int p = 20; p < 27; ++p)
        ship.SetCabinKind(p, 10);
    const std::vector<ShipRef> ships = HeroShips();
    Panel panel;
    ASSERT_EQ(panel.Create(ships, 1, -1, nullptr, &kAt, 400), 1);
    panel.ActivateView();
    const test::Picture565 shot = Frame();
    const auto at = [](SRect r) {
        return SRect{r.left + kAt.x, r.top + kAt.y, r.right + kAt.x, r.bottom + kAt.y};
    };
    // Name, captain line and the durability figures are written in white.
    EXPECT_GT(Count(shot, at({20, 19, 200, 31}), kWhite), 20);
    EXPECT_GT(Count(shot, at({20, 42, 200, 54}), kWhite), 20);
    EXPECT_GT(Count(shot, at({76, 75, 190, 87}), kWhite), 10);
    // "%8s+%8s": four digits of food in the first field, one of water in the second.
    const int food = Count(shot, at({76, 122, 124, 134}), kWhite);
    const int water = Count(shot, at({130, 122, 178, 134}), kWhite);
    EXPECT_GT(food, 2 * water);
    EXPECT_GT(water, 0);
    // The goods' icon covers its box; the other boxes show the hold mark only.
    EXPECT_EQ(dynamic_cast<base::CShipLoadView*>(panel.FindChild(Panel::kFirstLoadId))->GetGoods(),
              3);
    EXPECT_FALSE(panel.FindChild(Panel::kFirstLoadId + 1)->IsShown());
    const auto centre = [&](int box) {
        const SRect r = at(Panel::LoadBox(box));
        return shot.At(r.left + 24, r.top + 24);
    };
    EXPECT_EQ(centre(1), centre(4));
    EXPECT_NE(centre(0), centre(4));
    panel.Release();
}

TEST_F(BaseShipInformationTest, CaptureOfAnEscortWithCaptainNumbersAndCargo) {
    if (!platform::TextFaceAvailable()) GTEST_SKIP() << "no typeface";
    CShip& ship = GetShipTable().GetShip(11);
    ship.SetName("白鷗");
    ship.SetFood(340);
    ship.SetWater(120);
    ship.SetSailors(37);
    ship.SetFigurehead(2);
    // Three holds, two of them filled with different goods.
    for (int p = 20; p < 23; ++p)
        ship.SetCabinKind(p, 10);
    ship.SetLoad(0, 3, 1, 20);
    ship.SetLoad(2, 5, 2, 15);
    const std::vector<ShipRef> ships = HeroShips();
    Panel panel;
    ASSERT_EQ(panel.Create(ships, 1, -1, nullptr, &kAt, 400), 1);
    panel.ActivateView();
    const test::Picture565 shot =
        test::CropPicture(Frame(), {kAt.x, kAt.y, kAt.x + Panel::kWidth, kAt.y + Panel::kHeight});
    EXPECT_TRUE(test::MatchesGolden("base_ship_information", shot));
    panel.Release();
}

TEST_F(BaseShipInformationTest, DockedShipsComeGroupedByTownInRisingOrder) {
    for (int s = 0; s < kSavedShipCount; ++s)
        GetShipTable().GetShip(s).SetDockTown(edition::kTownNone);
    const struct {
        int ship;
        int town;
    } docked[] = {{20, 30}, {21, 5}, {22, 30}, {23, 2}, {24, 5}};
    for (const auto& d : docked)
        Ship(d.ship).SetDockTown(d.town);
    std::vector<int> ships;
    ASSERT_EQ(ListShipsInAnyDock(ships, true), 5);
    std::vector<int> towns;
    for (const int s : ships)
        towns.push_back(GetShipTable().GetShip(s).GetDockTown());
    EXPECT_EQ(towns, (std::vector<int>{2, 5, 5, 30, 30}));
    ASSERT_EQ(ListShipsInAnyDock(ships, false), 5);
    EXPECT_EQ(ships.front(), 20);
}

TEST_F(BaseShipInformationTest, SlowHullsAndSeaCreaturesByType) {
    const struct {
        int type;
        bool slow;
        bool creature;
    } cases[] = {{19, false, false}, {20, true, false}, {23, true, false}, {24, false, false},
                 {30, true, false},  {33, true, false}, {34, false, true}, {38, false, true}};
    for (const auto& c : cases) {
        const CShip& ship = Ship(40, c.type);
        EXPECT_EQ(ship.IsSlowType(), c.slow) << c.type;
        EXPECT_EQ(ship.IsCreature(), c.creature) << c.type;
    }
}

TEST_F(BaseShipInformationTest, TheKindMenuShowsOnlyKindsHeld) {
    std::vector<int> items;
    int kindHeld = -1;
    for (int item = 0; item < edition::kItemCount && items.empty(); ++item)
        if (GetItemTable().GetItem(item).GetKind() == 4) {
            items.push_back(item);
            kindHeld = 4;
        }
    ASSERT_EQ(kindHeld, 4);
    base::CItemKindMenuData menu(items);
    EXPECT_EQ(menu.GetCount(), 13);
    EXPECT_STREQ(menu.GetText(0), "全部");
    EXPECT_STREQ(menu.GetText(12), "取消");
    for (int i = 1; i <= 11; ++i)
        EXPECT_EQ(menu.IsVisible(i), i == kindHeld + 1 ? 1 : 0) << i;
    EXPECT_EQ(menu.IsCancelEntry(12), 1);
}

TEST_F(BaseShipInformationTest, HeldTreasuresAnswerNothingHeldOrTheKindMenusCancel) {
    for (int item = 0; item < edition::kItemCount; ++item)
        GetItemTable().GetItem(item).SetInStore(false);
    const MenuRunner previous = BindMenuRunner([](CMenuData& menu) {
        return menu.GetCount() - 1;  // "取消"
    });
    EXPECT_EQ(base::ShowHeldTreasures(), 0);
    ASSERT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).size(), 1U);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId)[0].id, 260);
    GetItemTable().GetItem(3).SetInStore(true);
    EXPECT_EQ(base::ShowHeldTreasures(), 1);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).size(), 1U);
    BindMenuRunner(previous);
}

}  // namespace
}  // namespace nv7
