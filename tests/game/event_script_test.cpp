// The script interpreter: flow, branches on answers, tests and games, stored scripts, the ends
// of a script, the index chain, the display operations, messages and actions.
#include "game/event_fixture.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_data.h"

namespace nv7::test {
namespace {

class EventScriptTest : public EventTest {
protected:
    // One record in town 11 whose true script is `commands` (a file script).
    void StartScript(const std::string& commands, const std::string& more = "") {
        Start("trigger r in-town town=11 true=s\nid s file:s\nscript s file\n" + commands +
              "\nend-script\n" + more);
    }
    std::string Run() { return WalkSays(SEventOccasion::InTown(11)); }
};

TEST_F(EventScriptTest, BranchesOnChoicesTestsAndGames) {
    StartScript(R"(
  choose "a" "b" "c"
  jump-if-2 two
  say speaker=255 kind=2 place=0 "not two "
two:
  test inline flag flag=5
  jump-if-1 set
  say speaker=255 kind=2 place=0 "clear "
set:
  minigame 3
  jump-if-0 lost
  say speaker=255 kind=2 place=0 "won"
lost:
  end)");
    struct Row {
        int choice;
        bool flag;
        int game;
        const char* says;
    };
    const Row rows[] = {
        {2, false, 1, "clear won"}, {0, true, 0, "not two "}, {1, true, 1, "not two won"}};
    for (const Row& row : rows) {
        NewGame(0);
        presenter_.answers = {row.choice};
        upCalls_.answers = {row.game};
        event_.GetFlagSet().Set(5, row.flag);
        EXPECT_EQ(Run(), row.says) << row.choice;
        EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::ChoiceMenu).at(0).text, "a|b|c");
    }
    // No choice ends the script.
    NewGame(0);
    presenter_.answers = {-1};
    upCalls_.calls.clear();
    EXPECT_EQ(Run(), "");
    EXPECT_TRUE(upCalls_.calls.empty());
}

TEST_F(EventScriptTest, MiniGamesBranchOnTheirResult) {
    // The number goes to the games as it stands; their answer picks the path.
    for (const int answer : {0, 1}) {
        StartScript(
            "  minigame 9\n  jump-if-1 yes\n  end\nyes:\n  say speaker=255 kind=2 place=0 "
            "\"yes\"");
        upCalls_.calls.clear();
        upCalls_.answers = {answer};
        EXPECT_EQ(Run(), answer != 0 ? "yes" : "");
        EXPECT_EQ(upCalls_.calls, std::vector<std::string>{"minigame 9"});
    }
}

TEST_F(EventScriptTest, AStoredValueRewritesOrDisablesTheRecord) {
    Start(R"(
trigger r in-town town=11 all=[1] true=first false=fallback
id first file:first
id second file:second
id fallback file:fallback
script first file
  say speaker=255 kind=2 place=0 "1"
  store second
end-script
script second file
  say speaker=255 kind=2 place=0 "2"
  store 0
end-script
script fallback file
  say speaker=255 kind=2 place=0 "F"
  store second
end-script
)");
    event_.GetFlagSet().Set(1, true);
    EXPECT_EQ(Run(), "1");
    EXPECT_EQ(Run(), "2");
    EXPECT_TRUE(event_.GetStateWord(0) & trigger_state::kDisabled);
    EXPECT_EQ(Run(), "");
    // On a false outcome the false script is rewritten.
    NewGame(0);
    EXPECT_EQ(Run(), "F");
    EXPECT_EQ(event_.GetStateWord(0) & trigger_state::kFalseScript, 2u);
}

