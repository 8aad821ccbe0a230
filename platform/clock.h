#pragma once
// The millisecond clock and waits. Tests switch to a fake clock that only moves when told to
// (or when the program waits), so that every timed behaviour is deterministic.

#include <cstdint>

namespace nv7::platform {

// Milliseconds since an arbitrary start; wraps at 2^32 like the system tick count.
std::uint32_t TickCount();

// Waits without spinning. On the fake clock a wait advances the clock instead; on the real one, in
// a program that takes the requests to stop (platform/stop.h), the first request ends the wait.
void Sleep(std::uint32_t milliseconds);

// Seconds since the epoch, for seeding and file times.
std::int64_t WallClockSeconds();

void UseFakeClock(std::uint32_t start);
void UseRealClock();
bool IsFakeClock();
void AdvanceFakeClock(std::uint32_t milliseconds);
// A fake clock that keeps the wall clock's pace: each wait also lasts until as much real time has
// passed since this call as the fake clock moved, so that a player can play on it (a recorded
// session takes its time from the program's waits, as its replay does). Off again with
// UseFakeClock or UseRealClock.
void PaceFakeClock();

}  // namespace nv7::platform
