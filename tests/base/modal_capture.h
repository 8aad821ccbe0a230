#pragma once
// Captures of modal screens run whole: the frames a screen presents at the numbers asked for,
// after which play ends, which closes every modal loop; play is then resumed. The screen starts
// black, so that nothing left from an earlier screen shows where no picture lies. The display's
// pointer source (asked once as each frame begins) counts the frames, so the frame before lies
// in the sink when a number comes up.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "core/game_state.h"
#include "support/golden_frame.h"
#include "ui/display/display_manager.h"

namespace nv7::test {

// Frames n of `numbers` (1 the first presented) by number; fewer when the screen closed first.
inline std::map<int, Picture565> CaptureModalFrames(const platform::CapturedFrameSink& sink,
                                                    const std::vector<int>& numbers,
                                                    const std::function<void()>& run) {
    std::map<int, Picture565> shots;
    int last = 0;
    for (const int n : numbers)
        last = std::max(last, n);
    int frames = 0;
    GetDisplay().Fill(nullptr, 0);
    GetDisplay().SetPointerSource([&] {
        ++frames;
        for (const int n : numbers)
            if (n == frames - 1) shots[n] = CaptureFrame(sink);
        if (frames - 1 == last) SetGameState(GameState::Quit);
        return SPoint{-100, -100};
    });
    run();
    GetDisplay().SetPointerSource([] { return SPoint{-100, -100}; });
    SetGameState(GameState::Playing);
    return shots;
}

// The `n`th frame the screen presents.
inline Picture565 CaptureModalFrame(const platform::CapturedFrameSink& sink, int n,
                                    const std::function<void()>& run) {
    auto shots = CaptureModalFrames(sink, {n}, run);
    EXPECT_EQ(shots.count(n), 1U) << "the screen closed before frame " << n;
    return shots[n];
}

}  // namespace nv7::test
