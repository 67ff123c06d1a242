#include "platform/win32/locale_reader.h"

#include <optional>
#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32/win_api.h"

namespace hl {

namespace {

#ifndef LOCALE_SSHORTTIME
#define LOCALE_SSHORTTIME 0x00000079
#endif

/// One entry of the user's locale; nullopt when the locale has none.
std::optional<std::string> entry(LCTYPE type) {
    wchar_t buffer[256] = {};
    int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 256);
    if (length <= 0) return std::nullopt;
    return toUtf8(std::wstring_view(buffer, std::size_t(length - 1)));
}

std::string entryOrEmpty(LCTYPE type) { return entry(type).value_or(std::string()); }

/// A Windows time pattern in the formatter's letters. Quoted text is kept as it is.
std::string timePattern(const std::string& windows) {
    std::string out;
    char quote = 0;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        char c = windows[i];
        if (quote) {
            if (c == quote) quote = 0;
            out += c;
        } else if (c == '\'' || c == '"') {
            quote = c;
            out += c;
        } else if (c == 't') {
            while (i + 1 < windows.size() && windows[i + 1] == 't') ++i;
            out += "AMPM";
        } else if (c == 'H') {
            out += 'h';
        } else {
            out += c;
        }
    }
    return out;
}

/// The long time pattern without its seconds: the short one, for locales that give none.
std::string withoutSeconds(const std::string& pattern) {
    std::size_t s = pattern.find('s');
    if (s == std::string::npos) return pattern;
    std::size_t from = s;
    while (from > 0 && pattern[from - 1] != 'm') --from;
    std::size_t to = s;
    while (to < pattern.size() && pattern[to] == 's') ++to;
    return pattern.substr(0, from) + pattern.substr(to);
}

}  // namespace

LocaleSettings readUserLocale() {
    LocaleSettings locale;
    for (int i = 0; i < 12; ++i) {
        locale.longMonthNames[std::size_t(i)] = entryOrEmpty(LCTYPE(LOCALE_SMONTHNAME1 + i));
        locale.shortMonthNames[std::size_t(i)] = entryOrEmpty(LCTYPE(LOCALE_SABBREVMONTHNAME1 + i));
    }
    // The locale numbers its days from Monday; they are kept from Sunday.
    for (int i = 0; i < 7; ++i) {
        std::size_t sundayFirst = std::size_t((i + 1) % 7);
        locale.longDayNames[sundayFirst] = entryOrEmpty(LCTYPE(LOCALE_SDAYNAME1 + i));
        locale.shortDayNames[sundayFirst] = entryOrEmpty(LCTYPE(LOCALE_SABBREVDAYNAME1 + i));
    }
    locale.timeSeparator = entry(LOCALE_STIME);
    locale.dateSeparator = entry(LOCALE_SDATE);
    locale.timeAMString = entryOrEmpty(LOCALE_S1159);
    locale.timePMString = entryOrEmpty(LOCALE_S2359);
    locale.shortDateFormat = entryOrEmpty(LOCALE_SSHORTDATE);
    locale.longDateFormat = entryOrEmpty(LOCALE_SLONGDATE);
    if (auto longTime = entry(LOCALE_STIMEFORMAT)) {
        locale.longTimeFormat = timePattern(*longTime);
        auto shortTime = entry(LOCALE_SSHORTTIME);
        locale.shortTimeFormat = shortTime ? timePattern(*shortTime) : withoutSeconds(locale.longTimeFormat);
    }
    return locale;
}

}  // namespace hl
