#include "core/date_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace hl {
namespace {

TEST(DateTime, EncodesAndDecodesCalendarDates) {
    struct Case { SystemTime t; double value; int dayOfWeek; };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0, 7},
        {{2004, 5, 4, 0, 0, 0, 0}, 38111.0, 3},          // a Tuesday
        {{2005, 1, 2, 0, 0, 0, 0}, 38354.0, 1},          // a Sunday
        {{2004, 5, 4, 12, 0, 0, 0}, 38111.5, 3},
        {{1900, 3, 1, 0, 0, 0, 0}, 61.0, 5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(encodeDateTime(c.t), c.value);
        DateTimeParts p = decodeDateTime(c.value);
        EXPECT_EQ(p.year, c.t.year);
        EXPECT_EQ(p.month, c.t.month);
        EXPECT_EQ(p.day, c.t.day);
        EXPECT_EQ(p.dayOfWeek, c.dayOfWeek) << c.value;
    }
}

TEST(DateTime, SplitsTheTimeOfDayToTheMillisecond) {
    // 4 May 2004, 01:44:45.705 as the saver's clock stores it.
    EXPECT_EQ(splitTime(38111.07275121528), (TimeOfDay{1, 44, 45, 705}));
    SystemTime t{2004, 5, 4, 13, 5, 9, 999};
    EXPECT_EQ(splitTime(encodeDateTime(t)), (TimeOfDay{13, 5, 9, 999}));
    // A negative value: the modulo is taken of the absolute count.
    EXPECT_EQ(splitTime(-0.25), (TimeOfDay{6, 0, 0, 0}));
    EXPECT_EQ(splitTime(-1.75), (TimeOfDay{18, 0, 0, 0}));
}

TEST(DateTime, SplitsValuesFarOutsideTheCalendar) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        TimeOfDay time;
        int year;  // 0: no date
    } cases[] = {
        {1e12 + 0.25, {6, 0, 0, 0}, 0},          // the count passes 64 bits: still its remainder
        {-1e12 - 0.75, {18, 0, 0, 0}, 0},
        {1e10 + 0.5, {12, 0, 0, 0}, 27'380'970},  // within 64 bits: a date
        {std::numeric_limits<double>::quiet_NaN(), {}, 0},
        {inf, {}, 0},
        {-inf, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(splitTime(c.value), c.time);
        const DateTimeParts p = decodeDateTime(c.value);
        EXPECT_EQ(p.time, c.time);
        EXPECT_EQ(p.year, c.year);
    }
    // The largest values split into some time of the day without fault.
    for (double v : {1e308, -1e308, std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()}) {
        const TimeOfDay t = splitTime(v);
        EXPECT_TRUE(t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60) << v;
        EXPECT_EQ(decodeDateTime(v).time, t) << v;
    }
}

TEST(DateTime, DecodesFarPastYears) {
    // 1 January of year 12.
    SystemTime t{12, 1, 1, 0, 0, 0, 0};
    DateTimeParts p = decodeDateTime(encodeDateTime(t));
    EXPECT_EQ(p.year, 12);
    EXPECT_EQ(p.month, 1);
    EXPECT_EQ(p.day, 1);
}

}  // namespace
}  // namespace hl
