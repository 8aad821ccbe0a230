// What the facilities share: the current town and its refusal, the influence rows' colours, the
// lists of items and forces, the monopoly good's tests and the choice of another force.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/format.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "town/facility_lists.h"
#include "town/town_info.h"
#include "town/town_screens.h"
#include "world/fleet/fleet_test_fixture.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Test double for the town's screens: it records what the town code asks for and returns a
// scripted answer, so no window opens. Set `answer` before the call under test and read the
// recorded fields after it.
class ScriptedTownScreens final : public CTownScreens {
public:
    // The forces are copied because the span only views the caller's storage, which may be gone by
    // the time a test inspects them.
    int ChooseForce(std::span<const int> forces, int layer) override {
        offered.assign(forces.begin(), forces.end());
        lastLayer = layer;
        return answer;
    }
    void TalkClientMessage(int client, int id, MessageArgs) override {
        clientLines.push_back({client, id});
    }
    std::vector<std::pair<int, int>> clientLines;
    std::vector<int> offered;
    int lastLayer = 0;
    // Position in the offered list, not a force number: 1 picks offered[1], and -1 means the
    // picker was closed without a choice.
    int answer = 0;
};

class TownServicesTest : public test::FleetTest {
protected:
    // Binding returns the screens bound before, which the destructor puts back. The destructor
    // body runs before the member `screens` is destroyed, so the binding never outlives the object
    // it points to.
    TownServicesTest() { previous_ = BindTownScreens(&screens); }
    ~TownServicesTest() override { BindTownScreens(previous_); }

    ScriptedTownScreens screens;

private:
    CTownScreens* previous_ = nullptr;
};

TEST_F(TownServicesTest, TheCurrentTownIsTheHeroFleetsAndNoneAtSea) {
    Fleet().SetTownByte(kHomeTown);
    EXPECT_EQ(GetCurrentTownIndex(), kHomeTown);
    ASSERT_NE(GetCurrentTown(), nullptr);
    EXPECT_EQ(GetCurrentTown()->GetIndex(), kHomeTown);
    Fleet().LeavePort();
    EXPECT_EQ(GetCurrentTown(), nullptr);
    EXPECT_EQ(GetCurrentTownIndex(), kNoTown);
    // At sea there is no town to refuse the visit, and nothing is said.
    EXPECT_EQ(TownRefusesVisit(), 0);
    EXPECT_TRUE(presenter_.calls.empty());
}

TEST_F(TownServicesTest, AnAttackedTownRefusesWithItsMessage) {
    Fleet().SetTownByte(kHomeTown);
    EXPECT_EQ(TownRefusesVisit(), 0);
    GetTownTable().GetTown(kHomeTown).SetAttacked(true);
    EXPECT_EQ(TownRefusesVisit(), 1);
    // The calls are not cleared between the two visits, so a count of one also shows that the
    // visit before the attack said nothing.
    ASSERT_EQ(presenter_.calls.size(), 1u);
    EXPECT_EQ(presenter_.calls[0].id, edition::kIsBase ? 24 : 141);
}

// The war relation and the head force are both set on the hero's force. The cases pair each force
// with full and partial shares to fix the precedence: war first, then a full share, then the head
// force, and white for the rest.
TEST_F(TownServicesTest, InfluenceRowsAreColouredByWarFullShareAndHeadForce) {
    constexpr int kEnemy = 3;
    constexpr int kHead = 4;
    CForce& hero = GetForceTable().GetForce(kHeroForce);
    hero.SetRelationByte(kEnemy, kRelationWar);
    hero.SetHeadForceByte(kHead);
    const struct {
        int force, share;
        ColorRef colour;
    } cases[] = {
        {kEnemy, 100, kPanelRed},  // war beats a full share
        {kEnemy, 10, kPanelRed},
        {kHeroForce, 100, kPanelYellow},  // never red
        {kHeroForce, 99, kPanelWhite},
        {kHead, 100, kPanelYellow},
        {kHead, 40, edition::kIsBase ? kPanelWhite : kPanelOrange},  // no orange in the base
        {5, 40, kPanelWhite},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InfluenceRowColour(c.force, c.share), c.colour) << c.force << " " << c.share;
}

// Eight digits of two bytes each make exactly 16, so the width adds no padding; for the single
// digit 5, padding makes up the rest.
TEST_F(TownServicesTest, TheMoneyFieldOfTheLargestSumFillsItsSixteenBytes) {
    std::array<char, 64> out{};
    FormatInto(out, "%16s", FullWidthNumber(99999999));
    EXPECT_EQ(std::string(out.data()).size(), 16u);
    FormatInto(out, "%16s", FullWidthNumber(5));
    EXPECT_EQ(std::string(out.data()).size(), 16u);
}

