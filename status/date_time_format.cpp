#include "status/date_time_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace hl {
namespace {

constexpr std::array<const char*, 12> englishLongMonths{"January", "February", "March",     "April",   "May",      "June",
                                                        "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 12> englishShortMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<const char*, 7> englishLongDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> englishShortDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

template <std::size_t N>
void fillNames(std::array<std::string, N>& names, const std::array<const char*, N>& defaults) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i].empty()) names[i] = defaults[i];
}

void fillText(std::string& text, const char* fallback) {
    if (text.empty()) text = fallback;
}

// The length in bytes of the UTF-8 sequence that starts with this byte.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The first character of a separator; absent gives the fallback.
std::optional<std::string> firstCharacter(const std::optional<std::string>& text, const char* fallback) {
    if (!text) return std::string(fallback);
    if (text->empty()) return std::string();
    return text->substr(0, std::min(text->size(), sequenceLength(static_cast<unsigned char>((*text)[0]))));
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// Whether the pattern holds `word` at position i, ignoring the case of letters.
bool startsWithWord(std::string_view pattern, std::size_t i, std::string_view word) {
    if (pattern.size() - i < word.size()) return false;
    for (std::size_t k = 0; k < word.size(); ++k)
        if (upper(pattern[i + k]) != word[k]) return false;
    return true;
}

bool startsAmPmToken(std::string_view pattern, std::size_t i) {
    return startsWithWord(pattern, i, "AM/PM") || startsWithWord(pattern, i, "A/P") || startsWithWord(pattern, i, "AMPM");
}

// The index just behind a quoted text that opens at i (the end when unclosed).
std::size_t skipQuoted(std::string_view pattern, std::size_t i) {
    std::size_t close = pattern.find(pattern[i], i + 1);
    return close == std::string_view::npos ? pattern.size() : close + 1;
}

// Whether an hour token ending at i is on the 12-hour clock by what follows:
// the first a or A outside quotes begins an am/pm token; the next h ends the search.
bool amPmFollows(std::string_view pattern, std::size_t i) {
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '"' || c == '\'') {
            i = skipQuoted(pattern, i);
            continue;
        }
        if (c == 'h' || c == 'H') return false;
        if (c == 'a' || c == 'A') return startsAmPmToken(pattern, i);
        ++i;
    }
    return false;
}

// The written text, holding at most maxLength characters.
class CappedText {
public:
    CappedText() { m_text.reserve(64); }
    bool full() const { return m_full; }
    std::string take() { return std::move(m_text); }

