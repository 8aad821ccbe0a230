// What the sea events do: moods as they start, chaos, mutiny and leaks carried out at once, and
// the experience a running event brings the crew.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "sea_event_fixture.h"
#include "tests/support/edition_lines.h"
#include "world/sea_event/sea_event_lines.h"

namespace nv7 {
namespace {

// Gives the flagship round stocks on top of the base fixture's fleet at sea, so the expected
// shares can be read straight off: with 100 sailors a tenth is 10 rations, and 500 of water or
// food becomes 490.
class SeaEventEffectsTest : public test::SeaEventTest {
protected:
    SeaEventEffectsTest() {
        Flagship().SetSailors(100);
        Flagship().SetWater(500);
        Flagship().SetFood(500);
    }

    // Officer 30 at a mast and officer 31 free aboard.
    static std::vector<SCrewEntry> TwoCrew(int mood) {
        // Sets both moods on every call, so a test that wants the two to differ must change one
        // afterwards. The entries hold person numbers rather than persons, and results are read
        // back through Person().
        Officer(30).SetMood(mood);
        Officer(31).SetMood(mood);
        return {{30, 0}, {31, kNoCabinKind}};
    }

    // Which message of a line gets spoken is left open, so any member passes. An id of -1 fails
    // even if the line holds that value.
    static bool InLine(int id, const sea_lines::Line& line) {
        return id != -1 && std::find(line.begin(), line.end(), id) != line.end();
    }

    // The moods a crew member in `mood` takes as `event` starts, over many seeds.
    static std::set<int> MoodsAfter(int event, int mood) {
        // Collects the distinct results for person 30. The callers compare the whole set, so a
        // mood that should not occur fails the test just as a missing one does.
        std::set<int> seen;
        for (int seed = 1; seed <= 200; ++seed) {
            // The mood is put back before each run, as the last event may have changed it, and the
            // random state is set just before the event so that each run depends on its seed
            // alone.
            const auto crew = TwoCrew(mood);
            SetRandomState(static_cast<std::uint32_t>(seed) * 7919u);
            ApplySeaEventMoods(event, crew);
            seen.insert(Person(30).GetMood());
        }
        return seen;
    }
};

TEST_F(SeaEventEffectsTest, MoodsAsAnEventStarts) {
    struct Case {
        int event, mood;
        std::set<int> seen;
    };
    // Rain leaves mood 0 or turns it to 4, while the mermaid takes one off moods 1 and 4 and stops
    // at 0. Mood 5 stays put under rain, mermaid and storm. Fog can bring moods 0 and 1 to 0, but
    // not mood 3. Mutiny, chaos and leak change nothing at this step, since their effects come
    // from their own Run functions.
    const Case cases[] = {
        {kSeaEventRain, 0, {0, 4}},      {kSeaEventRain, 1, {1}},
        {kSeaEventRain, 5, {5}},         {kSeaEventMermaid, 0, {0}},
        {kSeaEventMermaid, 1, {0}},      {kSeaEventMermaid, 4, {3}},
        {kSeaEventMermaid, 5, {5}},      {kSeaEventFog, 0, {0, 1, 3, 4}},
        {kSeaEventFog, 1, {0, 1, 3, 4}}, {kSeaEventFog, 3, {1, 3, 4}},
        {kSeaEventStorm, 4, {1, 3, 4}},  {kSeaEventStorm, 5, {5}},
        {kSeaEventMutiny, 3, {3}},       {kSeaEventChaos, 3, {3}},
        {kSeaEventLeak, 3, {3}},         {kNoSeaEvent, 3, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoodsAfter(c.event, c.mood), c.seen) << c.event << " " << c.mood;
}

TEST_F(SeaEventEffectsTest, ChaosTiresTheFleetAndShakesTheCrew) {
    const auto crew = TwoCrew(2);
    // Must follow TwoCrew, which has just given both officers mood 2. The pair then shows both
    // results: mood 2 moves to 3, while mood 0 stays at 0.
    Officer(31).SetMood(0);
    // Three points below the expected 100, so the check also covers the upper end of the fatigue
    // scale.
    Fleet().SetFatigue(97);
    RunChaosEvent(crew);
    EXPECT_EQ(Fleet().GetFatigue(), 100);
    EXPECT_EQ(Person(30).GetMood(), 3);
    EXPECT_EQ(Person(31).GetMood(), 0);
    // These are totals and not gains, so the ranges of 10 to 19 count on both officers starting
    // without experience.
    for (const int n : {30, 31}) {
        EXPECT_GE(Person(n).GetFirstExperience(), 10);
        EXPECT_LE(Person(n).GetFirstExperience(), 19);
        EXPECT_GE(Person(n).GetSecondExperience(), 10);
        EXPECT_LE(Person(n).GetSecondExperience(), 19);
    }
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 2u);
    // The fleet's sailor announces the chaos with a fixed message first, and a message drawn from
    // the chaos line follows.
    EXPECT_EQ(talks[0].id, 551);
    EXPECT_EQ(talks[0].speaker, Fleet().GetSailorPerson());
    EXPECT_TRUE(InLine(talks[1].id, sea_lines::kChaos));
}

TEST_F(SeaEventEffectsTest, AMutinyPutDownByTheAssaultCaptain) {
    CPerson& assault = SeatOfficer(kSlotAssault, 25);
    // A second ship shows that the losses are counted per ship: each may lose one sailor at most,
    // so 100 stays at 99 or more and 50 at 49 or more.
    CShip& second = AddShip(1, 1, 23);
    second.SetSailors(50);
    const auto crew = TwoCrew(3);
    CPerson& me = GetPersonTable().GetPlayerPerson();
    // Taken after seating, because SeatOfficer itself grants a large amount of experience. Only
    // the differences from here belong to the mutiny.
    const std::int32_t mine = me.GetFirstExperience();
    const std::int32_t his = assault.GetFirstExperience();
    Fleet().SetFatigue(10);
    // Answers are positions in the menu checked below: 0 suppresses, 1 conciliates, 2 ignores and
    // -1 closes it.
    presenter_.answers = {0};
    RunMutinyEvent(crew);

    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 1u);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu)[0].text, "鎮壓|懷柔|不理會");
    const std::vector<int> ids = TalkIds();
    // The order matters: two messages open the mutiny before the menu, and three more tell how the
    // assault captain puts it down.
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[0], 560);
    EXPECT_TRUE(InLine(ids[1], sea_lines::kMutiny));
    EXPECT_TRUE(InLine(ids[2], sea_lines::kAssaultMovesIn));
    EXPECT_EQ(ids[3], 578);
    EXPECT_TRUE(InLine(ids[4], sea_lines::kMutinySuppressed));
    EXPECT_GE(Flagship().GetSailors(), 99);
    EXPECT_GE(second.GetSailors(), 49);
    // Suppression adds 1 to 3 fatigue, so a start at 10 ends between 11 and 13.
    EXPECT_GE(Fleet().GetFatigue(), 11);
    EXPECT_LE(Fleet().GetFatigue(), 13);
    EXPECT_EQ(me.GetFirstExperience() - mine, 300);
    EXPECT_EQ(assault.GetFirstExperience() - his, 500);
    EXPECT_EQ(Person(30).GetMood(), 4);
}

