// The scheme table: setting schemes up, finding and cancelling them, carrying them out when due
// (and holding the diplomatic ones back during the hero's sea battle), the saved form.

#include <string>
#include <vector>

#include "world/calendar.h"
#include "world/force/force_test_fixture.h"
#include "world/save/save_header.h"
#include "world/scheme/scheme_element.h"

namespace nv7 {
namespace scheme_element_test {

// Exercises the scheme table as a whole, from setting up a slot to its release and its saved form.
// Setup checks its arguments and turns a delay in days into an absolute due tick; Update, given
// the calendar, later carries out what is due and frees the slot. Table, clock and forces are
// global, so the tests set the world's tick before a step that depends on it. The save tests write
// the table to bytes and read it back, once unchanged and once with single bytes altered.
constexpr int kNone = edition::kForceNone;
constexpr int kNoTown = edition::kTownNone;
// The patches further down use offsets 0 to 5 of such a record for kind, actor, agent, target,
// town and third force, which leaves four of the ten bytes.
constexpr std::size_t kSchemeBytes = 10;

class Schemes : public test::ForceTest {
protected:
    static CSchemeElement& Table() { return GetSchemeTable(); }
    static CScheme& Scheme(int n) { return Table().GetScheme(n); }

    // Runs the table's update on the first tick of day `day`.
    static void RunDay(int day) {
        // The world's clock and the calendar handed to Update get the same tick, so both agree on
        // the day.
        const auto ticks = static_cast<std::uint32_t>(day * kTicksPerDay);
        GetWorld().SetTickCount(ticks);
        Table().Update(SCalendar(ticks));
    }

