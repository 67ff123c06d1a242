#include "platform/posix/posix_locale.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace hl {
namespace {

// The locale name LC_TIME takes from the environment, by the usual precedence.
std::string environmentTimeLocale() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "C";
}

// A C library locale object, freed when it leaves scope.
class LocaleHandle {
public:
    explicit LocaleHandle(const std::string& name) : m_locale(newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name.c_str(), nullptr)) {}
    ~LocaleHandle() {
        if (m_locale) freelocale(m_locale);
    }
    LocaleHandle(const LocaleHandle&) = delete;
    LocaleHandle& operator=(const LocaleHandle&) = delete;

    bool valid() const { return m_locale != nullptr; }
    std::string item(nl_item which) const { return nl_langinfo_l(which, m_locale); }

private:
    locale_t m_locale;
};

// Converts text in the locale's character set to UTF-8 (empty when it cannot).
std::string toUtf8(const std::string& text, const std::string& codeset) {
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    if (ascii || codeset == "UTF-8" || codeset == "utf8") return text;
    iconv_t cd = iconv_open("UTF-8", codeset.c_str());
    if (cd == iconv_t(-1)) return {};
    std::string in = text, out(text.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == std::size_t(-1)) return {};
    out.resize(out.size() - outLeft);
    return out;
}

// One piece of a strftime format: a conversion letter, or literal text when 0.
struct FormatPiece {
    char conversion = 0;
    std::string literal;
};

// Takes a strftime format apart, the compound conversions expanded and the
// E and O modifiers dropped.
std::vector<FormatPiece> splitFormat(std::string_view format, const std::string& amPmTimeFormat, int depth = 0) {
    std::vector<FormatPiece> pieces;
    auto addLiteral = [&](std::string_view text) {
        if (pieces.empty() || pieces.back().conversion != 0) pieces.push_back({});
        pieces.back().literal.append(text);
    };
    auto expand = [&](std::string_view inner) {
        if (depth > 1) return;
        for (FormatPiece& p : splitFormat(inner, amPmTimeFormat, depth + 1)) {
            if (p.conversion == 0)
                addLiteral(p.literal);
            else
                pieces.push_back(p);
        }
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            addLiteral(format.substr(i, 1));
            continue;
        }
        char c = format[++i];
        if ((c == 'E' || c == 'O') && i + 1 < format.size()) c = format[++i];
        switch (c) {
            case '%': addLiteral("%"); break;
            case 'n': case 't': addLiteral(" "); break;
            case 'T': expand("%H:%M:%S"); break;
            case 'R': expand("%H:%M"); break;
            case 'r': expand(amPmTimeFormat); break;
            case 'D': expand("%m/%d/%y"); break;
            case 'F': expand("%Y-%m-%d"); break;
            default: pieces.push_back({c, {}}); break;
        }
    }
    return pieces;
}

bool isOneOf(char c, std::string_view set) { return c != 0 && set.find(c) != std::string_view::npos; }

// The literal text between the first two fields of the set that stand next
// to each other (empty when they touch); none when there is no such pair.
std::optional<std::string> separatorBetween(const std::vector<FormatPiece>& pieces, std::string_view firstSet,
                                            std::string_view secondSet) {
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        if (!isOneOf(pieces[i].conversion, firstSet)) continue;
        if (isOneOf(pieces[i + 1].conversion, secondSet)) return std::string();
        if (pieces[i + 1].conversion == 0 && i + 2 < pieces.size() && isOneOf(pieces[i + 2].conversion, secondSet))
            return pieces[i + 1].literal;
        return std::nullopt;
    }
    return std::nullopt;
}

// The formatter's token for a strftime conversion; empty when it has none.
std::string_view tokenFor(char conversion) {
    switch (conversion) {
        case 'd': return "dd";
        case 'e': return "d";
        case 'm': return "mm";
        case 'y': return "yy";
        case 'Y': return "yyyy";
        case 'b': case 'h': return "mmm";
        case 'B': return "mmmm";
        case 'a': return "ddd";
        case 'A': return "dddd";
        case 'H': return "hh";
        case 'k': return "h";
        case 'I': return "hh";
        case 'l': return "h";
        case 'M': return "nn";
        case 'S': return "ss";
        case 'p': case 'P': return "AMPM";
        default: return {};
    }
}

