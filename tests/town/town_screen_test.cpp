// The town screen as a stay builds it, on the demo folder's pictures: the frame, the panorama
// in its window, the points of the town's facilities only, the five command buttons, the panel
// and the money box; the pan; and the tear-down leaving the view tree and surfaces as they were.
// Skipped where the demo folder has not been built (the sanitizer build).
#include <gtest/gtest.h>

#include <optional>

#include "core/settings.h"
#include "edition/edition.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "support/headless_platform.h"
#include "support/running_frames.h"
#include "town/town_map_view.h"
#include "town/town_scene.h"
#include "town/town_screen_fixture.h"
#include "ui/display/display_manager.h"
#include "ui/views/view.h"
#include "world/force/force_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

int CountLinks(const CSimpleList& list) {
    int n = 0;
    for (const CSimpleLink* link = list.Head(); link != nullptr; link = link->Next())
        ++n;
    return n;
}

// The base program's stay runs on its own town screen (tests/base/town_windows_test.cpp), and
// its folder numbers TownGrp.NV7 for that screen.
class TownScreenTest : public test::TownScreenFixture {
protected:
    void SetUp() override {
        if constexpr (edition::kIsBase) GTEST_SKIP() << "the base program's town screen";
        test::TownScreenFixture::SetUp();
    }
};

TEST_F(TownScreenTest, TheScreenShowsFramePanoramaTheTownsPointsButtonsAndPanel) {
    const int views = CountLinks(ViewManager());
    const int surfaces = CountLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
    scene.emplace();
    ASSERT_EQ(scene->BuildScreen(), 1);
    const CTown& town = GetTownTable().GetTown(kHomeTown);
    const test::Picture565 shot = Frame();
    // The frame's wood around the window, the panorama's sky inside it.
    const std::uint16_t wood = shot.At(8, 240);
    const std::uint16_t sky = shot.At(300, 20);
    EXPECT_NE(wood, 0);
    EXPECT_NE(sky, 0);
    EXPECT_NE(sky, wood);
    // Only the points of the town's facilities are shown.
    bool sawPoint = false;
    for (int f = 0; f < kFacilityCount; ++f) {
        ASSERT_NE(scene->GetView()->GetPoint(f), nullptr);
        EXPECT_EQ(scene->GetView()->GetPoint(f)->CModelFlatSpriteView::IsShown() != 0,
                  town.HasFacility(f))
            << f;
        if (town.HasFacility(f)) sawPoint = true;
    }
    EXPECT_TRUE(sawPoint);
    // The five buttons over the command bar.
    for (int k = 0; k < kTownCommandCount; ++k) {
        const SRect r = TownCommandRect(k);
        EXPECT_NE(shot.At(r.left + 40, r.top + 8), shot.At(r.left + 40, r.bottom + 4)) << k;
    }
    // The panel writes the town's name in white over the frame, the money box its field.
    int white = 0;
    for (int y = 14; y < 34; ++y)
        for (int x = 500; x < 640; ++x)
            white += shot.At(x, y) == 0xFFFF ? 1 : 0;
    EXPECT_GT(white, 10);
    int moneyWhite = 0;
    for (int y = 426; y < 438; ++y)
        for (int x = 368; x < 464; ++x)
            moneyWhite += shot.At(x, y) == 0xFFFF ? 1 : 0;
    EXPECT_GT(moneyWhite, 4);

    scene->TearDownScreen();
    EXPECT_EQ(scene->GetView(), nullptr);
    EXPECT_EQ(CountLinks(ViewManager()), views);
    EXPECT_EQ(CountLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces);
}

