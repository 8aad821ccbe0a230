// The base program's discovery visit: movies by scene, the reward counted twice into the area's
// power, the odds of new wants with none or four of the special items, the gate's four days, and
// a town without ruins that changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "base_edition/town/ruins_visit.h"
#include "platform/folders.h"
#include "platform/window.h"
#include "support/golden_frame.h"
#include "support/headless_platform.h"
#include "support/test_paths.h"
#include "town/facility_fixture.h"
#include "ui/shell/main_window.h"
#include "ui/sound/movie_player.h"
#include "ui/view_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/save/system_data.h"
#include "world/town/remains_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

class BaseRuinsVisitTest : public test::FacilityTest {
protected:
    static constexpr int kShareTown = 30;

    BaseRuinsVisitTest() {
        SetRuinsOf(5);
        GetTownTable().GetTown(kShareTown).ChangeShare(kHeroForce, 20, false, false);
    }
    // The town's four products are good 3, needing no development.
    static void SetRuinsOf(int ruins) {
        STownFixedRecord r = Town().GetFixedRecord();
        r.ruins = ruins;
        for (STownFixedProduct& p : r.products)
            p = {3, 0, 10};
        r.slots = {};
        Town().SetupFromFixed(r);
    }
    static void HoldSpecialItems(int n) {
        for (int i = 0; i < 7; ++i)
            GetItemTable().GetItem(148 + i).SetInStore(i < n);
    }
    // Whether the new-wants step ran (and found a product) in one visit.
    bool Spread(int facility, int draw) {
        GetTownTable().GetTown(kShareTown).SetSecondWanted(edition::kTradeGoodNone, 0);
        NextDraw(facility == 11 ? 3 : 5, draw);
        Answer({});
        base::DiscoverRuinsVisit(&scene, facility);
        return !GetTownTable().GetTown(kShareTown).GetWantedEntry(1)->IsEmpty() || Heard(196);
    }
};

TEST(BaseMovies, ScenesMapToTheirMovies) {
    const int cases[][2] = {{0, 1}, {1, 0}, {2, 2}, {4, 0}, {5, 4}, {20, 19}, {-1, 1}, {21, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(base::MovieOfScene(c[0]), c[1]) << c[0];
    EXPECT_FALSE(base::PlayMovieByNumber(4, true));
}

TEST_F(BaseRuinsVisitTest, TheRewardIsCountedTwiceAndTheGatePassesFourDays) {
    const int area = Town().GetSeaAreaIndex();
    const int power = GetForceTable().GetForce(kHeroForce).GetAreaPower(area);
    HoldSpecialItems(0);
    NextDraw(5, 4);
    const std::uint32_t ticks = GetWorld().GetTickCount();
    Answer({});
    base::DiscoverRuinsVisit(&scene, 9);
    EXPECT_TRUE(GetRemainsTable().IsDiscovered(5));
    EXPECT_EQ(Lines(), (std::vector<int>{191, 192}));
    EXPECT_EQ(GetForceTable().GetForce(kHeroForce).GetAreaPower(area),
              power + 2 * RemainsReward(9, area));
    EXPECT_EQ(GetWorld().GetTickCount(), ticks);
    // At the gate four days pass; the ruins are known already, so no reward comes.
    Answer({});
    base::DiscoverRuinsVisit(&scene, 11);
    EXPECT_EQ(GetWorld().GetTickCount() - ticks, 4U * 48);
}

TEST_F(BaseRuinsVisitTest, OddsOfNewWantsFollowTheSpecialItemsHeld) {
    ASSERT_TRUE(Town().IsProductAvailable(0));
    // None held: only a draw of 0 (1 in 5, 1 in 3 at the gate) lets the step run.
    HoldSpecialItems(0);
    EXPECT_TRUE(Spread(9, 0));
    EXPECT_FALSE(Spread(9, 1));
    EXPECT_TRUE(Spread(11, 0));
    EXPECT_FALSE(Spread(11, 2));
    // Four held: even the highest draw of the ruins and the church runs it.
    HoldSpecialItems(4);
    EXPECT_TRUE(Spread(10, 4));
    EXPECT_TRUE(Spread(9, 4));
}

TEST_F(BaseRuinsVisitTest, ATownWithoutRuinsChangesNothing) {
    SetRuinsOf(25);
    const int area = Town().GetSeaAreaIndex();
    const int power = GetForceTable().GetForce(kHeroForce).GetAreaPower(area);
    Answer({});
    base::DiscoverRuinsVisit(&scene, 11);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(GetForceTable().GetForce(kHeroForce).GetAreaPower(area), power);
    for (int r = 0; r < CRemainsElement::kCount; ++r)
        EXPECT_FALSE(GetRemainsTable().IsDiscovered(r));
}

// The ruins' movie on the demo folder: its last picture, as the player sees it before the news
// of the discovery.
class BaseRuinsMovieTest : public test::ViewTest {
protected:
    void SetUp() override {
        test::ViewTest::SetUp();
        GetSystemData().SetDefaults();
        const std::filesystem::path demo = nv7::test::BaseDemoDataDir();
        if (!platform::FindFileIn(demo, "Data\\m04")) GTEST_SKIP() << "no demo folder";
        platform::SetGameFolder(demo);
        ASSERT_EQ(MainWindow().Create(false), 1);
        SMainWindowHooks hooks;
        BindMovieHooks(hooks);
        MainWindow().SetHooks(hooks);
        if (MoviePlayer().Init(&MainWindow()) != 1) GTEST_SKIP() << "no movie service";
        started_ = true;
    }
    void TearDown() override {
        if (started_) {
            MoviePlayer().Release();
            MainWindow().SetHooks({});
            platform::DestroyMainWindow();
            platform::ClearQuit();
        }
        GetSystemData().SetDefaults();
        test::ViewTest::TearDown();
    }

    test::HeadlessPlatform headless;
    bool started_ = false;
};

TEST_F(BaseRuinsMovieTest, TheRuinsMoviePlaysToItsLastPicture) {
    const int before = platform::PresentedFrameCount();
    // Ruins 5 play movie m04.
    EXPECT_TRUE(base::PlayMovieByNumber(5, true));
    EXPECT_GT(platform::PresentedFrameCount(), before + 5);
    const platform::CapturedFrame& last = platform::LastPresentedFrame();
    test::Picture565 shot;
    shot.width = last.width;
    shot.height = last.height;
    shot.pixels = last.pixels;
    ASSERT_EQ(shot.width, 640);
    EXPECT_TRUE(test::MatchesGolden("base_ruins_movie", shot));
}

}  // namespace
}  // namespace nv7
