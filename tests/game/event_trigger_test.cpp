// Walking the trigger records: what a record tests and how its state bits change over walks.
#include "game/event_fixture.h"

namespace nv7::test {
namespace {

// Each record's scripts say which one ran as a caption "T" (true) or "F" (false).
constexpr std::string_view kSayScripts = R"(
id t file:t
id f file:f
id t2 file:t2
script t file
  say speaker=255 kind=2 place=0 "T"
end-script
script f file
  say speaker=255 kind=2 place=0 "F"
end-script
script t2 file
  say speaker=255 kind=2 place=0 "T2"
end-script
)";

// Runs each test's records against one shared set of scripts, so what a walk says tells which
// record ran and which of its two scripts. StartWith puts the records first and adds the ids t, f
// and t2 after them. A record without a false script says nothing when its test fails.
class EventTriggerTest : public EventTest {
protected:
    void StartWith(const std::string& records) { Start(records + std::string(kSayScripts)); }
    void SetFlag(int n, bool on) { event_.GetFlagSet().Set(n, on); }
};

TEST_F(EventTriggerTest, ARisingRecordFiresOnceThenRunsItsFalseScriptUntilItsTestFails) {
    StartWith("trigger r in-town town=any all=[3] rising true=t false=f\n");
    struct Row {
        bool flag;
        const char* says;
    };
    // The rows are successive walks over one started script, so their order matters: the state
    // left by one decides the next. The first walk with flag 3 set says T, and while the flag
    // stays set the record says F. The fourth walk fails the test, which says F too but arms the
    // record again, so the fifth says T.
    const Row rows[] = {{true, "T"}, {true, "F"}, {true, "F"}, {false, "F"}, {true, "T"}};
    for (const Row& row : rows) {
        SetFlag(3, row.flag);
        EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)), row.says) << "flag " << row.flag;
    }
    EXPECT_TRUE(event_.HasHappened(0));
}

TEST_F(EventTriggerTest, AOnceRecordFiresOnceAndIsSkippedAfterwards) {
    StartWith("trigger r in-town town=11 once true=t false=f\n");
    EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)), "T");
    // Silence here means the record was skipped, not that its test failed: a false outcome would
    // have said F.
    EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)), "");
    EXPECT_TRUE(event_.GetStateWord(0) & trigger_state::kDisabled);
}

TEST_F(EventTriggerTest, OutcomeListsNeedTheirRecordsAndNoneNeverHappened) {
    StartWith(
        "trigger a in-town town=11 true=t\n"
        "trigger b in-town town=11 after=[a] unless=[none] true=t2\n"
        "trigger c in-town town=11 after=[none] true=t\n"
        "trigger d in-town town=11 unless=[a] true=t\n"
        "trigger e in-town town=11 after=[900] true=t\n");
    // Outcomes count within the walk that produces them. Record a says T, and b then finds that a
    // has happened and says T2. Record d is held back by that same outcome, c waits for a record
    // that never happens, and 900 names no record here, so e stays silent as well.
    EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)), "TT2");
    EXPECT_FALSE(event_.HasHappened(900));
    EXPECT_FALSE(event_.HasHappened(kNoTrigger));
}

TEST_F(EventTriggerTest, DateModesCompareEachFieldOnItsOwn) {
    // The world starts on day 0 of month 0 of year 0, tick 0.
    struct Row {
        const char* date;
        std::uint32_t day;
        bool fires;
    };
    // The fields run year, month, day, tick, and a star leaves one untested: day 365 is already
    // year 1. In the last row 255 acts as a star too, since day 9 could not otherwise satisfy a
    // from-date of 255.
    const Row rows[] = {
        {"on:*/*/*/*", 0, true},     {"on:0/0/0/0", 0, true},         {"on:0/0/1/*", 0, false},
        {"from:0/*/*/*", 400, true}, {"from:1/*/*/*", 0, false},      {"until:0/0/5/*", 3, true},
        {"until:0/0/5/*", 6, false}, {"on:*/*/3/*", 3, true},         {"on:*/*/3/*", 4, false},
        {"on:1/*/*/*", 365, true},   {"from:255/255/255/0", 9, true},
    };
    for (const Row& row : rows) {
        StartWith(std::string("trigger r in-town town=any date=") + row.date + " true=t\n");
        GetWorld().SetTickCount(row.day * kTicksPerDay);
        EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)) == "T", row.fires)
            << row.date << " on day " << row.day;
    }
}

TEST_F(EventTriggerTest, MonthTwelveAndDayThirtyOneAreThePlayersBirthday) {
    StartWith("trigger r in-town town=any date=on:*/birth/birth/* true=t\n");
    const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    // Year and tick can be 0 because the record leaves both open. One day later at least the day
    // or the month differs, so the record falls silent.
    const SDate birthday(0, player.GetBirthMonth(), player.GetBirthDay(), 0);
    GetWorld().SetTickCount(birthday.GetTickCount());
    EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)), "T");
    GetWorld().SetTickCount(birthday.GetTickCount() + kTicksPerDay);
    EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)), "");
}

TEST_F(EventTriggerTest, BattleEndOutcomeMasks) {
    struct Row {
        const char* outcomes;
        int outcome;
        bool fires;
    };
    // Outcome 3 fails the list [0, 1] but passes the empty one, so an empty list does not mean
    // that no outcome is accepted.
    const Row rows[] = {{"[0, 1]", 3, false},
                        {"[0, 1]", 1, true},
                        {"[]", 3, true},
                        {"[3]", 3, true},
                        {"[0]", 7, false}};
    for (const Row& row : rows) {
        StartWith(std::string("trigger r battle-end any outcomes=") + row.outcomes + " true=t\n");
        SSceneDesc battle = MakeBattlePlace(7);
        EXPECT_EQ(WalkSays(SEventOccasion::BattleEnd(battle, row.outcome)) == "T", row.fires)
            << row.outcomes << " outcome " << row.outcome;
    }
}

