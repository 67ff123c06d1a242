#pragma once
// The user's locale entries the date/time formatter reads.
#include <array>
#include <optional>
#include <string>

namespace hl {

/// Names, separators and patterns from the user's locale, UTF-8. An empty
/// entry means the locale gives none; the formatter then uses its default.
struct LocaleSettings {
    std::array<std::string, 12> longMonthNames;
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 7> longDayNames;   // Sunday first
    std::array<std::string, 7> shortDayNames;  // Sunday first
    // Absent: the locale gives none. Present but empty: nothing is written.
    // Only the first character is used.
    std::optional<std::string> timeSeparator;
    std::optional<std::string> dateSeparator;
    std::string timeAMString, timePMString;
    std::string shortDateFormat, longDateFormat;
    std::string shortTimeFormat, longTimeFormat;
};

}  // namespace hl
