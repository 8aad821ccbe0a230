#include "world/calendar.h"

namespace nv7 {

namespace {

constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

int GetMonthLength(int month) {
    return kMonthLengths[month];
}

SDate::SDate(std::uint32_t ticks) {
    const std::uint32_t days = ticks / kTicksPerDay;
    tick = static_cast<int>(ticks % kTicksPerDay);
    year = static_cast<int>(days / kDaysPerYear);
    int dayOfYear = static_cast<int>(days % kDaysPerYear);
    month = 0;
    while (dayOfYear >= kMonthLengths[month]) {
        dayOfYear -= kMonthLengths[month];
        ++month;
    }
    day = dayOfYear;
}

SCalendar::SCalendar(std::uint32_t tickCount) : SDate(tickCount), ticks(tickCount) {
    if (tick == 0 && day == 0) {
        monthMark = 0;
    } else if (tick == kTicksPerDay - 1 && day == GetMonthLength(month) - 1) {
        monthMark = 2;
    } else {
        monthMark = 1;
    }
}

}  // namespace nv7