// The money drawn again over a longer number leaves nothing of the old one: the box is as it
// is when the smaller number is the first drawn.
TEST_F(TownScreenTest, TheMoneyBoxDrawnAgainLeavesNothingOfTheOldNumber) {
    CForce& force = GetForceTable().GetForce(HeroForceIndex());
    const auto setMoney = [&](std::int64_t n) { force.AddMoney(n - force.GetMoney()); };
    const SRect box{304, 424, 480, 440};
    scene.emplace();
    ASSERT_EQ(scene->BuildScreen(), 1);
    setMoney(7);
    scene->DrawTownHeader();
    const test::Picture565 fresh = test::CropPicture(Frame(), box);
    setMoney(88888888);
    scene->DrawTownHeader();
    const test::Picture565 longer = test::CropPicture(Frame(), box);
    EXPECT_NE(longer.pixels, fresh.pixels);
    setMoney(7);
    scene->DrawTownHeader();
    const test::Picture565 again = test::CropPicture(Frame(), box);
    for (int y = 0; y < again.height; ++y)
        for (int x = 0; x < again.width; ++x)
            ASSERT_EQ(again.At(x, y), fresh.At(x, y)) << x << "," << y;
    scene->TearDownScreen();
}

TEST_F(TownScreenTest, RestingOnAPointPansAfterTheDelayOnePixelAFrame) {
    scene.emplace();
    ASSERT_EQ(scene->BuildScreen(), 1);
    CTownMoveSylphid* pan = scene->GetView()->GetSylphid();
    ASSERT_NE(pan, nullptr);
    const test::Picture565 before = Frame();
    // The palace stands in the middle: nothing moves and the hook is done at once.
    pan->Begin(kFacilityPalace);
    for (int i = 0; i < kTownPanDelay; ++i)
        pan->OnFrame();
    EXPECT_EQ(scene->GetPanOffset(), CTownScene::kMiddlePan);
    EXPECT_EQ(pan->IsDone(), 1);
    // The plaza lies right: after the delay the panorama moves a pixel a frame to 143.
    pan->Begin(kFacilityPlaza);
    for (int i = 0; i < kTownPanDelay - 1; ++i)
        pan->OnFrame();
    EXPECT_EQ(scene->GetPanOffset(), CTownScene::kMiddlePan);
    pan->OnFrame();
    EXPECT_EQ(scene->GetPanOffset(), CTownScene::kMiddlePan + 1);
    const test::Picture565 moved = Frame();
    EXPECT_EQ(moved.At(100, 250), before.At(101, 250));
    for (int i = 0; i < 200; ++i)
        pan->OnFrame();
    EXPECT_EQ(scene->GetPanOffset(), CTownScene::kRightPan);
    EXPECT_EQ(pan->IsDone(), 1);
    // A new stay starts again from the middle.
    scene->TearDownScreen();
    ASSERT_EQ(scene->BuildScreen(), 1);
    EXPECT_EQ(scene->GetPanOffset(), CTownScene::kMiddlePan);
    scene->TearDownScreen();
}

// The map through the view manager, as the stay runs it: a click shorter than a frame on a point,
// with a turn of the wheel in the same frame, chooses the facility.
TEST_F(TownScreenTest, AClickInsideOneFrameChoosesAPointOfTheMap) {
    const test::HeadlessPlatform headless;
    const test::RunningFrames running;
    constexpr std::uint32_t kStart = test::RunningFrames::kStart;
    Settings().useWheel = 1;
    scene.emplace();
    ASSERT_EQ(scene->BuildScreen(), 1);
    int facility = 0;
    while (facility < kFacilityCount && !GetTownTable().GetTown(kHomeTown).HasFacility(facility))
        ++facility;
    ASSERT_LT(facility, kFacilityCount);
    const SRect r = scene->GetView()->GetPoint(facility)->GetScreenRect();
    const SPoint at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    using K = platform::ScriptedInputKind;
    for (const K kind : {K::MouseMove, K::MouseDown, K::Wheel, K::MouseUp})
        platform::ScriptInput(
            {kStart + 300, kind, platform::Key::Space, at.x, at.y, kind == K::Wheel ? 1 : 0});
    // A click that went astray would leave the map waiting: it gives up after a while.
    struct CGiveUp final : CSylphid {
        CView* map = nullptr;
        void OnFrame() override {
            if (platform::TickCount() > kStart + 2000) map->EndModal(-1);
        }
    } giveUp;
    giveUp.map = scene->GetView();
    giveUp.Start();
    EXPECT_EQ(scene->ChooseOnMap(), facility);
    giveUp.Stop();
    scene->TearDownScreen();
}

}  // namespace
}  // namespace nv7
