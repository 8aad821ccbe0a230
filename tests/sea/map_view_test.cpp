/*
 * Drives the sea view from creation to teardown: golden pictures in both modes, a create that
 * fails, clicks, layers, overlays and the aurora's tilt. Clicks are checked twice, first as a bare
 * decision computed from the projection, then through a live view that passes the result on to a
 * recording owner. Map points are turned into screen points by the view's own projection, so those
 * clicks do not rest on fixed pixels. The tests work on the fixture's shared fleets, tables and
 * settings and change them in place.
 */
#include <gtest/gtest.h>

#include "sea/ocean/ocean_still_sprite.h"
#include "sea/sea_view_fixture.h"
#include "sea/view/draw_ship_manager.h"
#include "sea/view/sea_projection.h"
#include "sea/view/sea_sprites.h"
#include "sea/view/ship_sprite.h"
#include "sea/view/sky_sprite.h"
#include "sea/view/weather_sprite.h"
#include "support/headless_platform.h"
#include "support/running_frames.h"
#include "support/temp_folder.h"
#include "ui/views/view.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

class MapViewTest : public test::SeaViewTest {
protected:
    // The position is held twice, as the fleet's world point and as unit 0's point in fine units,
    // kFineScale to one world unit. Both are set together, or the fleet and its ship would lie
    // apart.
    void MoveFleetTo(SWorldPoint at) {
        Fleet().SetPosition(at);
        Unit(0).finePosition = {at.x * kFineScale, at.y * kFineScale};
    }
};

TEST_F(MapViewTest, CapturesOfBothSeaModes) {
    MakeBattleScene();
    for (const bool threeD : {true, false}) {
        for (const int quality : {0, 2}) {
            GetSystemData().SetDisplayMode(quality);
            // Seeded again for each capture, before the view is made, so that a picture does not
            // depend on how many random numbers the earlier ones drew.
            SetRandomState(20240611);
            MakeView(threeD);
            ShowBattleDetails();
            Frame(2);
            const std::string name = std::string("sea_view_") + (threeD ? "3d" : "flat") + "_q" +
                                     std::to_string(quality);
            EXPECT_TRUE(test::MatchesGolden(GoldenName(name), SeaPicture()));
            view.reset();
        }
    }
}

TEST_F(MapViewTest, AFailedCreateReleasesEverything) {
    const test::TempFolder empty;  // no Chip.nv7 in the game folder
    for (const bool threeD : {true, false}) {
        Settings().rendering3d = threeD ? 1 : 0;
        CMapView failed;
        EXPECT_EQ(failed.Create(kSeaViewRect, 1, nullptr, &map, nullptr), 0);
        EXPECT_FALSE(failed.GetMapData());
        EXPECT_FALSE(failed.GetShipManager());
        EXPECT_FALSE(failed.GetSolidSea());
        EXPECT_FALSE(failed.GetFlatSea());
        EXPECT_FALSE(failed.GetSky());
        EXPECT_FALSE(failed.GetWeather());
        // An empty top screen shows that no sprite added before the failure stayed behind.
        EXPECT_TRUE(GetDisplay().GetTopScreen()->IsEmpty());
    }
}

