// The demo stories: every hero's opening event in his start town (hero 4 at sea) and, once the
// player asks for it, the demonstration that runs every command, condition and update; every
// choice they offer comes with its question and does what it says.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/event_fixture.h"
#include "minigames/mini_games.h"
#include "platform/folders.h"
#include "platform/text_codec.h"
#include "support/test_paths.h"
#include "tools/nv7pack/lib/event_source.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"

namespace nv7::test {
namespace event_demo_test {

const std::filesystem::path kDemoFolder =
    edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
constexpr int kAtSeaHero = 4;

class EventDemoTest : public EventTest {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDemoFolder / "ev0.nv7")) GTEST_SKIP() << "no demo folder";
        platform::SetGameFolder(kDemoFolder);
        CacheEventFileRevisions();
    }
    // The opening of the hero, with the first choice (the demonstration) or the last.
    SSceneDesc Opening(int hero, int choice) {
        NewGame(hero);
        const int town = GetHeroFleet()->GetTownByte();
        presenter_.answers = {choice};
        Clear();
        if (hero == kAtSeaHero) return Walk(SEventOccasion::AtSea(town), SSceneDesc::ForSea(0));
        return Walk(SEventOccasion::InTown(town), SSceneDesc::ForTown(town, kTownArrivalMode));
    }
    // The demonstration taken in the opening of a new game, with these answers to its menus:
    // the walk of the opening, then one in the hero's town (the first town the hero at sea
    // enters).
    void Demonstration(int hero, const std::vector<int>& answers) {
        NewGame(hero);
        WalkDemonstration(hero, answers);
    }
    void WalkDemonstration(int hero, const std::vector<int>& answers) {
        const int town = GetHeroFleet()->GetTownByte();
        presenter_.answers = {0};
        presenter_.answers.insert(presenter_.answers.end(), answers.begin(), answers.end());
        Clear();
        if (hero == kAtSeaHero)
            Walk(SEventOccasion::AtSea(town), SSceneDesc::ForSea(0));
        else
            Walk(SEventOccasion::InTown(town), SSceneDesc::ForTown(town, kTownArrivalMode));
        if (context_.state != GameState::Playing) return;
        Walk(SEventOccasion::InTown(town), SSceneDesc::ForTown(town, kTownArrivalMode));
    }
};

// Up-calls that play the mini-games as the edition's program does: the enhanced edition plays
// game n for numbers 0-6 and answers success without a game for the others, the base edition
// plays coin Nim whatever the number. Each game played is noted with the number of menus asked
// before it, and leaves a count in counter 3 as the real ones do (coin Nim leaves none).
class EditionMiniGames : public HeadlessUpCalls {
public:
    EditionMiniGames(CEvent& event, const HeadlessPresenter& presenter)
        : event_(event), presenter_(presenter) {}
    static constexpr int kCoinNim = 1;
    struct Played {
        int game;
        std::size_t menusBefore;
    };
    std::vector<Played> played;
    int count = 0;

    int RunMiniGame(int number) override {
        const int game = edition::kIsBase ? kCoinNim : number;
        if (game < 0 || game >= kMiniGameCount) {
            calls.push_back("minigame " + std::to_string(number));
            return 1;
        }
        const int result = HeadlessUpCalls::RunMiniGame(number);
        played.push_back({game, presenter_.CallsOf(PresenterCall::Kind::ChoiceMenu).size()});
        if (game != kCoinNim) event_.SetCounter(3, static_cast<std::uint16_t>(count));
        return result;
    }

private:
    CEvent& event_;
    const HeadlessPresenter& presenter_;
};

// The entry a menu call answered.
std::string Chosen(const PresenterCall& menu) {
    std::string_view rest = menu.text;
    for (int i = 0; i < menu.answer; ++i)
        rest.remove_prefix(std::min(rest.size(), rest.find('|') + 1));
    return std::string(rest.substr(0, rest.find('|')));
}

// The text a script line shows the player: a message of a kind that shows one (kind 3 shows
// nothing), inline or by its label; empty for any other line.
std::string ShownText(const pack::EventLine& line,
                      const std::map<std::string, const pack::EventLine*>& messages) {
    const pack::EventLine* shown = &line;
    if (line.tokens[0].text != "say" || line.tokens.size() < 2) return {};
    if (const pack::EventToken& what = line.tokens[1]; !what.quoted && what.text.starts_with('@')) {
        const auto found = messages.find(what.text.substr(1));
        if (found == messages.end()) return {};
        shown = found->second;
    }
    std::string text;
    for (const pack::EventToken& token : shown->tokens) {
        if (token.HasValue() && token.Key() == "kind" && token.Value() == "3") return {};
        if (token.quoted) text = token.text;
    }
    return text;
}

