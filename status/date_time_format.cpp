#include "status/date_time_format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "core/rounding.h"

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

// The fields a number step writes.
enum Field : std::uint8_t { YearOfCentury, Year, Month, Day, Hour, Hour12, Minute, Second, Millisecond };
// The lists of names a name step writes from.
enum Names : std::uint8_t { LongMonths, ShortMonths, LongDays, ShortDays };

// A character takes at most four bytes: the bytes written past these hold
// no character of the first maxLength.
constexpr std::size_t kMaxBytes = 4 * DateTimeFormat::maxLength;

// The bytes after the texts the steps copy, so that each can be copied as
// one block of this size.
constexpr std::size_t kTextPadding = 16;

// The text being written, in a buffer of kMaxBytes; what does not fit is dropped.
class TextBuffer {
public:
    bool full() const { return m_size == kMaxBytes; }
    void append(const char* text, std::size_t size) {
        // Byte by byte: the pieces are a few bytes long, shorter than a call.
        size = std::min(size, kMaxBytes - m_size);
        for (std::size_t i = 0; i < size; ++i) m_bytes[m_size + i] = text[i];
        m_size += size;
    }
    // A text of the pattern's: its bytes are followed by at least
    // kTextPadding more, so a short one is copied as one block.
    void appendPadded(const char* text, std::size_t size) {
        if (size <= kTextPadding && m_size + kTextPadding <= kMaxBytes) {
            std::memcpy(m_bytes + m_size, text, kTextPadding);
            m_size += size;
            return;
        }
        append(text, size);
    }
    // A number in decimal, zero-filled on the left to at least minDigits digits.
    void appendNumber(std::int64_t value, int minDigits) {
        if (value >= 0 && value < 100 && minDigits <= 2 && m_size + 2 <= kMaxBytes) {
            // The common case, a field of the time of day, without a division loop.
            if (value >= 10 || minDigits == 2) m_bytes[m_size++] = char('0' + value / 10);
            m_bytes[m_size++] = char('0' + value % 10);
            return;
        }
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
        append(p, std::size_t(end - p));
    }
    // The text, cut after its maxLength-th character.
    std::string take() const {
        std::size_t size = m_size, characters = 0;
        if (size > std::size_t(DateTimeFormat::maxLength)) {
            for (size = 0; size < m_size; ++size) {
                if ((static_cast<unsigned char>(m_bytes[size]) & 0xC0) == 0x80) continue;  // continuation byte
                if (characters == std::size_t(DateTimeFormat::maxLength)) break;
                ++characters;
            }
        }
        return std::string(m_bytes, size);
    }

private:
    char m_bytes[kMaxBytes];
    std::size_t m_size = 0;
};

int hour12(int hour) {
    int h = hour % 12;
    return h == 0 ? 12 : h;
}

}  // namespace

void DateTimeFormat::addText(std::string_view text) {
    if (text.empty()) return;
    // A text that follows a text joins it, unless a skip lies between them.
    if (m_steps.size() > m_joinFrom && m_steps.back().kind == Step::Text) {
        m_texts.append(text);
        m_steps.back().size += std::uint32_t(text.size());
        return;
    }
    Step step;
    step.kind = Step::Text;
    step.at = std::uint32_t(m_texts.size());
    step.size = std::uint32_t(text.size());
    m_texts.append(text);
    m_steps.push_back(step);
}

void DateTimeFormat::addAmPm(std::string_view morning, std::string_view afternoon) {
    Step step;
    step.kind = Step::AmPm;
    step.at = std::uint32_t(m_texts.size());
    step.size = std::uint32_t(morning.size());
    m_texts.append(morning);
    step.pmAt = std::uint32_t(m_texts.size());
    step.pmSize = std::uint32_t(afternoon.size());
    m_texts.append(afternoon);
    m_steps.push_back(step);
}

void DateTimeFormat::addNumber(int field, int digits) {
    Step step;
    step.kind = Step::Number;
    step.what = std::uint8_t(field);
    step.digits = std::uint8_t(digits);
    m_steps.push_back(step);
}

