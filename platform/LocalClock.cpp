/*
 * Integer division splits ticks into a time of day and a date, and the file stamp is printed from
 * the same fields.
 */
#include "platform/LocalClock.h"

#include <cstdio>

namespace platform {

CivilTime civilFromTicks(int64_t ticks) {
    CivilTime t;
    t.subSecondTicks = ticks % kTicksPerSecond;
    int64_t seconds = ticks / kTicksPerSecond;
    t.second = static_cast<int>(seconds % 60);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.hour = static_cast<int>(seconds / 3'600 % 24);

    // Shift to days counted from 1 March of year 0, so each year ends with its leap day.
    const int64_t days = seconds / 86'400 + 306;
    // An era is 400 years, or 146097 days, after which the calendar repeats. Tick 0 gives days =
    // 306, era 0 and day 306 of March-based year 0, which is 1 January of year 1.
    const int64_t era = days / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Day 31 gives (155 + 2) / 153 = 1, April, and 31 - 155 / 5 + 1 = 1, the first.
    const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    t.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    t.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    return t;
}


std::string fileTimeStamp(int64_t ticks) {
    CivilTime t = civilFromTicks(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace platform
