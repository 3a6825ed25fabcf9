#pragma once
#include <string>

#include <cstdint>

namespace platform {

// Ticks are 100 ns steps counted from 1 January of year 1, 00:00, in the proleptic Gregorian calendar.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

// The local date and time of the machine, in its time zone, as ticks.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual int64_t nowTicks() const = 0;
};

// Whole days from 1 January of year 1 to the given local instant (truncated): changes at local midnight.
constexpr int64_t dayIndex(int64_t ticks) {
    return ticks / kTicksPerDay;
}

// A local calendar date and time of day; month and day count from 1.
struct CivilTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int64_t subSecondTicks = 0;  // 0 .. kTicksPerSecond - 1

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// Days from 1 January of year 1 to the given date (proleptic Gregorian; month 1..12, day 1..31).
constexpr int64_t daysFromCivil(int64_t year, int month, int day) {
    // Counting years from March moves the leap day to the end of the year.
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // era * 146097 + dayOfEra counts from 1 March of year 0; 1 January of year 1 is day 306 of that count.
    return era * 146097 + dayOfEra - 306;
}

constexpr int64_t ticksFromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return (daysFromCivil(year, month, day) * 86'400 + hour * 3'600 + minute * 60 + second) * kTicksPerSecond;
}

// The inverse of ticksFromCivil, for ticks >= 0.
CivilTime civilFromTicks(int64_t ticks);
// "YYYYMMDD-HHMMSS" of the local time, for the names of files kept aside.
std::string fileTimeStamp(int64_t ticks);

// 1 January 1970, 00:00, the start of Unix time, as ticks.
inline constexpr int64_t kUnixEpochTicks = ticksFromCivil(1970, 1, 1);

}  // namespace platform
