/*
 * Converts between a running tick count and calendar fields by integer division, with month
 * look-ups read from tables built at compile time out of the month lengths. SDate splits a count
 * when it is constructed and GetTickCount folds the fields back. SCalendar builds on that split
 * and adds a mark for the first and last tick of a month.
 */
#include "world/calendar.h"

namespace nv7 {
namespace {

constexpr std::array<int, kMonthsPerYear> kMonthLengths = {31, 28, 31, 30, 31, 30,
                                                           31, 31, 30, 31, 30, 31};

constexpr std::array<int, kMonthsPerYear> MakeFirstDays() {
    std::array<int, kMonthsPerYear> first{};
    int day = 0;
    for (int m = 0; m < kMonthsPerYear; ++m) {
        first[m] = day;
        day += kMonthLengths[m];
    }
    return first;
}

constexpr std::array<std::uint8_t, kDaysPerYear> MakeMonthOfDay() {
    std::array<std::uint8_t, kDaysPerYear> months{};
    int day = 0;
    for (int m = 0; m < kMonthsPerYear; ++m) {
        for (int d = 0; d < kMonthLengths[m]; ++d)
            months[day++] = static_cast<std::uint8_t>(m);
    }
    return months;
}

constexpr std::array<int, kMonthsPerYear> kFirstDays = MakeFirstDays();
constexpr std::array<std::uint8_t, kDaysPerYear> kMonthOfDay = MakeMonthOfDay();
// Ties the lengths to the year: 334 + 31 = 365. A shorter sum would leave the last days of the
// year in month 0.
static_assert(kFirstDays[11] + kMonthLengths[11] == kDaysPerYear);

bool IsMonth(int month) {
    return month >= 0 && month < kMonthsPerYear;
}

}  // namespace

int GetMonthLength(int month) {
    return IsMonth(month) ? kMonthLengths[month] : 0;
}

int GetMonthFirstDay(int month) {
    return IsMonth(month) ? kFirstDays[month] : 0;
}

int GetMonthOfDay(int dayOfYear) {
    return dayOfYear >= 0 && dayOfYear < kDaysPerYear ? kMonthOfDay[dayOfYear] : 0;
}

// Tick 2880 is day 60 of year 0; month 2 starts on day 59, so the date is month 2, day 1, tick 0.
SDate::SDate(std::uint32_t tickCount) {
    const std::uint32_t dayNumber = tickCount / kTicksPerDay;
    tick = static_cast<int>(tickCount % kTicksPerDay);
    year = static_cast<int>(dayNumber / kDaysPerYear);
    const int dayOfYear = static_cast<int>(dayNumber % kDaysPerYear);
    month = kMonthOfDay[dayOfYear];
    day = dayOfYear - kFirstDays[month];
}

SDate::SDate(int year_, int month_, int day_, int tick_)
    : year(year_), month(month_), day(day_), tick(tick_) {}

std::uint32_t SDate::GetTickCount() const {
    const std::uint32_t days = static_cast<std::uint32_t>(year) * kDaysPerYear +
                               static_cast<std::uint32_t>(GetMonthFirstDay(month)) +
                               static_cast<std::uint32_t>(day);
    return days * kTicksPerDay + static_cast<std::uint32_t>(tick);
}

SCalendar::SCalendar(std::uint32_t ticks_) : SDate(ticks_), ticks(ticks_) {
    // The mark is worked out once, from the fields the base constructor has just set; changing
    // those fields later does not update it. In month 0 the last tick is day 30, tick 47, which is
    // count 1487.
    if (tick == 0 && day == 0) {
        monthMark = kFirstTickOfMonth;
    } else if (tick == kTicksPerDay - 1 && day == kMonthLengths[month] - 1) {
        monthMark = kLastTickOfMonth;
    } else {
        monthMark = kWithinMonth;
    }
}

}  // namespace nv7