TEST_F(MapViewTest, ClicksReachUnitsReArmPlacesAndSteer) {
    MakeView(false);
    Frame(1);
    const C3DMapData& projection = *view->GetMapData();
    auto screenOf = [&](int x, int y) {
        SPoint p{x, y};
        EXPECT_TRUE(projection.MapPointToScreen(p));
        return p;
    };
    // The fleet's own point: nothing.
    SMapClick own = DecideMapClick(projection, screenOf(128, 192), 98, 25, false);
    EXPECT_EQ(own.unit, 0);  // its own ship lies there
    // With no mobile ship there is nothing to hit at this point, so the second call reaches the
    // rule for a click on the fleet's own place. The link is put back at once because the later
    // checks need it.
    Fleet().GetFleetShip(0).SetMobileShip(kNoMobileShip);
    own = DecideMapClick(projection, screenOf(128, 192), 98, 25, false);
    Fleet().GetFleetShip(0).SetMobileShip(0);
    EXPECT_FALSE(own.steer);
    // The sky: no steering.
    EXPECT_FALSE(DecideMapClick(projection, {248, 50}, 98, 25, false).steer);
    // The sea to the north-east: steer there, unless anchored.
    const SMapClick sea = DecideMapClick(projection, screenOf(188, 132), 98, 25, false);
    EXPECT_TRUE(sea.steer);
    EXPECT_NEAR(sea.course.value, 32, 1);  // north-east, within the screen's rounding
    EXPECT_FALSE(DecideMapClick(projection, screenOf(188, 132), 98, 25, true).steer);
    // A ship in sight reaches the scene even at anchor.
    CFleet& enemy = FleetOf(20, 62);
    ShipIn(enemy, 0, 11);
    // The fleet shows at (128, 192), so 40 east and 40 north of it is the clicked point (168,
    // 152).
    enemy.SetPosition({fleetAt.x + 40, fleetAt.y - 40});
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
    EXPECT_EQ(DecideMapClick(projection, screenOf(168, 152), 98, 25, true).unit, 5);
    // The approached town, clicked at anchor, asks its question again without steering.
    for (int i = 0; i < edition::kTownCount; ++i)
        GetTownTable().GetTown(i).SetDiscovered(false);
    CTown& town = GetTownTable().GetTown(10);
    town.SetDiscovered(true);
    const SWorldPoint p = town.GetPosition();
    // The middle of the mark lies this far right and down of the town's position. The fleet goes
    // 30 west and 60 south of that middle, which puts the mark at (128 + 30, 192 - 60) = (158,
    // 132) on the map.
    const int offset = town.IsCity() ? 24 : 16;
    MoveFleetTo({p.x + offset - 30, p.y + offset + 60});
    const SPoint townPoint = screenOf(158, 132);
    const SMapClick rearm = DecideMapClick(projection, townPoint, 10, 25, true);
    EXPECT_TRUE(rearm.rearmTown);
    EXPECT_FALSE(rearm.steer);
    // The same click with town 11 as the approached one: the mark hit is town 10's, so no question
    // is asked again.
    EXPECT_FALSE(DecideMapClick(projection, townPoint, 11, 25, true).rearmTown);
}

// Records what the view's clicks ask of the scene.
struct RecordingOwner : CSeaViewOwner {
    void OnMapObjectClicked(int u) override { unit = u; }
    int GetApproachedTown() const override { return town; }
    void SetApproachedTown(int t) override { town = t; }
    int GetApproachedVillage() const override { return village; }
    void SetApproachedVillage(int v) override { village = v; }
    void SetCourse(int heading) override { course = heading; }
    // A unit or course of -1 means the view never reported one, which lets a test tell a missing
    // call from a call with a value.
    int unit = -1, town = 10, village = 25, course = -1;
};

TEST_F(MapViewTest, AClickOnTheViewReachesItsOwner) {
    RecordingOwner owner;
    Settings().rendering3d = 0;
    view = std::make_unique<CMapView>();
    ASSERT_TRUE(view->Create(kSeaViewRect, 1, nullptr, &map, &owner));
    const C3DMapData& projection = *view->GetMapData();
    // The projection gives screen points but the view takes points relative to its own corner,
    // hence the subtraction. A failed assert in here leaves only the lambda, not the test.
    auto click = [&](int x, int y) {
        SPoint p{x, y};
        ASSERT_TRUE(projection.MapPointToScreen(p));
        view->OnButtonDown({p.x - kSeaViewRect.left, p.y - kSeaViewRect.top});
    };
    // The sea north-east of the fleet: the course turns there.
    click(188, 132);
    EXPECT_NEAR(owner.course, 32, 1);
    EXPECT_EQ(owner.unit, -1);
    // At anchor the same click steers nowhere.
    owner.course = -1;
    Data().SetFlag(kVoyageFlagAnchored, true);
    click(188, 132);
    EXPECT_EQ(owner.course, -1);
    // A ship in sight reaches the scene even at anchor.
    CFleet& enemy = FleetOf(20, 62);
    ShipIn(enemy, 0, 11);
    enemy.SetPosition({fleetAt.x + 40, fleetAt.y - 40});
    ASSERT_EQ(Fleets().SetOceanSlot(1, 20, kSideEnemy), 1);
    click(168, 152);
    EXPECT_EQ(owner.unit, 5);
    // The approached town's mark, clicked, makes the scene ask again.
    for (int i = 0; i < edition::kTownCount; ++i)
        GetTownTable().GetTown(i).SetDiscovered(false);
    CTown& town = GetTownTable().GetTown(kNearTown);
    town.SetDiscovered(true);
    owner.town = kNearTown;
    const int offset = town.IsCity() ? 24 : 16;
    // The town lies 42 east and 62 north of the fleet, and the middle of its mark a further offset
    // right and down: (194, 154) for a city, (186, 146) otherwise.
    click(128 + 42 + offset, 192 - 62 + offset);
    // The view asks again by clearing the approached town through the owner. The course is still
    // the -1 set above, since the fleet lies at anchor.
    EXPECT_EQ(owner.town, edition::kTownNone);
    EXPECT_EQ(owner.course, -1);
    Data().SetFlag(kVoyageFlagAnchored, false);
}

