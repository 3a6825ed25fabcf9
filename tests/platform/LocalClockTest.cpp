/*
 * Checks the conversion between calendar dates and 100 ns ticks counted from the start of year 1,
 * then the two clocks that report such ticks. Fixed day numbers and a day-by-day walk through the
 * calendar pin down the arithmetic, which the clock tests then use to state what they expect. The
 * fixed clock moves when told to, while the system clock is compared with the C library's time
 * under three settings of TZ. TZ belongs to the whole process, so a guard object changes it and
 * restores it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

#include "platform/LocalClock.h"
#include "platform/SystemLocalClock.h"
#include "platform/local/FixedLocalClock.h"

namespace platform {
namespace {

// Day 0 is 0001-01-01, so the index equals the number of whole days gone by: 0002-01-01 is 365.
struct DayCase {
    int year, month, day, hour, minute, second;
    int64_t dayIndex;
};

TEST(LocalClock, DayIndexOfCivilTimes) {
    const DayCase cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1, 1, 1, 23, 59, 59, 0},
        {1, 1, 2, 0, 0, 0, 1},
        {1, 12, 31, 12, 0, 0, 364},
        {2, 1, 1, 0, 0, 0, 365},
        {1970, 1, 1, 0, 0, 0, 719'162},
        {2000, 2, 28, 0, 0, 0, 730'177},
        {2000, 2, 29, 0, 0, 0, 730'178},  // 2000 is a leap year (divisible by 400)
        {2000, 3, 1, 0, 0, 0, 730'179},
        {2100, 2, 28, 0, 0, 0, 766'702},
        {2100, 3, 1, 0, 0, 0, 766'703},  // 2100 is not (divisible by 100 only)
        {2026, 12, 18, 12, 0, 0, 739'967},
        {2026, 12, 18, 23, 59, 59, 739'967},
        {2026, 12, 19, 0, 0, 0, 739'968},
        {2026, 12, 31, 23, 59, 59, 739'980},
        {2027, 1, 1, 0, 0, 0, 739'981},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        // The expected index is a literal, so two conversions that are wrong in the same way still
        // can't pass both checks.
        const int64_t ticks = ticksFromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(dayIndex(ticks), c.dayIndex);
        EXPECT_EQ(civilFromTicks(ticks), (CivilTime{c.year, c.month, c.day, c.hour, c.minute, c.second, 0}));
    }
}

TEST(LocalClock, MidnightChangesTheDayByOne) {
    const int64_t lastSecond = ticksFromCivil(2026, 12, 18, 23, 59, 59);
    const int64_t midnight = ticksFromCivil(2026, 12, 19, 0, 0, 0);
    EXPECT_EQ(midnight - lastSecond, kTicksPerSecond);
    EXPECT_EQ(dayIndex(midnight) - dayIndex(lastSecond), 1);
    // One tick before midnight still belongs to the 18th: the index rounds down, not to the
    // nearest day.
    EXPECT_EQ(dayIndex(midnight - 1), dayIndex(lastSecond));
}

TEST(LocalClock, TicksMatchTheCommonEpochValues) {
    EXPECT_EQ(kUnixEpochTicks, 621'355'968'000'000'000);  // 1970-01-01 in 100 ns ticks from year 1
    EXPECT_EQ(ticksFromCivil(9999, 12, 31, 23, 59, 59) + kTicksPerSecond - 1, 3'155'378'975'999'999'999);
}

TEST(LocalClock, CivilTimeRoundTripsEveryDayOfTenThousandYears) {
    CivilTime expected{1, 1, 1, 0, 0, 0, 0};
    // The expected date is stepped by hand, without the code under test; the last day checked is
    // 9999-12-31.
    const int daysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int64_t day = 0; expected.year < 10000; ++day) {
        // 13:00:00 plus 1234 ticks (123.4 microseconds) shows that the time of day is split off
        // without disturbing the date.
        const int64_t ticks = day * kTicksPerDay + 13 * 3'600 * kTicksPerSecond + 1234;
        expected.hour = 13;
        expected.subSecondTicks = 1234;
        const CivilTime got = civilFromTicks(ticks);
        // ASSERT ends the test at the first wrong day; EXPECT could print millions of failures.
        ASSERT_EQ(got, expected) << "day " << day;
        ASSERT_EQ(daysFromCivil(got.year, got.month, got.day), day);

        const bool leap = (expected.year % 4 == 0 && expected.year % 100 != 0) || expected.year % 400 == 0;
        // Example: 1900 divides by 100 but not by 400, so February has 28 days and the next step
        // gives 1 March.
        const int length = daysInMonth[expected.month - 1] + (expected.month == 2 && leap ? 1 : 0);
        if (++expected.day > length) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
}

TEST(FixedLocalClock, ShowsWhatItIsSetTo) {
    FixedLocalClock clock(ticksFromCivil(2026, 12, 18, 23, 59, 59));
    EXPECT_EQ(dayIndex(clock.nowTicks()), 739'967);
    clock.advance(kTicksPerSecond);
    EXPECT_EQ(dayIndex(clock.nowTicks()), 739'968);
    // Noon of the 18th lies before the time now shown: the clock can also be set back.
    clock.set(ticksFromCivil(2026, 12, 18, 12, 0, 0));
    EXPECT_EQ(clock.nowTicks(), ticksFromCivil(2026, 12, 18, 12, 0, 0));
}

// Sets TZ for one test and puts the previous value back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        // tzset makes the C library read TZ again.
        tzset();
    }
    ~TimeZone() {
        // A variable that was unset is removed again, since an empty TZ is a setting of its own.
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

// time() drops the fraction, so this can trail the real time by almost a second.
int64_t utcTicksNow() {
    return kUnixEpochTicks + static_cast<int64_t>(time(nullptr)) * kTicksPerSecond;
}

TEST(SystemLocalClock, ReadsTheLocalTimeOfTheZone) {
    // Two seconds cover that fraction and the gap between the two readings. The doubles add
    // little: near 6.4e17 they lie 128 ticks apart, against a slack of 20,000,000.
    const int64_t slack = 2 * kTicksPerSecond;
    {
        TimeZone zone("UTC0");
        EXPECT_NEAR(static_cast<double>(SystemLocalClock().nowTicks()), static_cast<double>(utcTicksNow()),
                    slack);
    }
    {
        TimeZone zone("IST-5:30");  // POSIX form: five and a half hours east of UTC, no summer time
        // That is 19,800 seconds. The POSIX offset is what is added to local time to reach UTC, so
        // a minus sign means east and the test adds.
        const int64_t east = 5 * 3'600 * kTicksPerSecond + 30 * 60 * kTicksPerSecond;
        EXPECT_NEAR(static_cast<double>(SystemLocalClock().nowTicks()),
                    static_cast<double>(utcTicksNow() + east), slack);
    }
    {
        TimeZone zone("PST8");  // eight hours west
        const int64_t west = 8 * 3'600 * kTicksPerSecond;
        EXPECT_NEAR(static_cast<double>(SystemLocalClock().nowTicks()),
                    static_cast<double>(utcTicksNow() - west), slack);
    }
}

TEST(SystemLocalClock, HasSubSecondPrecision) {
    SystemLocalClock clock;
    bool subSecond = false;
    int64_t previous = clock.nowTicks();
    for (int i = 0; i < 1000 && !subSecond; ++i) {
        const int64_t now = clock.nowTicks();
        // A fraction alone would also pass for a clock that stands still, so the reading must have
        // changed too.
        subSecond = now % kTicksPerSecond != 0 && now != previous;
        previous = now;
    }
    EXPECT_TRUE(subSecond);
}

}  // namespace
}  // namespace platform
