// A pirate hunt whose leader commands no fleet (his fleet lost its record since the offer was
// made): accepting it holds the commission and sends no fleet out, leaving every fleet's order
// as it was instead of acting on the fleet table's none value.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "../town/guild_fixture.h"
#include "town/guild/commissions.h"
#include "world/fleet/fleet_element.h"
#include "world/town/request_element.h"

namespace nv7 {
namespace {

class GuildPirateHuntTest : public test::GuildTest {
protected:
    // Commander, order and target of every fleet.
    static std::vector<std::array<int, 4>> Fleets() {
        std::vector<std::array<int, 4>> out;
        for (int n = 0; n < edition::kFleetCount; ++n) {
            const CFleet& f = GetFleetTable().GetFleet(n);
            out.push_back(
                {f.IsInUse() ? 1 : 0, f.GetCommanderIndex(), f.GetOrder(), f.GetOrderTarget()});
        }
        return out;
    }
};

TEST_F(GuildPirateHuntTest, AHuntOfALeaderWithoutAFleetSendsNoFleetOut) {
    Town().SetDiscovered(true);
    SetMoney(10000);
    // A person who commands none of the fleets.
    int leader = 120;
    while (GetFleetTable().FindFleetOfCommander(leader) != edition::kFleetNone)
        ++leader;
    CRequest& offer = GetRequestTable().GetRequest(0);
    offer.SetHuntPirates(leader);
    ASSERT_EQ(offer.GetKind(), RequestKind::HuntPirates);
    const std::vector<std::array<int, 4>> fleets = Fleets();
    presenter_.answers.assign({0, 1});
    guild.AcceptCommission();
    ASSERT_TRUE(HoldsCommission());
    EXPECT_EQ(GetRequestTable().GetAcceptedRequest().GetKind(), RequestKind::HuntPirates);
    EXPECT_EQ(GetRequestTable().GetAcceptedRequest().GetPirateLeader(), leader);
    EXPECT_EQ(Fleets(), fleets);
}

}  // namespace
}  // namespace nv7