TEST_F(EventTriggerTest, TheTownSetsLastWordHoldsTheFirstTowns) {
    // Raw words: the set's first word holds the highest towns, its last word towns 0-31.
    const int words = edition::kEventTownSetWords;
    // Bit 0 of the first word and bit 1 of the last make two members. With four words, for
    // example, they would be towns 96 and 1. The set needs at least two words, as with one the
    // first-word case would hide the last-word case.
    std::string set;
    for (int w = 0; w < words; ++w)
        set += w == 0 ? ", 0x1" : w == words - 1 ? ", 0x2" : ", 0x0";
    const int length = 2 + words;
    StartWith("trigger r in-town raw=[0x10000, " + std::to_string(0x30000 | length) + set + "]\n" +
              "id one file:t\n");
    const int highest = 32 * (words - 1);
    // The probes sit on both sides of each member and at a word boundary. Membership is worked out
    // from the town number, so the result holds even where two probes coincide, as 32 and highest
    // do with a set of two words.
    for (const int town : {0, 1, 2, 32, highest - 1, highest, highest + 1}) {
        const bool member = town == 1 || town == highest;
        EXPECT_EQ(WalkSays(SEventOccasion::InTown(town)) == "T", member) << "town " << town;
    }
}

TEST_F(EventTriggerTest, FlagTests) {
    struct Row {
        const char* test;
        std::vector<int> set;
        bool fires;
    };
    // In the last two rows a record carries two flag groups and fires only when both hold: flag 3
    // alone passes, but flag 4 beside it breaks the none group.
    const Row rows[] = {
        {"all=[3, 5]", {3, 5}, true},    {"all=[3, 5]", {3}, false},
        {"any=[3, 5]", {5}, true},       {"any=[3, 5]", {}, false},
        {"none=[3, 5]", {}, true},       {"none=[3, 5]", {3}, false},
        {"not-all=[3, 5]", {3}, true},   {"not-all=[3, 5]", {3, 5}, false},
        {"all=[3] none=[4]", {3}, true}, {"all=[3] none=[4]", {3, 4}, false},
    };
    for (const Row& row : rows) {
        // Each row relies on this start to clear the flags, because the loop below only sets them.
        // The second row expects flag 5 to be clear right after the first row has set it.
        StartWith(std::string("trigger r in-town town=any ") + row.test + " true=t\n");
        for (int f : row.set)
            SetFlag(f, true);
        EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)) == "T", row.fires) << row.test;
    }
}

TEST_F(EventTriggerTest, MatchSelectorsOfFleetsAndTowns) {
    // Must come before the records are built, since their text takes in fleet 7's commander and
    // the culture and area of town 11.
    NewGame(0);  // the towns' cultures and areas
    StartWith("trigger a fleet-met commander=" + std::to_string(Fleet7Commander()) +
              " true=t\n"
              "trigger b fleet-met force=4 true=t2\n"
              "trigger c fleet-met creature=7 true=f\n"
              "trigger d town-visit town=any mode=2 true=t\n"
              "trigger e town-visit town=11 mode=3 true=t2\n"
              "trigger f in-town culture=" +
              std::to_string(GetTownTable().GetTown(11).GetCultureIndex()) +
              " true=t\n"
              "trigger g in-town area=" +
              std::to_string(GetTownTable().GetTown(11).GetSeaAreaIndex()) + " true=t2\n");
    // Fleet 7 is led by a person of force 4, no sea creature.
    EXPECT_EQ(WalkSays(SEventOccasion::FleetMet(7)), "TT2F");
    // Only d accepts mode 2, in whatever town. Mode 3 needs e, which is tied to town 11, so town 5
    // in mode 3 matches neither.
    EXPECT_EQ(WalkSays(SEventOccasion::TownVisit(11, 2)), "T");
    EXPECT_EQ(WalkSays(SEventOccasion::TownVisit(11, 3)), "T2");
    EXPECT_EQ(WalkSays(SEventOccasion::TownVisit(5, 3)), "");
    EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)), "TT2");
}

TEST_F(EventTriggerTest, TheGameOverIdEndsTheGameAndStopsTheWalk) {
    StartWith(
        "trigger a near-town town=4 true=game-over\n"
        "trigger b near-town town=4 true=t\n");
    EXPECT_EQ(WalkSays(SEventOccasion::NearTown(4)), "");
    EXPECT_EQ(context_.state, GameState::GameOver);
    EXPECT_TRUE(context_.gameOverSpeech);
    // The record counts as happened although it ran no script that speaks. Record b has the same
    // test and would have said T, so its silence and its missing outcome show that the walk
    // stopped before it.
    EXPECT_TRUE(event_.HasHappened(0));
    EXPECT_FALSE(event_.HasHappened(1));
}

TEST_F(EventTriggerTest, NoWalkOutsidePlayAndTheEventFlagOfThePlace) {
    StartWith("trigger a in-town town=11 true=t\n");
    context_.state = GameState::Title;
    EXPECT_EQ(WalkSays(SEventOccasion::InTown(11)), "");
    context_.state = GameState::Playing;
    // The same record fires once the state is Playing, and the returned place carries the event
    // flag. After the walk the event is no longer running and its screen is down.
    EXPECT_EQ(Walk(SEventOccasion::InTown(11)).eventFlag, 1);
    EXPECT_FALSE(event_.IsRunning());
    EXPECT_FALSE(event_.GetScreen().IsShown());
}

}  // namespace
}  // namespace nv7::test
