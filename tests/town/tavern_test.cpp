// The tavern: the drink and its rumours, the topic chain, the special person's handing over,
// recruiting, and the plans' offer by the date.
#include <gtest/gtest.h>

#include <set>

#include "facility_fixture.h"
#include "town/facility_lists.h"
#include "town/tavern.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

class TavernTest : public test::FacilityTest {
protected:
    static constexpr int kStaffSlot = 7;
    static constexpr int kStaffPerson = 6;

    TavernTest() {
        bar.SetScene(&scene);
        // Nothing for the keeper to tell: every town of the culture is known.
        for (int t = 0; t < edition::kTownCount; ++t)
            GetTownTable().GetTown(t).SetDiscovered(true);
    }
    CBar bar;
};

TEST_F(TavernTest, ADrinkWithNothingToTellSaysOnlyItsLineAndStartsTheTavernTune) {
    const std::int64_t before = Money();
    struct Case {
        bool rich;
        int line, price;
    };
    // The base edition's keeper speaks 828-831 where this edition's says 970, 971, 57 and 58.
    constexpr int kShift = edition::kIsBase ? 773 : 0;
    for (const Case c : {Case{false, 58 + kShift, 5}, Case{true, 57 + kShift, 10}}) {
        bar.SetRich(c.rich);
        const std::int64_t had = Money();
        Answer({});
        bar.HaveDrink();
        EXPECT_EQ(Lines(), std::vector<int>{c.line}) << c.rich;
        EXPECT_EQ(Money(), had - c.price);
        EXPECT_EQ(bar.GetFirstTopic(), CBar::kNoTopic);
    }
    EXPECT_TRUE(presenter_.looping.count(CBar::kTavernTune));
    EXPECT_EQ(Money(), before - 15);

    GetForceTable().GetForce(kHeroForce).AddMoney(-Money() + 4);
    bar.SetRich(false);
    Answer({});
    bar.HaveDrink();
    EXPECT_EQ(Lines(), std::vector<int>{edition::kIsBase ? 829 : 971});
    EXPECT_EQ(Money(), 4);
}

TEST_F(TavernTest, AnUndiscoveredTownIsTheKeepersRumourAndTheTopicChainEndsOnceIn976) {
    GetTownTable().GetTown(kTown + 1).SetDiscovered(false);
    GetTownTable().GetTown(kTown + 1).SetInUse(true);
    bar.SetRich(false);
    Answer({});
    bar.HaveDrink();
    if (GetTownTable().GetTown(kTown + 1).GetCultureIndex() == Town().GetCultureIndex()) {
        EXPECT_EQ(Lines(), (std::vector<int>{edition::kIsBase ? 831 : 58, 975}));
    }

    // No item, wanted good or fleet to speak of: each topic is tried once, then 976.
    for (int i = 0; i < edition::kItemCount; ++i)
        GetItemTable().GetItem(i).SetInWorld(false);
    for (int t = 0; t < edition::kTownCount; ++t)
        GetTownTable().GetTown(t).ClearWanted();
    Answer({});
    EXPECT_EQ(bar.TellTopic(3), 0);
    EXPECT_EQ(Lines(), std::vector<int>{976});
    EXPECT_NE(bar.GetFirstTopic(), CBar::kNoTopic);
    // A wanted good nearby is found by whichever topic the chain starts from.
    GetTownTable().GetTown(kTown).SetWantedEntry(0, 3, 20);
    for (int start = 0; start < 4; ++start) {
        bar.HaveDrink();
        NextDraw(4, start);
        Answer({});
        EXPECT_EQ(bar.TellTopic(3), 1) << start;
        EXPECT_EQ(Lines(), std::vector<int>{999}) << start;
    }
}

