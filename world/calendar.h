#pragma once
// World time: a tick count of 48 ticks a day and 365-day years without leap days, turned into
// year, month, day of the month and tick of the day.

#include <array>
#include <cstdint>

namespace nv7 {

inline constexpr int kTicksPerDay = 48;
inline constexpr int kDaysPerYear = 365;
inline constexpr int kMonthsPerYear = 12;
inline constexpr std::uint32_t kTicksPerYear = kTicksPerDay * kDaysPerYear;

// Days of month 0-11; 0 for any other month.
int GetMonthLength(int month);
// First day of the year of month 0-11; 0 for any other month.
int GetMonthFirstDay(int month);
// Month 0-11 of day 0-364 of the year; 0 for any other day.
int GetMonthOfDay(int dayOfYear);

class SDate {
public:
    SDate() = default;
    explicit SDate(std::uint32_t tickCount);
    SDate(int year, int month, int day, int tick);
    virtual ~SDate() = default;
    SDate(const SDate&) = default;
    SDate& operator=(const SDate&) = default;

    // The tick count of this date (the inverse of the tick-count constructor), for fields in
    // range; the result wraps like the world clock.
    std::uint32_t GetTickCount() const;

    int year = 0;   // 0 for the first 365 days of a game
    int month = 0;  // 0-11
    int day = 0;    // day of the month, 0-based
    int tick = 0;   // tick of the day, 0-47
};

class SCalendar : public SDate {
public:
    // Month marks: what the tick is within its month; the world updates run by them.
    static constexpr int kFirstTickOfMonth = 0;
    static constexpr int kWithinMonth = 1;
    static constexpr int kLastTickOfMonth = 2;

    SCalendar() : SCalendar(0u) {}
    explicit SCalendar(std::uint32_t ticks);

    bool IsFirstTickOfDay() const { return tick == 0; }
    bool IsFirstTickOfMonth() const { return monthMark == kFirstTickOfMonth; }
    bool IsLastTickOfMonth() const { return monthMark == kLastTickOfMonth; }
    bool IsFirstTickOfYear() const { return IsFirstTickOfMonth() && month == 0; }

    std::uint32_t ticks = 0;  // the tick count the calendar was made from
    int monthMark = kFirstTickOfMonth;
};

}  // namespace nv7
