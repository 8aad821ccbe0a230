// A boarding win played headless from the battle to sailing again: what the player takes in the
// booty window is still in the hero's holds once the battle is settled.
#include <gtest/gtest.h>

#include "base_edition/deck/booty_view.h"
#include "sea/voyage_fixture.h"
#include "world/battle/close_combat.h"
#include "world/ship/ship_element.h"

namespace nv7::base {
namespace {

class BootyAfterBattleTest : public test::VoyageTest {
protected:
    static constexpr int kEnemy = 30;
    static constexpr int kEnemyShip = 40;
    static constexpr int kGood = 3;

    BootyAfterBattleTest() {
        SailFrom({20000, 8000});
        CFleet& enemy = PlaceLoneEnemy(kEnemy, kEnemyShip, {20040, 8000});
        // The enemy carries a single unit of the good, so the count of 1 at the end of the test
        // can be met by that one unit alone.
        enemy.LoadCargo(kGood, 2, 10, 1);
        EXPECT_EQ(GetFleetTable().SetOceanSlot(1, kEnemy, 2), 1);
    }

    static CShip& FlagshipRecord() { return *Hero().GetFleetShip(0).GetShip(); }

    HeadlessCloseCombat combat_;
    // Holds the address of combat_, so it must stay declared after it: members are destroyed in
    // reverse order, and the binding ends first.
    ScopedWorldServices combatBound_{{&presenter_, &voyage_, &context_, nullptr, &combat_}};
};

TEST_F(BootyAfterBattleTest, TheTakenGoodIsInTheFlagshipsHoldAfterTheBattle) {
    ASSERT_GT(FlagshipRecord().CountCabins(kCabinCargoHold), 0);
    ASSERT_GT(GetShipTable().GetShip(kEnemyShip).CountCabins(kCabinCargoHold), 0);
    ASSERT_NE(Battle().StartBattle(kEnemy, Hero().GetIndex(), nullptr), 0);
    // The booty books load nothing unless an enemy ship is in the struck state, so it is set by
    // hand before the win.
    GetFleetTable().GetFleet(kEnemy).GetFleetShip(0).GetMobileShip()->state =
        CMobileShip::kStateStruck;
    bool taken = false;
    // Runs inside WinBattle. A failed ASSERT in the lambda leaves only the lambda, so taken stays
    // false and the check after the battle stops the test, as it also does if the booty step is
    // never reached.
    voyage_.Port().booty = [&] {
        CBootyBooks books;
        ASSERT_TRUE(books.LoadCargo());
        books.Command(kBootyTake + 0);
        taken = !books.GetOwn(0).GetLoad(0)->IsEmpty();
        EXPECT_EQ(books.Command(kBootyDecide), 1);
        EXPECT_EQ(FlagshipRecord().GetLoad(0).good, kGood);
    };
    Battle().WinBattle(0);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(GetMobileShipTable().InBattle());
    // The same load was checked right after deciding; repeating it here shows that settling the
    // battle did not overwrite the hold.
    EXPECT_EQ(FlagshipRecord().GetLoad(0).good, kGood);
    EXPECT_EQ(GetHeroFleet()->CountCargo(kGood), 1);
}

}  // namespace
}  // namespace nv7::base
