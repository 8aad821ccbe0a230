#pragma once
// Minimal calendar the world frame needs: the date and month mark of a tick count
// (48 ticks a day, 365-day years). The calendar's own module replaces this form.

#include <cstdint>

namespace nv7 {

inline constexpr int kTicksPerDay = 48;
inline constexpr int kDaysPerYear = 365;

int GetMonthLength(int month);

class SDate {
public:
    SDate() = default;
    explicit SDate(std::uint32_t ticks);
    virtual ~SDate() = default;
    SDate(const SDate&) = default;
    SDate& operator=(const SDate&) = default;

    int year = 0;
    int month = 0;
    int day = 0;
    int tick = 0;
};

class SCalendar : public SDate {
public:
    SCalendar() = default;
    explicit SCalendar(std::uint32_t ticks);

    std::uint32_t ticks = 0;
    int monthMark = 0;  // 0 first tick of a month, 2 last tick of a month, 1 otherwise
};

}  // namespace nv7
