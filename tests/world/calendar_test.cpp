/*
 * Checks how a tick count turns into a date and back. One test compares hand-worked ticks with the
 * year, month, day, tick and month mark they should give; another walks a whole year month by
 * month, so the month tables and the marks have to agree; the last covers look-ups outside the
 * year.
 */
#include "world/calendar.h"

#include <gtest/gtest.h>

namespace nv7 {
namespace {

// Year, month, day and tick all count from zero, so day 30 of month 0 is 31 January.
struct DateCase {
    std::uint32_t ticks;
    int year, month, day, tick, mark;
};

TEST(Calendar, DatesAndMonthMarksOfTicks) {
    constexpr std::uint32_t D = kTicksPerDay;
    const DateCase cases[] = {
        {0, 0, 0, 0, 0, SCalendar::kFirstTickOfMonth},
        {47, 0, 0, 0, 47, SCalendar::kWithinMonth},
        {48, 0, 0, 1, 0, SCalendar::kWithinMonth},
        {D * 31 - 1, 0, 0, 30, 47, SCalendar::kLastTickOfMonth},
        {D * 31, 0, 1, 0, 0, SCalendar::kFirstTickOfMonth},
        {D * 59 - 1, 0, 1, 27, 47, SCalendar::kLastTickOfMonth},  // February has 28 days
        {D * 59, 0, 2, 0, 0, SCalendar::kFirstTickOfMonth},
        {D * 334, 0, 11, 0, 0, SCalendar::kFirstTickOfMonth},
        {D * 365 - 1, 0, 11, 30, 47, SCalendar::kLastTickOfMonth},
        {D * 365, 1, 0, 0, 0, SCalendar::kFirstTickOfMonth},
        {D * 365 * 3 + D * 181 + 5, 3, 6, 0, 5, SCalendar::kWithinMonth},
        // The last tick the 32-bit clock can hold still gives an ordinary date.
        {0xffffffffu, 245146, 6, 14, 15, SCalendar::kWithinMonth},
    };
    // Turning the date back into ticks must return the input, even for the largest 32-bit value:
    // 89478485 whole days and 15 ticks.
    for (const DateCase& c : cases) {
        SCalendar cal(c.ticks);
        EXPECT_EQ(cal.year, c.year) << c.ticks;
        EXPECT_EQ(cal.month, c.month) << c.ticks;
        EXPECT_EQ(cal.day, c.day) << c.ticks;
        EXPECT_EQ(cal.tick, c.tick) << c.ticks;
        EXPECT_EQ(cal.monthMark, c.mark) << c.ticks;
        EXPECT_EQ(cal.ticks, c.ticks);
        EXPECT_EQ(cal.GetTickCount(), c.ticks) << "date back to ticks";
    }
}

TEST(Calendar, EveryMonthStartsAndEndsOnItsMarks) {
    std::uint32_t tick = 0;
    int days = 0;
    for (int m = 0; m < kMonthsPerYear; ++m) {
        EXPECT_EQ(GetMonthFirstDay(m), days);
        EXPECT_TRUE(SCalendar(tick).IsFirstTickOfMonth()) << m;
        EXPECT_EQ(SCalendar(tick).IsFirstTickOfYear(), m == 0);
        // Now the first tick of the next month, so tick - 1 below is the last of month m.
        tick += GetMonthLength(m) * kTicksPerDay;
        days += GetMonthLength(m);
        EXPECT_TRUE(SCalendar(tick - 1).IsLastTickOfMonth()) << m;
        EXPECT_EQ(SCalendar(tick - 1).month, m);
    }
    EXPECT_EQ(days, kDaysPerYear);
    EXPECT_EQ(tick, kTicksPerYear);
}

// Zero is also January's index and first day, so that answer alone does not show a bad argument.
TEST(Calendar, MonthLookupsOutsideTheYearAnswerZero) {
    EXPECT_EQ(GetMonthLength(-1), 0);
    EXPECT_EQ(GetMonthLength(12), 0);
    EXPECT_EQ(GetMonthFirstDay(12), 0);
    EXPECT_EQ(GetMonthOfDay(365), 0);
    EXPECT_EQ(GetMonthOfDay(364), 11);
}

}  // namespace
}  // namespace nv7
