// The rules of the boarding's fights on deck, played without pictures: who lines up for the
// melee and how pairs end, and the duel's initiative, damage, special moves and counters.
#include <gtest/gtest.h>

#include <set>

#include "base_edition/deck/deck_combat_rules.h"
#include "core/random.h"
#include "world/fleet/fleet_test_fixture.h"

namespace nv7::base {
namespace {

// Seats people at the posts of hero 0's ship, then calls the fight rules directly and checks the
// values they return. The melee runs in two steps: LineUpCloseCombat picks the figures and their
// positions, and FightCloseCombat turns that line-up into a tally. A line-up holds the own figures
// first, at 0 to ownCount - 1, and the opponents after them. The duel works on the persons
// themselves, so life lost in DuelExchange or FightDuel stays lost until a test sets it again.
// Expectations are chosen to hold for any roll, or are counted over many rolls.
class DeckCombatRulesTest : public test::FleetTest {
protected:
    // An officer of the hero's force whose swordsmanship grows with `level` (1-100).
    static CPerson& Swordsman(int person, int level) {
        CPerson& p = Officer(person);
        // Skill 5 is built from two attributes. Setting both to the same level makes the order of
        // the levels the order of the skill.
        p.SetAttribute(GetSkillAttribute(5, 0), level);
        p.SetAttribute(GetSkillAttribute(5, 1), level);
        return p;
    }
    // The hero leaves his own post, so that only the posts a test fills stand on deck.
    static void EmptyDeck() { ASSERT_TRUE(Data().SetPostPerson(kPlayerPostSlot, kNoPerson)); }
    // EmptyDeck above may use this name because member function bodies are compiled once the class
    // is complete.
    static constexpr int kNoPerson = edition::kPersonNone;
    static const SCloseCombatFigure& At(const SCloseCombatLineUp& l, int i) {
        // The index gets no bounds check here, so a test has to know the number of figures before
        // it reads one.
        return l.figures[static_cast<std::size_t>(i)];
    }
};

TEST_F(DeckCombatRulesTest, TheThreeBestOfFourOfficersStandAtTheOfficersPosts) {
    // Slots 0-3 hold officers of mixed swordsmanship; position 9 a crewman.
    EmptyDeck();
    const int persons[] = {5, 6, 7, 8};
    // By level the order is 6 (90), 8 (70), 7 (50), 5 (20). Person 5 is left out, and the other
    // three take positions 4, 5 and 6 in order of rank, not of slot.
    const int levels[] = {20, 90, 50, 70};
    for (int i = 0; i < 4; ++i) {
        Swordsman(persons[i], levels[i]);
        Seat(i, persons[i]);
    }
    Officer(9);
    // The crewman does not compete with the officers: he keeps his own position 9 and comes after
    // them in the line-up.
    Seat(9, 9);
    const SCloseCombatLineUp l = LineUpCloseCombat(62, false);
    ASSERT_EQ(l.ownCount, 4);
    EXPECT_EQ(At(l, 0).figure, 6);
    EXPECT_EQ(At(l, 0).position, 4);
    EXPECT_EQ(At(l, 1).figure, 8);
    EXPECT_EQ(At(l, 1).position, 5);
    EXPECT_EQ(At(l, 2).figure, 7);
    EXPECT_EQ(At(l, 2).position, 6);
    EXPECT_EQ(At(l, 3).figure, 9);
    EXPECT_EQ(At(l, 3).position, 9);
    // One opponent at every own figure's post: the leader (150) and three sailors.
    ASSERT_EQ(l.figures.size(), 8u);
    // Multisets ignore the order but count repeats, so two opponents sharing one post would show
    // as a difference.
    std::multiset<int> ownPosts;
    std::multiset<int> enemyPosts;
    int leaders = 0;
    for (int i = 0; i < 8; ++i) {
        (i < 4 ? ownPosts : enemyPosts).insert(At(l, i).position);
        // The figures from 5 on must be sailors, so a count of one leader can only mean figure 4.
        if (i >= 4) leaders += At(l, i).figure == kEnemyLeaderFigure;
        if (i >= 5) {
            EXPECT_EQ(At(l, i).figure, kEnemySailorFigure);
        }
    }
    EXPECT_EQ(ownPosts, enemyPosts);
    EXPECT_EQ(leaders, 1);
    EXPECT_EQ(FindEnemyAtPost(l, At(l, 4).position), 4);
    // The search answers an index into the figures, not a post. Nobody stands at 30, so it answers
    // the number of figures, 8, which must not be used as an index.
    EXPECT_EQ(FindEnemyAtPost(l, 30), 8);
}

TEST_F(DeckCombatRulesTest, SpareSailorsMakeUpFourFightersOnFreeStandingPlaces) {
    EmptyDeck();
    Officer(5);
    Seat(0, 5);
    Officer(6);
    Seat(1, 6);
    // With true the commander boards himself under his own number, 62; with false, as in the test
    // before, the leader figure takes that part.
    const SCloseCombatLineUp l = LineUpCloseCombat(62, true);
    ASSERT_EQ(l.ownCount, 4);
    for (int i = 2; i < 4; ++i) {
        EXPECT_EQ(At(l, i).figure, kSpareSailorFigure);
        // A line-up position is also a cabin number of the ship, so the kind of the place can be
        // looked up directly.
        const int kind = GetShipTable().GetShip(0).GetCabinKind(At(l, i).position);
        EXPECT_TRUE(kind == 6 || kind == 7 || kind == 8 || (kind >= 12 && kind <= 20)) << kind;
    }
    EXPECT_NE(At(l, 2).position, At(l, 3).position);
    // The commander stands among the boarders in person.
    int commanders = 0;
    for (int i = 4; i < 8; ++i)
        commanders += At(l, i).figure == 62;
    EXPECT_EQ(commanders, 1);
}

TEST_F(DeckCombatRulesTest, NobodyOnDeckFightsNoPair) {
    EmptyDeck();
    // Kind 24 is not among the standing places accepted in the test before, so spare sailors find
    // no room at 8-30. With no own figure there is no opponent either, and the line-up is empty.
    for (int p = 8; p <= 30; ++p)
        GetShipTable().GetShip(0).SetCabinKind(p, 24);
    const SCloseCombatLineUp l = LineUpCloseCombat(62, false);
    EXPECT_EQ(l.ownCount, 0);
    EXPECT_TRUE(l.figures.empty());
    const SCloseCombatTally t = FightCloseCombat(l, 62);
    EXPECT_EQ(t.wins + t.draws + t.losses, 0);
}

TEST_F(DeckCombatRulesTest, APairDrawsUnlessTheRollOfAHundredFallsBelowTheDifference) {
    struct Case {
        int c;
        int e;
        bool drawsAlways;
        bool decidedAlways;
        bool wonAlways;
    };
    // Equal strengths differ by 0, which no roll is below: always a draw. Differences of 200 and
    // 300 exceed every roll of a hundred, so the stronger side always wins. 150 against 120 leaves
    // 30, so roughly 30 pairs in 100 are decided.
    const Case cases[] = {
        {133, 133, true, false, false},  {0, 0, true, false, false},
        {300, 100, false, true, true},   {100, 400, false, true, false},
        {150, 120, false, false, false},
    };
    for (const Case& c : cases) {
        // Seeding inside the loop keeps the rolls of one case independent of the cases before it.
        SetRandomState(7);
        int draws = 0;
        int wins = 0;
        for (int n = 0; n < 200; ++n) {
            const MeleeOutcome o = FightMeleePair(c.c, c.e);
            draws += o == MeleeOutcome::Draw;
            wins += o == MeleeOutcome::Won;
        }
        // For the open case the expected number is the counted one; what is asked of it is the
        // check below, that some draws occur.
        const int expectedDraws = c.drawsAlways ? 200 : c.decidedAlways ? 0 : draws;
        EXPECT_EQ(draws, expectedDraws) << c.c << " " << c.e;
        if (c.decidedAlways) {
            EXPECT_EQ(wins, c.wonAlways ? 200 : 0) << c.c << " " << c.e;
        } else if (!c.drawsAlways) {
            EXPECT_GT(draws, 0) << c.c << " " << c.e;
        }
    }
    EXPECT_EQ(MeleeEnemyStrength(500, true), 500);
    EXPECT_EQ(MeleeEnemyStrength(500, false), 400);
    // Both values with false fit four fifths rounded down: 500 gives 400, and 7 gives 5.6, cut to
    // 5.
    EXPECT_EQ(MeleeEnemyStrength(7, false), 5);
}

TEST_F(DeckCombatRulesTest, PersonTwentyFourCountsAsADrawWithoutAPair) {
    Officer(5);
    Seat(0, 5);
    GetFleetTable().GetPlayerFleetData().ResetPosts();
    // Seated again after the reset, so that person 5 holds slot 0 whatever ResetPosts leaves
    // there.
    Seat(0, 5);
    Officer(24);
    // Put him on a crew post by hand: the posting rule wants a flag for him.
    ASSERT_TRUE(GetFleetTable().GetPlayerFleetData().SetPostPerson(23, 24));
    const SCloseCombatLineUp l = LineUpCloseCombat(62, false);
    int pairs = 0;
    // The callback gets indexes into the line-up and runs once for each pair really fought. Person
    // 24 adds a draw to the tally without a call, so four own figures give four results but three
    // calls.
    const SCloseCombatTally t = FightCloseCombat(l, 62, [&](int own, int, MeleeOutcome) {
        EXPECT_NE(At(l, own).figure, kBystanderPerson);
        ++pairs;
    });
    EXPECT_EQ(t.wins + t.draws + t.losses, l.ownCount);
    EXPECT_EQ(pairs, l.ownCount - 1);
    // At least one, since the pairs that do fight may draw as well.
    EXPECT_GE(t.draws, 1);
}

// --- The duel ---

TEST_F(DeckCombatRulesTest, WeakFightersHaveNoInitiativeSoTheFirstAlwaysStrikes) {
    CPerson& a = Swordsman(5, 1);
    CPerson& b = Swordsman(6, 1);
    ASSERT_LT(Swordsmanship(&a), 20);
    ASSERT_LT(Swordsmanship(&b), 20);
    // A skill below 20 rolls no initiative. Both fighters then stand at 0, and the tie goes to the
    // first one named.
    EXPECT_EQ(RollDuelInitiative(&a), 0);
    for (int n = 0; n < 20; ++n) {
        // Each exchange takes the damage from the person at once, so his life is filled up before
        // the next.
        b.SetLife(b.GetMaxLife());
        const int before = b.GetLife();
        const SDuelBlow blow = DuelExchange(5, 6);
        EXPECT_EQ(blow.attacker, 0);
        EXPECT_EQ(blow.result, 1);
        EXPECT_GE(blow.damage, 1);
        EXPECT_EQ(b.GetLife(), before - blow.damage);
    }
}

TEST_F(DeckCombatRulesTest, AFighterWithOneLifeFallsToTheFirstBlow) {
    Officer(5);
    CPerson& b = Officer(6);
    // At level 1 person 6 has no initiative, so the opening blow is person 5's.
    Swordsman(6, 1);
    b.SetLife(1);
    int blows = 0;
    const int result = FightDuel(5, 6, [&](const SDuelBlow& blow) {
        ++blows;
        // The blow reports the one life that was there to lose, and life ends at 0, not below.
        EXPECT_EQ(blow.damage, 1);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(blows, 1);
    EXPECT_EQ(b.GetLife(), 0);
}

TEST_F(DeckCombatRulesTest, MovesCountersAndShoutsByPerson) {
    const std::set<int> counters{7, 9, 12, 16, 21};
    const std::set<int> lucky{1, 3, 6, 10, 14, 15, 17, 20, 22};
    // The range takes in -1, for nobody, and runs past the known move owners. A move of 0 and a
    // negative message both mean none. The two sets share no person, so the sum is 1 for exactly
    // those who shout.
    for (int p = -1; p <= 205; ++p) {
        EXPECT_EQ(CounterMoveOf(p) != 0, counters.count(p) == 1) << p;
        EXPECT_EQ(LuckyMoveOf(p) != 0, lucky.count(p) == 1) << p;
        EXPECT_EQ(ShoutMessageOf(p) >= 0, counters.count(p) + lucky.count(p) == 1) << p;
    }
    EXPECT_EQ(CounterMoveOf(9), 3);
    EXPECT_EQ(LuckyMoveOf(6), 7);
    EXPECT_EQ(ShoutMessageOf(6), 2084);
    EXPECT_EQ(ShoutMessageOf(22), 2047);
}

TEST_F(DeckCombatRulesTest, ALuckyBlowDoublesTheDamageAndShowsOnlyTheStrikersOwnMove) {
    // Person 5 knows no move: his lucky blows are ordinary blows at double damage.
    CPerson& a = Officer(5);
    CPerson& b = Officer(62);
    a.SetAttribute(5, 100);
    int criticals = 0;
    for (int n = 0; n < 400; ++n) {
        a.SetLife(a.GetMaxLife());
        b.SetLife(b.GetMaxLife());
        const SDuelBlow blow = DuelExchange(5, 62);
        // Only critical blows are looked at. An ordinary blow does at least 1, so a doubled one
        // does at least 2.
        if (!blow.critical) continue;
        ++criticals;
        EXPECT_EQ(blow.attacker, 0);
        EXPECT_EQ(blow.move, 0);
        EXPECT_GE(blow.damage, 2);
    }
    // Without this the test would pass even if no critical blow ever came up.
    EXPECT_GT(criticals, 0);
}

TEST_F(DeckCombatRulesTest, ADuelEndsWhenOneLifeIsGoneAndTheLossesStay) {
    CPerson& a = Officer(5);
    CPerson& b = Officer(62);
    const int result = FightDuel(5, 62);
    // Result 0 means the first fighter fell, 1 the second; the winner must still have life.
    EXPECT_TRUE(result == 0 ? a.GetLife() == 0 : b.GetLife() == 0);
    EXPECT_GT(result == 0 ? b.GetLife() : a.GetLife(), 0);
}

}  // namespace
}  // namespace nv7::base
