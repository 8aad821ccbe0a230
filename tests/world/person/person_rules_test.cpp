// Persons in the hero's fleet: skills measured in their seats, where their items count,
// force membership, titles, level-up notices, and the load of a person who may not join.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/ring_string.h"
#include "edition/edition.h"
#include "hero_fleet_fixture.h"
#include "world/zodiac.h"

namespace nv7 {
namespace {

constexpr int kNone = edition::kPersonNone;
// Item 6 is a mast tool (skill 2) worth 25; item 5 a weapon of no cabin.
constexpr int kMastTool = 6;
constexpr int kWeapon = 5;

class PersonRulesTest : public test::HeroFleetTest {
protected:
    PersonRulesTest() {
        PutItem(kWeapon, 2, 40, kNoCabinKind);
        PutItem(kMastTool, 4, 25, 0);
        GetPersonTable().GetPlayerPerson().SetFirstName("阿德");
    }

    // Officers in every standing the rules tell apart, by a name for the tables below.
    enum Standing { Player, Outsider, Commander, Captain, AtMast, AtLookout, Free };
    int Make(Standing s) {
        switch (s) {
            case Player:
                return 0;
            case Outsider: {
                CPerson& p = Person(60);
                Strengthen(p);
                p.SetForce(5);
                return 60;
            }
            case Commander:
                OtherHeroForceFleet(20, 61);
                return 61;
            case Captain:
                AddShip(2, 1, Officer(62).GetNumber());
                return 62;
            case AtMast:
                Seat(0, Officer(63).GetNumber());
                return 63;
            case AtLookout:
                Seat(3, Officer(64).GetNumber());
                return 64;
            case Free:
                return Officer(65).GetNumber();
        }
        return kNone;
    }
};

TEST_F(PersonRulesTest, WhereAnItemCountsAndWhoMayUseIt) {
    struct Case {
        Standing standing;
        bool everywhere;  // the tool counts outside its own cabin
        bool usable;      // the tool may be used
    };
    const Case cases[] = {
        {Player, true, true},  {Outsider, true, true}, {Commander, true, true},
        {Captain, true, true}, {AtMast, false, true},  {AtLookout, false, false},
        {Free, false, false},
    };
    for (const Case& c : cases) {
        const int n = Make(c.standing);
        CPerson& p = Person(n);
        ASSERT_TRUE(p.SetEquipment(2, kMastTool));
        const int base = p.GetBaseSkill(2, true);
        // The base edition counts a cabin's item only in that cabin.
        const bool everywhere = c.everywhere && !edition::kIsBase;
        EXPECT_EQ(p.ItemsCountEverywhere(), c.everywhere) << n;
        EXPECT_EQ(p.GetSkillInCabin(2, 1), everywhere ? base + 25 : base) << n;
        EXPECT_EQ(p.GetSkillInCabin(2, 0), base + 25) << n;
        EXPECT_EQ(GetItemTable().IsUsableBy(kMastTool, n), c.usable) << n;
        EXPECT_TRUE(GetItemTable().IsUsableBy(kWeapon, n)) << n;
        // The working skill is measured in the seat of a member of the hero's force.
        const int seat = Data().GetCabinKindOfPerson(n);
        EXPECT_EQ(p.GetSkill(2), p.GetSkillInCabin(2, p.IsInPlayerForce() ? seat : kNoCabinKind))
            << n;
        p.SetEquipment(2, edition::kItemNone);
    }
    EXPECT_EQ(Person(63).GetSkill(2), 133);
    Person(63).SetEquipment(2, kMastTool);
    EXPECT_EQ(Person(63).GetSkill(2), 158);
    EXPECT_FALSE(GetItemTable().IsUsableBy(edition::kItemCount, 0));
    EXPECT_FALSE(GetItemTable().IsUsableBy(kWeapon, kNone));
}

TEST_F(PersonRulesTest, MembershipCommandAndTheHerosFleet) {
    struct Case {
        Standing standing;
        bool free, inHeroFleet;
        int fleet;
    };
    const Case cases[] = {
        {Player, true, true, 0},
        {Outsider, false, false, edition::kFleetNone},
        {Commander, false, false, 20},
        {Captain, true, true, edition::kFleetNone},
        {AtMast, true, true, edition::kFleetNone},
        {Free, true, false, edition::kFleetNone},
    };
    for (const Case& c : cases) {
        const int n = Make(c.standing);
        EXPECT_EQ(Person(n).IsFreeForPlayer(), c.free) << n;
        EXPECT_EQ(IsInHeroFleet(n), c.inHeroFleet) << n;
        EXPECT_EQ(FindFleetCommandedBy(n), c.fleet) << n;
    }
    // A fleet out of use commands nobody.
    GetFleetTable().GetFleet(20).SetInUse(false);
    EXPECT_TRUE(Person(61).IsFreeForPlayer());
    EXPECT_EQ(FindFleetCommandedBy(61), edition::kFleetNone);
}

TEST_F(PersonRulesTest, Titles) {
    // Force 5 has two fleets; the second is commanded by 71.
    for (const auto& [fleet, commander] : {std::pair{22, 70}, std::pair{25, 71}}) {
        Person(commander).SetForce(5);
        GetFleetTable().GetFleet(fleet).SetInUse(true);
        GetFleetTable().GetFleet(fleet).SetCommander(commander);
    }
    GetForceTable().GetForce(5).SetLeader(72);
    Person(72).SetForce(5);
    const std::string force = GetForceTable().GetForce(5).GetName();
    const std::string second = force + "第" + FullWidthNumber(2) + "艦隊";
    CShip& third = AddShip(2, 1, Officer(73).GetNumber());
    CShip& docked = GetShipTable().GetShip(5);
    docked.BuildFromType(4, kHomeTown);
    docked.SetCaptain(Officer(74).GetNumber());
    Seat(3, Officer(75).GetNumber());
    Officer(76);

    struct Case {
        int person;
        std::string shortTitle, longTitle;
    };
    const std::vector<Case> cases = {
        {0, "總司令", "總司令"},
        {72, "總司令", "總司令"},
        {71, second, second + "提督"},
        {70, force + "第" + FullWidthNumber(1) + "艦隊",
         force + "第" + FullWidthNumber(1) + "艦隊提督"},
        {80, "", ""},  // no force
        {73, std::string(FullWidthNumber(3)) + "號艦", third.GetShipName() + "艦長"},
        {74, "", docked.GetShipName() + "艦長"},
        {75, "瞭望手", "瞭望手"},
        {76, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Person(c.person).GetTitle(false), c.shortTitle) << c.person;
        EXPECT_EQ(Person(c.person).GetTitle(true), c.longTitle) << c.person;
    }
    // The hero himself, once another leads his force, is the admiral of his own fleet.
    GetForceTable().GetForce(kHeroForce).SetLeader(76);
    EXPECT_EQ(Person(0).GetTitle(true), "阿德艦隊提督");
    EXPECT_EQ(Person(0).GetTitle(false), "阿德艦隊");
    // Of another force and in no command: no title.
    Person(60).SetForce(5);
    EXPECT_EQ(Person(60).GetTitle(true), "");
}

class LevelUpTest : public PersonRulesTest {
protected:
    // The player's level rises by one; the calls the notice made.
    std::vector<PresenterCall> RiseOneLevel(const SSceneDesc& scene, bool announce) {
        context_.place = scene;
        presenter_.calls.clear();
        CPerson& me = Person(0);
        for (int a = 0; a < 3; ++a)
            me.SetAttribute(a, 50);
        me.GainExperience(-1000000, 0, false);
        me.GainFirstExperience(30, announce);
        EXPECT_EQ(me.GetFirstLevel(), 1);
        return presenter_.calls;
    }
};

TEST_F(LevelUpTest, TheNoticeFollowsTheScene) {
    using K = PresenterCall::Kind;
    SSceneDesc battle = SSceneDesc::ForSea(0);
    battle.p1 = 1;

    // In town: sound effect 1 and message 361 with the first name, then the growth in one box.
    std::array<int, 3> before{};
    for (int a = 0; a < 3; ++a)
        before[static_cast<std::size_t>(a)] = 50;
    auto calls = RiseOneLevel(SSceneDesc::ForTown(3, 0), true);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, K::Effect);
    EXPECT_EQ(calls[0].id, 1);
    EXPECT_EQ(calls[0].args[0].number, 2);
    EXPECT_EQ(calls[0].args[1].number, 1);
    EXPECT_EQ(calls[1].kind, K::MessageId);
    EXPECT_EQ(calls[1].id, 361);
    EXPECT_EQ(calls[1].args[0].text, "阿德");
    int grown = 0;
    for (int a = 0; a < 3; ++a)
        grown += Person(0).GetAttribute(a) != before[static_cast<std::size_t>(a)] ? 1 : 0;
    if (grown == 0) {
        EXPECT_EQ(calls.size(), 2u);
    } else {
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[2].kind, K::Message);
        const std::string text = calls[2].args[0].text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), grown);
    }

    // Elsewhere a rising line from the centre of the scene's view, 52 left and 12 up.
    for (const SSceneDesc& scene : {SSceneDesc::ForSea(0), SSceneDesc::ForSeaArea(2)}) {
        calls = RiseOneLevel(scene, true);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].kind, K::Rising);
        ASSERT_EQ(calls[0].args.size(), 4u);
        EXPECT_EQ(calls[0].args[0].number, 320 - 52);
        EXPECT_EQ(calls[0].args[1].number, 240 - 12);
        EXPECT_EQ(calls[0].args[2].number, 48);
        EXPECT_EQ(calls[0].args[3].number, 301);
    }

    // Nothing in a sea battle, nothing unasked, nothing for one outside the hero's fleet.
    EXPECT_TRUE(RiseOneLevel(battle, true).empty());
    EXPECT_TRUE(RiseOneLevel(SSceneDesc::ForTown(3, 0), false).empty());
    Data().ClearPost(kPlayerPostSlot);
    GetShipTable().GetShip(0).SetCaptain(kNone);
    EXPECT_TRUE(RiseOneLevel(SSceneDesc::ForTown(3, 0), true).empty());
}