TEST_F(EventScriptTest, TheEndsOfAScript) {
    struct Row {
        const char* commands;
        const char* says;
    };
    const Row rows[] = {
        // A jump of 0 skips only itself; class 7 words do nothing.
        {"  jump +0\n  skip 0xe123\n  say speaker=255 kind=2 place=0 \"a\"", "a"},
        // A jump past the end ends the script.
        {"  jump +400\n  say speaker=255 kind=2 place=0 \"a\"", ""},
        // A text that runs past the end of the script: a message without its terminator.
        {"  say speaker=255 kind=2 place=0 \"a\"\n  word 0x4000 0xffff 0xff00 0x4141", "a"},
        // A command cut short ends the script.
        {"  say speaker=255 kind=2 place=0 \"a\"\n  word 0x8000", "a"},
        {"  say speaker=255 kind=2 place=0 \"a\"\n  end\n  say speaker=255 kind=2 place=0 \"b\"",
         "a"},
    };
    for (const Row& row : rows) {
        // Pack scripts end exactly where their commands end.
        Start(std::string("trigger r in-town town=11 true=s\nid s pack:s\nscript s pack\n") +
              row.commands + "\nend-script\n");
        EXPECT_EQ(Run(), row.says) << row.commands;
    }
}

TEST_F(EventScriptTest, TheIndexChainRunsUntilAnEntryWithoutItsBitOrTheIndexsEnd) {
    Start(R"(
trigger r in-town town=11 true=a
trigger q in-town town=11 true=last
id a file:one then pack:two then file:one
id unused file:one
id last file:two+chain
script one file
  say speaker=255 kind=2 place=0 "1"
end-script
script two file
  say speaker=255 kind=2 place=0 "2"
end-script
script two pack
  say speaker=255 kind=2 place=0 "P"
end-script
)");
    // The last id's entry asks for the next entry, past the end of the index.
    ASSERT_EQ(event_.GetScriptIndexCount(), 6);
    EXPECT_EQ(Run(), "1P12");
}

TEST_F(EventScriptTest, DisplayCommandsBecomeTheEventScreensOperations) {
    StartScript(R"(
  background-colour 32 48 96 transition=1/2/3 clear
  background town=7 kind=3 transition=2/1/0
  background event=300
  background ruins=4
  background none=9
  still kind=0 number=5 anchor=3 transition=1/0/0
  still kind=1 number=7 at=40,-8
  clear-stills transition=1/0/0
  animation 12
  word 0x4200
  gold-box show)");
    Run();
    std::vector<std::string> expected = {"colour 6303776 /1/2/3 clear",
                                         "clear",
                                         "town 7 3 /2/1/0",
                                         "event 300",
                                         edition::kIsBase ? "" : "ruins 4",
                                         "still 0 5 1 3 0 /1/0/0",
                                         "still 1 7 0 40 -8",
                                         "clear",
                                         "animation 12",
                                         "clear"};
    std::erase(expected, "");
    // The walk's end removes the stills too.
    EXPECT_EQ(event_.shown, expected);
}

TEST_F(EventScriptTest, FadesAndWaits) {
    StartScript(R"(
  black-fade out 0
  black-fade in 3
  white-fade out 4
  white-fade in 7
  wait 3)");
    const std::uint32_t start = platform::TickCount();
    Run();
    const auto fades = presenter_.calls;
    std::vector<std::string> seen;
    for (const PresenterCall& c : fades) {
        if (c.kind == PresenterCall::Kind::FadeTo || c.kind == PresenterCall::Kind::FadeFrom) {
            seen.push_back(std::string(c.kind == PresenterCall::Kind::FadeTo ? "to " : "from ") +
                           (c.args[0].number ? "black " : "white ") +
                           std::to_string(c.args[1].number));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"to black 12", "from black 128", "to white 0",
                                              "from white 24"}));
    EXPECT_GE(platform::TickCount() - start, 300u);
}

