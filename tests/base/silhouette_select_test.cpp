// The base edition's hero choice: silhouettes placed and taken where the figures stand, the
// slide to the profile, and the profile's confirm and back.
#include "base_edition/title/scenario_select_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/base_hooks.h"
#include "base_edition/title/title_bindings.h"
#include "game/new_game_screen_fixture.h"
#include "game/title/new_game_screens.h"
#include "support/damaged_pack.h"
#include "support/golden_frame.h"
#include "world/game_seed.h"

namespace nv7 {
namespace {

using base::CScenarioSelectView;
using base::CSilhouetteView;

constexpr SPoint kBack{592, 456};
constexpr SPoint kConfirm{520, 456};

class SilhouetteSelectTest : public test::NewGameScreenTest {
protected:
    // A new game runs the base program's screens, as its binders set them.
    SilhouetteSelectTest() { base::BindTitleScreens(); }

    // Where a click takes the hero: the middle of his figure.
    static SPoint Figure(int hero) {
        CScenarioSelectView view;
        view.Create();
        const SRect r = view.PlacementRect(hero);
        view.Detach();
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

private:
    test::ScopedBaseHooks hooks_;
};

TEST_F(SilhouetteSelectTest, HeroesStandAtTheirPlacesAndAreTakenOnlyOnTheirFigures) {
    CScenarioSelectView view;
    ASSERT_EQ(view.Create(), 1);
    const SRect expected[4] = {
        {168, 96, 264, 448}, {64, 80, 160, 432}, {272, 96, 368, 448}, {376, 96, 472, 448}};
    for (int hero = 0; hero < 4; ++hero)
        EXPECT_EQ(view.PlacementRect(hero), expected[hero]) << hero;

    // Local x on the 96-wide picture: hero 0 from 24 to 72, 1 all, 2 from 24, 3 from 19.
    struct Case {
        int hero;
        int x;
        bool taken;
    };
    const Case cases[] = {{0, 23, false}, {0, 24, true}, {0, 71, true},  {0, 72, false},
                          {1, 0, true},   {1, 95, true}, {2, 23, false}, {2, 95, true},
                          {3, 18, false}, {3, 19, true}};
    for (const Case& c : cases) {
        CSilhouetteView silhouette;
        ASSERT_EQ(silhouette.Create(view.GetPicture(c.hero), 101, view.PlacementRect(c.hero),
                                    c.hero, &view),
                  1);
        silhouette.ActivateView();
        EXPECT_EQ(silhouette.HitTest({c.x, 100}), c.taken ? 1 : 0) << c.hero << " at " << c.x;
        silhouette.Detach();
    }
    view.Detach();
}

// The first choice drops the silhouettes in from above; after backing out of the profile they
// stand in place at once. A hero other than the first confirms at once.
TEST_F(SilhouetteSelectTest, DropInSlideBackAndConfirm) {
    std::vector<int> tops;
    test::FrameScript look([&] {
        // The top edge of hero 3's silhouette column, where his figure's head is drawn.
        for (CView* v = ViewManager().HeadChild(); v != nullptr; v = v->NextSibling()) {
            if (auto* select = dynamic_cast<CScenarioSelectView*>(v)) {
                if (auto* s = dynamic_cast<CSilhouetteView*>(select->FindChild(3)))
                    tops.push_back(s->GetScreenRect().top);
            }
        }
    });
    const SPoint two = Figure(2);
    const SPoint three = Figure(3);
    Click(400, two.x, two.y);
    Click(1400, kBack.x, kBack.y);
    Click(2000, three.x, three.y);
    Click(3000, kConfirm.x, kConfirm.y);
    SGameSeed seed(1);
    EXPECT_EQ(RunNewGameScreens(seed), 1);
    EXPECT_EQ(seed.hero, 3);
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.front(), -352);
    // The second showing starts in place.
    const auto second = std::find(tops.begin() + 1, tops.end(), -352);
    EXPECT_EQ(second, tops.end());
}

TEST_F(SilhouetteSelectTest, FirstHeroNeedsHisStrengthsAndBackingOutChangesNothing) {
    SKIP_WITHOUT_TYPEFACE();
    const SPoint zero = Figure(0);
    std::uint32_t t = 400;
    Click(t, zero.x, zero.y);
    Click(t + 1000, kConfirm.x, kConfirm.y);
    Tap(t + 1600, platform::Key::Enter);   // message 107
    Tap(t + 2200, platform::Key::Escape);  // the menu cancelled: the profile stays
    Click(t + 2800, kBack.x, kBack.y);     // back to the silhouettes
    Click(t + 3400, kBack.x, kBack.y);     // and out
    SGameSeed seed(2);
    EXPECT_EQ(RunNewGameScreens(seed), 0);
    EXPECT_GE(Now(), t + 3400);
    // Only a confirmed profile changes the seed.
    EXPECT_EQ(seed.hero, 2);
    EXPECT_STREQ(seed.firstName.data(), SGameSeed(2).firstName.data());
}

// A FirstGrp.nv7 whose pictures cannot be read: each hero stands as a plain plate where his
// figure would, is chosen by a click on it, and his profile confirms a new game.
TEST_F(SilhouetteSelectTest, WithoutTheirPicturesEveryHeroIsStillChosenByAClick) {
    ASSERT_TRUE(test::DamagePackEntries(folder.Game() / "FirstGrp.nv7", {0, 1, 2, 3}));
    CScenarioSelectView view;
    for (int hero = 0; hero < 4; ++hero) {
        const SPoint figure = Figure(hero);
        // A hero not taken leaves the choice by the back button instead.
        const std::uint32_t t = Now() + 300;
        Click(t, figure.x, figure.y);
        Click(t + 400, kBack.x, kBack.y);
        ASSERT_EQ(view.Create(), 1);
        EXPECT_EQ(view.ChooseHero(false), 1) << hero;
        EXPECT_EQ(view.GetWorkingSeed().hero, hero);
        view.Detach();
        RunUntil(t + 600);
    }
    const SPoint two = Figure(2);
    const std::uint32_t t = Now() + 300;
    Click(t, two.x, two.y);
    Click(t + 1000, kConfirm.x, kConfirm.y);
    Click(t + 1600, kBack.x, kBack.y);
    Click(t + 2000, kBack.x, kBack.y);
    SGameSeed seed(1);
    EXPECT_EQ(RunNewGameScreens(seed), 1);
    EXPECT_EQ(seed.hero, 2);
}

TEST_F(SilhouetteSelectTest, CapturesOfTheSilhouettesAndTheProfile) {
    SKIP_WITHOUT_TYPEFACE();
    bool standing = false;
    bool profile = false;
    test::FrameScript look([&] {
        if (!standing && Now() >= 600) {
            standing = true;
            EXPECT_TRUE(test::MatchesGolden("base_silhouettes", test::CaptureFrame(sink)));
        }
        if (!profile && Now() >= 1800) {
            profile = true;
            EXPECT_TRUE(test::MatchesGolden("base_silhouette_profile", test::CaptureFrame(sink)));
        }
    });
    const SPoint one = Figure(1);
    test::ViewTest::At(300, platform::ScriptedInputKind::MouseMove, platform::Key::Space,
                       Figure(3).x, Figure(3).y);
    Click(1000, one.x, one.y);
    Click(2200, kBack.x, kBack.y);
    Click(2800, kBack.x, kBack.y);
    SGameSeed seed;
    EXPECT_EQ(RunNewGameScreens(seed), 0);
    EXPECT_TRUE(standing && profile);
}

}  // namespace
}  // namespace nv7
