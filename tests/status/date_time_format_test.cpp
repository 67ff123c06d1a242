#include "status/date_time_format.h"

#include <gtest/gtest.h>

#include <string>

namespace hl {
namespace {

constexpr const char* saverPattern = "mmmm . dd . yyyy        dddd       hh:nn:ss am/pm";

TDateTime at(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return encodeDateTime(SystemTime{year, month, day, hour, minute, second, ms});
}

struct SaverCase {
    TDateTime value;
    const char* expected;
};

TEST(DateTimeFormat, SaverPatternWithEnglishDefaults) {
    const SaverCase cases[] = {
        {at(2004, 5, 4, 1, 44, 45), "May . 04 . 2004        Tuesday       01:44:45 am"},
        {at(2004, 5, 4, 0, 5, 9), "May . 04 . 2004        Tuesday       12:05:09 am"},
        {at(2004, 5, 4, 12, 0, 0), "May . 04 . 2004        Tuesday       12:00:00 pm"},
        {at(2004, 5, 4, 13, 5, 9), "May . 04 . 2004        Tuesday       01:05:09 pm"},
        {at(2004, 5, 4, 23, 59, 59), "May . 04 . 2004        Tuesday       11:59:59 pm"},
        {at(2005, 1, 2, 9, 8, 7), "January . 02 . 2005        Sunday       09:08:07 am"},
    };
    DateTimeFormat format;
    for (const SaverCase& c : cases) EXPECT_EQ(format.format(saverPattern, c.value), c.expected);
}

TEST(DateTimeFormat, TimeSeparatorComesFromTheLocale) {
    LocaleSettings dot, empty;
    dot.timeSeparator = ".";
    empty.timeSeparator = "";
    TDateTime t = at(2004, 5, 4, 13, 5, 9);
    EXPECT_EQ(DateTimeFormat(dot).format("hh:nn:ss", t), "13.05.09");
    EXPECT_EQ(DateTimeFormat(empty).format("hh:nn:ss", t), "130509");
    LocaleSettings longSeparator;
    longSeparator.timeSeparator = "h-";  // only the first character is used
    longSeparator.dateSeparator = "-";
    EXPECT_EQ(DateTimeFormat(longSeparator).format("hh:nn m/d/yy", t), "13h05 5-4-04");
}

struct TokenCase {
    const char* pattern;
    const char* expected;
};

// 2 January 2005 (a Sunday), 09:08:07.045, and 13:05:09 the same day.
TEST(DateTimeFormat, TokensWithEnglishDefaults) {
    const TokenCase morning[] = {
        {"d dd ddd dddd", "2 02 Sun Sunday"},
        {"m mm mmm mmmm", "1 01 Jan January"},
        {"y yy yyy yyyy yyyyy", "05 05 2005 2005 2005"},
        {"h hh n nn s ss nnn", "9 09 8 08 7 07 08"},
        {"z zz zzz zzzz", "45 45 045 045"},
        {"hh:mm mm", "09:08 01"},        // m after h is the minute; after that m it is the month again
        {"h x m", "9 x 1"},                // any letter between h and m makes m the month
        {"h m", "9 8"},                    // characters that are not letters do not count
        {"mM", "11"},                      // two tokens of count 1
        {"A/P a/p", "A a"},
        {"AMPM ampm", "am am"},
        {"aaa aaaa aaaaa", "Sun Sunday Sundaya"},
        {"a b", "a b"},
        {"ddddd", "1/2/05"},
        {"dddddd", "January 2, 2005"},
        {"t", "9:08 am"},
        {"tt", "9:08:07 am"},
        {"c", "1/2/05 9:08:07 am"},
        {"'dddd' \"mm\" dddd", "dddd mm Sunday"},
        {"yyyy 'open", "2005 open"},
        {"e g", "e g"},
        {"\u00e4\u00f6 yy", "\u00e4\u00f6 05"},
    };
    DateTimeFormat format;
    TDateTime t = at(2005, 1, 2, 9, 8, 7, 45);
    for (const TokenCase& c : morning) EXPECT_EQ(format.format(c.pattern, t), c.expected) << c.pattern;

    const TokenCase afternoon[] = {
        {"h:m", "13:5"},                   // m after h is the minute; no am/pm keeps 24 hours
        {"hh:nn AM/PM", "01:05 PM"},
        {"hh:nn Am/pM", "01:05 pM"},
        {"hh A/P", "01 P"},
        {"hh AMPM", "01 pm"},
        {"hh hh am/pm", "13 01 pm"},        // the look-ahead stops at the next h
        {"am/pm hh", "pm 01"},              // an am/pm already written makes later hours 12-hour
        {"hh 'a' am/pm", "01 a pm"},        // quoted a is skipped by the look-ahead
        {"hh ax am/pm", "13 ax pm"},        // the first a decides
        {"hh 'am/pm'", "13 am/pm"},         // a quoted am/pm is text, not a token
    };
    TDateTime pm = at(2005, 1, 2, 13, 5, 9);
    for (const TokenCase& c : afternoon) EXPECT_EQ(format.format(c.pattern, pm), c.expected) << c.pattern;
}

TEST(DateTimeFormat, HoursOnTheTwelveHourClock) {
    DateTimeFormat format;
    const int hours[] = {0, 1, 11, 12, 13, 23};
    const char* expected[] = {"12 am", "1 am", "11 am", "12 pm", "1 pm", "11 pm"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(format.format("h am/pm", at(2004, 5, 4, hours[i], 0, 0)), expected[i]);
}

TEST(DateTimeFormat, YearTwelveIsWrittenWithFourDigits) {
    DateTimeFormat format;
    TDateTime t = at(12, 3, 1, 0, 0, 0);
    EXPECT_EQ(format.format("yyyy yy d/m", t), "0012 12 1/3");
}

TEST(DateTimeFormat, EmptyPatternIsTheShortDateAndLongTime) {
    DateTimeFormat format;
    EXPECT_EQ(format.format("", at(2004, 5, 4, 13, 5, 9)), "5/4/04 1:05:09 pm");
    EXPECT_EQ(format.format("", at(2004, 5, 4, 0, 0, 0, 999)), "5/4/04");  // milliseconds do not count
    EXPECT_EQ(format.format("", at(2004, 5, 4, 0, 0, 1)), "5/4/04 12:00:01 am");
}

TEST(DateTimeFormat, OneFormatterWritesEveryValueAsAFreshOne) {
    // The pattern read and the date worked out are kept between values:
    // across midnight, before 1899 and back, the text is still the value's.
    const TDateTime values[] = {at(2004, 5, 4, 23, 59, 59, 999), at(2004, 5, 5, 0, 0, 0), at(1899, 12, 29, 12, 0, 0),
                                at(1800, 1, 1, 6, 30, 0),        at(2004, 5, 5, 0, 0, 1), 0.0};
    DateTimeFormat kept;
    for (const char* pattern : {"", saverPattern, "dddddd zzz"}) {
        for (TDateTime value : values)
            EXPECT_EQ(kept.format(pattern, value), DateTimeFormat().format(pattern, value)) << pattern << ' ' << value;
    }
}

TEST(DateTimeFormat, PatternsWrittenByTokensGoOneLevelDeep) {
    LocaleSettings locale;
    locale.shortDateFormat = "d.m.yy c|t|ddddd|dddddd";  // pattern-writing tokens inside write nothing
    locale.longTimeFormat = "hh:nn tt";
    DateTimeFormat format(locale);
    TDateTime t = at(2004, 5, 4, 13, 5, 9);
    EXPECT_EQ(format.format("ddddd", t), "4.5.04 |||");
    EXPECT_EQ(format.format("c", t), "4.5.04 ||| 13:05 ");
    // Inner patterns start with fresh states: the outer am/pm does not reach them.
    EXPECT_EQ(format.format("am/pm tt", t), "pm 13:05 ");
}

TEST(DateTimeFormat, TextIsCappedAt256Characters) {
    DateTimeFormat format;
    std::string dots(300, '.');
    EXPECT_EQ(format.format(dots, 0), std::string(256, '.'));
    // Counted in characters, not bytes: two-byte characters are never cut.
    std::string umlauts;
    for (int i = 0; i < 300; ++i) umlauts += "\u00e4";
    std::string capped;
    for (int i = 0; i < 256; ++i) capped += "\u00e4";
    EXPECT_EQ(format.format("'" + umlauts + "'", 0), capped);
    // A name that crosses the cap is cut at the 256th character.
    EXPECT_EQ(format.format(std::string(250, '.') + "mmmm", at(2004, 9, 1, 0, 0, 0)), std::string(250, '.') + "Septem");
}

TEST(DateTimeFormat, EmptyLocaleEntriesTakeEnglishDefaultsOneByOne) {
    LocaleSettings locale;
    locale.longMonthNames[4] = "Mai";
    locale.longDayNames[2] = "Dienstag";
    locale.timePMString = "nachm.";
    DateTimeFormat format(locale);
    TDateTime t = at(2004, 5, 4, 13, 5, 9);
    EXPECT_EQ(format.format("mmmm dddd AMPM", t), "Mai Dienstag nachm.");
    EXPECT_EQ(format.format("mmmm dddd AMPM", at(2004, 6, 7, 1, 0, 0)), "June Monday am");
}

}  // namespace
}  // namespace hl