TEST_F(SeaEventEffectsTest, WithoutAnAssaultCaptainTheMenuComesBack) {
    const auto crew = TwoCrew(3);
    CPerson& me = GetPersonTable().GetPlayerPerson();
    me.SetLife(me.GetMaxLife());
    const int life = me.GetLife();
    const std::int32_t first = me.GetFirstExperience();
    // With the assault seat empty, each 0 brings one refusal and the menu again. The third answer
    // ignores the mutineers and ends it, which makes three menus and seven messages: two to open,
    // two refusals and three for the attack.
    presenter_.answers = {0, 0, 2};
    RunMutinyEvent(crew);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 3u);
    const std::vector<int> ids = TalkIds();
    ASSERT_EQ(ids.size(), 7u);
    EXPECT_TRUE(InLine(ids[2], sea_lines::kNobodyToSuppress));
    EXPECT_TRUE(InLine(ids[3], sea_lines::kNobodyToSuppress));
    // Ignored, the mutineers attack the hero.
    EXPECT_EQ(ids[4], 604);
    EXPECT_EQ(ids[5], 605);
    EXPECT_TRUE(InLine(ids[6], sea_lines::kHeroAttackReported));
    // The attack takes 50 to 99 life. The lower bound gives way for a hero with less than 50, who
    // can lose no more than he has: with 40 life it would be 40.
    EXPECT_GE(life - me.GetLife(), std::min(life, 50));
    EXPECT_LE(life - me.GetLife(), 99);
    EXPECT_EQ(me.GetFirstExperience() - first, 100);
}