TEST_F(TavernTest, TheTownsWantedGoodIsToldByItsLevel) {
    struct Case {
        int level, line;
    };
    for (const Case c : {Case{10, 999}, Case{49, 999}, Case{50, 1000}, Case{149, 1000},
                         Case{150, -1}, Case{0, -1}}) {
        Town().ClearWanted();
        if (c.level > 0) {
            ASSERT_TRUE(Town().SetWantedEntry(0, 3, c.level));
        }
        Answer({});
        EXPECT_EQ(bar.TellWantedGood(3), c.line >= 0 ? 1 : 0)
            << c.level << " " << int(Town().GetWantedEntry(0)->level);
        EXPECT_EQ(Lines(), c.line >= 0 ? std::vector<int>{c.line} : std::vector<int>{});
    }
}

TEST_F(TavernTest, TheSoughtItemHandedOverLeavesPlayAndTheManTrustsThePlayer) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition's persons end before 214";
    constexpr int kPerson = 218, kItem = 131, kItsTown = 11;
    GetItemTable().GetItem(kItem).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    Answer({});
    HandOverWantedItem(kItsTown, kPerson, kItem);
    EXPECT_EQ(Lines(), std::vector<int>{1166});
    EXPECT_EQ(GetItemTable().GetItem(kItem).GetOwner().kind, SItemOwner::Nowhere);
    EXPECT_EQ(GetPersonTable().GetPersonRecord(kPerson)->GetFamiliarity(), 2);
}

TEST_F(TavernTest, RecruitingStopsAtCapacityAndMenTheScreenDidNotPlaceGoAboardEvenly) {
    AddShip(1, 11, edition::kPersonNone);
    CFleet& fleet = Fleet();
    for (int place = 0; place < 2; ++place)
        fleet.GetFleetShip(place).GetShip()->SetSailors(0);
    const int capacity = fleet.GetSailorCapacity();
    ASSERT_GT(capacity, 0);
    const int price = Town().GetDegree(0) / 5 + 500;
    const std::int64_t before = Money();
    // Yes to every question: recruiting goes on day by day until the ships are full.
    presenter_.calls.clear();
    presenter_.answers.clear();
    bar.SetTreated(true);
    bar.RecruitSailors();
    ASSERT_EQ(screens.crewViews.size(), 1U);
    const int total = screens.crewViews[0];
    const std::int64_t days = (before - Money()) / price;
    EXPECT_EQ((before - Money()) % price, 0);
    EXPECT_GE(total, capacity);
    EXPECT_EQ(fleet.GetSailorCount(), capacity);
    // The last day's men filled the ships: the day before, there was still room.
    EXPECT_LT(total - (price / 20 + 4) * 1, capacity + 1);
    EXPECT_GE(days, 1);
    // Evenly: neither ship is left empty while the other has room.
    const CShip& first = *fleet.GetFleetShip(0).GetShip();
    const CShip& second = *fleet.GetFleetShip(1).GetShip();
    EXPECT_EQ(first.GetSailors(), first.GetMaxSailors());
    EXPECT_EQ(second.GetSailors(), second.GetMaxSailors());

    // Full ships: the first mate says so and nothing is paid.
    const std::int64_t full = Money();
    Answer({});
    bar.RecruitSailors();
    EXPECT_EQ(Money(), full);
    EXPECT_EQ(screens.crewViews.size(), 1U);
}