TEST_F(TownServicesTest, FacilityNamesAndPanSides) {
    EXPECT_EQ(GetFacilityName(0), "廣場");
    EXPECT_EQ(GetFacilityName(11), "城門");
    EXPECT_TRUE(GetFacilityName(12).empty());
    EXPECT_TRUE(GetFacilityName(-1).empty());
    // One entry per facility, indexed by the loop below, so the table must grow along with
    // kFacilityCount.
    const int sides[] = {2, 1, 2, 2, 1, 1, 0, 0, 1, 2, 2, 2};
    for (int f = 0; f < kFacilityCount; ++f)
        EXPECT_EQ(FacilityPanSide(f), sides[f]) << f;
    EXPECT_EQ(FacilityPanSide(13), 0);
}

TEST_F(TownServicesTest, TheStoreListLeavesOutTheProofsAndFillsTheRestWithNone) {
    int proof = -1;
    int plain = -1;
    // Finds the first item of kind 8 or 9, which the store list must skip, and the first of
    // another kind. Only the plain item is required; without a proof the test still checks the
    // filling.
    for (int i = 0; i < edition::kItemCount; ++i) {
        const int kind = GetItemTable().GetItem(i).GetKind();
        if ((kind == 8 || kind == 9) && proof < 0) proof = i;
        if (kind != 8 && kind != 9 && plain < 0) plain = i;
    }
    ASSERT_GE(plain, 0);
    // Every item leaves the store first, so that the expected count of 1 doesn't depend on the
    // starting world.
    for (int i = 0; i < edition::kItemCount; ++i)
        GetItemTable().GetItem(i).SetInStore(false);
    GetItemTable().GetItem(plain).SetInStore(true);
    if (proof >= 0) GetItemTable().GetItem(proof).SetInStore(true);
    std::vector<int> list(static_cast<std::size_t>(edition::kItemCount), -1);
    ASSERT_EQ(ListItemsByOwner(list, SItemOwner::Store, kNoTown), 1);
    EXPECT_EQ(list[0], plain);
    EXPECT_EQ(list[1], edition::kItemNone);
    EXPECT_EQ(list.back(), edition::kItemNone);
}

TEST_F(TownServicesTest, TheMonopolyMarkNeedsAShareAndAFirstGradeProduct) {
    CTown& town = GetTownTable().GetTown(kHomeTown);
    const int good = town.GetProduct(0, false);
    ASSERT_NE(good, edition::kTradeGoodNone);
    GetTradingItemTable().SetMonopolyGood(edition::kTradeGoodNone);
    EXPECT_FALSE(TownProducesMonopolyGood(kHomeTown));
    GetTradingItemTable().SetMonopolyGood(good);
    const bool hasShare = town.GetPlayerShare() > 0;
    // The expectation is worked out from the town's own share and grade, so it holds whichever way
    // the starting data falls.
    EXPECT_EQ(TownProducesMonopolyGood(kHomeTown), hasShare && town.GetProductGrade(0) == 1);
    EXPECT_FALSE(TownProducesMonopolyGood(kNoTown));
}

TEST_F(TownServicesTest, ChoosingAnotherForce) {
    Fleet().SetTownByte(kHomeTown);
    // Nobody whose leader the player knows: the tavern keeps quiet, the guild's first mate
    // explains; neither opens the picker.
    for (int f = 0; f < edition::kForceCount; ++f) {
        if (CPerson* leader = GetForceTable().GetForce(f).GetLeader())
            leader->SetFamiliarity(0, false);
    }
    EXPECT_EQ(ChooseOtherForce(kNoForce, kChooseForTavern, false), kNoForce);
    EXPECT_TRUE(presenter_.calls.empty());
    EXPECT_EQ(ChooseOtherForce(kNoForce, kChooseForGuild, false), kNoForce);
    // The tavern's call left the list empty, so this single message comes from the guild's.
    EXPECT_EQ(presenter_.calls.size(), 1u);
    EXPECT_TRUE(screens.offered.empty());
    // The base edition offers them in its own list screen.
    if (edition::kIsBase) return;
    // With all forces offered, unknown leaders count; the hero's and the excluded force do not.
    screens.answer = 1;
    const int chosen = ChooseOtherForce(2, kChooseForTavern, true);
    // The scripted answer 1 is used as an index, so at least two forces must be offered before
    // offered[1] is read.
    ASSERT_GE(screens.offered.size(), 2u);
    EXPECT_EQ(chosen, screens.offered[1]);
    EXPECT_EQ(screens.lastLayer, 401);
    for (int f : screens.offered) {
        EXPECT_NE(f, kHeroForce);
        EXPECT_NE(f, 2);
    }
    // Closing the picker chooses none.
    screens.answer = -1;
    EXPECT_EQ(ChooseOtherForce(2, kChooseForTavern, true), kNoForce);
}

}  // namespace
}  // namespace nv7