TEST_F(SeaEventEffectsTest, TheMutinyMenuEndsWhenClosedWhenPlayEndsAndAfterItsRounds) {
    const auto crew = TwoCrew(3);
    // Closing the menu ends the mutiny with only the two opening messages spoken.
    presenter_.answers = {-1};
    RunMutinyEvent(crew);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 1u);
    EXPECT_EQ(TalkIds().size(), 2u);

    // A player who keeps asking for the missing assault captain is let go.
    presenter_.calls.clear();
    // Far more answers than the menu has rounds, so it is the limit of 100 rounds that stops the
    // loop and not a lack of answers.
    presenter_.answers.assign(500, 0);
    RunMutinyEvent(crew);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 100u);

    // Without this the menus of the run before would still be counted, and the check for none
    // could not hold.
    presenter_.calls.clear();
    context_.state = GameState::Quit;
    RunMutinyEvent(crew);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Menu).empty());
}

TEST_F(SeaEventEffectsTest, ConciliationCostsRationsAndTheCookCalmsTheCrew) {
    // The cook's share is visible in one message, in his own 250 experience and in the fatigue,
    // which drops by 1 to 3 from 50.
    CPerson& cook = SeatOfficer(kSlotCook, 26);
    const std::int32_t cooks = cook.GetFirstExperience();
    CPerson& me = GetPersonTable().GetPlayerPerson();
    const std::int32_t mine = me.GetSecondExperience();
    Fleet().SetFatigue(50);
    presenter_.answers = {1};
    RunMutinyEvent(TwoCrew(3));
    EXPECT_EQ(Flagship().GetWater(), 490);
    EXPECT_EQ(Flagship().GetFood(), 490);
    const std::vector<int> ids = TalkIds();
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[2], test::EditionLine(596));
    EXPECT_TRUE(InLine(ids[3], sea_lines::kCookCalms));
    EXPECT_EQ(ids[4], test::EditionLine(628));
    EXPECT_EQ(cook.GetFirstExperience() - cooks, 250);
    EXPECT_GE(Fleet().GetFatigue(), 47);
    EXPECT_LE(Fleet().GetFatigue(), 49);
    EXPECT_EQ(me.GetSecondExperience() - mine, 100);
}

TEST_F(SeaEventEffectsTest, ConciliationThatEmptiesAStoreTurnsTheCrewOnTheHero) {
    // Less than the 10 rations that 100 sailors cost, so the food stops at 0 while the water still
    // pays its full 10.
    Flagship().SetFood(7);
    CPerson& me = GetPersonTable().GetPlayerPerson();
    me.SetLife(me.GetMaxLife());
    const int life = me.GetLife();
    presenter_.answers = {1};
    RunMutinyEvent(TwoCrew(3));
    EXPECT_EQ(Flagship().GetFood(), 0);
    EXPECT_EQ(Flagship().GetWater(), 490);
    const std::vector<int> ids = TalkIds();
    ASSERT_EQ(ids.size(), 7u);
    EXPECT_EQ(ids[2], test::EditionLine(596));
    // After the concession the store runs out, and the run goes on to the same messages 604 and
    // 605 as an ignored mutiny. The hero loses less here, 30 to 49 life instead of 50 to 99.
    EXPECT_EQ(ids[3], 603);
    EXPECT_EQ(ids[4], 604);
    EXPECT_EQ(ids[5], 605);
    EXPECT_GE(life - me.GetLife(), std::min(life, 30));
    EXPECT_LE(life - me.GetLife(), 49);
}

// At sea the extra rations are a tenth of the crew aboard, the battle unit's, which a fight may
// have cut far below the record's crew of the last port.
TEST_F(SeaEventEffectsTest, ConciliationRationsAreForTheCrewAboard) {
    // The fleet needs its place at sea before the next line can reach the ship's battle unit. With
    // 30 aboard there the cost is 3, so 500 becomes 497; the record's 100 sailors would have made
    // it 490.
    ASSERT_EQ(GetFleetTable().SetOceanSlot(0, Fleet().GetIndex(), kSideOwn), 1);
    Fleet().GetFleetShip(0).GetMobileShip()->SetSailors(30);
    presenter_.answers = {1};
    RunMutinyEvent(TwoCrew(3));
    EXPECT_EQ(Flagship().GetWater(), 497);
    EXPECT_EQ(Flagship().GetFood(), 497);
    EXPECT_EQ(Flagship().GetSailors(), 100);
}