// The base edition's numbers of the enhanced edition's full-crew, empty-purse and go-on lines
// hold its guild's and refit's lines and its deck's remarks: its first mate speaks his from free
// places of its message file.
TEST_F(TavernTest, TheFirstMatesRecruitingLinesAreTheEditionsOwn) {
    AddShip(1, 11, edition::kPersonNone);
    CFleet& fleet = Fleet();
    const int capacity = fleet.GetSailorCapacity();
    ASSERT_GT(capacity, 0);
    const int price = Town().GetDegree(0) / 5 + 500;
    struct Case {
        const char* what;
        bool full;
        std::int64_t money;
        std::vector<int> answers;
        int enhancedFirst;           // the eight lines from here the line heard lies among
        std::set<int> baseLines;     // or, in the base edition, these
    };
    const Case cases[] = {
        {"a full crew", true, 1000000, {}, 1249, {174, 193, 195, 197, 199, 230, 283, 285}},
        {"an empty purse", false, price - 1, {}, 1042, {291, 292, 295, 297, 311, 335, 353, 355}},
        // Yes to recruiting, no to going on while men are still required.
        {"the men still required", false, 1000000, {1, 0}, 1203,
         {359, 609, 695, 699, 704, 740, 763, 774}},
    };
    for (const Case& c : cases) {
        for (int place = 0; place < 2; ++place) {
            CShip& ship = *fleet.GetFleetShip(place).GetShip();
            ship.SetSailors(c.full ? ship.GetMaxSailors() : 0);
        }
        GetForceTable().GetForce(kHeroForce).AddMoney(c.money - Money());
        bar.SetTreated(false);
        presenter_.calls.clear();
        presenter_.answers.assign(c.answers.begin(), c.answers.end());
        bar.RecruitSailors();
        const std::vector<int> lines = Lines();
        ASSERT_FALSE(lines.empty()) << c.what;
        const int last = c.answers.empty() ? lines.front() : lines.back();
        if (edition::kIsBase) {
            EXPECT_TRUE(c.baseLines.contains(last)) << c.what << ": " << last;
        } else {
            EXPECT_GE(last, c.enhancedFirst) << c.what;
            EXPECT_LE(last, c.enhancedFirst + 7) << c.what;
        }
    }
}

TEST_F(TavernTest, AnUnplacedPartIsSharedAcrossTheShipsWithRoom) {
    AddShip(1, 11, edition::kPersonNone);
    AddShip(2, 12, edition::kPersonNone);
    for (int place = 0; place < 3; ++place)
        Fleet().GetFleetShip(place).GetShip()->SetSailors(0);
    const int room = Fleet().GetFleetShip(1).GetShip()->GetMaxSailors();
    presenter_.answers.assign({1, 0});  // one day's men
    bar.RecruitSailors();
    ASSERT_EQ(screens.crewViews.size(), 1U);
    const int total = screens.crewViews[0];
    ASSERT_LT(total, room);
    std::vector<int> aboard;
    for (int place = 0; place < 3; ++place)
        aboard.push_back(Fleet().GetFleetShip(place).GetShip()->GetSailors());
    EXPECT_EQ(aboard[0] + aboard[1] + aboard[2], total);
    const auto [low, high] = std::minmax_element(aboard.begin(), aboard.end());
    EXPECT_LE(*high - *low, total / 3 + 1);
}

TEST_F(TavernTest, PlansAreOfferedByTheDateAloneAndNeverWithoutAStaffOfficer) {
    EXPECT_FALSE(bar.PlansOffered());
    Officer(kStaffPerson);
    Seat(kStaffSlot, kStaffPerson);
    // A known force with a share in the area.
    CForce& other = GetForceTable().GetForce(3);
    other.SetHomeTown(kTown);
    other.SetLeader(40);
    GetPersonTable().GetPersonRecord(40)->SetFamiliarity(1, true);
    ASSERT_TRUE(Town().ChangeShare(3, 20, true, false));
    std::array<int, 25> known{};
    EXPECT_EQ(ListKnownForcesInArea(known), 1);
    const bool first = bar.PlansOffered();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.PlansOffered(), first);
    // Over a month some days offer them and some do not for a staff officer of skill 133.
    int offered = 0;
    for (int day = 0; day < 60; ++day) {
        scene.PassDays(1);
        offered += bar.PlansOffered() ? 1 : 0;
    }
    EXPECT_GT(offered, 0);
    if constexpr (!edition::kIsBase) {
        EXPECT_LT(offered, 60);
    }
    if constexpr (edition::kIsBase) {
        EXPECT_EQ(offered, 60);
    }
}

}  // namespace
}  // namespace nv7
