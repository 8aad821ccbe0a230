/*
 * Checks the person records: experience and levels, attributes, life, skills, equipment, names,
 * portraits, daily growth and the save layout. A test usually takes a person from the world's
 * shared table through Fresh, which gives known numbers to calculate from, then calls setters and
 * reads the result back. Setters refuse a bad value by returning false, so RawPerson writes the
 * fields directly where a damaged record is needed. Growth is random, and is therefore measured by
 * counting draws from the shared generator instead of comparing attributes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/random.h"
#include "tests/world/world_test_fixture.h"
#include "world/person/fixed_items.h"
#include "world/person/person.h"
#include "world/person/person_element.h"

namespace nv7 {
namespace {

// A person whose fields a test may set past the setters' checks, as a damaged file would hold.
class RawPerson : public CPerson {
public:
    // The values are cut to one byte, so 255 is the largest a test can store this way.
    void Put(int condition, int mood) {
        m_condition = static_cast<std::uint8_t>(condition);
        m_mood = static_cast<std::uint8_t>(mood);
    }
    void PutPortrait(int entry, int crop) {
        m_portrait = static_cast<std::uint8_t>(entry);
        m_portraitCrop = static_cast<std::uint8_t>(crop);
    }
};

// Item 5 is a weapon worth 40; item 6 a tool of the mast (skill 2, needs 80) worth 25.
class PersonTest : public test::WorldTest {
protected:
    // Items 5 and 6 are rewritten in the shared table before each test, so the sums below do not
    // depend on the authored items.
    PersonTest() {
        PutItem(5, 2, 40, kCabinNone);
        PutItem(6, 4, 25, 0);
    }

    static void PutItem(int item, int kind, int effect, int cabin) {
        SFixedItemRecord r;
        r.kind = static_cast<std::uint8_t>(kind);
        r.effect = static_cast<std::uint8_t>(effect);
        r.post = static_cast<std::uint8_t>(cabin);
        GetItemTable().GetItem(item).SetFromFixed(r);
    }

    // A plain person with level 0 and known attributes.
    static CPerson& Fresh(int n) {
        CPerson& p = GetPersonTable().GetPerson(n);
        // Experience stops at 300000, so taking away a million brings both kinds to 0 from any
        // start. The attributes are set afterwards and so hold 50 whatever came before. Force and
        // equipment are not reset, which matters when a test calls this twice for one person.
        p.GainExperience(-1000000, -1000000, false);
        for (int a = 0; a < 6; ++a)
            p.SetAttribute(a, 50);
        p.SetCondition(0);
        // Mood 3 leaves the attributes as they are: two of 50 still give a skill of 100 * 100 /
        // 150 = 66.
        p.SetMood(3);
        return p;
    }

    // How many draws lie between the state `from` and the generator's current state.
    static int DrawsSince(std::uint32_t from) {
        const std::uint32_t to = GetRandomState();
        SetRandomState(from);
        for (int n = 0; n < 1000; ++n) {
            if (GetRandomState() == to) return n;
            NextRandomValue();
        }
        return -1;
    }
};

TEST_F(PersonTest, LevelFollowsExperience) {
    struct Case {
        int experience;
        int level;
    };
    // The cases fit a level L that begins at 30 x L x L: 30 for level 1, 120 for level 2 and
    // 300000 for level 100. The others lie one point below such a step.
    const Case cases[] = {{0, 0},   {29, 0},      {30, 1},      {119, 1},
                          {120, 2}, {299999, 99}, {300000, 100}};
    for (const Case& c : cases) {
        CPerson& p = Fresh(10);
        p.GainFirstExperience(c.experience, false);
        EXPECT_EQ(p.GetFirstLevel(), c.level) << c.experience;
    }
    CPerson& p = Fresh(10);
    p.AddSecondExperienceSilent(299999);
    // 299999 + 5 would be 300004, so the sum is held at the cap.
    p.AddSecondExperienceSilent(5);
    EXPECT_EQ(p.GetSecondExperience(), 300000);
    EXPECT_EQ(p.GetSecondLevel(), 100);
    p.GainFirstExperience(2000000000, false);  // no overflow past the cap
    EXPECT_EQ(p.GetFirstExperience(), 300000);
    // The overall level is the sum of the two, 100 + 100.
    EXPECT_EQ(p.GetLevel(), 200);
}

TEST_F(PersonTest, LevelUpsGrowAttributesOncePerGainOrOncePerLevelWhenSilent) {
    // Each grown attribute draws twice: a gain of three levels grows the three attributes once
    // through GainExperience and three times through the silent form.
    CPerson& p = Fresh(10);
    // The generator must be set directly before the gain, as the count starts from state 77 and
    // would include any draw made in between.
    SetRandomState(77);
    p.GainFirstExperience(270, false);  // level 0 -> 3
    // Three attributes with two draws each make 6. The silent form below repeats this for each of
    // the three levels and makes 18.
    EXPECT_EQ(DrawsSince(77), 6);

    CPerson& q = Fresh(11);
    SetRandomState(77);
    q.AddFirstExperienceSilent(270);
    EXPECT_EQ(DrawsSince(77), 18);
    EXPECT_EQ(q.GetFirstLevel(), 3);

    SetRandomState(77);
    q.AddFirstExperienceSilent(0);
    // This brings the person to 271, still level 3, since level 4 would need 30 x 16 = 480.
    // Without a new level nothing may be drawn.
    q.GainFirstExperience(1, false);  // no level gained
    EXPECT_EQ(DrawsSince(77), 0);
}

TEST_F(PersonTest, AttributeChangesClampAndReport) {
    struct Case {
        int delta;
        int stored;
    };
    // From 50 the results are held within 0 to 100: 50 - 80 gives 0 and 50 + 70 gives 100. The
    // return value says whether the attribute changed, not by how much.
    const Case cases[] = {{-80, 0}, {70, 100}, {0, 50}, {-2000000000, 0}};
    for (const Case& c : cases) {
        CPerson& p = Fresh(12);
        EXPECT_EQ(p.AddAttribute(1, c.delta), c.delta == 0 ? 0 : 1) << c.delta;
        EXPECT_EQ(p.GetAttribute(1), c.stored) << c.delta;
    }
    CPerson& p = Fresh(12);
    p.SetAttribute(1, 0);
    // The delta is not zero, but the attribute already stands at its lower bound, so no change is
    // reported.
    EXPECT_EQ(p.AddAttribute(1, -5), 0);
}

TEST_F(PersonTest, FallingToNoLifeMakesThePersonDyingOnce) {
    CPerson& p = Fresh(13);
    p.SetLife(1);
    // The fall from 1 to below zero sets condition 4 and adds 400 experience to the 0 that Fresh
    // left. The negative life itself is stored unchanged.
    p.SetLife(-3);
    EXPECT_EQ(p.GetCondition(), 4);
    EXPECT_EQ(p.GetFirstExperience(), 400);
    EXPECT_EQ(p.GetLife(), -3);

    // Life is already below 1, so setting it to 0, even twice, is no new fall and must not add
    // another 400.
    p.SetLife(0);
    p.SetLife(0);
    EXPECT_EQ(p.GetFirstExperience(), 400);

    // Adding life stays within the maximum (skill 0 from raw attributes).
    p.AddLife(100000);
    EXPECT_EQ(p.GetLife(), p.GetMaxLife());
}

TEST_F(PersonTest, SkillsFollowAttributesLevelMoodAndCondition) {
    CPerson& p = Fresh(14);
    p.SetAttribute(0, 60);  // skill 5 is attributes 0 and 1
    p.SetAttribute(1, 30);
    EXPECT_EQ(p.GetBaseSkill(5, false), 90 * 100 / 150);
    p.SetMood(0);  // high spirits: attribute 0 x 11/10, attribute 1 x 105/100
    // Each attribute is rounded down before the sum: 60 * 11 / 10 = 66 and 30 * 105 / 100 = 31, so
    // 97 * 100 / 150 = 64. Keeping the 31.5 would give 65.
    EXPECT_EQ(p.GetBaseSkill(5, true), (66 + 31) * 100 / 150);
    p.SetMood(3);
    // Both levels go to 100 first and the attributes are set after, because level-ups change
    // attributes at random. The result fits 200 * (100 + 200) / 150 = 400, with the overall level
    // of 200 added to the 100.
    p.GainExperience(300000, 300000, false);
    p.SetAttribute(0, 100);
    p.SetAttribute(1, 100);
    EXPECT_EQ(p.GetBaseSkill(5, false), 400);
    EXPECT_EQ(GetSkillAttribute(10, 0), 7);
    EXPECT_EQ(GetSkillAttribute(3, 2), 7);

    // Equipment is added before the condition cuts the value.
    CPerson& q = Fresh(15);
    ASSERT_TRUE(q.SetEquipment(0, 5));
    // Here 66 + 40 = 106. Condition 1 then gives 106 * 19 / 20 = 100; cutting the 66 before adding
    // the weapon would give 62 + 40 = 102.
    const int whole = q.GetBaseSkill(5, true) + 40;
    struct Case {
        int condition;
        int skill;
    };
    const Case cases[] = {{0, whole},     {1, whole * 19 / 20}, {2, whole * 19 / 20},
                          {3, whole / 2}, {4, whole / 10},      {5, whole * 3 / 5},
                          {6, whole}};
    for (const Case& c : cases) {
        ASSERT_TRUE(q.SetCondition(c.condition));
        EXPECT_EQ(q.GetSkillInCabin(5, kCabinNone), c.skill) << c.condition;
    }
}

TEST_F(PersonTest, CabinToolCountsInItsCabinAndDecidesQualification) {
    CPerson& p = Fresh(16);
    ASSERT_TRUE(p.SetEquipment(2, 6));
    const int base = p.GetBaseSkill(2, true);
    // The sums below rest on this 66: with the tool it becomes 91, which reaches 80 but not 105.
    // The test stops here if it is wrong.
    ASSERT_EQ(base, 66);
    // Outside the hero's force his items count everywhere (the base edition: only in the
    // item's own cabin).
    EXPECT_EQ(p.GetSkillInCabin(2, 7), edition::kIsBase ? base : base + 25);
    // Joining the hero's force changes where the tool counts: cabin 7, which gave the bonus just
    // before outside the base edition, no longer does.
    ASSERT_TRUE(p.SetForce(HeroForceOf(0)));  // now of the hero's force, not in command
    EXPECT_EQ(p.GetSkillInCabin(2, 7), base);
    EXPECT_EQ(p.GetSkillInCabin(2, 0), base + 25);
    EXPECT_EQ(p.GetSkillInCabin(2, 5), edition::kIsBase ? base : base + 25);
    EXPECT_EQ(p.GetSkillInCabin(3, 0), p.GetBaseSkill(3, true));  // the tool's skill only
    EXPECT_TRUE(p.IsQualifiedForCabin(0));                        // 91 reaches 80
    EXPECT_FALSE(p.QualifiesWithoutEquipment(0, 2));              // 91 misses 80 + 25
    EXPECT_TRUE(p.QualifiesWithoutEquipment(0, 3));               // nothing in slot 3
    EXPECT_FALSE(p.IsQualifiedForCabin(3));                       // survey needs 120 measured
    EXPECT_TRUE(p.IsQualifiedForCabin(12));                       // a single room needs no skill
    EXPECT_FALSE(p.IsQualifiedForCabin(23));                      // no record
    EXPECT_FALSE(p.IsQualifiedForCabin(kCabinNone));
    EXPECT_EQ(GetPersonTable().FindEquipper(6), 16);
    EXPECT_EQ(GetPersonTable().FindEquipper(5), edition::kPersonNone);
    // The tool already fills slot 2, so the next one is offered slot 3. A weapon is offered slot
    // 0, which is still empty.
    EXPECT_EQ(p.GetEquipmentSlotFor(6, false), 3);
    EXPECT_EQ(p.GetEquipmentSlotFor(5, false), 0);
    EXPECT_EQ(p.GetEquippedItem(2), &GetItemTable().GetItem(6));
    EXPECT_EQ(p.GetEquippedItem(1), nullptr);
}

TEST_F(PersonTest, ClassesAndSailors) {
    // The enhanced edition's classes (the base edition's: tests/base/world_table_variants_test).
    if constexpr (!edition::kIsBase) {
        // The pairs stand on both sides of each change, such as 6 and 7 or 73 and 74. Classes are
        // not plain runs: 89 lies among persons of class 3 and 197 among those of class 4, yet
        // each has its own.
        const std::pair<int, int> classes[] = {{0, 0},   {6, 0},   {7, 1},   {73, 1}, {74, 2},
                                               {86, 2},  {87, 3},  {89, 6},  {97, 3}, {98, 4},
                                               {197, 7}, {213, 4}, {214, 5}, {234, 5}};
        for (auto [person, cls] : classes)
            EXPECT_EQ(GetPersonClass(person), cls) << person;
    }
    // The generic sailors of the culture groups, counted from the first (167, base edition 148).
    const std::pair<int, int> sailors[] = {{0, 0},  {7, 0},  {8, 2},  {10, 1},
                                           {13, 3}, {20, 8}, {21, 0}, {-1, 0}};
    // The cultures -1 and 21 lie just outside the table and fall back to the first sailor instead
    // of reading past its ends.
    for (auto [culture, sailor] : sailors)
        EXPECT_EQ(GetCultureSailor(culture), edition::kFirstGenericSailor + sailor) << culture;
}

TEST_F(PersonTest, MoodsAndConditionsOutsideTheirTablesAreRefused) {
    CPerson& p = Fresh(17);
    // One past the highest value of each, as conditions run from 0 to 6 and moods from 0 to 5. A
    // refused call must leave the old value in place, which the getters below confirm.
    EXPECT_FALSE(p.SetCondition(7));
    EXPECT_FALSE(p.SetCondition(-1));
    EXPECT_FALSE(p.SetMood(6));
    EXPECT_EQ(p.GetCondition(), 0);
    EXPECT_EQ(p.GetMood(), 3);

    struct Case {
        int condition;
        int mood;
        bool sound;
    };
    const Case cases[] = {{6, 5, true}, {7, 3, false}, {0, 6, false}, {255, 255, false}};
    for (const Case& c : cases) {
        RawPerson raw;
        raw.SetIndex(17);
        raw.Put(c.condition, c.mood);
        // Saving writes the bad values as they are; it is the load that must reject them. Both
        // persons carry index 17, so the record is written and read for the same place in the
        // table.
        const auto bytes = SaveBody([&](CSaveDataFile& f) { raw.Save(f); });
        CPerson loaded;
        loaded.SetIndex(17);
        EXPECT_EQ(LoadBody(bytes, [&](CSaveDataFile& f) { loaded.Load(f); }), c.sound)
            << c.condition << " " << c.mood;
    }
}

TEST_F(PersonTest, PersonsKeptInPartBySavesJoinButHoldNoItems) {
    const int heroForce = HeroForceOf(0);
    EXPECT_TRUE(Fresh(20).SetForce(heroForce));
    EXPECT_TRUE(Fresh(20).SetEquipment(1, 5));
    EXPECT_FALSE(Fresh(20).SetEquipment(1, edition::kItemCount));  // no such item
    EXPECT_FALSE(Fresh(20).SetForce(edition::kForceCount));
    if constexpr (!edition::kIsBase) {
        // The first person of whom a save keeps just two bytes, force and familiarity. An item in
        // his hands would be lost by a load, so equipping him is refused, while emptying a slot is
        // still allowed.
        CPerson& keeper = GetPersonTable().GetPerson(edition::kPersonFullSaveLimit);
        EXPECT_TRUE(keeper.SetForce(heroForce));
        EXPECT_EQ(keeper.GetForce(), heroForce);
        EXPECT_FALSE(keeper.SetEquipment(0, 5));
        EXPECT_TRUE(keeper.SetEquipment(0, edition::kItemNone));
    }
}

TEST_F(PersonTest, PlayerRecordNamesLettersAndSubstitution) {
    CPlayerPerson& me = GetPersonTable().GetPlayerPerson();
    // Sixteen bytes are the longest first name, and eighteen the longest force name. With the
    // terminator they fill the 17 and 19 bytes these take in a save. A longer name is refused
    // whole, not cut.
    ASSERT_TRUE(me.SetFirstName("0123456789abcdef"));
    EXPECT_FALSE(me.SetFirstName("0123456789abcdefg"));
    EXPECT_EQ(me.GetFirstName(), "0123456789abcdef");
    EXPECT_TRUE(me.SetForceName("0123456789abcdefgh"));
    EXPECT_FALSE(me.SetForceName("0123456789abcdefghi"));
    me.SetLetterHeld(1);
    EXPECT_EQ(me.GetLetterHeld(), 1);
    me.SetLetterHeld(0);
    EXPECT_EQ(me.GetLetterHeld(), 0);
    me.SetLetterHeld(2);
    EXPECT_EQ(me.GetLetterHeld(), 2);
    // Record 0 is the player's own object, while other numbers lead to the table, and a number
    // past the end gives null.
    EXPECT_EQ(GetPersonTable().GetPersonRecord(0), &me);
    EXPECT_EQ(GetPersonTable().GetPersonRecord(1), &GetPersonTable().GetPerson(1));
    EXPECT_EQ(GetPersonTable().GetRecordNumber(me), 0);
    EXPECT_EQ(GetPersonTable().GetPersonRecord(edition::kPersonCount), nullptr);
    // An empty part takes its separator with it, so no two dots meet.
    EXPECT_EQ(JoinNameParts("a", "", "c"), "a‧c");
    EXPECT_EQ(JoinNameParts("a", "b", "c"), "a‧b‧c");
}

TEST_F(PersonTest, PortraitEntryAndCrop) {
    struct Case {
        int entry, crop, shownEntry, x, y;
    };
    // Entry 210 is shown as stored, while 211 and 255 are replaced by 170. The crop is looked up
    // separately and still applies to a replaced entry.
    const Case cases[] = {{0, 0, 0, 24, 0},
                          {210, 3, 210, 40, 16},
                          {211, 6, 170, 52, 8},
                          {255, 9, 170, 40, 0},
                          {12, 5, 12, 36, 0}};
    for (const Case& c : cases) {
        RawPerson p;
        p.PutPortrait(c.entry, c.crop);
        EXPECT_EQ(p.GetPortraitEntry(), c.shownEntry) << c.entry;
        EXPECT_EQ(p.GetPortraitCrop(), std::make_pair(c.x, c.y)) << c.crop;
    }
}

TEST_F(PersonTest, DailyExperienceGoesToUnattachedPersonsOfTheFirstClasses) {
    CPersonElement& table = GetPersonTable();
    // The totals are read before the update, because these persons come from the new game with
    // experience of their own and only the difference is the daily gain.
    const std::int32_t officer = table.GetPerson(10).GetTotalExperience();
    const std::int32_t keeper = table.GetPerson(100).GetTotalExperience();
    const std::int32_t hero = table.GetPerson(3).GetTotalExperience();
    table.Update(GetWorldCalendar());
    const std::int32_t gain = table.GetPerson(10).GetTotalExperience() - officer;
    EXPECT_GE(gain, 5);
    EXPECT_LE(gain, 9);
    EXPECT_EQ(table.GetPerson(100).GetTotalExperience(), keeper);
    // Person 3 gains in the enhanced edition but not in the base edition, so the expected answer
    // is turned round by the edition.
    EXPECT_EQ(table.GetPerson(3).GetTotalExperience() - hero > 0, !edition::kIsBase);
}

TEST_F(PersonTest, SaveLayoutAndRoundTrip) {
    CPersonElement& table = GetPersonTable();
    table.GetPerson(0).SetForce(5);
    table.GetPerson(0).SetFamiliarity(2, false);
    table.GetPerson(30).SetEquipment(3, 6);
    table.GetPerson(30).SetMood(5);
    table.GetPlayerPerson().SetLastName("Last");
    const auto bytes = SaveBody([&](CSaveDataFile& f) { table.Save(f); });

    // Force and familiarity, six attributes, two experiences of four bytes, life in two,
    // condition, mood and five equipment slots: 25 bytes.
    const int full = 2 + 6 + 4 + 4 + 2 + 1 + 1 + 5;
    const int kept = edition::kPersonFullSaveLimit;
    const int player = full + 17 * 3 + 2 + 19 + 4 + 1 + 1;
    const std::size_t header = 256;
    // The size is asserted before single bytes are read, as a short image would make those offsets
    // invalid. Where every person is kept whole, the two-byte part of the sum is zero.
    ASSERT_EQ(bytes.size(),
              header + static_cast<std::size_t>(kept * full + (edition::kPersonCount - kept) * 2 +
                                                player));
    EXPECT_EQ(bytes[header], 5);  // force first in both editions
    // Familiarity follows the force; the base edition keeps it after condition and mood.
    EXPECT_EQ(bytes[header + (edition::kIsBase ? 19 : 1)], 2);

    // A fresh game loaded from the image saves the same bytes again.
    GetWorld().NewGame(SGameSeed(0));
    // The new game has wiped the values set above, so finding them again shows that they came from
    // the image.
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { table.CPersonElement::Load(f); }));
    EXPECT_EQ(table.GetPerson(30).GetEquipment(3), 6);
    EXPECT_EQ(table.GetPlayerPerson().GetLastName(), "Last");
    EXPECT_EQ(SaveBody([&](CSaveDataFile& f) { table.Save(f); }), bytes);
}

}  // namespace
}  // namespace nv7