TEST_F(MapViewTest, TheLayersHideAndShowAtTheirOwnLayers) {
    MakeView(true);
    CSprite* layers[] = {view->GetSolidSea(), view->GetSky(), view->GetFarShips(),
                         view->GetNearShips(), view->GetWeather()};
    std::vector<std::uint32_t> before;
    for (CSprite* s : layers) {
        ASSERT_TRUE(s->GetList());
        // Kept from before the hiding, because showing the sprites again must put each back at the
        // same number.
        before.push_back(s->GetLayer());
    }
    view->SetLayersVisible(false);
    for (CSprite* s : layers)
        EXPECT_FALSE(s->GetList());
    view->SetLayersVisible(true);
    for (std::size_t i = 0; i < std::size(layers); ++i) {
        EXPECT_TRUE(layers[i]->GetList());
        EXPECT_EQ(layers[i]->GetLayer(), before[i]);
    }
    // In the array's order: sea 201, sky 1, far ships 200, near ships 202, weather 203. The sea is
    // numbered between the far and the near ships.
    EXPECT_EQ(before, (std::vector<std::uint32_t>{201, 1, 200, 202, 203}));
}

TEST_F(MapViewTest, TheSearchCircleAndStillPictureComeAndGo) {
    MakeView(false);
    view->ShowSearchCircle(52);
    ASSERT_TRUE(view->GetSearchCircle());
    EXPECT_EQ(view->GetSearchCircle()->GetRect().top, view->GetMapData()->GetHorizonY());
    Frame(1);
    view->HideSearchCircle();
    EXPECT_FALSE(view->GetSearchCircle());
    // A still that cannot be read shows nothing; a picture the caller made is centred on
    // (256, 160).
    view->ShowStill(999);
    EXPECT_FALSE(view->GetStill());
    auto picture = std::make_unique<CSurface>();
    ASSERT_TRUE(picture->Create({100, 60}));
    view->ShowStillPicture(std::move(picture));
    ASSERT_TRUE(view->GetStill());
    // Half of 100 by 60 is taken off (256, 160) and added to it: 206 to 306 across, 130 to 190
    // down.
    EXPECT_EQ(view->GetStill()->GetRect(), (SRect{206, 130, 306, 190}));
    view->HideStill();
    EXPECT_FALSE(view->GetStill());
}

// The aurora runs its own frames through the view manager on the headless platform.
TEST_F(MapViewTest, TheAuroraTiltsTheViewUpOverEighteenFramesAndBack) {
    const test::HeadlessPlatform headless;
    const test::RunningFrames running;
    MakeView(true);
    Frame(1);
    const int before = sink.FrameCount();
    view->LookUpAtSky();
    EXPECT_EQ(sink.FrameCount() - before, 18);
    EXPECT_TRUE(view->GetSky()->IsAuroraMode());
    EXPECT_EQ(view->GetSky()->GetPictureNumber(), kAuroraSky);
    EXPECT_NEAR(view->GetMapData()->GetHorizonY(), 150, 6);
    view->LookBackAtSea();
    // Counted from the same start as above: 18 frames up and 18 back.
    EXPECT_EQ(sink.FrameCount() - before, 36);
    EXPECT_FALSE(view->GetSky()->IsAuroraMode());
    EXPECT_EQ(view->GetMapData()->GetHorizonY(), 73);
    // The view belongs to the fixture and would outlive the headless platform and the running
    // frames, which are locals here, so it is dropped while they still exist.
    view.reset();
}

}  // namespace
}  // namespace nv7
