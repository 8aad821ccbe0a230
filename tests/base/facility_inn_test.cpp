// The base program's inn: its greeting and menu, and the night's news of battles (the months-ago
// text across the year's end, the arguments in each kind's order, the record cleared, and
// nothing said when no list holds a record).
#include <gtest/gtest.h>

#include <string>

#include "town/facility_fixture.h"
#include "town/inn.h"
#include "world/force/battle_result.h"
#include "world/force/force_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

class BaseInnTest : public test::FacilityTest {
protected:
    BaseInnTest() {
        inn.SetScene(&scene);
        for (int i = 0; i < CForceElement::kBattleResultCount; ++i)
            GetForceTable().GetBattleResult(i).Clear();
        GetForceTable().GetForceFailure(Town().GetSeaAreaIndex()).Clear();
    }
    // Moves the calendar on until the month (0-11) comes.
    static void GoToMonth(int month) {
        std::uint32_t t = GetWorld().GetTickCount();
        while (GetWorld().GetMonth() != month) {
            t += 48;
            GetWorld().SetTickCount(t);
        }
    }
    std::vector<std::string> TextArgs(int id) const {
        std::vector<std::string> texts;
        for (const PresenterCall& call : presenter_.calls)
            if (call.id == id)
                for (const MessageArg& a : call.args)
                    texts.push_back(a.isText ? a.text : std::to_string(a.number));
        return texts;
    }
    CInn inn;
};

TEST_F(BaseInnTest, TheKeeperGreetsAndOffersTheNightsAndTellsNoTreasure) {
    Answer({2});
    inn.Run(scene);
    EXPECT_EQ(Lines(), std::vector<int>{1134});
    const auto menus = presenter_.CallsOf(PresenterCall::Kind::Menu);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].text, "住宿一日|連續住宿|離開旅館");
}

TEST_F(BaseInnTest, ADecemberSiegeIsLastMonthsNewsInJanuaryAndIsToldOnce) {
    Answer({});
    EXPECT_EQ(inn.HearNews(), 0);
    EXPECT_TRUE(Lines().empty());

    GoToMonth(11);
    CBattleResult& siege = GetForceTable().GetBattleResult(2);
    ASSERT_TRUE(siege.SetSiege(3, kTown + 1, 4, false));
    GoToMonth(0);
    Answer({});
    EXPECT_EQ(inn.HearNews(), 1);
    // Time, town, second force; the first force lost: the second line of the pair.
    EXPECT_EQ(Lines(), std::vector<int>{1149});
    EXPECT_EQ(TextArgs(1149),
              (std::vector<std::string>{"上月", GetTownTable().GetTown(kTown + 1).GetName(),
                                        GetForceTable().GetForce(4).GetName()}));
    EXPECT_EQ(siege.GetFirstForce(), edition::kForceNone);
    Answer({});
    EXPECT_EQ(inn.HearNews(), 0);

    // From March, ten months on.
    GoToMonth(2);
    ASSERT_TRUE(siege.SetSiege(3, kTown + 1, 4, true));
    GoToMonth(0);
    Answer({});
    inn.HearNews();
    EXPECT_EQ(Lines(), std::vector<int>{1148});
    EXPECT_EQ(TextArgs(1148).front(), "１０個月前");
}

}  // namespace
}  // namespace nv7
