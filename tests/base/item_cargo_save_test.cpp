// The base edition's game saved after the item card's round (equipping, a replaced kit, mounting
// over the figurehead that is lost) and goods moved through the cargo screen's warehouse from one
// ship's hold into another's loads and saves byte-identically, and the loaded game holds what
// was done.
#include <gtest/gtest.h>

#include "base_edition/town/harbour_screens.h"
#include "screens/item_books.h"

namespace nv7 {
namespace {

class BaseItemCargoSaveTest : public test::ItemBooksFixture {
protected:
    static void Holds(CShip& ship, int holds) {
        for (int p = 0; p < kCabinPositionCount; ++p)
            ship.SetCabinKind(p, p < holds ? 10 : 24);
    }
};

TEST_F(BaseItemCargoSaveTest, AGameSavedAfterItemsAndCargoLoadsAndSavesByteIdentically) {
    CShip& flagship = GetShipTable().GetShip(0);
    CShip& second = GetShipTable().GetShip(kSecondShip);
    Holds(flagship, 2);
    Holds(second, 3);
    const SShipLoad silk{7, 3, 40};
    const SShipLoad tea{4, 1, 12};
    flagship.SetLoadEntry(0, silk);
    flagship.SetLoadEntry(1, tea);
    second.SetLoadEntry(0, tea);

    RunItemRound();

    // The silk through the warehouse into the second ship's first empty hold.
    base::CTmpWarehouse warehouse;
    ASSERT_EQ(warehouse.UnloadToWarehouse(flagship, 0), silk.grade);
    ASSERT_TRUE(warehouse.LoadFromWarehouse(second, 0));
    ASSERT_TRUE(warehouse.IsEmpty());
    ASSERT_EQ(second.GetLoad(1), silk);
    ASSERT_TRUE(flagship.GetLoad(0).IsEmpty());

    const std::vector<std::uint8_t> saved = test::SaveGameImage();
    ASSERT_TRUE(test::LoadGameImage(saved));
    EXPECT_EQ(test::SaveGameImage(), saved);

    ExpectRoundOwners("after the load");
    EXPECT_EQ(GetShipTable().GetShip(kSecondShip).GetLoad(1), silk);
    EXPECT_TRUE(GetShipTable().GetShip(0).GetLoad(0).IsEmpty());
    EXPECT_EQ(GetShipTable().GetShip(0).GetLoad(1), tea);
    EXPECT_EQ(GetPersonTable().GetPerson(kOfficer).GetEquipment(3), kKits[3]);
    test::ExpectEveryItemInOnePlaceAtMost("the load");
}

}  // namespace
}  // namespace nv7
