// The base town screen: picture numbers, places and ids; the screen on the base demo folder with
// a point for every facility the town has (all twelve), the tip, the pan after 33 frames, and the
// tear-down leaving views and surfaces as they were.
#include <gtest/gtest.h>

#include <optional>

#include "base_edition/town/town_visit.h"
#include "base_edition/town/town_windows.h"
#include "town/town_info.h"
#include "town/town_screen_fixture.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

int CountBaseTownLinks(const CSimpleList& list) {
    int n = 0;
    for (const CSimpleLink* link = list.Head(); link != nullptr; link = link->Next())
        ++n;
    return n;
}

TEST(BaseTownPictures, TownsTakeTheirTableEntries) {
    struct SCase {
        int town;
        int picture;
    };
    constexpr SCase kCases[] = {{0, 0},   {2, 2},   {65, 40}, {58, 36}, {59, 47}, {60, 47},
                                {32, 43}, {75, 43}, {76, 44}, {84, 45}, {85, 46}, {71, 48},
                                {1, 42},  {86, 42}, {31, 42}, {57, 34}};
    for (const SCase& c : kCases)
        EXPECT_EQ(BaseEditionTownPicture(c.town), c.picture) << c.town;
}

TEST(BaseTownPictures, PlacesIdsAndSecondSet) {
    EXPECT_FALSE(base::UsesSecondSet(57));
    EXPECT_TRUE(base::UsesSecondSet(58));
    EXPECT_TRUE(base::UsesSecondSet(60));
    EXPECT_FALSE(base::UsesSecondSet(61));
    // Facilities 6 and 7 share one place in towns 58-60.
    EXPECT_EQ(base::BaseMapPointRect(6, true), base::BaseMapPointRect(7, true));
    EXPECT_EQ(base::BaseMapPointRect(0, true), (SRect{398, 28, 486, 90}));
    EXPECT_EQ(base::BaseMapPointRect(11, false), (SRect{384, 309, 488, 397}));
    EXPECT_EQ(base::BaseMapPointRect(12, false), SRect{});
    // Left to right: sea-area map, deck, information menu, crew, system menu.
    const int ids[5] = {15, 14, 12, 13, 16};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(base::BaseCommandId(k), ids[k]) << k;
    EXPECT_EQ(base::BaseCommandId(5), -1);
    EXPECT_EQ(base::BaseCommandRect(4), (SRect{400, 456, 480, 472}));
}

class BaseTownWindowsTest : public test::TownScreenFixture {
protected:
    void TearDown() override {
        baseScene.reset();
        test::TownScreenFixture::TearDown();
    }
    std::optional<base::CTownScene> baseScene;
};

TEST_F(BaseTownWindowsTest, CityPicturesAwayFromTheHarbourSide) {
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        const int first = BaseEditionTownPicture(t);
        for (int f : {1, 2, 3})
            EXPECT_EQ(GetTownPictureNumber(town, f), first) << t;
        for (int f : {0, 4, 13})
            EXPECT_EQ(GetTownPictureNumber(town, f), first + (town.IsCity() ? 1 : 0)) << t;
    }
}

TEST_F(BaseTownWindowsTest, TheScreenShowsFramePictureHeaderMoneyAndEveryPoint) {
    const int views = CountBaseTownLinks(ViewManager());
    const int surfaces = CountBaseTownLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
    // A town with every facility gets all twelve points.
    CTown& town = GetTownTable().GetTown(kHomeTown);
    for (int f = 0; f < kFacilityCount; ++f)
        town.SetFacility(f, true);
    baseScene.emplace();
    ASSERT_EQ(baseScene->CreateWindows(), 1);
    base::CTownSceneView* view = baseScene->GetBaseView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CountPoints(), 12);
    for (int f = 0; f < kFacilityCount; ++f) {
        ASSERT_NE(view->FindPoint(f), nullptr) << f;
        EXPECT_EQ(view->FindPoint(f)->GetScreenRect(), base::BaseMapPointRect(f, false)) << f;
    }
    ASSERT_NE(baseScene->GetMoneyWindow(), nullptr);
    EXPECT_EQ(baseScene->GetMoneyWindow()->GetScreenRect(), (SRect{304, 424, 480, 440}));
    const test::Picture565 shot = Frame();
    // The frame's wood, the picture in its window, the header's background.
    EXPECT_NE(shot.At(8, 240), 0);
    EXPECT_NE(shot.At(200, 200), shot.At(8, 240));
    EXPECT_NE(shot.At(560, 240), shot.At(8, 240));
    // The five buttons over the system strip.
    for (int k = 0; k < 5; ++k) {
        const SRect r = base::BaseCommandRect(k);
        EXPECT_NE(shot.At(r.left + 40, r.top + 8), shot.At(r.left + 40, r.top - 8)) << k;
    }
    int moneyWhite = 0;
    for (int y = 424; y < 440; ++y)
        for (int x = 347; x < 480; ++x)
            moneyWhite += shot.At(x, y) == 0xFFFF ? 1 : 0;
    EXPECT_GT(moneyWhite, 4);

    baseScene->DestroyWindows();
    EXPECT_EQ(baseScene->GetBaseView(), nullptr);
    EXPECT_EQ(baseScene->GetMoneyWindow(), nullptr);
    EXPECT_EQ(CountBaseTownLinks(ViewManager()), views);
    EXPECT_EQ(CountBaseTownLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces);
}