void DateTimeFormat::addName(int names) {
    Step step;
    step.kind = Step::Name;
    step.what = std::uint8_t(names);
    m_steps.push_back(step);
}

void DateTimeFormat::read(std::string_view pattern) {
    m_pattern.assign(pattern);
    m_read = true;
    m_steps.clear();
    m_texts.clear();
    m_joinFrom = 0;
    readPattern(pattern.empty() ? std::string_view("c") : pattern, 0);
    m_texts.append(kTextPadding, '\0');
}

// Reads a pattern into steps; a pattern read for a token of another pattern
// is one level deep and reads no further patterns.
void DateTimeFormat::readPattern(std::string_view p, int depth) {
    PatternState state;
    std::size_t i = 0;
    while (i < p.size()) {
        if (!isLetter(p[i])) {
            i = readLiteral(p, i);
            continue;
        }
        std::size_t run = 1;
        while (i + run < p.size() && p[i + run] == p[i]) ++run;
        const char token = upper(p[i]);
        i += readField(p, i, run, depth, state);
        state.lastToken = token;
    }
}

std::size_t DateTimeFormat::readLiteral(std::string_view p, std::size_t i) {
    const char c = p[i];
    if (c == '"' || c == '\'') {
        std::size_t close = p.find(c, i + 1);
        if (close == std::string_view::npos) close = p.size();  // unclosed: runs to the end
        addText(p.substr(i + 1, close - (i + 1)));
        return close + 1;
    }
    if (c == '/') {
        addText(*m_settings.dateSeparator);
        return i + 1;
    }
    if (c == ':') {
        addText(*m_settings.timeSeparator);
        return i + 1;
    }
    std::size_t end = i + 1;
    while (end < p.size() && !isLetter(p[end]) && p[end] != '"' && p[end] != '\'' && p[end] != '/' && p[end] != ':')
        ++end;
    addText(p.substr(i, end - i));
    return end;
}

std::size_t DateTimeFormat::readField(std::string_view p, std::size_t i, std::size_t run, int depth,
                                      PatternState& state) {
    // Nested patterns are read one level deep only.
    auto nested = [&](std::string_view pattern) {
        if (depth == 0) readPattern(pattern, 1);
    };
    switch (upper(p[i])) {
        case 'Y':
            if (run <= 2)
                addNumber(YearOfCentury, 2);
            else
                addNumber(Year, 4);
            break;
        case 'M':
            if (state.lastToken == 'H')
                addNumber(Minute, run == 1 ? 1 : 2);
            else if (run <= 2)
                addNumber(Month, int(run));
            else
                addName(run == 3 ? ShortMonths : LongMonths);
            break;
        case 'D':
            if (run <= 2)
                addNumber(Day, int(run));
            else if (run == 3)
                addName(ShortDays);
            else if (run == 4)
                addName(LongDays);
            else
                nested(run == 5 ? m_settings.shortDateFormat : m_settings.longDateFormat);
            break;
        case 'H': {
            const bool twelve = state.amPmWritten || amPmFollows(p, i + run);
            addNumber(twelve ? Hour12 : Hour, run == 1 ? 1 : 2);
            break;
        }
        case 'N': addNumber(Minute, run == 1 ? 1 : 2); break;
        case 'S': addNumber(Second, run == 1 ? 1 : 2); break;
        case 'Z': addNumber(Millisecond, int(std::min<std::size_t>(run, 3))); break;
        case 'T': nested(run == 1 ? m_settings.shortTimeFormat : m_settings.longTimeFormat); break;
        case 'C':
            if (depth == 0) readDateAndTime();
            break;
        case 'A': return readAmPmField(p, i, run, state);
        default: addText(p.substr(i, run)); break;
    }
    return run;
}