    void append(std::string_view utf8) {
        if (m_full) return;
        std::size_t cut = 0;
        for (; cut < utf8.size(); ++cut) {
            if ((static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) continue;  // continuation byte
            if (m_chars == DateTimeFormat::maxLength) {
                m_full = true;
                break;
            }
            ++m_chars;
        }
        m_text.append(utf8.substr(0, cut));
    }

    // A number in decimal, zero-filled on the left to at least minDigits digits.
    void appendNumber(std::int64_t value, int minDigits) {
        char digits[24];
        char* end = digits + sizeof digits;
        char* p = end;
        std::uint64_t v = value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value);
        do {
            *--p = char('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (end - p < minDigits && p - digits > 1) *--p = '0';
        if (value < 0) *--p = '-';
        append(std::string_view(p, std::size_t(end - p)));
    }

private:
    std::string m_text;
    int m_chars = 0;
    bool m_full = false;
};

// Writes one value by patterns; a pattern written by a token of another
// pattern is one level deep and writes no further patterns.
class PatternWriter {
public:
    PatternWriter(const LocaleSettings& settings, TDateTime value)
        : m_s(settings), m_parts(decodeDateTime(value)) {}

    std::string run(std::string_view pattern) {
        write(pattern.empty() ? std::string_view("c") : pattern, 0);
        return m_out.take();
    }

private:
    void write(std::string_view p, int depth);
    void writeNested(std::string_view pattern, int depth) {
        if (depth == 0) write(pattern, 1);
    }
    void writeName(const std::string* names, int count, int index) {
        if (index >= 1 && index <= count) m_out.append(names[index - 1]);
    }
    int hour12() const {
        int h = m_parts.time.hour % 12;
        return h == 0 ? 12 : h;
    }

    const LocaleSettings& m_s;
    DateTimeParts m_parts;
    CappedText m_out;
};

void PatternWriter::write(std::string_view p, int depth) {
    const TimeOfDay& t = m_parts.time;
    char lastToken = 0;
    bool amPmWritten = false;
    std::size_t i = 0;
    while (i < p.size() && !m_out.full()) {
        char c = p[i];
        if (!isLetter(c)) {
            if (c == '"' || c == '\'') {
                std::size_t close = p.find(c, i + 1);
                if (close == std::string_view::npos) close = p.size();  // unclosed: runs to the end
                m_out.append(p.substr(i + 1, close - (i + 1)));
                i = close + 1;
            } else if (c == '/') {
                m_out.append(*m_s.dateSeparator);
                ++i;
            } else if (c == ':') {
                m_out.append(*m_s.timeSeparator);
                ++i;
            } else {
                std::size_t end = i + 1;
                while (end < p.size() && !isLetter(p[end]) && p[end] != '"' && p[end] != '\'' && p[end] != '/' &&
                       p[end] != ':')
                    ++end;
                m_out.append(p.substr(i, end - i));
                i = end;
            }
            continue;
        }
        std::size_t run = 1;
        while (i + run < p.size() && p[i + run] == c) ++run;
        const char token = upper(c);
        std::size_t used = run;
        switch (token) {
            case 'Y':
                if (run <= 2)
                    m_out.appendNumber(m_parts.year % 100, 2);
                else
                    m_out.appendNumber(m_parts.year, 4);
                break;
            case 'M':
                if (lastToken == 'H')
                    m_out.appendNumber(t.minute, run == 1 ? 1 : 2);
                else if (run <= 2)
                    m_out.appendNumber(m_parts.month, int(run));
                else if (run == 3)
                    writeName(m_s.shortMonthNames.data(), 12, m_parts.month);
                else
                    writeName(m_s.longMonthNames.data(), 12, m_parts.month);
                break;
            case 'D':
                if (run <= 2)
                    m_out.appendNumber(m_parts.day, int(run));
                else if (run == 3)
                    writeName(m_s.shortDayNames.data(), 7, m_parts.dayOfWeek);
                else if (run == 4)
                    writeName(m_s.longDayNames.data(), 7, m_parts.dayOfWeek);
                else
                    writeNested(run == 5 ? m_s.shortDateFormat : m_s.longDateFormat, depth);
                break;
            case 'H': {
                bool twelve = amPmWritten || amPmFollows(p, i + run);
                m_out.appendNumber(twelve ? hour12() : t.hour, run == 1 ? 1 : 2);
                break;
            }
            case 'N':
                m_out.appendNumber(t.minute, run == 1 ? 1 : 2);
                break;
            case 'S':
                m_out.appendNumber(t.second, run == 1 ? 1 : 2);
                break;
            case 'Z':
                m_out.appendNumber(t.millisecond, int(std::min<std::size_t>(run, 3)));
                break;
            case 'T':
                writeNested(run == 1 ? m_s.shortTimeFormat : m_s.longTimeFormat, depth);
                break;
            case 'C':
                if (depth == 0) {
                    write(m_s.shortDateFormat, 1);
                    if (t.hour != 0 || t.minute != 0 || t.second != 0) {
                        m_out.append(" ");
                        write(m_s.longTimeFormat, 1);
                    }
                }
                break;
            case 'A': {
                bool morning = t.hour < 12;
                if (startsWithWord(p, i, "AM/PM")) {
                    m_out.append(p.substr(morning ? i : i + 3, 2));
                    used = 5, amPmWritten = true;
                } else if (startsWithWord(p, i, "A/P")) {
                    m_out.append(p.substr(morning ? i : i + 2, 1));
                    used = 3, amPmWritten = true;
                } else if (startsWithWord(p, i, "AMPM")) {
                    m_out.append(morning ? m_s.timeAMString : m_s.timePMString);
                    used = 4, amPmWritten = true;
                } else if (run >= 4) {
                    writeName(m_s.longDayNames.data(), 7, m_parts.dayOfWeek);
                    used = 4;
                } else if (run == 3) {
                    writeName(m_s.shortDayNames.data(), 7, m_parts.dayOfWeek);
                } else {
                    m_out.append(p.substr(i, 1));
                    used = 1;
                }
                break;
            }
            default:
                m_out.append(p.substr(i, run));
                break;
        }
        lastToken = token;
        i += used;
    }
}

}  // namespace

DateTimeFormat::DateTimeFormat(const LocaleSettings& locale) : m_settings(locale) {
    fillNames(m_settings.longMonthNames, englishLongMonths);
    fillNames(m_settings.shortMonthNames, englishShortMonths);
    fillNames(m_settings.longDayNames, englishLongDays);
    fillNames(m_settings.shortDayNames, englishShortDays);
    m_settings.timeSeparator = firstCharacter(locale.timeSeparator, ":");
    m_settings.dateSeparator = firstCharacter(locale.dateSeparator, "/");
    fillText(m_settings.timeAMString, "am");
    fillText(m_settings.timePMString, "pm");
    fillText(m_settings.shortDateFormat, "m/d/yy");
    fillText(m_settings.longDateFormat, "mmmm d, yyyy");
    fillText(m_settings.shortTimeFormat, "h:mm AMPM");
    fillText(m_settings.longTimeFormat, "h:mm:ss AMPM");
}

std::string DateTimeFormat::format(std::string_view pattern, TDateTime value) const {
    return PatternWriter(m_settings, value).run(pattern);
}

}  // namespace hl
