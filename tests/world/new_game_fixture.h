#pragma once
// A world started by a real new game (with the start data of persons, forces and fleets), the
// headless services bound and the game context's hero that of the seed.

#include <gtest/gtest.h>

#include "core/random.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::test {

class NewGameTest : public ::testing::Test {
protected:
    NewGameTest() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {}

    // A new game of the seed's hero, drawn from a fixed random state.
    void Start(const SGameSeed& seed, std::uint32_t randomState = 7) {
        context_.hero = seed.hero;
        SetRandomState(randomState);
        GetWorld().NewGame(seed);
    }
    void Start(int hero) { Start(SGameSeed(hero)); }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
};

}  // namespace nv7::test