std::size_t DateTimeFormat::readAmPmField(std::string_view p, std::size_t i, std::size_t run, PatternState& state) {
    if (startsWithWord(p, i, "AM/PM")) {
        addAmPm(p.substr(i, 2), p.substr(i + 3, 2));
        state.amPmWritten = true;
        return 5;
    }
    if (startsWithWord(p, i, "A/P")) {
        addAmPm(p.substr(i, 1), p.substr(i + 2, 1));
        state.amPmWritten = true;
        return 3;
    }
    if (startsWithWord(p, i, "AMPM")) {
        addAmPm(m_settings.timeAMString, m_settings.timePMString);
        state.amPmWritten = true;
        return 4;
    }
    if (run >= 4) {
        addName(LongDays);
        return 4;
    }
    if (run == 3) {
        addName(ShortDays);
        return 3;
    }
    addText(p.substr(i, 1));
    return 1;
}

void DateTimeFormat::readDateAndTime() {
    readPattern(m_settings.shortDateFormat, 1);
    // The blank and the long time are skipped at midnight.
    const std::size_t skip = m_steps.size();
    m_steps.push_back(Step{.kind = Step::SkipAtMidnight});
    m_joinFrom = m_steps.size();
    addText(" ");
    readPattern(m_settings.longTimeFormat, 1);
    m_steps[skip].size = std::uint32_t(m_steps.size() - skip - 1);
    m_joinFrom = m_steps.size();
}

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

// The value taken apart; the calendar date is worked out again only when
// the day is not that of the last value.
const DateTimeParts& DateTimeFormat::split(TDateTime value) {
    constexpr std::int64_t msPerDay = 86'400'000;
    const std::int64_t ms = roundHalfEven(static_cast<long double>(value) * msPerDay);
    if (ms < 0 || ms / msPerDay != m_day) {
        m_parts = decodeDateTime(value);
        m_day = ms < 0 ? -1 : ms / msPerDay;
        return m_parts;
    }
    const std::int64_t t = ms % msPerDay;
    m_parts.time = TimeOfDay{int(t / 3'600'000), int(t / 60'000 % 60), int(t / 1000 % 60), int(t % 1000)};
    return m_parts;
}

bool DateTimeFormat::writesMilliseconds() const {
    for (const Step& step : m_steps)
        if (step.kind == Step::Number && step.what == Millisecond) return true;
    return false;
}

std::string DateTimeFormat::format(std::string_view pattern, TDateTime value) {
    if (!m_read || pattern != m_pattern) read(pattern);
    const DateTimeParts& parts = split(value);
    const TimeOfDay& t = parts.time;
    const std::int64_t fields[] = {parts.year % 100, parts.year, parts.month, parts.day,      t.hour,
                                   hour12(t.hour),  t.minute,   t.second,    t.millisecond};
    const bool knownMonth = parts.month >= 1 && parts.month <= 12;
    const bool knownDay = parts.dayOfWeek >= 1 && parts.dayOfWeek <= 7;
    const std::string* names[] = {knownMonth ? &m_settings.longMonthNames[std::size_t(parts.month - 1)] : nullptr,
                                  knownMonth ? &m_settings.shortMonthNames[std::size_t(parts.month - 1)] : nullptr,
                                  knownDay ? &m_settings.longDayNames[std::size_t(parts.dayOfWeek - 1)] : nullptr,
                                  knownDay ? &m_settings.shortDayNames[std::size_t(parts.dayOfWeek - 1)] : nullptr};
    const bool morning = t.hour < 12;
    const bool midnight = t.hour == 0 && t.minute == 0 && t.second == 0;
    const char* texts = m_texts.data();
    TextBuffer out;
    for (std::size_t i = 0; i < m_steps.size() && !out.full(); ++i) {
        const Step& step = m_steps[i];
        switch (step.kind) {
            case Step::Text:
                out.appendPadded(texts + step.at, step.size);
                break;
            case Step::Number:
                out.appendNumber(fields[step.what], step.digits);
                break;
            case Step::Name:
                if (const std::string* name = names[step.what]) out.append(name->data(), name->size());
                break;
            case Step::AmPm:
                if (morning)
                    out.appendPadded(texts + step.at, step.size);
                else
                    out.appendPadded(texts + step.pmAt, step.pmSize);
                break;
            case Step::SkipAtMidnight:
                if (midnight) i += step.size;
                break;
        }
    }
    return out.take();
}

}  // namespace hl
