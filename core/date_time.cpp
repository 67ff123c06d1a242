#include "core/date_time.h"

#include <cmath>
#include <cstdint>

namespace hl {
namespace {

constexpr std::int64_t msPerDay = 86'400'000;
// Days from 1 January of year 1 (day 1) to 30 December 1899.
constexpr std::int64_t dateDelta = 693'594;

bool isLeapYear(std::int64_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// Days since 1 January of year 1, counting that day as 1.
std::int64_t daysFromCivil(int year, int month, int day) {
    static constexpr int monthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    std::int64_t y = year - 1;
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    days += monthStart[month - 1] + day;
    if (month > 2 && isLeapYear(year)) ++days;
    return days;
}

// The value times the milliseconds of a day in the extended format, rounded
// half to even to a whole count (any finite double gives a finite count).
long double millisecondCount(TDateTime value) {
    return std::nearbyint(static_cast<long double>(value) * msPerDay);
}

// The time of day of a millisecond count: its magnitude modulo one day;
// midnight for NaN and the infinities.
TimeOfDay timeFromMilliseconds(long double ms) {
    if (!std::isfinite(ms)) return TimeOfDay{};
    const auto t = static_cast<std::int64_t>(std::fmod(std::fabs(ms), static_cast<long double>(msPerDay)));
    TimeOfDay r;
    r.hour = int(t / 3'600'000);
    r.minute = int(t / 60'000 % 60);
    r.second = int(t / 1000 % 60);
    r.millisecond = int(t % 1000);
    return r;
}

}  // namespace

TimeOfDay splitTime(TDateTime value) { return timeFromMilliseconds(millisecondCount(value)); }

DateTimeParts decodeDateTime(TDateTime value) {
    const long double count = millisecondCount(value);
    DateTimeParts r;
    r.time = timeFromMilliseconds(count);
    // Counts beyond 64 bits (some 290 million years), NaN and the infinities
    // have no date; neither has a day before the Gregorian calendar's first:
    // report them as such.
    constexpr long double countLimit = 9223372036854775808.0L;  // 2^63
    const bool inRange = count > -countLimit && count < countLimit;
    // 1 = 1 January of year 1
    const std::int64_t days = inRange ? static_cast<std::int64_t>(count) / msPerDay + dateDelta : 0;
    if (days < 1) {
        r.year = 0, r.month = 0, r.day = 0;
        return r;
    }
    r.dayOfWeek = int(days % 7) + 1;  // day 1 was a Monday, weekday 2
    // 400-year cycles of 146097 days, then centuries, 4-year cycles and years.
    std::int64_t d = days - 1;
    std::int64_t y = 1;
    y += 400 * (d / 146097), d %= 146097;
    std::int64_t c = d / 36524;
    if (c == 4) c = 3;
    y += 100 * c, d -= c * 36524;
    y += 4 * (d / 1461), d %= 1461;
    std::int64_t i = d / 365;
    if (i == 4) i = 3;
    y += i, d -= i * 365;
    static constexpr int monthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1;
    for (; month <= 12; ++month) {
        int len = monthLength[month - 1] + (month == 2 && isLeapYear(y) ? 1 : 0);
        if (d < len) break;
        d -= len;
    }
    r.year = int(y), r.month = month, r.day = int(d) + 1;
    return r;
}

TDateTime encodeDateTime(const SystemTime& t) {
    double days = double(daysFromCivil(t.year, t.month, t.day) - dateDelta);
    double time = (t.hour * 3'600'000.0 + t.minute * 60'000.0 + t.second * 1000.0 + t.millisecond) / msPerDay;
    // Before the epoch the fraction still counts forward from midnight but is
    // stored with the sign of the day, as the platform's encoding does.
    return days >= 0 ? days + time : days - time;
}

}  // namespace hl
