// Event conditions: one row per kind with the edge cases that matter, the expectations, and the
// reference blocks of trigger records.
#include <functional>

#include "game/event_fixture.h"
#include "game/events/event_condition.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"

namespace nv7::test {
namespace {

// Checks condition words by feeding them straight to the evaluator, then checks how trigger
// records combine the answers. An answer is a three-way result: 0 for less or no, 1 for equal or
// yes, 2 for greater. An expectation later accepts or rejects it. The first tests build words by
// hand over a nearly empty story. The last one writes story text, walks a town occasion and takes
// the caption shown as proof that the record fired.
class EventConditionTest : public EventTest {
protected:
    void SetUp() override { Start("revision 1\n"); }
    // Evaluates against the fixture's own event, so flags and counters that a test sets on event_
    // are the ones the word reads.
    int Ask(std::uint32_t word) { return EvaluateEventCondition(word, event_); }
};

TEST_F(EventConditionTest, OneRowPerKind) {
    // Read from the game SetUp started, before any row runs, because the row that moves person 30
    // into this force captures the number by value.
    const int heroForce = HeroForceIndex();
    // Fleet 7's commander and a person who leads no fleet, as the world numbers them (the base
    // edition numbers its persons by their roles).
    NewGame(0);
    const CFleet& fleet7 = GetFleetTable().GetFleet(7);
    const auto commander = static_cast<std::uint32_t>(fleet7.GetCommanderIndex());
    const auto commanderTown = static_cast<std::uint32_t>(fleet7.GetTownIndex());
    std::uint32_t loner = 30;
    // Starts at 30 and climbs past anyone who commands a fleet, so the "person without one" row
    // holds in either edition's numbering.
    while (FindFleetCommandedBy(static_cast<int>(loner)) != edition::kFleetNone)
        ++loner;
    struct Row {
        const char* what;
        std::uint32_t word;
        int result;
        // The default does nothing but is callable, so rows without preparation can still be
        // invoked; calling an empty std::function would throw.
        std::function<void()> setUp = [] {};
    };
    // Each word is the kind joined with that kind's own fields, so the same shift means different
    // things from row to row. Comparing kinds can reach 2: attribute 90 against 5 * 1 is greater,
    // and day 3 against day 0 is later.
    const Row rows[] = {
        {"flag set", EventWord(1) | 9, 1, [this] { event_.GetFlagSet().Set(9, true); }},
        {"flag clear", EventWord(1) | 8, 0},
        {"item 250 counts as in the world", EventWord(2) | 250, 1},
        {"item lying in the world", EventWord(2) | 3, 1,
         [] { GetItemTable().GetItem(3).MoveToOwner(SItemOwner(SItemOwner::World, 0)); }},
        {"item in the store is not in the world", EventWord(2) | 3, 0,
         [] { GetItemTable().GetItem(3).MoveToOwner(SItemOwner(SItemOwner::Store, 0)); }},
        {"person of the hero's force", EventWord(3) | (255u << 8) | 30, 1,
         [heroForce] { GetPersonTable().GetPerson(30).SetForce(heroForce); }},
        {"person outside the hero's force", EventWord(3) | (255u << 8) | 31, 0},
        {"person value q 200 is no", EventWord(3) | (200u << 8) | 30, 0},
        {"item in the store is held", EventWord(4) | (3u << 16), 1,
         [] { GetItemTable().GetItem(3).MoveToOwner(SItemOwner(SItemOwner::Store, 0)); }},
        {"item 220 counts as held", EventWord(4) | (220u << 16), 1},
        {"ship model of ship 2", EventWord(5) | (2u << 16) | 1, 1,
         [] { GetShipTable().GetShip(2).BuildFromShip(101, 0); }},
        {"ship model of ship 9 is no", EventWord(5) | (9u << 16) | 1, 0},
        {"date any year, month, tick on today", EventWord(6) | (99u << 15) | (13u << 11) | 48, 1},
        {"date any but day 0, on day 3", EventWord(6) | (99u << 15) | (13u << 11) | 48, 2,
         [] { GetWorld().SetTickCount(3 * kTicksPerDay); }},
        {"person 240 gives 1", EventWord(7) | (240u << 16), 1},
        {"person skill against five times n", EventWord(7) | (30u << 16) | (19u << 8) | 1, 2,
         [] { GetPersonTable().GetPerson(30).SetAttribute(0, 90); }},
        {"person force", EventWord(7) | (30u << 16) | (29u << 8) | 4, 0},
        {"hero fleet durability above 0", EventWord(8) | (4u << 24), 2},
        {"hero fleet goods 200 gives 1", EventWord(8) | (200u << 16), 1},
        {"fleet of a person without one", EventWord(9) | (0u << 24) | (loner << 16), 0},
        {"fleet of force 30 is no fleet", EventWord(9) | (1u << 24) | (30u << 16) | (1u << 25), 0},
        {"fleet 7's commander lies in its town",
         EventWord(9) | (commander << 16) | (1u << 25) | commanderTown, 1},
        {"force 30 gives 1", EventWord(10) | (30u << 16), 1},
        {"force bit 27 gives 1", EventWord(10) | (1u << 27) | (4u << 16), 1},
        {"force in use", EventWord(10) | (4u << 16), 1},
        {"goodwill towards force 30 is no", EventWord(10) | (4u << 24) | (4u << 16) | (30u << 8),
         0},
        {"town 200 gives 1", EventWord(11) | (200u << 16), 1},
        {"town condition 13 gives 1", EventWord(11) | (2u << 24) | (13u << 8), 1},
        {"town condition normal", EventWord(11) | (2u << 24) | (12u << 8), 1},
        {"a free scheme record", EventWord(12) | (10u << 24) | (1u << 14), 1},
        {"scheme of force 30 gives 1", EventWord(12) | (30u << 19), 1},
        {"scheme not in use", EventWord(12) | (4u << 19) | (6u << 14), 0},
        {"counter unset reads 0", EventWord(13) | (1u << 24), 1},
        {"counter days since day 2 on day 5", EventWord(13) | (2u << 24) | (1u << 16) | 3, 1,
         [this] {
             // Counter 2 holds day 2 and the clock is moved to day 5, so 5 - 2 = 3 days equals the
             // 3 in the low bits and the answer is 1.
             event_.SetCounter(2, 2);
             GetWorld().SetTickCount(5 * kTicksPerDay);
         }},
        {"ruin 30 gives 1", EventWord(14) | 30, 1},
        {"ruin not discovered", EventWord(14) | 2, 0},
        {"kind 15 is always 1", EventWord(15) | 0x0fffffff, 1},
    };
    for (const Row& row : rows) {
        // A new game comes before each setUp, so a change such as item 3 moved to the store cannot
        // leak into the next row. In the other order it would wipe the preparation.
        NewGame(0);
        row.setUp();
        EXPECT_EQ(Ask(row.word), row.result) << row.what;
    }
}

TEST_F(EventConditionTest, RandomThresholdsOfNoneAndAll) {
    // The answer depends on a random draw, so one pass would prove little; 200 repeats make a
    // wrong bound likely to show.
    for (int draw = 0; draw < 200; ++draw) {
        EXPECT_NE(Ask(EventWord(0) | 0), 0);
        EXPECT_EQ(Ask(EventWord(0) | 1000), 0);
        // 1023 is the largest number ten bits can hold; above 1000 the answer stays 0.
        EXPECT_EQ(Ask(EventWord(0) | 1023), 0);
    }
}

TEST_F(EventConditionTest, ExpectationsAndScaledNumbers) {
    // Rows are expectations, columns the results 0, 1 and 2: less, equal, greater, not greater,
    // not equal, not less, and one that accepts every result.
    const bool table[7][3] = {{true, false, false}, {false, true, false}, {false, false, true},
                              {true, true, false},  {true, false, true},  {false, true, true},
                              {true, true, true}};
    for (int e = 0; e < 7; ++e) {
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(CheckConditionResult(r, e), table[e][r]) << e << " " << r;
    }
    // The low three bits are a power of ten and the rest is the factor: 12 * 10^3 = 12000.
    EXPECT_EQ(DecodeScaledNumber((12u << 3) | 3), 12000);
    // Both fields at their top values give 8191 * 10^7, which does not fit in 32 bits, hence the
    // LL literal.
    EXPECT_EQ(DecodeScaledNumber((8191u << 3) | 7), 81910000000LL);
    // Selector 2 is neither person (0) nor force (1), so no fleet is found although force 4 is in
    // use.
    EXPECT_EQ(FindFleetOfPersonOrForce(2, 4), edition::kFleetNone);
    EXPECT_EQ(FindFleetOfPersonOrForce(1, 25), edition::kFleetNone);
}

TEST_F(EventConditionTest, ReferenceBlocksOfRecords) {
    // "c0 random 1000" always 0, "c1 true" 1, "c2 flag 9".
    const std::string conditions =
        "condition c0 random threshold=1000\ncondition c1 true\ncondition c2 flag flag=9\n"
        "id t file:t\nscript t file\n  say speaker=255 kind=2 place=0 \"T\"\nend-script\n";
    struct Row {
        const char* refs;
        bool fires;
    };
    // Every block must hold, and so must each entry of a plain list; an or block needs just one
    // match. Reference 40 names no condition: it is passed over in a plain list, but alone it
    // cannot satisfy an or block.
    const Row rows[] = {
        {"conditions", true},
        {"less=[c0] equal=[c1]", true},
        {"less=[c0, c1]", false},
        {"not-less=[c1] not-greater=[c0, c1] not-equal=[c0]", true},
        {"or=[c2:equal, c1:equal]", true},
        {"or=[c2:equal, _, c0:greater]", false},
        {"or=[c1:equal] or=[c2:equal]", false},
        {"equal=[c1, 40]", true},
        {"or=[40:equal, c1:equal]", true},
        {"or=[40:equal]", false},
    };
    for (const Row& row : rows) {
        // The story is loaded afresh for each row, with the record ahead of the conditions it
        // names. Flag 9 is never set here, so c2 answers 0 and c2:equal fails.
        Start(std::string("trigger r in-town town=any ") + row.refs + " true=t\n" + conditions);
        Clear();
        Walk(SEventOccasion::InTown(11));
        EXPECT_EQ(Texts(PresenterCall::Kind::Caption).size() == 1, row.fires) << row.refs;
    }
}

}  // namespace
}  // namespace nv7::test
