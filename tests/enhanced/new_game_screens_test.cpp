// The hero choice, the profile and the flow between them, on the demo folder's pictures, driven
// by scripted clicks and keys.
#include "game/title/new_game_screens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/events/event_engine.h"
#include "game/new_game_screen_fixture.h"
#include "game/nv7_game.h"
#include "game/player_status_view.h"
#include "game/scene_test_fixture.h"
#include "game/title/scenario_select_view.h"
#include "support/golden_frame.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/town/trading_item_element.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

using platform::Key;

SPoint Centre(int hero) {
    const SPoint at = ScenarioButtonPosition(hero);
    return {at.x + 64, at.y + 88};
}
constexpr SPoint kCancel{320, 448};
constexpr SPoint kNames{464, 308};
constexpr SPoint kBirthday{464, 372};
constexpr SPoint kConfirm{424, 408};
constexpr SPoint kProfileCancel{496, 408};

class NewGameScreensTest : public test::NewGameScreenTest {};

TEST_F(NewGameScreensTest, HoverSpeaksThenAClickChoosesTheHero) {
    CMesBalloon& balloon = ScreenEffect().GetSpeechBalloon();
    bool spoke = false;
    SRect spoken;
    test::FrameScript look([&] {
        if (Now() >= 600 && !spoke && balloon.IsShown()) {
            spoke = true;
            spoken = balloon.GetScreenRect();
        }
    });
    MoveTo(300, Centre(5));
    Click(900, Centre(5).x, Centre(5).y);
    CScenarioSelectView select;
    EXPECT_EQ(select.Run(), 5);
    ASSERT_TRUE(spoke);
    // Left of the button, and gone with the screen; the usual cell is back.
    EXPECT_LE(spoken.right, ScenarioButtonPosition(5).x);
    EXPECT_FALSE(balloon.IsShown());
    EXPECT_EQ(balloon.GetCharSize(), (SSize{6, 12}));
}

TEST_F(NewGameScreensTest, CancelAndQuitBothGiveNoHero) {
    Click(300, kCancel.x, kCancel.y);
    CScenarioSelectView select;
    EXPECT_EQ(select.Run(), kNoHeroChosen);

    test::FrameScript quitter([] {
        if (Now() >= 1200) SetGameState(GameState::Quit);
    });
    SGameSeed seed(3);
    EXPECT_EQ(RunNewGameScreens(seed), 0);
    EXPECT_EQ(seed.hero, 0);  // the screens start from the first hero
}

TEST_F(NewGameScreensTest, MenuVeilsTheHeroesNotOffered) {
    std::array<int, 7> flags{1, 0, 1, 1, 1, 1, 1};
    {
        CScenarioMenuView menu;
        ASSERT_EQ(menu.Create(flags), 1);
        menu.ActivateView();
        EXPECT_EQ(menu.GetVeil(0), nullptr);
        ASSERT_NE(menu.GetVeil(1), nullptr);
        EXPECT_EQ(menu.GetVeil(1)->GetScreenRect(), (SRect{336, 272, 448, 416}));
        EXPECT_FALSE(menu.GetButton(1)->IsShown());
        EXPECT_TRUE(menu.GetButton(1)->CModelFlatSprite::IsVisible());
        menu.Detach();
    }
    // The veiled hero takes no click; no hero speaks; the offered one is chosen.
    MoveTo(300, Centre(0));
    Click(600, Centre(1).x, Centre(1).y);
    Click(1000, Centre(0).x, Centre(0).y);
    test::FrameScript look([] { EXPECT_FALSE(ScreenEffect().GetSpeechBalloon().IsShown()); });
    EXPECT_EQ(RunScenarioMenu(flags), 0);
    Click(Now() + 300, kCancel.x, kCancel.y);
    EXPECT_EQ(RunScenarioMenu(flags), kNoHeroChosen);
}

TEST_F(NewGameScreensTest, ProfileConfirmCopiesTheEditsAndCancelKeepsTheSeed) {
    SKIP_WITHOUT_TYPEFACE();
    for (const bool confirm : {true, false}) {
        SGameSeed seed(3);
        const SGameSeed before = seed;
        std::uint32_t t = Now() + 300;
        Click(t, kNames.x, kNames.y);
        t = TypeNames(t + 600);
        Click(t, kBirthday.x, kBirthday.y);
        t = PickTwelfth(t + 600);
        const SPoint end = confirm ? kConfirm : kProfileCancel;
        Click(t, end.x, end.y);
        CPlayerStatusView profile;
        EXPECT_EQ(profile.Run(seed), confirm ? 1 : 0);
        if (confirm) {
            // The pad adds to the names the hero came with.
            EXPECT_EQ(std::string(seed.firstName.data()),
                      std::string(before.firstName.data()) + "一");
            EXPECT_STREQ(seed.middleName.data(), before.middleName.data());
            EXPECT_EQ(std::string(seed.lastName.data()),
                      std::string(before.lastName.data()) + "一一");
            EXPECT_EQ(seed.birthMonth, before.birthMonth);
            EXPECT_EQ(seed.birthDay, 11);
            // Heroes other than the first confirm without strengths.
            EXPECT_EQ(seed.strengths, before.strengths);
        } else {
            EXPECT_STREQ(seed.firstName.data(), before.firstName.data());
            EXPECT_STREQ(seed.lastName.data(), before.lastName.data());
            EXPECT_EQ(seed.birthDay, before.birthDay);
        }
    }
}

