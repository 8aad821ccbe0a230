#pragma once
// A running view manager on the headless platform: fake clock, scripted input, a started
// display presenting into a captured frame, and the sound effects the toolkit played.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/game_state.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/video_surface.h"
#include "platform/window.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/indicate_frame.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"

namespace nv7::test {

struct PlayedEffect {
    int effect;
    std::uint32_t time;
};

inline std::vector<PlayedEffect>& PlayedEffects() {
    static std::vector<PlayedEffect> effects;
    return effects;
}

// Runs a function at the start of every frame.
class FrameScript final : public CSylphid {
public:
    explicit FrameScript(std::function<void()> f) : f_(std::move(f)) { Start(); }
    void OnFrame() override { f_(); }

private:
    std::function<void()> f_;
};

class ViewTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kStart = 100000;

    void SetUp() override {
        platform::UseFakeClock(kStart);
        platform::UseHeadlessWindow();
        platform::ResetHeadlessWindow();
        platform::UseHeadlessInput();
        platform::ResetHeadlessInput();
        LoadDefaultSettings();
        SetGameState(GameState::Title);
        PlayedEffects().clear();
        SetViewEffectPlayer([](int e) { PlayedEffects().push_back({e, platform::TickCount()}); });
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        GetDisplay().Release();
        ASSERT_TRUE(GetDisplay().Initialize(&sink, false));
        ViewManager().Reset();
        ASSERT_EQ(InputManager().Initialize(false), 1);
        ViewManager().Start();
    }
    void TearDown() override {
        HideIndicateFrame(FocusFrame());
        HideIndicateFrame(HoverFrame());
        ViewManager().Reset();
        InputManager().Release();
        GetDisplay().Release();
        SetViewEffectPlayer(nullptr);
        AppActivation().SetTracking(false);
        platform::ResetHeadlessInput();
        platform::ResetHeadlessWindow();
        SetGameState(GameState::Title);
        LoadDefaultSettings();
        // A test that left while the program was away leaves the sound paused; the next starts
        // from a stopped, unpaused sound manager.
        SoundManager().Stop();
    }

    // Scripts an input event `t` ms after the test's start.
    static void At(std::uint32_t t, platform::ScriptedInputKind kind,
                   platform::Key key = platform::Key::Space, int x = 0, int y = 0, int value = 0) {
        platform::ScriptInput({kStart + t, kind, key, x, y, value});
    }
    static void Click(std::uint32_t t, int x, int y) {
        using K = platform::ScriptedInputKind;
        At(t, K::MouseMove, platform::Key::Space, x, y);
        At(t + 50, K::MouseDown);
        At(t + 100, K::MouseUp);
    }
    static void Tap(std::uint32_t t, platform::Key key, std::uint32_t hold = 50) {
        At(t, platform::ScriptedInputKind::KeyDown, key);
        At(t + hold, platform::ScriptedInputKind::KeyUp, key);
    }
    static std::uint32_t Now() { return platform::TickCount() - kStart; }
    // Steps frames until `t` ms after the start.
    static void RunUntil(std::uint32_t t) {
        while (Now() < t && !IsQuitting())
            ViewManager().StepFrame();
    }

    platform::CapturedFrameSink sink;
};

}  // namespace nv7::test
