#pragma once
// The view manager running on the headless clock and input for one test, as the program runs its
// screens (modal views, a scene's own frame loop), and stopped again afterwards.

#include <gtest/gtest.h>

#include <cstdint>

#include "core/game_state.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "ui/shell/app_activation.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"

namespace nv7::test {

class RunningFrames {
public:
    static constexpr std::uint32_t kStart = 100000;

    explicit RunningFrames(std::uint32_t start = kStart) {
        platform::UseFakeClock(start);
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        SetGameState(GameState::Playing);
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        ViewManager().Reset();
        EXPECT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Start();
    }
    ~RunningFrames() {
        ViewManager().Reset();
        InputManager().Release();
        AppActivation().SetTracking(false);
        platform::ResetHeadlessInput();
        SetGameState(GameState::Title);
    }
    RunningFrames(const RunningFrames&) = delete;
    RunningFrames& operator=(const RunningFrames&) = delete;
};

}  // namespace nv7::test
