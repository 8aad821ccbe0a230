#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "edition/edition.h"
#include "game/events/event_data.h"
#include "game/nv7_game.h"
#include "game/play_menus.h"
#include "game/save_menu.h"
#include "game/scene_manager.h"
#include "game/scene_test_fixture.h"
#include "game/title/title_shows.h"
#include "platform/clock.h"
#include "support/temp_folder.h"
#include "ui/shell/app_activation.h"
#include "ui/views/menu.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/save/save_game.h"
#include "world/save/system_data.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

using Kind = PresenterCall::Kind;

// What the menus showed and the choices scripted for them: the last entry once the script runs
// out, so that no menu loop waits for ever.
struct MenuScript {
    std::deque<int> choices;
    std::vector<std::vector<int>> shown;  // the visible entries of each menu, in order
    std::vector<std::vector<int>> enabled;
    std::vector<std::vector<std::string>> texts;
};

MenuScript& Script() {
    static MenuScript script;
    return script;
}

int ScriptedMenu(CMenuData& menu) {
    std::vector<int> shown;
    std::vector<int> enabled;
    std::vector<std::string> texts;
    for (int i = 0; i < menu.GetCount(); ++i) {
        if (menu.IsVisible(i)) shown.push_back(i);
        if (menu.IsVisible(i) && menu.IsEnabled(i)) enabled.push_back(i);
        texts.emplace_back(menu.GetText(i) != nullptr ? menu.GetText(i) : "");
    }
    Script().shown.push_back(shown);
    Script().enabled.push_back(enabled);
    Script().texts.push_back(texts);
    if (Script().shown.size() > 200) SetGameState(GameState::Quit);
    if (Script().choices.empty()) return menu.GetCount() - 1;
    const int choice = Script().choices.front();
    Script().choices.pop_front();
    return choice;
}

class NoShows final : public TitleShows {
public:
    void RunTreasureGallery(std::string_view, std::span<const int> items) override {
        treasures.assign(items.begin(), items.end());
    }
    void RunEventGallery(const std::array<int, 7>&) override {}
    void RunPortraitSalon(const std::array<int, 7>&) override {}
    void RunExtraHall() override {}
    void RunMusicHall() override {}
    std::vector<int> treasures;
};

class GameObjectTest : public ::testing::Test {
protected:
    GameObjectTest() : bound_({&presenter_, &upCalls_, &TheGame().Context(), nullptr}) {
        Script() = {};
        // The revisions of the event files here, not of a story an earlier test cached.
        CacheEventFileRevisions();
        previousRunner_ = BindMenuRunner(ScriptedMenu);
        previousEngine_ = BindEventEngine(&events_);
        GetSystemData().SetDefaults();
        SetGameState(GameState::Title);
    }
    ~GameObjectTest() override {
        BindMenuRunner(previousRunner_);
        BindEventEngine(previousEngine_);
        BindTitleShows(nullptr);
        SetGameState(GameState::Title);
    }
    void StartGame(int hero, bool fair) {
        SGameSeed seed(hero);
        seed.flag = fair ? 1 : 0;
        TheGame().StartFromSeed(seed);
        SetGameState(GameState::Playing);
    }
    std::vector<std::uint8_t> SlotBytes(int slot) const {
        const std::string text = test::ReadFileText(folder_.UserData() / SaveSlotFileName(slot));
        return {text.begin(), text.end()};
    }

    test::TempFolder folder_;
    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    ScopedWorldServices bound_;
    test::TestEventEngine events_;
    MenuRunner previousRunner_ = nullptr;
    EventEngine* previousEngine_ = nullptr;
};

TEST_F(GameObjectTest, TheSaveMenuOffersSlotsZeroToSevenAndCancelGivesNine) {
    StartGame(0, false);
    Script().choices = {CSaveDataMenu::kSlots};  // cancel
    EXPECT_EQ(TheGame().ChooseSaveSlot(0), CNv7Game::kNoSlot);
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, CSaveDataMenu::kSlots};
    EXPECT_EQ(Script().shown.back(), expected);
    // Slot 8 (and 9) cannot be chosen even when a runner answers it.
    Script().choices = {8};
    EXPECT_EQ(TheGame().ChooseSaveSlot(0), CNv7Game::kNoSlot);
    // In load mode only existing slots can be chosen.
    Script().choices = {CSaveDataMenu::kSlots};
    EXPECT_EQ(TheGame().ChooseSaveSlot(1), CNv7Game::kNoSlot);
    EXPECT_EQ(Script().enabled.back(), std::vector<int>{CSaveDataMenu::kSlots});
    EXPECT_EQ(Script().texts.back()[0], edition::kIsBase ? "無進度" : "無資料");
}

