// The plaza on the demo folder's pictures over the town screen: the square with its stalls,
// buttons, the hero and the crowd drawn; a whole visit played with scripted clicks (a stall,
// then leaving) that walks the hero to the stall and out; and views and surfaces ending as they
// began. Skipped where the demo folder has not been built (the sanitizer build).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/input.h"
#include "town/plaza/plaza_view.h"
#include "town/town_screen_fixture.h"
#include "ui/display/surface.h"
#include "ui/shell/app_activation.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/town/town.h"
#include "world/town/town_element.h"

namespace nv7 {
namespace {

int CountPlazaLinks(const CSimpleList& list) {
    int n = 0;
    for (const CSimpleLink* link = list.Head(); link != nullptr; link = link->Next())
        ++n;
    return n;
}

class PlazaScreenTest : public test::TownScreenFixture {
protected:
    void SetUp() override {
        test::TownScreenFixture::SetUp();
        if (IsSkipped()) return;
        CTown& town = GetTownTable().GetTown(kHomeTown);
        town.SetDegree(0, 7000);
        town.SetWantedEntry(0, 5, 50);
        views_ = CountPlazaLinks(ViewManager());
        surfaces_ = CountPlazaLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
        scene.emplace();
        ASSERT_EQ(scene->BuildScreen(), 1);
        scene->HideMapControls();
    }
    void TearDown() override {
        if (scene) scene->TearDownScreen();
        if (!IsSkipped()) {
            EXPECT_EQ(CountPlazaLinks(ViewManager()), views_);
            EXPECT_EQ(CountPlazaLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces_);
        }
        test::TownScreenFixture::TearDown();
    }
    // Whether the sprite shows in its rectangle: the frame differs there once it is hidden.
    bool Shows(CSprite& sprite, const SRect& rect) {
        const test::Picture565 with = Frame();
        sprite.SetVisible(0);
        const test::Picture565 without = Frame();
        sprite.SetVisible(1);
        for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, 480); ++y)
            for (int x = std::max(rect.left, 0); x < std::min(rect.right, 640); ++x)
                if (with.At(x, y) != without.At(x, y)) return true;
        return false;
    }
    void StartInput() {
        platform::UseFakeClock(kStart);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        ASSERT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Reset();
        ViewManager().Start();
    }
    void StopInput() {
        ViewManager().Reset();
        InputManager().Release();
        AppActivation().SetTracking(false);
        platform::ResetHeadlessInput();
    }
    void ClickAt(std::uint32_t t, SPoint at) {
        using K = platform::ScriptedInputKind;
        platform::ScriptInput({kStart + t, K::MouseMove, platform::Key::Space, at.x, at.y, 0});
        platform::ScriptInput({kStart + t + 10, K::MouseDown, platform::Key::Space, 0, 0, 0});
        platform::ScriptInput({kStart + t + 60, K::MouseUp, platform::Key::Space, 0, 0, 0});
    }

    static constexpr std::uint32_t kStart = 100000;
    int views_ = 0;
    int surfaces_ = 0;
};

TEST_F(PlazaScreenTest, TheSquareShowsStallsButtonsHeroAndCrowd) {
    StartInput();
    {
        CPlazaView view(&*scene);
        ASSERT_EQ(view.Create(2), 1);
        view.ActivateView();
        view.WalkIn();
        EXPECT_EQ(view.GetHeroPosition(), (SPoint{208, 183}));
        // Five stalls at 7000, each with its good's picture; ten walkers for a wanting town.
        ASSERT_EQ(view.GetStallCount(), 5);
        for (int k = 0; k < 5; ++k) {
            ASSERT_NE(view.GetStall(k), nullptr) << k;
            EXPECT_TRUE(Shows(*view.GetStall(k), PlazaStallRect(k))) << k;
        }
        ASSERT_NE(view.GetButton(CPlazaView::kLeaveId), nullptr);
        EXPECT_TRUE(Shows(*view.GetButton(CPlazaView::kLeaveId), {18, 400, 82, 464}));
        EXPECT_EQ(view.GetButton(CPlazaView::kSeekSupportId), nullptr);
        EXPECT_TRUE(Shows(view.GetHero(), view.GetHero().GetScreenRect()));
        ASSERT_EQ(view.GetCrowd()->GetCrowdSize(), 10);
        int shown = 0;
        for (int i = 0; i < 10; ++i) {
            CCharacter* figure = view.GetCrowd()->GetFigure(i);
            ASSERT_NE(figure, nullptr);
            if (figure->GetScreenRect().left > 0 && figure->GetScreenRect().right < 480 &&
                Shows(*figure, figure->GetScreenRect()))
                ++shown;
        }
        EXPECT_GT(shown, 0);
        // The frame overlay lies over the square's edge.
        EXPECT_TRUE(Shows(*view.GetOverlay(), {16, 16, 480, 39}));
        view.DeactivateView();
    }
    StopInput();
}

