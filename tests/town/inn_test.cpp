// The inn: a night's rest of the crew and the fleet, the stays and their price, the hearsay of
// the sea area with the months-ago text, and the treasure hearsay once a stay.
#include <gtest/gtest.h>

#include "facility_fixture.h"
#include "game/events/event.h"
#include "support/edition_lines.h"
#include "town/inn.h"
#include "ui/shell/app_activation.h"
#include "world/force/battle_result.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

class InnTest : public test::FacilityTest {
protected:
    static constexpr int kStaffSlot = 7;
    static constexpr int kStaffPerson = 6;

    InnTest() { inn.SetScene(&scene); }
    static CPerson& Player() { return GetPersonTable().GetPlayerPerson(); }
    CInn inn;
};

TEST_F(InnTest, ANightHealsTheCrewByTheTableAndALongStayAlwaysCuresSickness) {
    struct Case {
        int condition, single, draw, after;
    };
    // The player is the whole crew; the draw is the night's one call for his condition.
    for (const Case c : {Case{1, 1, -1, 0}, Case{2, 0, -1, 0}, Case{3, 1, 0, 2}, Case{3, 1, 1, 3},
                         Case{4, 0, 0, 3}, Case{4, 0, 2, 4}, Case{5, 1, 0, 0}, Case{5, 1, 1, 5},
                         Case{5, 0, -1, 0}, Case{0, 1, -1, 0}}) {
        ASSERT_TRUE(Player().SetCondition(c.condition));
        Player().SetMood(5);
        if (c.draw >= 0) NextDraw(3, c.draw);
        inn.RestCrew(c.single);
        EXPECT_EQ(Player().GetCondition(), c.after)
            << c.condition << " " << c.single << " " << c.draw;
        EXPECT_EQ(Player().GetMood(), 4);
    }
    const int most = Player().GetMaxLife();
    Player().SetLife(most / 2);
    inn.RestCrew(1);
    EXPECT_EQ(Player().GetLife(), most / 2 + most / 20);
    Player().SetLife(most - 1);
    inn.RestCrew(1);
    EXPECT_EQ(Player().GetLife(), most);
}

TEST_F(InnTest, AStayOfNightsCostsOneANightAndLetsTheDaysPass) {
    Fleet().SetFatigue(100);
    const std::uint32_t ticks = GetWorld().GetTickCount();
    const std::int64_t money = Money();
    // "３日", yes; each night steps a frame, which needs the program active.
    AppActivation().SetTracking(true);
    Answer({0, 1});
    inn.StayOn();
    AppActivation().SetTracking(false);
    EXPECT_EQ(Money(), money - 3);
    EXPECT_EQ(GetWorld().GetTickCount(), ticks + 3 * 48);
    // At least five a night of a longer stay (the days in port may rest the fleet more).
    EXPECT_LE(Fleet().GetFatigue(), 100 - 3 * 5);
    EXPECT_TRUE(Heard(test::EditionLine(1391)));

    // Fewer coins than nights: 1405 and the menu again; with none at all a night is refused.
    GetForceTable().GetForce(kHeroForce).AddMoney(-Money() + 5);
    Answer({1, 3});
    inn.StayOn();
    EXPECT_TRUE(Heard(test::EditionLine(1405)));
    EXPECT_EQ(Money(), 5);
    GetForceTable().GetForce(kHeroForce).AddMoney(-5);
    Answer({});
    inn.StayOneDay();
    EXPECT_EQ(Lines(), std::vector<int>{test::EditionLine(1405)});
}

TEST_F(InnTest, TheMonthsAgoTextCountsAcrossTheYearsEnd) {
    // A battle recorded in December.
    for (std::uint32_t t = 0; GetWorld().GetMonth() != 11; t += 48 * 10)
        GetWorld().SetTickCount(t);
    CBattleResult& record = GetForceTable().GetBattleResult(0);
    ASSERT_TRUE(record.SetSeaBattle(1, 2, true));
    ASSERT_EQ(record.GetMonth(), 11);
    struct Case {
        int current;
        const char* text;
    };
    for (const Case c :
         {Case{11, "本月"}, Case{0, "上月"}, Case{1, "２個月前"}, Case{9, "１０個月前"}})
        EXPECT_EQ(MonthsAgoText(record, c.current), c.text) << c.current;
}

TEST_F(InnTest, TheStaffOfficerHearsTheAreasFailureOnceAndGainsByIt) {
    const int area = Town().GetSeaAreaIndex();
    CForceFailure& failure = GetForceTable().GetForceFailure(area);
    ASSERT_TRUE(failure.Set(2, 1, kTown, 3));
    // Without a staff officer nothing is heard (the base edition's keeper tells anyone).
    Answer({});
    inn.HearNews();
    EXPECT_EQ(Heard(1394) || Heard(1142), edition::kIsBase);
    ASSERT_TRUE(failure.Set(2, 1, kTown, 3));
    Officer(kStaffPerson);
    Seat(kStaffSlot, kStaffPerson);
    const int before = Person(kStaffPerson).GetSecondExperience();
    Answer({});
    EXPECT_EQ(inn.HearNews(), 1);
    EXPECT_EQ(failure.GetForceIndex(), edition::kForceNone);
    EXPECT_EQ(Person(kStaffPerson).GetSecondExperience(), before + (edition::kIsBase ? 0 : 30));
    Answer({});
    EXPECT_EQ(inn.HearNews(), 0);
}

TEST_F(InnTest, TheTreasureHearsayNeedsTheStoryFlagAndComesOnceAStay) {
    CItem& item = GetItemTable().GetItem(20);
    item.SetInWorld(true);
    item.SetLocationTold(true);
    struct Case {
        bool flag;
        int visitFlag;
        bool told;
    };
    for (const Case c : {Case{false, 0, false}, Case{true, 1, false}, Case{true, 0, true}}) {
        TheEvent().GetFlagSet().Set(4, c.flag);
        scene.InnVisitFlag() = c.visitFlag;
        // The greeting, then one time in three; the commission hook before it may draw once.
        for (std::uint32_t state = 1;; ++state) {
            SetRandomState(state);
            const bool first = Random(3) == 0;
            SetRandomState(state);
            Random(2);
            if (first && Random(3) == 0) {
                SetRandomState(state);
                break;
            }
        }
        Answer({2});
        inn.Run(scene);
        // The base edition's inn tells only the nights' news.
        const bool told = c.told && !edition::kIsBase;
        EXPECT_EQ(Heard(test::EditionLine(1411)), told) << c.flag << " " << c.visitFlag;
        EXPECT_EQ(scene.InnVisitFlag(), told ? 1 : c.visitFlag);
    }
    TheEvent().GetFlagSet().Set(4, false);
}

}  // namespace
}  // namespace nv7