TEST_F(SeaEventEffectsTest, ALeakDamagesOneShipAndItsCarpenterOrCaptainReports) {
    CPerson& carpenter = SeatOfficer(kSlotCarpenter, 22);
    CPerson& captain = Officer(23);
    CShip& second = AddShip(1, 1, 23);
    second.SetName("海燕");
    std::set<int> picked;
    // Stops as soon as both ships have been hit, which the check after the loop demands.
    for (int seed = 1; seed <= 100 && picked.size() < 2; ++seed) {
        presenter_.calls.clear();
        // Both ships are made whole each round, so the gap to the maximum is the loss of this one
        // leak.
        Flagship().SetDurability(Flagship().GetMaxDurability());
        second.SetDurability(second.GetMaxDurability());
        Fleet().SetFatigue(0);
        const std::int32_t carpenters = carpenter.GetSecondExperience();
        const std::int32_t captains = captain.GetSecondExperience();
        SetRandomState(static_cast<std::uint32_t>(seed) * 7919u);
        RunLeakEvent();
        EXPECT_EQ(Fleet().GetFatigue(), 2);
        const int lostFirst = Flagship().GetMaxDurability() - Flagship().GetDurability();
        const int lostSecond = second.GetMaxDurability() - second.GetDurability();
        const int which = lostFirst > 0 ? 0 : 1;
        picked.insert(which);
        // One of the two losses must be zero, as a leak strikes a single ship. The other is the
        // damage, 3 to 7 points.
        EXPECT_EQ(std::min(lostFirst, lostSecond), 0);
        EXPECT_GE(std::max(lostFirst, lostSecond), 3);
        EXPECT_LE(std::max(lostFirst, lostSecond), 7);
        const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
        ASSERT_EQ(talks.size(), 1u);
        // The flagship's leak is reported by the carpenter, the other ship's by its own captain,
        // who names the ship. Whoever reports gains 100 of the second experience.
        if (which == 0) {
            EXPECT_TRUE(InLine(talks[0].id, sea_lines::kLeakCarpenter));
            EXPECT_EQ(carpenter.GetSecondExperience() - carpenters, 100);
        } else {
            EXPECT_TRUE(InLine(talks[0].id, sea_lines::kLeakCaptain));
            EXPECT_EQ(talks[0].speaker, 23);
            EXPECT_EQ(talks[0].args[0].text, "海燕");
            EXPECT_EQ(captain.GetSecondExperience() - captains, 100);
        }
    }
    EXPECT_EQ(picked.size(), 2u);
}

TEST_F(SeaEventEffectsTest, ALeakWithoutShipsOnlyTiresTheFleet) {
    // Takes away the fleet's only ship. The fatigue still rises by 2, but nobody speaks.
    Fleet().GetFleetShip(0).Clear();
    Fleet().SetFatigue(0);
    RunLeakEvent();
    EXPECT_EQ(Fleet().GetFatigue(), 2);
    EXPECT_TRUE(presenter_.calls.empty());
}

TEST_F(SeaEventEffectsTest, ALeakInAShipWithoutACaptainIsReportedByTheFleetsSailor) {
    CShip& second = AddShip(1, 1, edition::kPersonNone);
    for (int seed = 1; seed <= 100; ++seed) {
        presenter_.calls.clear();
        second.SetDurability(second.GetMaxDurability());
        SetRandomState(static_cast<std::uint32_t>(seed) * 7919u);
        RunLeakEvent();
        // The leak struck the flagship this time, so the next seed is tried until the captainless
        // ship is hit.
        if (second.GetDurability() == second.GetMaxDurability()) continue;
        const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
        ASSERT_EQ(talks.size(), 1u);
        EXPECT_EQ(talks[0].speaker, Fleet().GetSailorPerson());
        return;
    }
    FAIL() << "the second ship never leaked";
}

