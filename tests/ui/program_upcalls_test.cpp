// The program's up-calls: each goes to the slot its screen filled, and an empty slot answers
// as the world's quiet defaults do.
#include "ui/shell/program_upcalls.h"

#include <gtest/gtest.h>

#include "world/headless_services.h"

namespace nv7 {
namespace {

// Both objects get the same arguments and their answers are compared with each other, not with
// literals, so a changed default must change on both sides.
TEST(ProgramUpCalls, EmptySlotsAnswerAsTheQuietDefaults) {
    CProgramUpCalls program;
    HeadlessUpCalls quiet;
    EXPECT_EQ(program.RunCrewView(0, 401), quiet.RunCrewView(0, 401));
    EXPECT_EQ(program.RunRatGame(), quiet.RunRatGame());
    EXPECT_EQ(program.RunMiniGame(3), quiet.RunMiniGame(3));
    EXPECT_EQ(program.IsHeroFleetInOpenSea(), quiet.IsHeroFleetInOpenSea());
    EXPECT_EQ(program.GetCurrentTownIndex(), quiet.GetCurrentTownIndex());
    EXPECT_EQ(program.IsOceanBlocked(10, 20), quiet.IsOceanBlocked(10, 20));
}

TEST(ProgramUpCalls, FilledSlotsAnswerForTheirScreens) {
    CProgramUpCalls program;
    // Starts at a value the call never passes, so the 2 seen later proves that the slot ran and
    // got the first argument.
    int crewSailors = -1;
    // Held by reference: filling a copy would leave the program's own slots empty.
    SUpCallSlots& slots = program.Slots();
    slots.runCrewView = [&](int sailors, int) {
        crewSailors = sailors;
        return 0;
    };
    slots.runRatGame = [] { return 0; };
    slots.runMiniGame = [](int game) { return game == 2 ? 1 : 0; };
    slots.isHeroFleetInOpenSea = [] { return false; };
    slots.getCurrentTownIndex = [] { return 11; };
    slots.isOceanBlocked = [](int x, int) { return x > 100; };
    EXPECT_EQ(program.RunCrewView(2, 401), 0);
    EXPECT_EQ(crewSailors, 2);
    EXPECT_EQ(program.RunRatGame(), 0);
    // The slot answers 1 for game 2 alone, so this also shows that the argument arrives.
    EXPECT_EQ(program.RunMiniGame(2), 1);
    EXPECT_FALSE(program.IsHeroFleetInOpenSea());
    EXPECT_EQ(program.GetCurrentTownIndex(), 11);
    // 50 is not above 100, so the slot says false.
    EXPECT_FALSE(program.IsOceanBlocked(50, 0));
}

}  // namespace
}  // namespace nv7
