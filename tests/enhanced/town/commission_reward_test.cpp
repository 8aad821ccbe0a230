/*
 * Checks what guild commissions pay: the factor between two sea areas, the reward of a request and
 * the debt behind a collection. The pricing tests fill one request again and again, so each amount
 * must come from the latest Set call alone. Hero and current town come from the fixture, and a
 * change to them lasts until the end of the test.
 */
#include "town/guild/commission_reward.h"

#include <gtest/gtest.h>

#include "sea/maps/route_travel.h"
#include "world/town/request_element.h"
#include "world/town/town_test_fixture.h"

namespace nv7 {
namespace {

class CommissionReward : public test::TownTest {
protected:
    // Hero 1 gives the plain rewards, since hero 0 would raise them by half.
    CommissionReward() {
        context_.hero = 1;
        upCalls_.currentTown = kLondon;
    }
    static constexpr int kLondon = 0;
    static constexpr int kPlymouth = 1;
};

TEST_F(CommissionReward, DistanceFactorsGrowWithTheSeaAreasBetween) {
    EXPECT_EQ(SeaAreaDistanceFactor(0, 0), 1);
    EXPECT_EQ(SeaAreaDistanceFactor(0, 5), 6);
    EXPECT_EQ(SeaAreaDistanceFactor(5, 0), 6);
    // The factor is not just the index difference plus one: that would give 4 here.
    EXPECT_EQ(SeaAreaDistanceFactor(3, 6), 3);
    EXPECT_EQ(SeaAreaDistanceFactor(8, 0), 1) << "outside the seven areas";
}

TEST_F(CommissionReward, KindsPayByRouteDistanceAndTheirFields) {
    // The amounts below assume a route of one hop, so a changed map stops the test here.
    ASSERT_EQ(CountRouteHops(kLondon, kPlymouth), 1);
    CRequest request;
    request.SetDeliverDocuments(kPlymouth);
    EXPECT_EQ(GetRequestReward(request), 1000u);
    request.SetCatchCriminal(kPlymouth);
    EXPECT_EQ(GetRequestReward(request), 800u + 27000u);
    request.SetGetRecommendationLetter();
    EXPECT_EQ(GetRequestReward(request), 150000u);

    // A letter of introduction pays less while the player holds one already.
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    request.SetGetIntroductionLetter();
    player.SetLetterHeld(2);
    EXPECT_EQ(GetRequestReward(request), 130000u);
    player.SetLetterHeld(0);
    EXPECT_EQ(GetRequestReward(request), 100000u);

    // Hero 0's guilds pay half as much again.
    context_.hero = 0;
    // The same one-hop delivery paid 1000 for hero 1, and 1000 * 3 / 2 = 1500.
    request.SetDeliverDocuments(kPlymouth);
    EXPECT_EQ(GetRequestReward(request), 1500u);
}

TEST_F(CommissionReward, ADebtCollectionInvolvesItsClientsDebt) {
    CRequest request;
    request.SetCollectDebt(kPlymouth);
    ASSERT_NE(request.GetTemplate(), kRequestTemplateNone);
    EXPECT_EQ(GetCommissionDebt(request), 140000u);
    // Refilled as another kind, the request must keep no debt from the collection.
    request.SetDeliverDocuments(kPlymouth);
    EXPECT_EQ(GetCommissionDebt(request), 0u);
}

}  // namespace
}  // namespace nv7
