#include "platform/clock.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <thread>

#include "platform/stop.h"

namespace nv7::platform {
namespace {

struct ClockState {
    bool fake = false;
    std::uint32_t fakeNow = 0;
    // Pacing: the fake time and the wall-clock time it started from.
    bool paced = false;
    std::uint64_t pacedMilliseconds = 0;
    std::chrono::steady_clock::time_point pacedStart;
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
    ClockState& s = State();
    if (s.fake) {
        s.fakeNow += milliseconds;
        if (s.paced) {
            // Never ahead of the wall clock; a machine that falls behind is not hurried.
            s.pacedMilliseconds += milliseconds;
            std::this_thread::sleep_until(
                s.pacedStart + std::chrono::milliseconds(s.pacedMilliseconds));
        }
        return;
    }
    // In a program that takes the requests to stop (platform/stop.h), the first one ends the
    // wait, or makes it none: its loops are to see it now.
    const int stop = detail::StopWakeFd();
    if (stop < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    const std::uint32_t start = TickCount();
    for (std::uint32_t left = milliseconds;;) {
        pollfd wait{stop, POLLIN, 0};
        if (poll(&wait, 1, static_cast<int>(std::min<std::uint32_t>(left, INT_MAX))) >= 0 ||
            errno != EINTR)
            return;
        // Another signal: the rest of the wait.
        const std::uint32_t waited = TickCount() - start;
        if (waited >= milliseconds) return;
        left = milliseconds - waited;
    }
}

std::int64_t WallClockSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void UseFakeClock(std::uint32_t start) {
    State().fake = true;
    State().fakeNow = start;
    State().paced = false;
}

void PaceFakeClock() {
    ClockState& s = State();
    s.paced = s.fake;
    s.pacedMilliseconds = 0;
    s.pacedStart = std::chrono::steady_clock::now();
}

void UseRealClock() {
    State().fake = false;
    State().paced = false;
}
bool IsFakeClock() { return State().fake; }
void AdvanceFakeClock(std::uint32_t milliseconds) { State().fakeNow += milliseconds; }

}  // namespace nv7::platform