// Every choice of the edition's demo stories follows the line that asks it: the command before
// each "choose" of a script shows the player a question, with no jump target between them
// through which the choice would be reached without it.
TEST(DemoStoriesTest, EveryChoiceFollowsTheLineThatAsksIt) {
    std::filesystem::path folder = std::filesystem::path(WorldDataDir()) / "events";
    if (edition::kIsBase) folder /= "base";
    std::set<std::string> bare;
    int choices = 0;
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        std::vector<pack::EventLine> lines;
        std::vector<std::string> errors;
        ASSERT_TRUE(
            pack::ReadEventSource(folder / ("hero" + std::to_string(hero) + ".txt"), lines, errors))
            << ::testing::PrintToString(errors);
        std::map<std::string, const pack::EventLine*> messages;
        for (const pack::EventLine& line : lines)
            if (line.tokens[0].text == "message" && line.tokens.size() > 2)
                messages[line.tokens[1].text] = &line;
        bool inScript = false;
        const pack::EventLine* before = nullptr;
        for (const pack::EventLine& line : lines) {
            const std::string& command = line.tokens[0].text;
            if (command == "script" || command == "end-script") {
                inScript = command == "script";
                before = nullptr;
                continue;
            }
            if (!inScript) continue;
            if (command == "choose") {
                ++choices;
                // The stories are written in UTF-8; the question mark here is the program's Big5.
                if (before == nullptr ||
                    !platform::Utf8ToBig5(ShownText(*before, messages)).ends_with("？"))
                    bare.insert(line.where);
            }
            before = &line;
        }
    }
    EXPECT_GE(choices, edition::kHeroCount);
    EXPECT_TRUE(bare.empty()) << "choices without their question: "
                              << ::testing::PrintToString(bare);
}

TEST_F(EventDemoTest, EveryHerosOpeningTalksAsksAndSetsItsFlag) {
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        EXPECT_NE(GetEventFileRevision(hero), 0u) << hero;
        Opening(hero, 1);
        ASSERT_TRUE(event_.IsLoaded()) << hero;
        const auto talks = presenter_.CallsOf(PresenterCall::Kind::TalkAt);
        ASSERT_EQ(talks.size(), 1u) << hero;
        EXPECT_EQ(talks[0].speaker, hero);
        EXPECT_FALSE(talks[0].text.empty());
        EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::ChoiceMenu).size(), 1u);
        EXPECT_EQ(event_.shown.at(0), "colour 5253136");
        EXPECT_TRUE(Flag(1));
        EXPECT_FALSE(Flag(2));
        // Once only.
        presenter_.calls.clear();
        const int town = GetHeroFleet()->GetTownByte();
        Walk(hero == kAtSeaHero ? SEventOccasion::AtSea(town) : SEventOccasion::InTown(town));
        EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::TalkAt).empty()) << hero;
    }
}

TEST_F(EventDemoTest, TheDemonstrationInTown) {
    NewGame(0);
    const int town = GetHeroFleet()->GetTownByte();
    const std::uint32_t ticks = GetWorld().GetTickCount();
    const std::uint32_t money = GetForceTable().GetForce(4).GetMoney();
    // The opening's first choice, the mini-games, coin Nim, then the last choice of the town
    // test.
    presenter_.answers = {0, 1, 0, 1};
    upCalls_.answers = {1};
    const SSceneDesc place =
        Walk(SEventOccasion::InTown(town), SSceneDesc::ForTown(town, kTownArrivalMode));

    EXPECT_TRUE(Flag(2) && Flag(3) && Flag(4));
    // The second script of the walk starts by clearing the stills; a colour that clears them
    // clears them too.
    const std::vector<std::string> shown = {
        "colour 5253136", "clear",           "colour 6303776 /1/0/2 clear",
        "clear",          "town 0 1 /2/1/1", "event 3"};
    ASSERT_GE(event_.shown.size(), shown.size());
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), event_.shown.begin()));
    EXPECT_EQ(upCalls_.calls, std::vector<std::string>{"minigame 1"});
    const auto captions = Texts(PresenterCall::Kind::Caption);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "過關了。"), captions.end());
    EXPECT_EQ(Texts(PresenterCall::Kind::Message).at(0), "這是事件的展示。");

    // The world updates.
    EXPECT_EQ(GetPersonTable().GetPerson(30).GetForce(), edition::kForceNone);
    EXPECT_TRUE(GetItemTable().GetItem(20).IsInStore());
    EXPECT_EQ(GetShipTable().GetShip(3).GetShipName(), "艾留西奧");
    EXPECT_EQ(GetWorld().GetTickCount(), ticks + kTicksPerDay);
    EXPECT_EQ(GetForceTable().GetForce(4).GetMoney(), money + 1000);
    EXPECT_EQ(event_.GetCounter(0), 3);
    // The reference record fired and its town scene ended the walk in the town.
    EXPECT_EQ(place.kind, SceneKind::Town);
    EXPECT_EQ(place.p2, kTownArrivalMode);
    EXPECT_EQ(context_.state, GameState::Playing);
}