TEST_F(EventScriptTest, MessagesBySpeakerKind) {
    StartScript(R"(
  say @m0
  say @m1
  say @m2
  say @m3
  say speaker=3 kind=0 place=2 "talk"
  click)",
                R"(
message m0 speaker=254 kind=2 place=0 "box"
message m1 speaker=255 kind=2 place=0 "caption"
message m2 speaker=1 kind=0 place=3 "person"
message m3 speaker=1 kind=3 place=0 "nothing"
)");
    Run();
    EXPECT_EQ(Texts(PresenterCall::Kind::Message), std::vector<std::string>{"box"});
    EXPECT_EQ(Texts(PresenterCall::Kind::Caption), std::vector<std::string>{"caption"});
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::TalkAt);
    if constexpr (edition::kIsBase) {
        // Speaker codes: the kind is not read, so "nothing" is said by person 1.
        ASSERT_EQ(talks.size(), 3u);
    } else {
        ASSERT_EQ(talks.size(), 2u);
        EXPECT_EQ(talks[0].speaker, 1);
        EXPECT_EQ(talks[0].id, 3);
        EXPECT_EQ(talks[1].text, "talk");
        EXPECT_EQ(talks[1].id, 2);
    }
    const auto wait = presenter_.CallsOf(PresenterCall::Kind::ClickWait);
    ASSERT_EQ(wait.size(), 1u);
    EXPECT_EQ(wait[0].args[2].number, 640);
    EXPECT_EQ(wait[0].args[4].number, 2);
}

TEST_F(EventScriptTest, ACrewMemberSaysTheLineOfHisPersonality) {
    StartScript(R"(  crew post=0 place=1 "p0" "p1" "p2" "p3" "p4" "p5" "p6" "p7" "p8")");
    Run();
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::TalkAt);
    const int speaker = GetFleetTable().GetPlayerFleetData().ChooseSpeaker(0);
    const CPerson* person = GetPersonTable().GetPersonRecord(speaker);
    if (person == nullptr) {
        EXPECT_TRUE(talks.empty());
        return;
    }
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].speaker, speaker);
    EXPECT_EQ(talks[0].text, "p" + std::to_string(person->GetPersonality()));
    EXPECT_EQ(talks[0].id, 1);
}

TEST_F(EventScriptTest, TheTownSceneActionChangesThePlace) {
    Start(R"(
trigger a in-town town=11 true=stay
trigger b in-town town=11 true=leave
trigger c in-town town=11 true=stay
id stay file:stay
id leave file:leave
script stay file
  town-scene mode=9
end-script
script leave file
  town-scene
end-script
)");
    const SSceneDesc place = Walk(SEventOccasion::InTown(11), SSceneDesc::ForSea(0));
    EXPECT_EQ(place.kind, SceneKind::Town);
    EXPECT_EQ(place.p1, GetHeroFleet()->GetTownByte());
    EXPECT_EQ(place.p2, kTownArrivalMode);
    EXPECT_EQ(place.eventFlag, 1);
    // The plain town scene ended the walk before the third record.
    EXPECT_TRUE(event_.HasHappened(1));
    EXPECT_FALSE(event_.HasHappened(2));
    // A town of another mode shows its backdrop; every town place clears the stills.
    EXPECT_EQ(event_.shown.at(0), "town " + std::to_string(place.p1) + " 9 /0/0/4");
}

TEST_F(EventScriptTest, FleetsAndTheEndOfTheGame) {
    NewGame(0);  // fleet 7's commander
    StartScript("  move-fleet commander=" + std::to_string(Fleet7Commander()) + R"( town=3
  move-fleet commander=240 town=3
  move-fleet commander=40 town=150
  event-fleet 5
  event-fleet 1
  end-game over)");
    Run();
    EXPECT_EQ(GetFleetTable().GetFleet(7).GetTownIndex(), 3);
    const CFleet& eventFleet = GetFleetTable().GetFleet(kEventFleet);
    EXPECT_EQ(eventFleet.GetShipIndex(0), FirstCreatureShip() + 1);
    EXPECT_EQ(context_.state, GameState::GameOver);
    EXPECT_TRUE(context_.gameOverSpeech);

    // The event fleet's creature 5 would leave it without a ship: nothing happens.
    StartScript("  event-fleet 5\n  end-game complete");
    const int before = GetFleetTable().GetFleet(kEventFleet).GetShipIndex(0);
    Run();
    EXPECT_EQ(GetFleetTable().GetFleet(kEventFleet).GetShipIndex(0), before);
    EXPECT_EQ(context_.state, GameState::StoryComplete);
}

}  // namespace
}  // namespace nv7::test