TEST_F(PersonRulesTest, ThePlayersSignComesFromHisBirthday) {
    SGameSeed seed(0);
    seed.birthMonth = 7;
    seed.birthDay = 30;
    GetWorld().NewGame(seed);
    const CPerson& me = GetPersonTable().GetPlayerPerson();
    EXPECT_EQ(me.GetZodiacSign(), GetZodiacSignOfDate(7, 30));
    EXPECT_EQ(me.GetZodiacRecord(), GetZodiacRecord(GetZodiacSignOfDate(7, 30)));
    EXPECT_FALSE(Person(27).IsOrdinaryCrew());
    EXPECT_TRUE(Person(28).IsOrdinaryCrew());
}

TEST_F(PersonRulesTest, APersonKeptInPartStaysInTheHerosForceThroughALoad) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition keeps every person whole";
    const int keeper = edition::kPersonFullSaveLimit;
    const auto save = [](CSaveDataFile& f) { GetPersonTable().CPersonElement::Save(f); };
    const auto load = [](CSaveDataFile& f) { GetPersonTable().CPersonElement::Load(f); };
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(Person(keeper).SetForce(HeroForceOf(0)));
    Person(keeper).SetFamiliarity(2, false);
    const int strength = Person(keeper).GetAttribute(0);
    Person(keeper).AddAttribute(0, strength > 50 ? -20 : 20);
    const auto joined = SaveBody(save);
    GetWorld().NewGame(SGameSeed(0));
    EXPECT_TRUE(LoadBody(joined, load));
    EXPECT_EQ(Person(keeper).GetForce(), HeroForceOf(0));
    EXPECT_EQ(Person(keeper).GetFamiliarity(), 2);
    EXPECT_EQ(Person(keeper).GetAttribute(0), strength) << "the rest is the new game's";
}

}  // namespace
}  // namespace nv7