// The demonstration's mini-game choices reach every game the edition's menu offers, in every
// hero's story; each entry goes on to the won or the lost line by the game's answer, then to the
// count line when the game left a count in counter 3 (cleared before the enhanced menu, so an
// earlier count never shows); the choice that declines plays nothing and tells of no game.
TEST_F(EventDemoTest, TheMiniGameChoicesStartEachGame) {
    struct Row {
        std::vector<int> answers;  // after "小遊戲"
        const char* call;          // the mini-game command run, or none
        int won;
        int count;         // counter 3 after the game (40 an earlier game left)
        bool counted;      // the count line is said
        const char* says;  // the result line, or none
    };
    const std::vector<Row> rows =
        edition::kIsBase
            ? std::vector<Row>{
                  {{0}, "minigame 1", 1, 40, false, "過關了。"},
                  {{0}, "minigame 1", 0, 40, false, "沒過關。"},
                  {{1}, nullptr, 0, 40, false, nullptr},
              }
            : std::vector<Row>{
                  {{0}, "minigame 1", 1, 0, false, "過關了。"},
                  {{1, 0}, "minigame 6", 0, 3, true, "沒過關。"},
                  {{1, 1}, "minigame 5", 1, 5, true, "過關了。"},
                  {{1, 2, 0}, "minigame 0", 1, 14, true, "過關了。"},
                  {{1, 2, 1}, "minigame 2", 0, 0, false, "沒過關。"},
                  {{1, 2, 2, 0}, "minigame 3", 1, 9, true, "過關了。"},
                  {{1, 2, 2, 1}, "minigame 4", 0, 65534, true, "沒過關。"},
                  {{2}, "minigame 7", 0, 0, false, nullptr},
              };
    EditionMiniGames games(event_, presenter_);
    const ScopedWorldServices bound({&presenter_, &games, &context_, &event_});
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::PrintToString(row.answers) + " hero " + std::to_string(hero));
            games.calls.clear();
            games.answers = {row.won};
            games.count = row.count;
            // "小遊戲", the row's answers, then the town part's last choice.
            std::vector<int> answers = {1};
            answers.insert(answers.end(), row.answers.begin(), row.answers.end());
            answers.push_back(1);
            NewGame(hero);
            // A count an earlier game left.
            event_.SetCounter(3, 40);
            WalkDemonstration(hero, answers);
            EXPECT_TRUE(Flag(2) && Flag(3));
            EXPECT_EQ(games.calls, row.call != nullptr ? std::vector<std::string>{row.call}
                                                       : std::vector<std::string>{});
            const auto captions = Texts(PresenterCall::Kind::Caption);
            const auto said = [&](const char* text) {
                return std::find(captions.begin(), captions.end(), text) != captions.end();
            };
            const std::string says = row.says != nullptr ? row.says : "";
            EXPECT_EQ(said("過關了。"), says == "過關了。");
            EXPECT_EQ(said("沒過關。"), says == "沒過關。");
            EXPECT_EQ(said("這一局記下了步數。"), row.counted);
            EXPECT_EQ(event_.GetCounter(3), row.count);
            EXPECT_EQ(context_.state, GameState::Playing);
        }
    }
}

