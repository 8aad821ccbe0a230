// The base program's bindings: after the binders its main calls, every runner the shared code
// declares for it is bound, the management screens show the base program's own screens where
// the table says so, and the rats come aboard on its deck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/base_hooks.h"
#include "base_edition/base_bindings.h"
#include "minigames/mini_games.h"
#include "screens/bound_services_fixture.h"
#include "screens/management_screens.h"
#include "ui/shell/program_upcalls.h"

namespace nv7::test {
namespace {

class BaseBindingsTest : public BoundServicesTest {
protected:
    // As the base program's main binds them.
    static void BindLikeTheBaseProgram() {
        BindProgramManagementScreens();
        BindMiniGames();
        base::BindBaseEdition();
    }

    ScopedBaseHooks hooks_;
};

TEST_F(BaseBindingsTest, EveryRunnerTheSharedCodeDeclaresIsBound) {
    EXPECT_FALSE(hooks_.Unbound().empty());
    BindLikeTheBaseProgram();
    EXPECT_EQ(hooks_.Unbound(), std::vector<std::string>{});
}

TEST_F(BaseBindingsTest, TheManagementScreensShowTheBaseProgramsOwnScreens) {
    BindLikeTheBaseProgram();
    ExpectBindings(true);
}

TEST_F(BaseBindingsTest, TheRatsComeAboardOnItsDeck) {
    BindLikeTheBaseProgram();
    const SUpCallSlots& slots = ProgramUpCalls().Slots();
    EXPECT_TRUE(slots.runMiceAnimation);
    EXPECT_TRUE(slots.runRatGame);
}

}  // namespace
}  // namespace nv7::test