// Literal text as the formatter copies it: quoted when it holds letters,
// quotes or separator characters.
std::optional<std::string> quotedLiteral(const std::string& text) {
    bool special = false;
    for (char c : text)
        special = special || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '"' || c == '\'' || c == '/' || c == ':';
    if (!special) return text;
    if (text.find('"') == std::string::npos) return '"' + text + '"';
    if (text.find('\'') == std::string::npos) return '\'' + text + '\'';
    return std::nullopt;
}

// The formatter's pattern for a strftime format; literal text equal to the
// separator becomes the separator's token. None when a conversion has no token.
std::optional<std::string> toPattern(const std::vector<FormatPiece>& pieces, const std::optional<std::string>& separator,
                                     char separatorToken, bool withoutSeconds) {
    std::vector<std::string> parts;
    bool lastWasLiteral = false;
    for (const FormatPiece& piece : pieces) {
        if (piece.conversion == 0) {
            std::optional<std::string> text = separator && !separator->empty() && piece.literal == *separator
                                                  ? std::optional<std::string>(std::string(1, separatorToken))
                                                  : quotedLiteral(piece.literal);
            if (!text) return std::nullopt;
            parts.push_back(*text);
            lastWasLiteral = true;
            continue;
        }
        if (withoutSeconds && piece.conversion == 'S') {
            if (lastWasLiteral) parts.pop_back();
            lastWasLiteral = false;
            continue;
        }
        std::string_view token = tokenFor(piece.conversion);
        if (token.empty()) return std::nullopt;
        parts.emplace_back(token);
        lastWasLiteral = false;
    }
    std::string pattern;
    for (const std::string& part : parts) pattern += part;
    return pattern;
}

// The first character of a UTF-8 text.
std::string firstCharacter(const std::string& text) {
    if (text.empty()) return text;
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

}  // namespace

LocaleSettings readPosixLocale(const std::string& localeName) {
    LocaleSettings settings;
    LocaleHandle locale(localeName.empty() ? environmentTimeLocale() : localeName);
    if (!locale.valid()) return settings;
    const std::string codeset = locale.item(CODESET);
    auto text = [&](nl_item which) { return toUtf8(locale.item(which), codeset); };

    for (int i = 0; i < 12; ++i) {
#ifdef ALTMON_1
        settings.longMonthNames[std::size_t(i)] = text(nl_item(ALTMON_1 + i));  // the name standing alone
#else
        settings.longMonthNames[std::size_t(i)] = text(nl_item(MON_1 + i));
#endif
        settings.shortMonthNames[std::size_t(i)] = text(nl_item(ABMON_1 + i));
    }
    for (int i = 0; i < 7; ++i) {  // DAY_1 is Sunday
        settings.longDayNames[std::size_t(i)] = text(nl_item(DAY_1 + i));
        settings.shortDayNames[std::size_t(i)] = text(nl_item(ABDAY_1 + i));
    }
    settings.timeAMString = text(AM_STR);
    settings.timePMString = text(PM_STR);

    const std::string amPmTimeFormat = text(T_FMT_AMPM);
    std::vector<FormatPiece> date = splitFormat(text(D_FMT), amPmTimeFormat);
    std::vector<FormatPiece> time = splitFormat(text(T_FMT), amPmTimeFormat);
    if (auto separator = separatorBetween(date, "deymY", "deymY")) settings.dateSeparator = firstCharacter(*separator);
    if (auto separator = separatorBetween(time, "HIkl", "M")) settings.timeSeparator = firstCharacter(*separator);
    settings.shortDateFormat = toPattern(date, settings.dateSeparator, '/', false).value_or("");
    settings.longTimeFormat = toPattern(time, settings.timeSeparator, ':', false).value_or("");
    settings.shortTimeFormat = toPattern(time, settings.timeSeparator, ':', true).value_or("");
    return settings;
}

}  // namespace hl
