// A game saved after the item card's round (equipping, a replaced kit, mounting over the
// figurehead that is lost), goods moved on the harbour's cargo screen and a new water share
// loads and saves byte-identically, and the loaded game holds what was done.
#include <gtest/gtest.h>

#include "screens/item_books.h"
#include "screens/organize_load_view.h"
#include "screens/supply_rate_view.h"

namespace nv7 {
namespace {

class ItemCargoSaveTest : public test::ItemBooksFixture {
protected:
    static void Holds(CShip& ship, int holds) {
        for (int p = 0; p < kCabinPositionCount; ++p)
            ship.SetCabinKind(p, p < holds ? 10 : 24);
    }
    static void Press(CView& view, int id) { view.OnChildCommand(nullptr, id, STriggerState{}); }
};

TEST_F(ItemCargoSaveTest, AGameSavedAfterItemsCargoAndShareLoadsAndSavesByteIdentically) {
    CShip& flagship = GetShipTable().GetShip(0);
    CShip& second = GetShipTable().GetShip(kSecondShip);
    Holds(flagship, 2);
    Holds(second, 3);
    const SShipLoad silk{7, 3, 40};
    const SShipLoad tea{4, 1, 12};
    flagship.SetLoadEntry(0, silk);
    flagship.SetLoadEntry(1, tea);

    RunItemRound();

    // The silk goes from the flagship through the pool into the second ship.
    {
        using View = COrganizeLoadView;
        View cargo(View::kHarbour);
        ASSERT_EQ(cargo.Create({}), 1);
        for (const int id :
             {View::kFirstShipCellId, View::kFirstShipId + 1, View::kFirstPoolId, View::kConfirmId})
            Press(cargo, id);
        EXPECT_TRUE(cargo.GetPool()[0].IsEmpty());
    }
    ASSERT_EQ(second.GetLoad(0), silk);
    ASSERT_EQ(flagship.CountLoads(), 1);

    // Seven steps up, confirmed.
    {
        CSupplyRateView share;
        ASSERT_EQ(share.Create(400), 1);
        for (int i = 0; i < 7; ++i)
            Press(share, CSupplyRateView::kUpId);
        Press(share, CSupplyRateView::kConfirmId);
    }
    ASSERT_EQ(GetPersonTable().GetPlayerPerson().GetWaterShare(), 57);

    const std::vector<std::uint8_t> saved = test::SaveGameImage();
    ASSERT_TRUE(test::LoadGameImage(saved));
    EXPECT_EQ(test::SaveGameImage(), saved);

    ExpectRoundOwners("after the load");
    EXPECT_EQ(GetShipTable().GetShip(kSecondShip).GetLoad(0), silk);
    EXPECT_EQ(GetShipTable().GetShip(0).CountLoads(), 1);
    EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetWaterShare(), 57);
    EXPECT_EQ(GetPersonTable().GetPerson(kOfficer).GetEquipment(3), kKits[3]);
    test::ExpectEveryItemInOnePlaceAtMost("the load");
}

}  // namespace
}  // namespace nv7
