// The exchange delivers the accepted goods commission that ends at its town.
#include <gtest/gtest.h>

#include "town/trade_fixture.h"
#include "world/town/request_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

using test::TradeVisitTest;

TEST_F(TradeVisitTest, AGoodsCommissionEndingHereIsDeliveredOnlyWhenTheFleetCarriesItAll) {
    CRequest& request = GetRequestTable().GetRequest(CRequestElement::kAccepted);
    request.SetTransportGoods(kTown, 7, 3);
    ASSERT_EQ(request.GetAmount(), 3);
    SetHolds(0, 5);
    CShip& ship = *CTrade::GetDealShip(0);
    ship.SetLoad(0, 7, 3, 0);
    ship.SetLoad(1, 7, 3, 0);
    Visit({});
    EXPECT_EQ(Fleet().CountCargo(7), 2);
    EXPECT_NE(Lines().front(), 2883);
    ship.SetLoad(2, 7, 3, 0);
    Visit({});
    EXPECT_EQ(Fleet().CountCargo(7), 0);
    EXPECT_EQ(Lines().front(), 2883);
    EXPECT_NE(GetPersonTable().GetPlayerPerson().GetPlayerFlags() & 0x8u, 0U);
    // Done once: the next visit delivers nothing.
    ship.SetLoad(0, 7, 3, 0);
    ship.SetLoad(1, 7, 3, 0);
    ship.SetLoad(2, 7, 3, 0);
    Visit({});
    EXPECT_EQ(Fleet().CountCargo(7), 3);
}

}  // namespace
}  // namespace nv7