TEST_F(SeaEventEffectsTest, TheRunningEventTeachesTheCrew) {
    // Officers at a mast (sail master), the helm, the lookout, the deck and aboard unseated.
    SeatOfficer(kSlotSailMaster, 30);
    SeatOfficer(kSlotHelm, 31);
    SeatOfficer(kSlotLookout, 32);
    SeatOfficer(kSlotDeck, 33);
    Officer(34);
    // The second number is a cabin kind and not the post slot used above: the helm is slot 5 but
    // kind 4, and the lookout slot 3 but kind 1.
    const std::vector<SCrewEntry> crew{{30, 0}, {31, 4}, {32, 1}, {33, 2}, {34, kNoCabinKind}};
    struct Gain {
        int first, second;
    };
    struct Case {
        int event;
        std::array<Gain, 5> gains;  // persons 30-34
    };
    // Each row lists the gains in crew order. In a storm the sail master gets 40 of the second
    // experience, helm and deck 50 of the first, and the lookout and the unseated officer nothing.
    // Creatures such as the whale teach all five alike. Rats teach nothing here because there is
    // still food aboard.
    const Case cases[] = {
        {kSeaEventStorm, {{{0, 40}, {50, 0}, {0, 0}, {50, 0}, {0, 0}}}},
        {kSeaEventBlizzard, {{{0, 50}, {40, 0}, {0, 0}, {40, 0}, {0, 0}}}},
        {kSeaEventFog, {{{0, 0}, {0, 20}, {50, 0}, {0, 0}, {0, 0}}}},
        {kSeaEventGiantSquid, {{{100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}}}},
        {kSeaEventStrangeFish, {{{100, 0}, {100, 0}, {100, 0}, {100, 0}, {100, 0}}}},
        {kSeaEventWhale, {{{20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}}}},
        {kSeaEventSharks, {{{20, 0}, {20, 0}, {20, 0}, {20, 0}, {20, 0}}}},
        {kSeaEventSeaMonster, {{{0, 80}, {0, 80}, {0, 80}, {0, 80}, {0, 80}}}},
        {kSeaEventMermaid, {{{0, 50}, {0, 50}, {0, 50}, {0, 50}, {0, 50}}}},
        {kSeaEventFoam, {{{80, 0}, {80, 0}, {80, 0}, {80, 0}, {80, 0}}}},
        {kSeaEventTornado, {{{100, 0}, {50, 0}, {50, 0}, {50, 0}, {50, 0}}}},
        {kSeaEventWhirlpool, {{{50, 0}, {100, 0}, {50, 0}, {50, 0}, {50, 0}}}},
        {kSeaEventReef, {{{50, 0}, {50, 0}, {0, 0}, {0, 0}, {0, 0}}}},
        {kSeaEventDriftIce, {{{50, 0}, {50, 0}, {0, 0}, {0, 0}, {0, 0}}}},
        {kSeaEventCalm, {{{0, 50}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
        {kSeaEventRain, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
        {kSeaEventRats, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
        {kNoSeaEvent, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}}},
    };
    for (const Case& c : cases) {
        // Experience piles up from one case to the next, so each case measures from fresh starting
        // values.
        std::array<Gain, 5> before{};
        for (int i = 0; i < 5; ++i)
            before[static_cast<std::size_t>(i)] = {Person(30 + i).GetFirstExperience(),
                                                   Person(30 + i).GetSecondExperience()};
        ApplySeaEventDay(c.event, crew);
        for (int i = 0; i < 5; ++i) {
            const auto k = static_cast<std::size_t>(i);
            EXPECT_EQ(Person(30 + i).GetFirstExperience() - before[k].first, c.gains[k].first)
                << c.event << " person " << 30 + i;
            EXPECT_EQ(Person(30 + i).GetSecondExperience() - before[k].second, c.gains[k].second)
                << c.event << " person " << 30 + i;
        }
    }
}

TEST_F(SeaEventEffectsTest, TheSickLearnFromSicknessAndTheHungryFromRats) {
    const auto crew = TwoCrew(3);
    // Makes person 30 the sick one. Scurvy then teaches him 50 and the epidemic 80 more, 130 in
    // all, while the healthy person 31 learns nothing from scurvy.
    Person(30).SetCondition(5);
    ApplySeaEventDay(kSeaEventScurvy, crew);
    EXPECT_EQ(Person(30).GetFirstExperience(), 50);
    EXPECT_EQ(Person(31).GetFirstExperience(), 0);
    ApplySeaEventDay(kSeaEventEpidemic, crew);
    EXPECT_EQ(Person(30).GetFirstExperience(), 130);

    // Rats teach only once the food is gone, and then the healthy person 31 gains 50 as well.
    Flagship().SetFood(0);
    ApplySeaEventDay(kSeaEventRats, crew);
    EXPECT_EQ(Person(31).GetFirstExperience(), 50);
}

}  // namespace
}  // namespace nv7