// Turning to walk, the hero's figure shows his own picture without its first 13 columns, turned
// as he faces; the rest of his sheet is transparent.
TEST_F(PlazaScreenTest, TheHeroTurnsToWalkWithHisOwnPicture) {
    StartInput();
    {
        CPlazaView view(&*scene);
        ASSERT_EQ(view.Create(2), 1);
        ASSERT_NE(view.GetHeroPicture(), nullptr);
        CSurface picture;
        ASSERT_EQ(picture.CreateFromBitmap(*view.GetHeroPicture(), false), 1);
        const test::Picture565 whole = test::CaptureSurface(*picture.GetVideoSurface());
        const int width = whole.width - 13;
        for (int mirror : {1, 0, 1}) {
            SCOPED_TRACE(mirror);
            view.FaceHero(mirror);
            EXPECT_EQ(view.GetHero().GetAction(), 18);
            EXPECT_EQ(view.GetHero().GetMirror(), mirror);
            auto* sheet = dynamic_cast<CSurface*>(view.GetHero().GetSurface());
            ASSERT_NE(sheet, nullptr);
            const test::Picture565 drawn = test::CaptureSurface(*sheet->GetVideoSurface());
            ASSERT_GT(std::min(drawn.width, width), 0);
            for (int y = 0; y < std::min(drawn.height, whole.height); ++y)
                for (int x = 0; x < std::min(drawn.width, width); ++x)
                    ASSERT_EQ(drawn.At(x, y),
                              whole.At(mirror != 0 ? whole.width - 1 - x : x + 13, y))
                        << x << "," << y;
            EXPECT_TRUE(sheet->HasColorKey());
        }
    }
    StopInput();
}

TEST_F(PlazaScreenTest, APasserBySpokenToOnceWalksOnAndLeavesTheSquare) {
    StartInput();
    {
        CPlazaView view(&*scene);
        ASSERT_EQ(view.Create(2), 1);
        view.ActivateView();
        CPlazaSylphid& crowd = *view.GetCrowd();
        crowd.AllowPassersBy(true);
        crowd.BringPasserBy();
        ASSERT_NE(view.GetPasserBy(), nullptr);
        const int direction = crowd.GetPasserByDirection();
        view.TalkToPasserBy();
        EXPECT_NE(crowd.WasSpokenTo(), 0);
        // He cannot be clicked again and goes on his way until he is off the square.
        if (CCharacterPushButton* passer = view.GetPasserBy()) {
            EXPECT_EQ(passer->IsShown(), 0);
            EXPECT_EQ(crowd.GetPasserByDirection(), direction);
        }
        for (int frame = 0; frame < 400 && view.GetPasserBy() != nullptr; ++frame)
            PassPlazaFrames(1);
        EXPECT_EQ(view.GetPasserBy(), nullptr);
        view.DeactivateView();
    }
    StopInput();
}

TEST_F(PlazaScreenTest, AVisitWalksToTheClickedStallAndOutAndLeavesNothingBehind) {
    StartInput();
    CPlazaView view(&*scene);
    // Stall 1 (48..128 x 144..192), then the leave button.
    ClickAt(2000, {88, 168});
    ClickAt(5000, {50, 432});
    presenter_.calls.clear();
    view.Run(*scene);
    // The stall's keeper spoke once; the hero walked out to the left edge.
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Talk).size(), 1u);
    EXPECT_EQ(view.GetHeroPosition().x, -56);
    EXPECT_EQ(view.GetCrowd(), nullptr);
    EXPECT_EQ(view.GetStall(0), nullptr);
    StopInput();
}

}  // namespace
}  // namespace nv7