// Every path through the demonstration's menus, in every hero's story, does what its choices
// say: a game is played only right after a choice that names it (the base edition plays coin
// Nim whatever the script's number), a path that played no game tells of none passed or lost,
// and the story ends only through choices that name its end, after a question that tells the
// player it counts as cleared.
TEST_F(EventDemoTest, EveryPathThroughTheMenusDoesWhatItsChoicesSay) {
    // The games by the names the menus give them.
    const std::map<int, std::string> names = {{0, "滑硬幣"}, {1, "撿硬幣"}, {2, "渡河"},
                                              {3, "水桶"},   {4, "追逐"},   {5, "找不同"},
                                              {6, "石牆"}};
    EditionMiniGames games(event_, presenter_);
    games.miniGameDefault = 1;
    const ScopedWorldServices bound({&presenter_, &games, &context_, &event_});
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        std::set<int> gamesPlayed;
        int endings = 0;
        std::vector<std::vector<int>> pending = {{}};
        while (!pending.empty()) {
            const std::vector<int> answers = pending.back();
            pending.pop_back();
            games.calls.clear();
            games.played.clear();
            Demonstration(hero, answers);
            const std::vector<PresenterCall> menus =
                presenter_.CallsOf(PresenterCall::Kind::ChoiceMenu);
            // The opening's menu, then the demonstration's: one not answered yet branches.
            if (menus.size() > answers.size() + 1) {
                const PresenterCall& next = menus[answers.size() + 1];
                const auto entries = std::count(next.text.begin(), next.text.end(), '|') + 1;
                for (int k = 0; k < entries; ++k) {
                    pending.push_back(answers);
                    pending.back().push_back(k);
                }
                continue;
            }
            SCOPED_TRACE("hero " + std::to_string(hero) + " answers " +
                         ::testing::PrintToString(answers));
            for (const EditionMiniGames::Played& p : games.played) {
                gamesPlayed.insert(p.game);
                ASSERT_GE(p.menusBefore, 2u);
                EXPECT_EQ(Chosen(menus[p.menusBefore - 1]), names.at(p.game));
            }
            const auto captions = Texts(PresenterCall::Kind::Caption);
            const auto results = std::count_if(captions.begin(), captions.end(), [](auto& c) {
                return c == "過關了。" || c == "沒過關。";
            });
            EXPECT_LE(static_cast<std::size_t>(results), games.played.size());
            if (context_.state != GameState::StoryComplete) {
                EXPECT_EQ(context_.state, GameState::Playing);
                continue;
            }
            ++endings;
            ASSERT_GE(menus.size(), 3u) << "the end is asked once more";
            for (std::size_t i = 1; i < menus.size(); ++i)
                EXPECT_NE(Chosen(menus[i]).find("結束故事"), std::string::npos) << Chosen(menus[i]);
            // The line before each menu, which asks it.
            std::vector<std::string> asked;
            std::string line;
            for (const PresenterCall& c : presenter_.calls) {
                if (c.kind == PresenterCall::Kind::Message) line = c.text;
                if (c.kind == PresenterCall::Kind::ChoiceMenu) asked.push_back(line);
            }
            const std::string question = asked.back();
            EXPECT_NE(question.find("通關"), std::string::npos) << question;
        }
        EXPECT_EQ(endings, 1) << hero;
        const std::set<int> all = edition::kIsBase ? std::set<int>{EditionMiniGames::kCoinNim}
                                                   : std::set<int>{0, 1, 2, 3, 4, 5, 6};
        EXPECT_EQ(gamesPlayed, all) << hero;
    }
}

// The hero whose story opens at sea sees the demonstration he asks for there, in the walk of his
// opening, which ends on a word that its last part comes in port; the first town he enters shows
// that part, and not the main part again.
TEST_F(EventDemoTest, TheHeroAtSeaSeesTheDemonstrationWhereHeIs) {
    if (kAtSeaHero >= edition::kHeroCount) GTEST_SKIP() << "no hero opens at sea";
    const SSceneDesc place = Opening(kAtSeaHero, 0);
    EXPECT_EQ(place.kind, SceneKind::Ocean);
    EXPECT_TRUE(Flag(2) && Flag(3));
    auto messages = Texts(PresenterCall::Kind::Message);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), "這是事件的展示。");
    EXPECT_NE(messages.back().find("進了港"), std::string::npos) << messages.back();

    const int town = GetHeroFleet()->GetTownByte();
    Clear();
    Walk(SEventOccasion::InTown(town), SSceneDesc::ForTown(town, kTownArrivalMode));
    messages = Texts(PresenterCall::Kind::Message);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "這是事件的展示。"), 0);
    EXPECT_NE(std::find(messages.begin(), messages.end(), "事件的展示看完了，覺得好不好？"),
              messages.end());
    EXPECT_EQ(context_.state, GameState::Playing);
}