TEST_F(BaseTownWindowsTest, HoverShowsTheTipAndPansOnThe34thFrame) {
    CTown& town = GetTownTable().GetTown(kHomeTown);
    town.SetFacility(kFacilityPlaza, true).SetFacility(kFacilityGuild, true);
    baseScene.emplace();
    ASSERT_EQ(baseScene->CreateWindows(), 1);
    base::CMapPointView* plaza = baseScene->GetBaseView()->FindPoint(kFacilityPlaza);
    ASSERT_NE(plaza, nullptr);
    plaza->OnHover(1);
    EXPECT_EQ(plaza->GetHovered(), kFacilityPlaza);
    EXPECT_TRUE(ScreenEffect().GetTipBalloon().IsShown());
    for (int i = 0; i < base::kPanAfterFrames; ++i)
        plaza->Update();
    EXPECT_FALSE(plaza->IsPanning());
    EXPECT_EQ(baseScene->GetPanOffset(), CTownScene::kMiddlePan);
    plaza->Update();
    EXPECT_TRUE(plaza->IsPanning());
    plaza->Update();
    EXPECT_EQ(baseScene->GetPanOffset(), CTownScene::kMiddlePan + 1);
    // Leaving clears the counter and the tip but not the pan already running.
    plaza->OnHover(0);
    EXPECT_EQ(plaza->GetHovered(), base::kNoFacility);
    EXPECT_FALSE(ScreenEffect().GetTipBalloon().IsShown());
    plaza->Update();
    EXPECT_EQ(baseScene->GetPanOffset(), CTownScene::kMiddlePan + 2);
    // A click on any point clears every counter and pan; an unknown id is ignored.
    const STriggerState trigger{};
    EXPECT_EQ(baseScene->GetBaseView()->OnChildCommand(nullptr, -3, trigger), 0);
    EXPECT_EQ(baseScene->GetBaseView()->OnChildCommand(nullptr, 17, trigger), 0);
    EXPECT_EQ(baseScene->GetBaseView()->OnChildCommand(nullptr, kFacilityGuild, trigger), 1);
    EXPECT_FALSE(plaza->IsPanning());
    EXPECT_EQ(baseScene->GetBaseView()->GetModalResult(), kFacilityGuild);
}

TEST_F(BaseTownWindowsTest, TownsFiftyEightToSixtyShowTheSecondSetOfPoints) {
    // The demo folder's point pictures have the sizes of their places: 80 x 64 for the plaza,
    // 88 x 62 for its second-set picture 12.
    base::STownWindowPictures pictures;
    for (const bool second : {false, true}) {
        pictures.Load(second);
        for (int f = 0; f < kFacilityCount; ++f) {
            const SRect place = base::BaseMapPointRect(f, second);
            ASSERT_NE(pictures.points[static_cast<std::size_t>(f)], nullptr);
            EXPECT_EQ(pictures.points[static_cast<std::size_t>(f)]->GetWidth(), place.Width())
                << f << " " << second;
            EXPECT_EQ(pictures.points[static_cast<std::size_t>(f)]->GetHeight(), place.Height())
                << f << " " << second;
        }
    }
    pictures.Release();
    // The scene takes the second set in those towns only.
    for (const int t : {57, 58, 60, 61}) {
        Fleet().SetTownByte(t);
        baseScene.emplace();
        ASSERT_EQ(baseScene->CreateWindows(), 1);
        EXPECT_EQ(baseScene->IsSecondSet(), t >= 58 && t <= 60) << t;
        baseScene.reset();
    }
}

}  // namespace
}  // namespace nv7
