/*
 * Reads locales of the system into LocaleSettings and checks the entries, then passes the same
 * settings to DateTimeFormat to see what text they lead to. The German, French and US English
 * tests need those locales installed, while the last one relies on a name that does not exist.
 * Each test reads its own settings, so their order does not matter.
 */
#include "platform/posix/posix_locale.h"

#include <gtest/gtest.h>

#include "status/date_time_format.h"

namespace hl {
namespace {

// The am/pm at the end turns hh into a twelve-hour value, so 13:05:09 is written as 01:05:09 pm.
// The letters nn are the minutes, mm being taken by the month.
constexpr const char* saverPattern = "mmmm . dd . yyyy        dddd       hh:nn:ss am/pm";

TDateTime may4(int hour, int minute, int second) { return encodeDateTime(SystemTime{2004, 5, 4, hour, minute, second, 0}); }

TEST(PosixLocale, GermanNamesAndSeparators) {
    LocaleSettings de = readPosixLocale("de_DE.UTF-8");
    // Months count from 0, so entry 4 is May. Stopping here gives one clear message for a locale
    // that is not installed, not a row of failed names.
    ASSERT_EQ(de.longMonthNames[4], "Mai") << "de_DE.UTF-8 must be installed (scripts/setup)";
    EXPECT_EQ(de.longMonthNames[2], "M\u00e4rz");
    // Days count from 0 at Sunday, which makes entry 2 Tuesday.
    EXPECT_EQ(de.longDayNames[0], "Sonntag");
    EXPECT_EQ(de.shortDayNames[2], "Di");
    EXPECT_EQ(de.dateSeparator, ".");
    EXPECT_EQ(de.timeSeparator, ":");
    EXPECT_EQ(de.timeAMString, "");  // the locale gives none
    // The slashes stand for the date separator, so this format writes 04.05.2004 with the German
    // settings.
    EXPECT_EQ(de.shortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(de.longTimeFormat, "hh:nn:ss");
    EXPECT_EQ(de.shortTimeFormat, "hh:nn");

    DateTimeFormat format(de);
    EXPECT_EQ(format.format(saverPattern, may4(13, 5, 9)), "Mai . 04 . 2004        Dienstag       01:05:09 pm");
    EXPECT_EQ(format.format("", may4(13, 5, 9)), "04.05.2004 13:05:09");
    EXPECT_EQ(format.format("hh AMPM", may4(1, 0, 0)), "01 am");  // English default for the empty entry
    EXPECT_EQ(format.format("mmmm", encodeDateTime(SystemTime{2004, 3, 1})), "M\u00e4rz");
}

TEST(PosixLocale, FrenchNamesAndSeparators) {
    LocaleSettings fr = readPosixLocale("fr_FR.UTF-8");
    ASSERT_EQ(fr.longMonthNames[4], "mai") << "fr_FR.UTF-8 must be installed (scripts/setup)";
    EXPECT_EQ(fr.longMonthNames[1], "f\u00e9vrier");
    EXPECT_EQ(fr.shortMonthNames[1], "f\u00e9vr.");
    EXPECT_EQ(fr.longDayNames[2], "mardi");
    EXPECT_EQ(fr.dateSeparator, "/");
    EXPECT_EQ(fr.shortDateFormat, "dd/mm/yyyy");

    DateTimeFormat format(fr);
    EXPECT_EQ(format.format(saverPattern, may4(1, 44, 45)), "mai . 04 . 2004        mardi       01:44:45 am");
    EXPECT_EQ(format.format("ddd d mmm", encodeDateTime(SystemTime{2004, 2, 3})), "mar. 3 f\u00e9vr.");
}

TEST(PosixLocale, EnglishLocaleWritesTwelveHourTimes) {
    LocaleSettings en = readPosixLocale("en_US.UTF-8");
    EXPECT_EQ(en.timeAMString, "AM");
    // AMPM in the format makes the hours twelve-hour: 13:05:09 comes out as 01:05:09 PM.
    EXPECT_EQ(en.longTimeFormat, "hh:nn:ss AMPM");
    EXPECT_EQ(DateTimeFormat(en).format("", may4(13, 5, 9)), "05/04/2004 01:05:09 PM");
}

TEST(PosixLocale, MissingLocaleGivesEmptyEntries) {
    LocaleSettings none = readPosixLocale("xx_YY.UTF-8");
    EXPECT_EQ(none.longMonthNames[0], "");
    // An absent separator is no value at all, and the formatter then falls back to a colon, just
    // as it falls back to English month names. Without an am/pm mark, h stays on the 24-hour clock
    // and gives 13.
    EXPECT_FALSE(none.timeSeparator.has_value());
    EXPECT_EQ(DateTimeFormat(none).format("mmmm h:nn", may4(13, 5, 9)), "May 13:05");
}

}  // namespace
}  // namespace hl
