#pragma once
// Writing Date/time values by patterns such as "mmmm . dd . yyyy hh:nn:ss am/pm".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/locale_settings.h"

namespace hl {

/// Writes Date/time values by patterns with one locale's names, separators,
/// morning and afternoon strings and date and time patterns. Every entry the
/// locale leaves empty (or absent, for the separators) takes its English
/// default. A pattern is read once into steps, kept for as long as the
/// next value comes with the same pattern.
class DateTimeFormat {
public:
    /// The most characters a written text holds; the rest is dropped.
    static constexpr int maxLength = 256;

    explicit DateTimeFormat(const LocaleSettings& locale = {});

    /// The value written by the pattern, UTF-8; an empty pattern is taken as "c".
    std::string format(std::string_view pattern, TDateTime value);
    /// Whether the pattern last written by writes the milliseconds:
    /// otherwise its text changes only with the whole second.
    bool writesMilliseconds() const;

    /// The entries in use, defaults filled in; each separator is one
    /// character or empty.
    const LocaleSettings& settings() const { return m_settings; }

private:
    /// One step of writing a value: a text of the pattern's, a number, a
    /// name, a morning or afternoon text, or a skip of the steps that write
    /// the time after the date when the time is midnight.
    struct Step {
        enum Kind : std::uint8_t { Text, Number, Name, AmPm, SkipAtMidnight };
        Kind kind = Text;
        std::uint8_t what = 0;    // Number: the field; Name: the list of names
        std::uint8_t digits = 0;  // Number: the least number of digits
        std::uint32_t at = 0, size = 0;      // Text, AmPm (morning): bytes of m_texts; skip: steps
        std::uint32_t pmAt = 0, pmSize = 0;  // AmPm: the afternoon text's bytes
    };

    const DateTimeParts& split(TDateTime value);
    void read(std::string_view pattern);
    /// What reading a pattern remembers from one field to the next.
    struct PatternState {
        char lastToken = 0;
        bool amPmWritten = false;
    };
    void readPattern(std::string_view p, int depth);
    /// The literal text at p[i]; returns where the next part begins.
    std::size_t readLiteral(std::string_view p, std::size_t i);
    /// The field of `run` equal letters at p[i]; returns the letters it used.
    std::size_t readField(std::string_view p, std::size_t i, std::size_t run, int depth, PatternState& state);
    /// 'A' fields: AM/PM, A/P, AMPM, or day names.
    std::size_t readAmPmField(std::string_view p, std::size_t i, std::size_t run, PatternState& state);
    /// 'c': the short date, then (not at midnight) a blank and the long time.
    void readDateAndTime();
    void addText(std::string_view text);
    void addAmPm(std::string_view morning, std::string_view afternoon);
    void addNumber(int field, int digits);
    void addName(int names);

    LocaleSettings m_settings;
    std::string m_pattern;  // the pattern the steps were read from
    bool m_read = false;
    std::vector<Step> m_steps;
    std::string m_texts;        // the texts the steps copy
    std::size_t m_joinFrom = 0;  // the first step a new text may join
    DateTimeParts m_parts;       // the last value taken apart
    std::int64_t m_day = -1;     // its whole days, -1 before the first or when negative
};

}  // namespace hl
