// The management screens as the programs' shared bindings bind them (the base program's own
// forms, which its binders add, are tested with the base edition), and the world's up-calls of
// the management screens.
#include <gtest/gtest.h>

#include "edition/edition.h"
#include "minigames/mini_games.h"
#include "screens/bound_services_fixture.h"
#include "screens/management_screens.h"
#include "ui/shell/program_upcalls.h"

namespace nv7::test {
namespace {

// Binds what the programs' main binds for the management screens before the base edition's.
void BindLikeTheProgram() {
    BindProgramManagementScreens();
    BindMiniGames();
}

TEST_F(BoundServicesTest, EveryOperationShowsTheProgramsScreenOrIsLeftWhereNothingReachesIt) {
    BindLikeTheProgram();
    ExpectBindings(false);
}

TEST_F(BoundServicesTest, TheWorldsUpCallsOfTheScreensAreBound) {
    BindLikeTheProgram();
    const SUpCallSlots& slots = ProgramUpCalls().Slots();
    EXPECT_TRUE(slots.runCrewView);
    EXPECT_TRUE(slots.runMiniGame);
    // The base program's rat hunt and the mice that bring it aboard are its deck's, bound by
    // its binders.
    EXPECT_EQ(static_cast<bool>(slots.runRatGame), !edition::kIsBase);
    EXPECT_FALSE(slots.runMiceAnimation);
}

}  // namespace
}  // namespace nv7::test