// The first hero's confirm asks for his strengths: a cancelled menu keeps the profile open, a
// confirmed one ends it with the three picks.
TEST_F(NewGameScreensTest, FirstHeroConfirmsOnlyWithThreeStrengths) {
    SKIP_WITHOUT_TYPEFACE();
    SGameSeed seed(0);
    std::uint32_t t = Now() + 300;
    Click(t, kConfirm.x, kConfirm.y);
    Tap(t + 600, Key::Enter);    // message 107
    Tap(t + 1200, Key::Escape);  // the first pick cancelled: the profile stays
    Click(t + 1800, kConfirm.x, kConfirm.y);
    Tap(t + 2400, Key::Enter);
    for (int pick = 0; pick < 3; ++pick)
        Tap(t + 3000 + 600 * pick, Key::Enter);
    Tap(t + 5000, Key::Enter);  // yes to message 108
    CPlayerStatusView profile;
    EXPECT_EQ(profile.Run(seed), 1);
    EXPECT_EQ(seed.strengths, (std::array<int, 3>{0, 1, 2}));
}

// Backing out of a profile forgets its edits: the next hero starts from his own names.
TEST_F(NewGameScreensTest, CancelledProfileReturnsToTheChoiceAndForgetsItsEdits) {
    SKIP_WITHOUT_TYPEFACE();
    std::uint32_t t = Now() + 300;
    Click(t, Centre(2).x, Centre(2).y);
    Click(t + 700, kNames.x, kNames.y);
    t = TypeNames(t + 1300);
    Click(t, kProfileCancel.x, kProfileCancel.y);
    Click(t + 700, Centre(2).x, Centre(2).y);
    Click(t + 1400, kConfirm.x, kConfirm.y);
    SGameSeed seed;
    EXPECT_EQ(RunNewGameScreens(seed), 1);
    EXPECT_EQ(seed.hero, 2);
    EXPECT_EQ(seed.flag, 1);
    const SGameSeed own(2);
    EXPECT_STREQ(seed.firstName.data(), own.firstName.data());
    EXPECT_STREQ(seed.lastName.data(), own.lastName.data());
}

// The world's first tick of the second hero's new game names the year's monopoly good (his force
// holds a town that makes a good of grade 1). Told while the profile just confirmed is still on
// the screen it would stand over it: it waits for the first place's screen and comes before that
// place's events.
TEST_F(NewGameScreensTest, TheFirstNewsOfANewGameWaitsForTheFirstPlacesScreen) {
    using Kind = PresenterCall::Kind;
    HeadlessPresenter presenter;
    const ScopedWorldServices bound({&presenter, nullptr, &TheGame().Context(), nullptr});
    test::TestEventEngine events;
    EventEngine* previousEvents = BindEventEngine(&events);
    test::TestSceneFactory scenes;
    CSceneFactory* previousScenes = BindSceneFactory(&scenes);
    const std::uint32_t t = Now() + 300;
    Click(t, Centre(2).x, Centre(2).y);
    Click(t + 700, kConfirm.x, kConfirm.y);
    SGameSeed seed;
    ASSERT_EQ(RunNewGameScreens(seed), 1);
    ASSERT_EQ(seed.hero, 2);
    TheGame().StartFromSeed(seed);
    ASSERT_EQ(TheGame().CreateScenes(), 1);
    // How many messages were shown when the place's run began and after its events were asked.
    std::vector<std::size_t> shown;
    for (auto& [kind, scene] : scenes.made) {
        scene->script = [&](test::TestScene& place) {
            shown.push_back(presenter.CallsOf(Kind::MessageId).size());
            place.RunPlaceEvents();
            shown.push_back(presenter.CallsOf(Kind::MessageId).size());
            SetGameState(GameState::Title);
        };
    }
    SetGameState(GameState::Playing);
    TheGame().PlayLoop(1);
    EXPECT_EQ(shown, (std::vector<std::size_t>{0, 1}));
    const auto messages = presenter.CallsOf(Kind::MessageId);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, CTradingItemElement::kMessageMonopolyNew);
    ASSERT_FALSE(events.calls.empty());
    TheGame().EndPlay();
    BindSceneFactory(previousScenes);
    BindEventEngine(previousEvents);
    SetGameState(GameState::Playing);
}

TEST_F(NewGameScreensTest, CapturesOfTheHeroChoiceAndTheProfile) {
    SKIP_WITHOUT_TYPEFACE();
    bool choice = false;
    bool profile = false;
    test::FrameScript look([&] {
        if (!choice && Now() >= 600) {
            choice = true;
            EXPECT_TRUE(test::MatchesGolden("new_game_hero_choice", test::CaptureFrame(sink)));
        }
        if (!profile && Now() >= 1800) {
            profile = true;
            EXPECT_TRUE(test::MatchesGolden("new_game_profile_hero_4", test::CaptureFrame(sink)));
        }
    });
    MoveTo(300, Centre(3));
    Click(1000, Centre(4).x, Centre(4).y);
    Click(2200, kProfileCancel.x, kProfileCancel.y);
    Click(2800, kCancel.x, kCancel.y);
    SGameSeed seed;
    EXPECT_EQ(RunNewGameScreens(seed), 0);
    EXPECT_TRUE(choice && profile);
}

}  // namespace
}  // namespace nv7
