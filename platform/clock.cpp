#include "platform/clock.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <thread>

#include "platform/single_instance.h"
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
    // wait, or makes it none: its loops are to see it now. A later start asking the program that
    // holds the single instance is answered as the wait goes on (platform/single_instance.h).
    const int stop = detail::StopWakeFd();
    int asks = detail::LaterStartWakeFd();
    if (stop < 0 && asks < 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    using std::chrono::steady_clock;
    const steady_clock::time_point end =
        steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(end - steady_clock::now()).count();
        if (left <= 0) return;
        pollfd waits[2] = {{stop, POLLIN, 0}, {asks, POLLIN, 0}};
        const int ready = poll(waits, 2, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
        // Another signal: the rest of the wait.
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (waits[0].revents & POLLIN) != 0) return;
        // A listener that stays readable with nobody to take (no descriptor left for the
        // connection, say) is not polled again in this wait, which would spin.
        if (waits[1].revents != 0 && ((waits[1].revents & POLLIN) == 0 || !AnswerLaterStarts()))
            asks = -1;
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
