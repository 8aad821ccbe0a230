// An animation entry of EVA.NV7 opened and run on a small headless surface under the fake clock.
// A budget of clock polls ends each run, so that no entry's frame numbers keep it going long.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game_state.h"
#include "game/events/event_animation.h"
#include "platform/clock.h"
#include "platform/video_surface.h"
#include "platform/window.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/sprites/flat_sprite.h"

namespace {

class BudgetAnimation : public nv7::CEventAnimation {
public:
    bool IsRunning() const override { return --budget > 0; }
    mutable int budget = 600;
};

struct Headless {
    Headless() {
        nv7::platform::UseFakeClock(1000);
        nv7::platform::UseHeadlessWindow();
        nv7::AppActivation().Reset();
        nv7::AppActivation().SetTracking(true);
        nv7::SetGameState(nv7::GameState::Playing);
        nv7::GetDisplay().Initialize(&sink, false, nullptr);
        target.Create({160, 120});
        target.Show({}, 1);
    }
    nv7::platform::CapturedFrameSink sink;
    nv7::CSurfaceSprite target;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Headless headless;
    headless.target.FillRect(nullptr, 0);
    BudgetAnimation animation;
    if (animation.OpenData(&headless.target, std::vector<std::uint8_t>(data, data + size)))
        animation.Run();
    animation.Close();
    return 0;
}
