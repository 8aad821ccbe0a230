// The item books on the card's commands: after every equip, replacement, take-off, mount and use
// each item lies in one place at most, a full set of equipment slots asks which one to give up,
// and the figurehead that cannot be stored is lost only after the player agrees.
#include "screens/item_books.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "screens/item_use.h"

namespace nv7 {
namespace {

class ItemBooksTest : public test::ItemBooksFixture {};

TEST_F(ItemBooksTest, EveryItemHasOneOwnerAfterEachCommandOfTheRound) {
    test::ExpectEveryItemInOnePlaceAtMost("the set-up");
    RunItemRound();
    ExpectRoundOwners("after the round");
}

// With slots 2-4 full the kit of the chosen slot goes back to the store and the new one takes
// its slot; the menu's cancel entry or a closed menu moves nothing.
TEST_F(ItemBooksTest, AFullSetOfKitsGivesUpOnlyTheChosenOne) {
    for (const int item : {kKits[0], kKits[1], kKits[2]})
        Equip(item, kOfficer);
    const CPerson& officer = GetPersonTable().GetPerson(kOfficer);
    for (const int answer : {0, 1, 2, 3, -1}) {
        SCOPED_TRACE(answer);
        Equip(kKits[3], kOfficer, {answer});
        const bool replaced = answer >= 0 && answer <= 2;
        EXPECT_EQ(Owner(kKits[3]).kind, replaced ? SItemOwner::Person : SItemOwner::Store);
        for (int i = 0; i < 3; ++i) {
            const bool given = replaced && i == answer;
            EXPECT_EQ(Owner(kKits[static_cast<std::size_t>(i)]),
                      given ? Store() : HeldBy(kOfficer));
            EXPECT_EQ(officer.GetEquipment(i + 2),
                      given ? kKits[3] : kKits[static_cast<std::size_t>(i)]);
        }
        if (!replaced) continue;
        // As it was before: the new kit off, the given one back into its freed slot.
        Command(kKits[3], Card::kTakeOffId);
        Equip(kKits[static_cast<std::size_t>(answer)], kOfficer);
        ASSERT_EQ(officer.GetEquipment(answer + 2), kKits[static_cast<std::size_t>(answer)]);
    }
}

// A chart used away from the ocean reads World.dat for its grid; the game folder here has none,
// so nothing is shown and no click is waited for (a click is scripted all the same, so that a
// chart shown by mistake ends instead of waiting for ever).
TEST_F(ItemBooksTest, AChartWithoutTheWorldMapShowsNothing) {
    constexpr int kChart = 155;
    ASSERT_EQ(Item(kChart).GetKind(), 9);
    ASSERT_NE(TreasureMapTarget(kChart), edition::kItemNone);
    ASSERT_EQ(Item(kChart).MoveToOwner(Store()), 1);
    ASSERT_FALSE(std::filesystem::exists(folder.Game() / "World.dat"));
    ClickSoon({320, 240}, 500);
    const std::uint32_t before = platform::TickCount();
    Command(kChart, Card::kUseId);
    EXPECT_EQ(platform::TickCount(), before) << "no frame ran: nothing was shown";
    EXPECT_EQ(Owner(kChart), Store());
}

}  // namespace
}  // namespace nv7
