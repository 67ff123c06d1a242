#pragma once
// The Date/time value: days since 30 December 1899, the fraction the time of day.

namespace hl {

/// A Date/time value: whole days since 30 December 1899 plus the time of day as a fraction.
using TDateTime = double;

/// A local calendar date and time to the millisecond, as the platform reports it.
struct SystemTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    friend bool operator==(const SystemTime&, const SystemTime&) = default;
};

/// The time-of-day part of a Date/time value.
struct TimeOfDay {
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

/// A Date/time value taken apart: the calendar date, its weekday and the time.
struct DateTimeParts {
    int year = 0, month = 0, day = 0;
    int dayOfWeek = 1;  // 1 = Sunday ... 7 = Saturday
    TimeOfDay time;
};

/// Splits off the time of day: the value times 86,400,000 rounded half to
/// even, then that count of milliseconds modulo one day (taken of its
/// absolute value when negative). The date part is ignored. Any finite value
/// splits so, however far outside the calendar; NaN and the infinities give
/// midnight.
TimeOfDay splitTime(TDateTime value);

/// Takes a value apart to the nearest millisecond: whole days (toward zero)
/// give the Gregorian date, the milliseconds left give the time as splitTime.
/// A value before 1 January of year 1, or whose count of milliseconds passes
/// 64 bits, NaN and the infinities have the date 0-0-0.
DateTimeParts decodeDateTime(TDateTime value);

/// The Date/time value of a calendar date and time.
TDateTime encodeDateTime(const SystemTime& t);

}  // namespace hl