TEST_F(GameObjectTest, AFairSaveThatEndsPlayLoadsFairOnceAndASecondSaveIsNotFair) {
    StartGame(0, true);
    Script().choices = {0};
    presenter_.answers = {1};  // yes to the fair save
    int endsPlay = 0;
    ASSERT_EQ(TheGame().SaveSlot(endsPlay), 1);
    EXPECT_EQ(endsPlay, 1);
    EXPECT_EQ(TheGame().GetSaveCounter(), 1u);
    const auto header = PeekSlot(0);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->fair, 1u);
    EXPECT_EQ(header->saveCounter, 1u);

    // Saved again with no: the slot is not fair, the game stays fair.
    Script().choices = {1};
    presenter_.answers = {0};
    ASSERT_EQ(TheGame().SaveSlot(endsPlay), 1);
    EXPECT_EQ(endsPlay, 0);
    EXPECT_EQ(PeekSlot(1)->fair, 0u);
    EXPECT_TRUE(TheGame().IsFair());

    // Loading the fair slot asks the fair question, after the warning that the running fair
    // game is lost.
    presenter_.calls.clear();
    Script().choices = {0};
    presenter_.answers = {1};
    ASSERT_EQ(TheGame().ChooseLoadSlot(), 1);
    EXPECT_EQ(presenter_.CallsOf(Kind::Message).at(0).text, "如果載入，將會失去現在的公正資料。");
    EXPECT_EQ(presenter_.CallsOf(Kind::AskYesNo).at(0).args.at(0).text, "載入公正資料，可以嗎？");
    ASSERT_EQ(TheGame().LoadSlot(), 1);
    EXPECT_TRUE(TheGame().IsFair());
    EXPECT_EQ(PeekSlot(0)->fair, 0u) << "a fair slot is continued fair once only";

    // Loading the slot that is not fair makes the running game not fair.
    Script().choices = {1};
    presenter_.answers = {1};
    ASSERT_EQ(TheGame().ChooseLoadSlot(), 1);
    ASSERT_EQ(TheGame().LoadSlot(), 1);
    EXPECT_FALSE(TheGame().IsFair());
}

TEST_F(GameObjectTest, ASaveLoadsBackAndSavesByteIdentically) {
    StartGame(2, false);
    GetWorld().SetTickCount(4321);
    Script().choices = {3};
    int endsPlay = 0;
    ASSERT_EQ(TheGame().SaveSlot(endsPlay), 1);
    const std::vector<std::uint8_t> saved = SlotBytes(3);
    const auto header = PeekSlot(3);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->hero, 2u);

    StartGame(0, true);
    Script().choices = {3};
    presenter_.answers = {1};
    ASSERT_EQ(TheGame().ChooseLoadSlot(), 1);
    ASSERT_EQ(TheGame().LoadSlot(), 1);
    EXPECT_EQ(TheGame().GetHero(), 2);
    EXPECT_EQ(GetWorld().GetTickCount(), 4321u);
    // The counter was restored; the next save raises it as the first one did.
    Script().choices = {4};
    ASSERT_EQ(TheGame().SaveSlot(endsPlay), 1);
    std::vector<std::uint8_t> again = SlotBytes(4);
    ASSERT_EQ(again.size(), saved.size());
    // Only the save counter differs (one more save was made).
    EXPECT_EQ(PeekSlot(4)->saveCounter, header->saveCounter + 1);
    std::vector<std::uint8_t> body(saved.begin() + 256, saved.end());
    EXPECT_EQ(std::vector<std::uint8_t>(again.begin() + 256, again.end()), body);
}

