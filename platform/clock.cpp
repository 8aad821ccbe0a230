#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace nv7::platform {
namespace {

struct ClockState {
    bool fake = false;
    std::uint32_t fakeNow = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

std::uint32_t TickCount() {
    if (State().fake) return State().fakeNow;
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void Sleep(std::uint32_t milliseconds) {
    if (State().fake) {
        State().fakeNow += milliseconds;
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t WallClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void UseFakeClock(std::uint32_t start) {
    State().fake = true;
    State().fakeNow = start;
}

void UseRealClock() { State().fake = false; }
bool IsFakeClock() { return State().fake; }
void AdvanceFakeClock(std::uint32_t milliseconds) { State().fakeNow += milliseconds; }

}  // namespace nv7::platform
