// The base edition's world runs the item and person updates on every tick; each must keep to
// its own phase: the lent items' income once, at the month's last tick, and a person's growth
// once a day.

#include <gtest/gtest.h>

#include "world/person/person.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

class BaseTickPhases : public test::WorldTest {};

TEST_F(BaseTickPhases, LentIncomeComesOnceAMonthAndGrowthOnceADay) {
    for (int n = 0; n < edition::kItemCount; ++n)
        GetWorld().GetItem(n).SetLent(false);
    int lent = 0;
    while (lent < edition::kItemCount && GetWorld().GetItem(lent).GetValue() < 50)
        ++lent;
    ASSERT_LT(lent, edition::kItemCount);
    GetWorld().GetItem(lent).SetLent(true);
    int person = -1;
    for (int n = 0; n < edition::kPersonCount && person < 0; ++n) {
        const int c = GetPersonClass(n);
        if (c == 1 || c == 2) person = n;
    }
    ASSERT_GE(person, 0);
    const CPerson& grower = GetPersonTable().GetPerson(person);
    for (int day = 0; day < 31; ++day) {
        const int before = grower.GetTotalExperience();
        for (int tick = 0; tick < kTicksPerDay; ++tick)
            ASSERT_TRUE(TickWorld());
        const int gained = grower.GetTotalExperience() - before;
        EXPECT_GE(gained, 5) << "day " << day;
        EXPECT_LE(gained, 9) << "day " << day;
    }
    int told = 0;
    for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::MessageId))
        if (call.id == 91) ++told;
    EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace nv7