TEST_F(GameObjectTest, TitleExtrasShowOnlyForClearedStoriesAndBoundShows) {
    NoShows shows;
    struct Case {
        bool bound;
        int cleared;
        int fairCleared;
        std::vector<int> visible;
    };
    const Case cases[] = {
        {true, 0, 0, {0, 1, 7, 8}},
        {false, 1, 1, {0, 1, 7, 8}},
        {true, 1, 0, {0, 1, 2, 3, 4, 5, 7, 8}},
        {true, 1, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        BindTitleShows(c.bound ? &shows : nullptr);
        GetSystemData().SetDefaults();
        if (c.cleared) GetSystemData().SetHeroCleared(0, c.fairCleared != 0);
        Script() = {};
        EXPECT_EQ(TheGame().TitleMenu(), 2);
        std::vector<int> visible = c.visible;
        // The base edition's own extra behind entry 6 is not offered.
        if (edition::kIsBase) std::erase(visible, 6);
        EXPECT_EQ(Script().shown.front(), visible);
    }
    // The treasure gallery lists the treasures ever obtained; without one it says so and the
    // entry cannot be chosen again.
    GetSystemData().SetItem(5);
    GetSystemData().SetItem(2);
    Script() = {};
    Script().choices = {3};
    EXPECT_EQ(TheGame().TitleMenu(), 2);
    EXPECT_EQ(shows.treasures, (std::vector<int>{2, 5}));
    GetSystemData().SetDefaults();
    GetSystemData().SetHeroCleared(0, false);
    Script() = {};
    Script().choices = {3};
    EXPECT_EQ(TheGame().TitleMenu(), 2);
    EXPECT_EQ(presenter_.CallsOf(Kind::Message).back().text, "沒有已經得到的寶物！");
    const auto& enabled = Script().enabled.back();
    EXPECT_EQ(std::count(enabled.begin(), enabled.end(), 3), 0);
}

TEST_F(GameObjectTest, TheSystemMenuSetsTheStateItsChoicesAskFor) {
    struct Case {
        std::deque<int> choices;
        std::deque<int> answers;
        GameState after;
    };
    const Case cases[] = {
        {{2}, {1}, GameState::Title},             // end game, yes
        {{2, 5}, {0}, GameState::Playing},        // end game, no; back
        {{1, 0}, {1}, GameState::LoadRequested},  // load slot 0, yes
        {{0, 6}, {1}, GameState::Title},          // save to slot 6 fair and end play
    };
    // Slot 0 exists for the load.
    StartGame(0, false);
    Script().choices = {0};
    int endsPlay = 0;
    ASSERT_EQ(TheGame().SaveSlot(endsPlay), 1);
    for (const Case& c : cases) {
        StartGame(0, true);
        Script() = {};
        Script().choices = c.choices;
        presenter_.answers = c.answers;
        RunSystemMenu(0);
        EXPECT_EQ(GetGameState(), c.after);
    }
    // Sailing on the ocean the sea's display quality is not offered.
    StartGame(0, false);
    Script() = {};
    RunSystemMenu(1);
    EXPECT_EQ(Script().shown.front(), (std::vector<int>{0, 1, 2, 3, 5}));
    // Ending the game while not playing does not ask.
    SetGameState(GameState::Title);
    presenter_.calls.clear();
    EXPECT_EQ(ConfirmQuit(false), 1);
    EXPECT_TRUE(presenter_.CallsOf(Kind::AskYesNoId).empty());
    // Playing, the question is 340 for a fair game and 341 otherwise.
    for (const bool fair : {true, false}) {
        StartGame(0, fair);
        presenter_.answers = {0};
        EXPECT_EQ(ConfirmQuit(false), 0);
        EXPECT_EQ(presenter_.CallsOf(Kind::AskYesNoId).back().id, fair ? 340 : 341);
    }
}

TEST_F(GameObjectTest, TheGameAnswersTheWorldsContext) {
    StartGame(3 % edition::kHeroCount, false);
    GameContext& context = GetGameContext();
    EXPECT_EQ(context.CurrentHero(), 3 % edition::kHeroCount);
    context.SetGameState(GameState::GameOver);
    EXPECT_EQ(GetGameState(), GameState::GameOver);
    context.SetGameOverSpeech(true);
    EXPECT_TRUE(TheGame().GetGameOverSpeech());
    TheGame().SetGameOverSpeech(false);
    EXPECT_EQ(CurrentHeroTowsShips(), 0);
    StartGame(1, false);
    EXPECT_EQ(CurrentHeroTowsShips(), 1);
    // A quit stands whatever the world or a scene asks for afterwards.
    SetGameState(GameState::Quit);
    for (const GameState state : {GameState::Title, GameState::Playing, GameState::GameOver,
                                  GameState::StoryComplete, GameState::LoadRequested}) {
        context.SetGameState(state);
        EXPECT_EQ(GetGameState(), GameState::Quit);
    }
}

// A story that ends in play gives its points once for the first clear and once more for the
// first fair clear, through the play loop's end.
TEST_F(GameObjectTest, AFinishedStoryGivesItsFirstClearPointsOnce) {
    test::TestSceneFactory scenes;
    CSceneFactory* previousScenes = BindSceneFactory(&scenes);
    // The ending's pictures wait their frames on the fake clock.
    platform::UseFakeClock(100000);
    AppActivation().Reset();
    AppActivation().SetTracking(true);
    struct Case {
        bool fair;
        int pointsGained;
        bool fairCleared;
    };
    // In order over one set of system data: the first clear not fair, a fair one, a repeat.
    const Case cases[] = {{false, 4, false}, {true, 4, true}, {true, 0, true}};
    GetSystemData().SetDefaults();
    for (const Case& c : cases) {
        StartGame(1, c.fair);
        ASSERT_EQ(TheGame().CreateScenes(), 1);
        for (auto& [kind, scene] : scenes.made)
            scene->script = [](test::TestScene&) { SetGameState(GameState::StoryComplete); };
        const int before = GetSystemData().GetPortraitPoints();
        TheGame().PlayLoop(1);
        EXPECT_EQ(GetSystemData().GetPortraitPoints() - before, c.pointsGained) << c.fair;
        EXPECT_NE(GetSystemData().ClearedHeroes() & 2u, 0u);
        EXPECT_EQ((GetSystemData().FairClearedHeroes() & 2u) != 0, c.fairCleared);
        EXPECT_EQ(GetGameState(), GameState::Title);
        TheGame().EndPlay();
    }
    BindSceneFactory(previousScenes);
    AppActivation().SetTracking(false);
    platform::UseRealClock();
}

// A place whose scene ends its run without playing it, and asks for no other, ends the play loop
// at its first run (back to the title) rather than running it for ever. (The test's scene ends
// play itself at its 1000th run, which the loop never reaches.)
TEST_F(GameObjectTest, APlaceNoSceneCanPlayEndsThePlayLoop) {
    test::TestSceneFactory scenes;
    CSceneFactory* previousScenes = BindSceneFactory(&scenes);
    StartGame(0, false);
    ASSERT_EQ(TheGame().CreateScenes(), 1);
    for (auto& [kind, scene] : scenes.made) {
        scene->script = [&scenes](test::TestScene&) {
            if (scenes.runs.size() >= 1000) SetGameState(GameState::Quit);
        };
    }
    SetGameState(GameState::Playing);
    TheGame().PlayLoop(0);
    EXPECT_EQ(scenes.runs.size(), 1u);
    EXPECT_EQ(GetGameState(), GameState::Title);
    TheGame().EndPlay();
    BindSceneFactory(previousScenes);
}

// A new game starts where the hero's start data puts his fleet: hero 4 at sea, the others in
// their start town.
TEST_F(GameObjectTest, ANewGameStartsInTheHerosStartPlace) {
    test::TestSceneFactory scenes;
    CSceneFactory* previousScenes = BindSceneFactory(&scenes);
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        StartGame(hero, false);
        ASSERT_EQ(TheGame().CreateScenes(), 1);
        const SceneKind expected = hero == 4 ? SceneKind::Ocean : SceneKind::Town;
        EXPECT_EQ(TheGame().CurrentSceneDesc().kind, expected) << hero;
        TheGame().EndPlay();
    }
    BindSceneFactory(previousScenes);
}

}  // namespace
}  // namespace nv7