    static std::vector<std::uint8_t> SaveSchemes() {
        // The qualified name calls this class's own Save without virtual dispatch; loading does
        // the same, so the two stay a matching pair.
        return SaveBody([](CSaveDataFile& f) { Table().CSchemeElement::Save(f); });
    }
};

TEST_F(Schemes, ASchemeIsSetUpDueSomeDaysLater) {
    GetWorld().SetTickCount(1000);
    CScheme& scheme = Scheme(5);
    EXPECT_FALSE(scheme.IsInUse());
    EXPECT_EQ(scheme.GetName(), "");
    ASSERT_TRUE(scheme.Setup(kSchemeSlander, 3, 40, 7, 6, 12, kNone));
    EXPECT_TRUE(scheme.IsInUse());
    // The delay counts from the current tick 1000 and is not rounded to the start of a day.
    EXPECT_EQ(scheme.GetDueTick(), 1000u + 6 * kTicksPerDay);
    EXPECT_EQ(scheme.GetName(), "壞話");
    EXPECT_EQ(scheme.GetExtra1(), 12);
    EXPECT_EQ(GetSchemeKindName(kSchemeBribe), "收買");
    EXPECT_EQ(GetSchemeKindName(kSchemeFree), "");
    EXPECT_EQ(GetSchemeKindName(-1), "");

    // A negative delay is due at once; a huge one waits until the clock's end.
    ASSERT_TRUE(Scheme(6).Setup(kSchemeGoodwill, 3, 40, 7, -100, kNoTown, kNone));
    // Going back 100 days from tick 1000 would fall below zero, which an unsigned tick cannot
    // hold, so the result stops at 0.
    EXPECT_EQ(Scheme(6).GetDueTick(), 0u);
    ASSERT_TRUE(Scheme(7).Setup(kSchemeGoodwill, 3, 40, 7, 2147483647, kNoTown, kNone));
    // The largest int as a number of days goes far beyond 32 bits. The due tick stops at the
    // highest value instead of wrapping round to an early one.
    EXPECT_EQ(Scheme(7).GetDueTick(), 0xffffffffu);
}

TEST_F(Schemes, ASchemeASaveCouldNotKeepIsNotSetUp) {
    struct Case {
        const char* what;
        int kind, actor, agent, target, town, third;
    };
    // Each row spoils one argument of an otherwise acceptable call, so a refusal can be put down
    // to that argument. The none values themselves are acceptable for town and third force; only
    // what lies beyond them is refused.
    const Case cases[] = {
        {"kind 10", 10, 3, 40, 7, kNoTown, kNone},
        {"the free kind", kSchemeFree, 3, 40, 7, kNoTown, kNone},
        {"an actor outside the table", kSchemeGoodwill, kNone + 1, 40, 7, kNoTown, kNone},
        {"an agent outside the table", kSchemeGoodwill, 3, 250, 7, kNoTown, kNone},
        {"a target outside the table", kSchemeGoodwill, 3, 40, -2, kNoTown, kNone},
        {"a town outside the table", kSchemeBribe, 3, 40, 7, kNoTown + 1, kNone},
        {"a third force outside the table", kSchemeAlliance, 3, 40, 7, kNoTown, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Scheme(0).Setup(c.kind, c.actor, c.agent, c.target, 5, c.town, c.third));
        // A refused Setup must leave the slot free, not half filled.
        EXPECT_FALSE(Scheme(0).IsInUse());
    }
}

TEST_F(Schemes, LookUpsAndCancellation) {
    EXPECT_EQ(Table().FindFreeScheme(14, 24), 14);
    // The end of the range is exclusive: slots 14 to 23 are filled, and the search from 14 to 24
    // then finds nothing.
    for (int n = 14; n < 24; ++n)
        Scheme(n).Setup(kSchemeGoodwill, 3, 40, 7, 5, kNoTown, kNone);
    EXPECT_EQ(Table().FindFreeScheme(14, 24), -1);
    // A range reaching past both ends of the table is cut to it, so the answer is the first real
    // slot and not -5.
    EXPECT_EQ(Table().FindFreeScheme(-5, 100), 0);

    Scheme(0).Setup(kSchemeAlliance, 4, 40, 5, 5, kNoTown, 9);
    Scheme(1).Setup(kSchemeBribe, 6, 40, 8, 5, 22, kNone);
    // In a look-up, none for the third force or the town matches whatever the scheme holds, here
    // force 9. A given value must be equal, so 10 fails below, and actor and target cannot be
    // swapped.
    EXPECT_TRUE(Table().HasScheme(kSchemeAlliance, 4, 5, kNone, kNoTown));
    EXPECT_TRUE(Table().HasScheme(kSchemeAlliance, 4, 5, 9, kNoTown));
    EXPECT_FALSE(Table().HasScheme(kSchemeAlliance, 4, 5, 10, kNoTown));
    EXPECT_FALSE(Table().HasScheme(kSchemeAlliance, 5, 4, kNone, kNoTown));
    EXPECT_TRUE(Table().HasScheme(kSchemeBribe, 6, 8, kNone, 22));
    EXPECT_FALSE(Table().HasScheme(kSchemeBribe, 6, 8, kNone, 23));

    // The none force stands for "any": cancelling it lets nothing go.
    Table().CancelSchemesOf(kNone);
    EXPECT_TRUE(Scheme(1).IsInUse());
    Table().CancelSchemesOf(9);  // the third force
    EXPECT_FALSE(Scheme(0).IsInUse());
    Table().CancelSchemesOf(8);  // the target
    EXPECT_FALSE(Scheme(1).IsInUse());
    // Force 3 acts in slots 14 to 23 only, so this one call frees all ten and the search from 14
    // succeeds again.
    Table().CancelSchemesOf(3);  // the actor
    EXPECT_EQ(Table().FindFreeScheme(0, 24), 0);
    EXPECT_EQ(Table().FindFreeScheme(14, 24), 14);
}

TEST_F(Schemes, DueSchemesRunInNumberOrderOnADaysFirstTick) {
    const int hero = HeroForceIndex();
    Leader(4, 44, 50, false);
    Leader(5, 45, 50, false);
    // Set up in the order 6, 1, 3 on purpose: if execution followed the order of setting up, force
    // 4's leader would speak first.
    Scheme(6).Setup(kSchemeDeclareWar, hero, 30, 4, 2, kNoTown, kNone);
    Scheme(1).Setup(kSchemeDeclareWar, hero, 30, 5, 2, kNoTown, kNone);
    Scheme(3).Setup(kSchemeDeclareWar, hero, 30, 6, 3, kNoTown, kNone);
    RunDay(1);
    EXPECT_TRUE(presenter_.calls.empty());
    // Schemes 1 and 6 are already due at this tick, yet they wait, because the table acts only on
    // a day's first tick. RunDay(2) then puts the clock back by one tick.
    GetWorld().SetTickCount(2 * kTicksPerDay + 1);
    Table().Update(SCalendar(2 * kTicksPerDay + 1));  // not a day's first tick
    EXPECT_TRUE(presenter_.calls.empty());
    RunDay(2);
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 2u);
    // Person 45 leads force 5, the target of slot 1, and so speaks before 44, whose force is the
    // target of slot 6.
    EXPECT_EQ(talks[0].speaker, 45);
    EXPECT_EQ(talks[1].speaker, 44);
    EXPECT_FALSE(Scheme(1).IsInUse());
    EXPECT_FALSE(Scheme(6).IsInUse());
    EXPECT_TRUE(Scheme(3).IsInUse());
    EXPECT_TRUE(Force(4).IsAtWarWith(hero));
}

TEST_F(Schemes, DiplomacyWithTheHeroWaitsForHisSeaBattleToEnd) {
    const int hero = HeroForceIndex();
    Scheme(0).Setup(kSchemeDeclareWar, 3, 30, hero, 1, kNoTown, kNone);
    Scheme(1).Setup(kSchemeDeclareWar, 3, 30, 7, 1, kNoTown, kNone);
    Held(22, {{static_cast<std::uint8_t>(hero), 40}});
    Scheme(2).Setup(kSchemeSlander, 3, 30, hero, 1, 22, kNone);
    // Naming a lead fleet is what puts the ship table in battle; setting it to none further down
    // ends the battle.
    GetMobileShipTable().SetLeadFleet(25);
    ASSERT_TRUE(GetMobileShipTable().InBattle());
    RunDay(1);
    EXPECT_TRUE(Scheme(0).IsInUse());
    EXPECT_FALSE(Scheme(1).IsInUse());  // between other forces
    EXPECT_FALSE(Scheme(2).IsInUse());  // not a diplomatic kind
    EXPECT_TRUE(Force(3).IsAtWarWith(7));
    EXPECT_FALSE(Force(3).IsAtWarWith(hero));
    GetMobileShipTable().SetLeadFleet(edition::kFleetNone);
    // The scheme held back was due on day 1. It stays in its slot and runs on the next day's first
    // tick after the battle, so a scheme is carried out at or after its due tick, not only on it.
    RunDay(2);
    EXPECT_FALSE(Scheme(0).IsInUse());
    EXPECT_TRUE(Force(3).IsAtWarWith(hero));
}

TEST_F(Schemes, ADiplomaticSchemeAimedAtTheHeroMakesTheActorsLeaderKnown) {
    const int hero = HeroForceIndex();
    for (int kind : {kSchemeBreakAlliance, kSchemeIntimidate, kSchemeLureFleet}) {
        SCOPED_TRACE(kind);
        CPerson& leader = Leader(3, 43, 50, false);
        // Reset in each round, so that a 1 can only come from the scheme of that round.
        leader.SetFamiliarity(0, false);
        // Neither scheme does anything here, yet the envoy was seen.
        Scheme(0).Setup(kind, 3, 30, hero, 0, kNoTown, kNone);
        Scheme(0).Execute();
        EXPECT_FALSE(Scheme(0).IsInUse());
        // The comparison relies on the order of the kind numbers: intimidation still counts as
        // diplomatic, while luring a fleet lies above it and leaves the leader unknown.
        EXPECT_EQ(leader.GetFamiliarity(), kind <= kSchemeIntimidate ? 1 : 0);
    }
}

TEST_F(Schemes, ASchemeWithoutActorOrTargetIsFreedWithoutEffect) {
    // The target is valid here, so the missing actor alone must stop the declaration.
    Scheme(0).Setup(kSchemeDeclareWar, kNone, 30, 7, 0, kNoTown, kNone);
    Scheme(0).Execute();
    EXPECT_FALSE(Scheme(0).IsInUse());
    EXPECT_TRUE(presenter_.calls.empty());
}

TEST_F(Schemes, AReadBackTableWritesTheSameBytes) {
    GetWorld().SetTickCount(77777);
    // The two schemes complement each other: one has a third force and no town, the other a town
    // but neither agent nor third force. Slot 23 also shows that a record far from the start keeps
    // its place.
    Scheme(0).Setup(kSchemeAlliance, 4, 40, 5, 5, kNoTown, 9);
    Scheme(23).Setup(kSchemeBribe, 6, edition::kPersonNone, 8, 9, 22, kNone);
    const auto bytes = SaveSchemes();
    EXPECT_EQ(bytes.size(), kSaveHeaderSize + CSchemeElement::kCount * kSchemeBytes);
    // Clearing the table in between proves that what is found afterwards came from the bytes and
    // was not simply left over.
    GetWorld().NewGame(SGameSeed(0));
    EXPECT_FALSE(Scheme(0).IsInUse());
    ASSERT_TRUE(LoadBody(bytes, [](CSaveDataFile& f) { Table().CSchemeElement::Load(f); }));
    EXPECT_EQ(SaveSchemes(), bytes);
    EXPECT_EQ(Scheme(0).GetExtra2(), 9);
    EXPECT_EQ(Scheme(23).GetExtra1(), 22);
    // The due tick is saved as an absolute time, so loading does not count the nine days anew.
    EXPECT_EQ(Scheme(23).GetDueTick(), 77777u + 9 * kTicksPerDay);
}

TEST_F(Schemes, ASavedValueOutOfItsRangeMarksTheLoadDamaged) {
    struct Patch {
        const char* what;
        std::size_t field;
        std::uint8_t value;
    };
    const Patch patches[] = {
        {"kind 10", 0, 10},
        {"kind 12", 0, 12},
        {"an actor outside the table", 1, static_cast<std::uint8_t>(kNone + 1)},
        {"an agent outside the table", 2, static_cast<std::uint8_t>(edition::kPersonNone + 1)},
        {"a target outside the table", 3, static_cast<std::uint8_t>(kNone + 1)},
        {"a town outside the table", 4, static_cast<std::uint8_t>(kNoTown + 1)},
        {"a third force outside the table", 5, static_cast<std::uint8_t>(kNone + 1)},
    };
    // The unpatched bytes must load first; otherwise damage reported below could have another
    // cause than the patch.
    const auto sound = SaveSchemes();
    ASSERT_TRUE(LoadBody(sound, [](CSaveDataFile& f) { Table().CSchemeElement::Load(f); }));
    for (const Patch& patch : patches) {
        SCOPED_TRACE(patch.what);
        auto bytes = sound;
        // Skips the header and three records of ten bytes, so the town of scheme 3, for example,
        // lies 34 bytes after the header.
        bytes[kSaveHeaderSize + 3 * kSchemeBytes + patch.field] = patch.value;
        CSaveDataFile reader;
        // Opening still succeeds with the altered byte; the bad value is noticed only when Load
        // reads the record. The reader is kept here so that its damage mark can be asked for
        // afterwards.
        ASSERT_TRUE(reader.OpenReadBytes(bytes));
        Table().CSchemeElement::Load(reader);
        EXPECT_TRUE(reader.IsDamaged());
    }
}

}  // namespace scheme_element_test
}  // namespace nv7