// A game whose player sails on instead of watching the demonstration runs no script after his
// opening: no occasion of any group, at any town, fleet, item, outcome or entry mode, twice over
// (so that a record latched or disabled by the first walk is walked again), shows a line or
// opens the event screen.
TEST_F(EventDemoTest, WithoutTheDemonstrationNoOccasionRunsAScript) {
    std::vector<SEventOccasion> occasions;
    for (int item = 0; item < edition::kItemCount; ++item)
        occasions.push_back(SEventOccasion::ItemFound(item));
    for (int fleet = 0; fleet < edition::kFleetCount; fleet += 3) {
        occasions.push_back(SEventOccasion::BattleStart(fleet));
        occasions.push_back(SEventOccasion::FleetMet(fleet));
        for (int outcome = 0; outcome < 4; ++outcome)
            occasions.push_back(SEventOccasion::BattleEnd(MakeBattlePlace(fleet), outcome));
    }
    for (int town = 0; town < edition::kTownCount; ++town) {
        occasions.push_back(SEventOccasion::BeforeTown(town));
        occasions.push_back(SEventOccasion::InTown(town));
        occasions.push_back(SEventOccasion::AtSea(town));
        occasions.push_back(SEventOccasion::NearTown(town));
        for (int mode = 0; mode < 16; ++mode)
            occasions.push_back(SEventOccasion::TownVisit(town, mode));
    }
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        Opening(hero, 1);
        ASSERT_FALSE(Flag(2)) << hero;
        for (int pass = 0; pass < 2; ++pass) {
            for (const SEventOccasion& occasion : occasions) {
                Clear();
                const SSceneDesc place = Walk(occasion, SSceneDesc::ForSea(0));
                EXPECT_EQ(place.eventFlag, 0) << "hero " << hero << " group " << occasion.group
                                              << " p1 " << occasion.p1 << " p2 " << occasion.p2;
                EXPECT_TRUE(presenter_.calls.empty())
                    << "hero " << hero << " group " << occasion.group << " p1 " << occasion.p1
                    << " says " << presenter_.calls.front().text;
            }
        }
        EXPECT_EQ(context_.state, GameState::Playing);
    }
}

TEST_F(EventDemoTest, TheOtherGroupsOfTheDemonstration) {
    Opening(0, 0);
    struct Row {
        SEventOccasion occasion;
        const char* says;
    };
    const SSceneDesc battle = MakeBattlePlace(7);
    const Row rows[] = {
        {SEventOccasion::ItemFound(5), "找到了東西。"},
        {SEventOccasion::ItemFound(5), "又找到了東西。"},
        {SEventOccasion::ItemFound(5), ""},
        {SEventOccasion::BattleStart(7), "戰鬥開始了。"},
        {SEventOccasion::BattleStart(7), "戰鬥還在繼續。"},
        {SEventOccasion::BattleEnd(battle, 1), "戰鬥結束了。"},
        {SEventOccasion::BattleEnd(battle, 2), ""},
        {SEventOccasion::FleetMet(7), "遇到了船隊。"},
        {SEventOccasion::BeforeTown(0), "港口就在眼前。"},
        {SEventOccasion::AtSea(0), "海上一片平靜。"},
        {SEventOccasion::TownVisit(11, 1), "走進了城裡。"},
        {SEventOccasion::TownVisit(12, 1), ""},
        {SEventOccasion::NearTown(0), ""},
    };
    for (const Row& row : rows) {
        Clear();
        Walk(row.occasion);
        std::string says;
        for (PresenterCall::Kind kind :
             {PresenterCall::Kind::Caption, PresenterCall::Kind::Message})
            for (const std::string& t : Texts(kind))
                says += t;
        EXPECT_EQ(says.substr(0, std::string_view(row.says).size()), row.says)
            << "group " << row.occasion.group;
    }
    EXPECT_EQ(context_.state, GameState::Playing);
    // The game-over record waits for flag 30.
    event_.GetFlagSet().Set(30, true);
    Walk(SEventOccasion::NearTown(0));
    EXPECT_EQ(context_.state, GameState::GameOver);
}

}  // namespace event_demo_test
}  // namespace nv7::test
