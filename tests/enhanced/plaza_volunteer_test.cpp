// The sailors' volunteers on the plaza: whether they come at all is one draw in 30 - share / 5,
// five fewer in the hero's home town; how many come is 50 and up at home, 30 and up elsewhere,
// no more than the fleet still lacks when it is short of its required crew. The crew screen is
// opened with that number only when the player takes them on.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "../town/facility_fixture.h"
#include "town/plaza/plaza_passers_by.h"
#include "world/force/force_element.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

class PlazaVolunteerTest : public test::FacilityTest {
protected:
    static constexpr int kSailor = 170;
    static constexpr int kRival = 2;

    PlazaVolunteerTest() {
        // A friendly rival shares the town: volunteers are neither needed against an enemy nor
        // held back by an unfriendly force.
        STownFixedRecord r = Town().GetFixedRecord();
        r.influence = {};
        r.influence[0] = {kHeroForce, 50};
        r.influence[1] = {kRival, 30};
        Town().SetupFromFixed(r);
        std::array<int, edition::kForceCount> forces{};
        const int n = ListForcesInArea(forces, Town().GetSeaAreaIndex());
        for (int i = 0; i < n; ++i) {
            const int f = forces[static_cast<std::size_t>(i)];
            if (f == kHeroForce) continue;
            CForce& force = GetForceTable().GetForce(f);
            force.SetRelationByte(kHeroForce, kRelationNormal);
            GetForceTable().GetForce(kHeroForce).SetRelationByte(f, kRelationNormal);
            force.AddGoodwill(kHeroForce, 100);
        }
        // The fleet is well short of its required crew.
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (CShip* ship = Fleet().GetFleetShip(place).GetShip()) ship->SetSailors(0);
    }
    static void SetHome(bool home) {
        GetForceTable().GetForce(kHeroForce).SetHomeTown(home ? kTown : kHomeTown);
    }
    // A generator state whose next draw satisfies the test.
    static std::uint32_t FindState(const std::function<bool(std::uint32_t)>& fits) {
        for (std::uint32_t s = 1; s < 100000; ++s)
            if (fits(s)) return s;
        ADD_FAILURE() << "no such state";
        return 1;
    }
    static int FirstDraw(std::uint32_t state, int n) {
        SetRandomState(state);
        return Random(n);
    }
};

TEST_F(PlazaVolunteerTest, TheHomeTownShortensTheOddsAndBringsMoreMen) {
    // More lacking than even a home town's volunteers: the count is theirs alone.
    ASSERT_GT(Fleet().GetRequiredSailors(), 60);
    // Share 50: one in 15 at home, one in 20 elsewhere.
    const std::uint32_t homeOnly =
        FindState([](std::uint32_t s) { return FirstDraw(s, 15) == 0 && FirstDraw(s, 20) != 0; });
    const std::uint32_t awayOnly =
        FindState([](std::uint32_t s) { return FirstDraw(s, 20) == 0 && FirstDraw(s, 15) != 0; });
    struct Case {
        bool home;
        std::uint32_t state;
        bool offered;
    };
    for (const Case c : {Case{true, homeOnly, true}, Case{false, homeOnly, false},
                         Case{false, awayOnly, true}, Case{true, awayOnly, false}}) {
        SetHome(c.home);
        screens.crewViews.clear();
        Answer({1});
        SetRandomState(c.state);
        VolunteerTalk(kSailor);
        EXPECT_EQ(Heard(874), c.offered) << c.home << " " << c.state;
        EXPECT_EQ(Heard(876), !c.offered) << c.home << " " << c.state;
        if (!c.offered) {
            EXPECT_TRUE(screens.crewViews.empty());
            continue;
        }
        ASSERT_EQ(screens.crewViews.size(), 1U);
        const int low = c.home ? 50 : 30;
        EXPECT_GE(screens.crewViews[0], low) << c.home;
        EXPECT_LE(screens.crewViews[0], low + 9) << c.home;
    }

    // Turned down: the sailor's own line, no crew screen.
    SetHome(true);
    screens.crewViews.clear();
    Answer({0});
    SetRandomState(homeOnly);
    VolunteerTalk(kSailor);
    EXPECT_TRUE(Heard(875));
    EXPECT_TRUE(screens.crewViews.empty());
}

}  // namespace
}  // namespace nv7
