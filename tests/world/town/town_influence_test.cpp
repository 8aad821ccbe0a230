/*
 * Checks how shares of influence in a town move between forces, and which answers and side effects
 * follow. A town has three slots whose shares add up to at most 100, kept with the largest first,
 * and a raise uses free room before it takes from rivals. The tests set up holders, wars and home
 * fleets, make one change, then compare the slots and the recorded share reports. Reports pile up
 * across calls, so a test clears them before checking the next step. Some results depend on the
 * edition, because the base edition gives home fleets no protective effect.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "town_test_fixture.h"

namespace nv7 {
namespace {

using Slots = std::vector<std::pair<int, int>>;
using test::ShareReport;

class TownInfluence : public test::TownTest {};

// One raise: the starting slots, the pairs of forces at war, the arguments of RaiseShare, its
// expected answer and the slots afterwards. With allRivals false, only rivals at war with the
// force can be made to give.
struct RaiseCase {
    std::string name;
    std::vector<SInfluenceSlot> start;
    std::vector<std::pair<int, int>> wars;
    int force;
    int amount;
    bool allRivals;
    bool changed;
    Slots after;
};

TEST_F(TownInfluence, RaisesTakeFromContestableRivals) {
    const std::vector<RaiseCase> cases = {
        // Free room 10, the other 20 taken equally from the two rivals at war.
        {"60/30 at war",
         {{3, 60}, {4, 30}},
         {{7, 3}, {7, 4}},
         7,
         30,
         false,
         true,
         {{3, 50}, {7, 30}, {4, 20}}},
        {"no contestable rival: the free room only",
         {{3, 60}, {4, 30}},
         {},
         7,
         30,
         false,
         true,
         {{3, 60}, {4, 30}, {7, 10}}},
        // take 11 over two rivals: 5 each, the remainder 1 from the lowest slot.
        {"all rivals with a remainder",
         {{3, 60}, {4, 30}},
         {},
         7,
         21,
         true,
         true,
         {{3, 54}, {4, 25}, {7, 21}}},
        // The small rival cannot pay its 20: it loses its slot and the big one pays the rest.
        {"a rival paid out loses its slot",
         {{3, 95}, {4, 5}},
         {},
         7,
         40,
         true,
         true,
         {{3, 60}, {7, 40}}},
        {"no free slot for a newcomer",
         {{1, 40}, {2, 30}, {3, 20}},
         {},
         7,
         10,
         true,
         false,
         {{1, 40}, {2, 30}, {3, 20}}},
        {"a sole holder grows to 100", {{7, 50}}, {}, 7, 80, false, true, {{7, 100}}},
        {"nothing to gain at 100", {{7, 100}}, {}, 7, 5, true, false, {{7, 100}}},
        {"no amount", {{3, 60}}, {}, 7, 0, true, false, {{3, 60}}},
        {"no force", {{3, 60}}, {}, kNone, 10, true, false, {{3, 60}}},
    };
    // The paid-out case in numbers: 95 and 5 fill the town, so 40 must come from two rivals, 20
    // each. The small one has 5, which leaves 35 for the other: 95 - 35 = 60. The newcomer case
    // fails although 10 is free, because its three slots are taken.
    for (const RaiseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game clears the wars of the case before; otherwise they would make rivals
        // contestable where none should be.
        GetWorld().NewGame(SGameSeed(0));
        for (const auto& [a, b] : c.wars)
            SetWar(a, b);
        STownFixedRecord r = Record();
        std::copy(c.start.begin(), c.start.end(), r.influence.begin());
        CTown& town = Setup(5, r);
        EXPECT_EQ(town.RaiseShare(c.force, c.amount, c.allRivals, false), c.changed);
        EXPECT_EQ(SlotsOf(town), c.after);
    }
}

TEST_F(TownInfluence, ChangesAreReportedToEveryForceWhoseShareMoved) {
    CTown& town = Held(5, {{3, 60}, {4, 30}});
    SetWar(7, 3);
    SetWar(7, 4);
    EXPECT_TRUE(town.ChangeShare(7, 30, false, false));
    // A report reads as force, town, change, resulting share and the force behind the change. The
    // rivals that paid come before the force that gained.
    EXPECT_EQ(reports(), (std::vector<ShareReport>{
                             {3, 5, -10, 50, 7}, {4, 5, -10, 20, 7}, {7, 5, 30, 30, 7}}));
    // A force without a home town makes this one its home.
    EXPECT_EQ(GetForceTable().GetForce(7).GetHomeTownIndex(), 5);

    reports().clear();
    // Force 4 has 20 left, so lowering it by 25 takes and reports 20, and its slot is closed up.
    EXPECT_TRUE(town.ChangeShare(4, -25, false, false));
    EXPECT_EQ(reports(), (std::vector<ShareReport>{{4, 5, -20, 0, 4}}));
    EXPECT_EQ(SlotsOf(town), (Slots{{3, 50}, {7, 30}}));

    reports().clear();
    // Force 8 already has a home elsewhere, so gaining a share here must not move it.
    GetForceTable().GetForce(8).SetHomeTown(9);
    // A change of 0 returns false and adds no report, so the list below holds just the one of
    // force 8.
    EXPECT_FALSE(town.ChangeShare(3, 0, true, true));
    EXPECT_TRUE(town.ChangeShare(8, 5, false, false));
    EXPECT_EQ(GetForceTable().GetForce(8).GetHomeTownIndex(), 9);
    EXPECT_EQ(reports(), (std::vector<ShareReport>{{8, 5, 5, 5, 8}}));
    EXPECT_FALSE(town.LowerShare(1, 5)) << "a force without a share has nothing to lower";
}

TEST_F(TownInfluence, AnAttackCostsEveryHolderAndLetsTheAttackerIn) {
    CTown& crowded = Held(5, {{3, 50}, {4, 30}, {5, 20}});
    GetForceTable().GetForce(3).AddGoodwill(7, 80);
    // The loss per holder shrinks as holders increase: 4 with three of them, 6 with two, 12 with
    // one. No slot falls free here, so the attacker gets no share.
    EXPECT_TRUE(crowded.SufferAttack(7));
    EXPECT_EQ(SlotsOf(crowded), (Slots{{3, 46}, {4, 26}, {5, 16}}));
    EXPECT_EQ(GetForceTable().GetForce(3).GetGoodwill(7), 30);
    // The reports give -50 as the change whatever was really lost, and name no force behind it;
    // the resulting share is the true one.
    EXPECT_EQ(reports(),
              (std::vector<ShareReport>{
                  {3, 5, -50, 46, kNone}, {4, 5, -50, 26, kNone}, {5, 5, -50, 16, kNone}}));

    reports().clear();
    CTown& two = Held(6, {{3, 96}, {4, 4}});
    // Force 4 cannot cover its loss of 6 with a share of 4 and drops out. Its slot lets force 7 in
    // with 10, reported as an ordinary gain of its own.
    EXPECT_TRUE(two.SufferAttack(7));
    EXPECT_EQ(SlotsOf(two), (Slots{{3, 90}, {7, 10}}));
    EXPECT_EQ(reports(), (std::vector<ShareReport>{
                             {3, 6, -50, 90, kNone}, {4, 6, -50, 0, kNone}, {7, 6, 10, 10, 7}}));

    CTown& empty = Held(7, {});
    EXPECT_FALSE(empty.SufferAttack(7));
    CTown& anonymous = Held(8, {{3, 50}});
    // With no known attacker the holder still loses 12, but nobody enters the free slots.
    EXPECT_TRUE(anonymous.SufferAttack(kNone));
    EXPECT_EQ(SlotsOf(anonymous), (Slots{{3, 38}}));
}

TEST_F(TownInfluence, ErosionTakesTwoAndMayFeedAHolder) {
    CTown& thin = Held(5, {{3, 90}, {4, 2}});
    // A share of exactly 2 is used up and gives back its slot, while the share of 3 below keeps 1.
    EXPECT_TRUE(thin.ErodeShare(4, kNone));
    EXPECT_EQ(SlotsOf(thin), (Slots{{3, 90}}));
    CTown& three = Held(6, {{3, 90}, {4, 3}});
    EXPECT_TRUE(three.ErodeShare(4, kNone));
    EXPECT_EQ(SlotsOf(three), (Slots{{3, 90}, {4, 1}}));

    reports().clear();
    CTown& fed = Held(7, {{3, 50}, {8, 48}});
    // The force that is fed gets 1 of the 2 points lost, so 1 point becomes free room.
    EXPECT_TRUE(fed.ErodeShare(8, 3));
    EXPECT_EQ(SlotsOf(fed), (Slots{{3, 51}, {8, 46}}));
    EXPECT_EQ(reports().back(), (ShareReport{8, 7, -2, 46, 3}));
    EXPECT_FALSE(fed.ErodeShare(9, 3));

    // Near a point across the east-west wrap, not far from it.
    STownFixedRecord west = Record();
    west.position = {39000, 5000};
    west.influence[0] = {8, 20};
    STownFixedRecord far = west;
    far.position = {10000, 5000};
    Setup(0, west);
    Setup(1, far);
    // Town 7 still holds a share of force 8 from the step above, so the other towns are taken out
    // of use to keep them from affecting the result.
    OnlyTownsInUse({0, 1});
    // Counted straight across, x 39000 lies 37500 from 1500; only the way round the edge makes it
    // near. The town at x 10000 is 8500 away and out of reach.
    EXPECT_TRUE(GetTownTable().ErodeInfluenceNear(8, {1500, 8000}, kNone));
    EXPECT_EQ(GetTownTable().GetTown(0).GetShare(8), 18);
    EXPECT_EQ(GetTownTable().GetTown(1).GetShare(8), 20);
    // Moving the point to y 14000 puts it 9000 from both towns, so nothing erodes and the call
    // says so.
    EXPECT_FALSE(GetTownTable().ErodeInfluenceNear(8, {1500, 14000}, kNone));
}

TEST_F(TownInfluence, WantedGoodsSoldByATraderBuyItInfluence) {
    const int hero = HeroForceIndex();
    STownFixedRecord r = Record();
    r.influence[0] = {static_cast<std::uint8_t>(hero), 100};
    CTown& town = Setup(5, r);
    town.SetDiscovered(true);
    CForce& trader = GetForceTable().GetForce(7);
    trader.SetLeader(50);
    GetPersonTable().GetPerson(50).SetFamiliarity(1, false);
    town.SetWanted(31, 50);
    town.SetSecondWanted(22, 30);

    // Loads go by wanted entry: 3 of good 31 and 5 of good 22. Together they are 8 for 10 holds,
    // enough for the trader to gain influence.
    const std::array<int, 2> loads = {3, 5};
    EXPECT_TRUE(town.SellWantedGoods(7, loads, 10));
    const int trait = town.GetCultureTrait(1);
    // Integer division makes 3 / 8 and 5 / 8 both 0, so each level rises by trait + 1 and a
    // further 5.
    EXPECT_EQ(town.GetWantedEntry(0)->level, 50 + (trait + 1) * (3 / 8 + 1) + 5);
    EXPECT_EQ(town.GetWantedEntry(1)->level, 30 + (trait + 1) * (5 / 8 + 1) + 5);
    EXPECT_EQ(SlotsOf(town), (Slots{{hero, 98}, {7, 2}}));
    EXPECT_EQ(MessageIds(), (std::vector<int>{102, 103}));
    const auto told = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    // Good 22 is named because its load of 5 beats the 3 of good 31, although it is the second
    // entry.
    EXPECT_EQ(told[0].args[2].text, GetTradingItemTable().GetTradingItem(22).GetName())
        << "the good sold most names the deal";
    ASSERT_EQ(presenter_.CallsOf(PresenterCall::Kind::Effect).size(), 1u);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Effect)[0].id, 2);

    // Too little cargo for the holds, or a share of 80 already: no gain.
    EXPECT_FALSE(town.TradeInfluence(7, 22, 4, 10));
    Held(6, {{7, 80}});
    EXPECT_FALSE(GetTownTable().GetTown(6).TradeInfluence(7, 22, 10, 10));
    const std::array<int, 2> nothing = {0, 0};
    EXPECT_FALSE(town.SellWantedGoods(7, nothing, 10));
}

TEST_F(TownInfluence, RoomAndGainFollowTheHoldersAndTheirHomeFleets) {
    CTown& two = Held(5, {{3, 60}, {4, 30}});
    EXPECT_TRUE(two.HasRoomForForce(7));
    EXPECT_FALSE(two.HasRoomForForce(3)) << "a holder needs no room";
    EXPECT_TRUE(two.CanGainShare(7, false));
    // With the flag set, the free 10 does not count; a rival at war would be needed, and there is
    // none.
    EXPECT_FALSE(two.CanGainShare(7, true));
    CTown& full = Held(6, {{3, 60}, {4, 40}});
    // A slot and room are separate conditions: this town has a free slot but no points left, while
    // the crowded one below has 10 points left but no slot.
    EXPECT_FALSE(full.HasRoomForForce(7));
    EXPECT_TRUE(full.HasSlotFor(7));
    EXPECT_FALSE(full.CanGainShare(7, false));
    CTown& crowded = Held(7, {{1, 40}, {2, 30}, {3, 20}});
    EXPECT_FALSE(crowded.HasRoomForForce(7));
    EXPECT_FALSE(crowded.HasSlotFor(7));
    EXPECT_TRUE(crowded.HasSlotFor(1));

    // A holder can gain only what rivals at war with it cannot keep: their home fleets.
    CTown& contested = Held(8, {{3, 70}, {4, 30}});
    EXPECT_FALSE(contested.CanGainShare(4, true));
    SetWar(3, 4);
    EXPECT_TRUE(contested.CanGainShare(4, true));
    GiveHomeFleets(3, 8, 2, 20, 40);
    EXPECT_EQ(contested.CountHomeFleets(3), 2);
    EXPECT_EQ(contested.CountHomeFleets(4), 0);
    EXPECT_EQ(two.CountHomeFleets(3), 0) << "fleets count only in their home town";
    // Two fleets keep 2 of force 3's 70 points, so plenty remains to be taken.
    EXPECT_TRUE(contested.CanGainShare(4, true));
    EXPECT_EQ(contested.HasEnemyShare(4), 1);
    EXPECT_EQ(contested.HasEnemyShare(9), 0);
}

TEST_F(TownInfluence, HomeFleetsProtectARivalsShare) {
    // Two home fleets protect a share of 2: its due of 10 falls to the rival visited after it.
    // The base edition knows no protection: the small rival gives all it has.
    SetWar(7, 3);
    SetWar(7, 4);
    GiveHomeFleets(4, 5, 2, 20, 40);
    CTown& town = Held(5, {{3, 78}, {4, 2}, {7, 20}});
    // The town is full, so 20 is split into 10 from each rival. Force 4 gives nothing and force 3
    // pays 20, down to 58. In the base edition force 4 gives its 2 and force 3 the other 18.
    EXPECT_TRUE(town.RaiseShare(7, 20, false, true));
    const Slots after =
        edition::kIsBase ? Slots{{3, 60}, {7, 40}} : Slots{{3, 58}, {7, 40}, {4, 2}};
    EXPECT_EQ(SlotsOf(town), after);
}

TEST_F(TownInfluence, ARaiseNeverLiftsTheSharesAbove100) {
    // The largest rival is visited last and its 30 home fleets leave it only 10 to give: the
    // 10 of its due that nobody can carry are not gained from nobody.
    GiveHomeFleets(3, 5, 30, 20, 40);
    CTown& town = Held(5, {{3, 40}, {4, 35}, {7, 25}});
    // Each rival owes 20. Force 4 pays in full, force 3 gives 10 and keeps 30, so force 7 gains 30
    // and reaches 55. Crediting the full 40 would bring the total to 110.
    EXPECT_TRUE(town.RaiseShare(7, 40, true, true));
    const Slots after =
        edition::kIsBase ? Slots{{7, 65}, {3, 20}, {4, 15}} : Slots{{7, 55}, {3, 30}, {4, 15}};
    EXPECT_EQ(SlotsOf(town), after);
    EXPECT_EQ(town.GetTotalShare(), 100);
}

TEST_F(TownInfluence, ARefusedRaiseGivesNoHomeTown) {
    CTown& full = Held(5, {{1, 40}, {2, 30}, {3, 30}});
    ASSERT_EQ(GetForceTable().GetForce(7).GetHomeTownIndex(), edition::kTownNone);
    // The home town may be set only once the raise has succeeded; doing it first would tie force 7
    // to a town where it has no share.
    EXPECT_FALSE(full.ChangeShare(7, 10, true, false));
    EXPECT_EQ(GetForceTable().GetForce(7).GetHomeTownIndex(), edition::kTownNone);
    CTown& open = Held(6, {{1, 40}});
    EXPECT_TRUE(open.ChangeShare(7, 10, false, false));
    EXPECT_EQ(GetForceTable().GetForce(7).GetHomeTownIndex(), 6);
}

TEST_F(TownInfluence, HoldersAnswerWhoRulesWhoIsFriendlyAndWhatIsOpen) {
    const int hero = HeroForceIndex();
    CTown& town = Held(5, {{3, 50}, {static_cast<std::uint8_t>(hero), 30}});
    EXPECT_EQ(town.GetRulingForce(), kNone);
    EXPECT_EQ(town.GetPlayerShare(), 30);
    EXPECT_EQ(town.GetShareOpenToHero(), 50);
    EXPECT_TRUE(town.HoldsShareWithout(3, 7));
    EXPECT_FALSE(town.HoldsShareWithout(7, 3));
    // Entry 2 is an empty slot and entry 3 lies past the last one; both give a null pointer, so
    // callers must check before use.
    EXPECT_EQ(town.GetInfluenceEntry(2), nullptr);
    EXPECT_EQ(town.GetInfluenceEntry(3), nullptr);
    std::array<int, 3> rivals{};
    EXPECT_EQ(town.ListShareRivals(3, rivals, false), 1);
    EXPECT_EQ(rivals[0], hero);

    CForce& seven = GetForceTable().GetForce(7);
    EXPECT_FALSE(town.HasFriendlyShare(7));
    seven.SetRelationByte(3, kRelationAllied);
    EXPECT_TRUE(town.HasFriendlyShare(7));
    // The alliance is undone before the head force is tried, and that in turn before the opposite
    // direction, so each link has to prove friendship alone.
    seven.SetRelationByte(3, kRelationNormal);
    seven.SetHeadForceByte(3);
    EXPECT_TRUE(town.HasFriendlyShare(7));
    seven.SetHeadForceByte(kNone);
    GetForceTable().GetForce(3).SetHeadForceByte(7);
    EXPECT_TRUE(town.HasFriendlyShare(7));

    EXPECT_EQ(Held(6, {{3, 100}}).GetRulingForce(), 3);
    EXPECT_TRUE(GetTownTable().GetTown(6).RemoveForceShare(3));
    EXPECT_EQ(GetTownTable().GetTown(6).GetRulingForce(), kNone);
}

}  // namespace
}  // namespace nv7
