#pragma once
// Writing Date/time values by patterns such as "mmmm . dd . yyyy hh:nn:ss am/pm".
#include <string>
#include <string_view>

#include "core/date_time.h"
#include "core/locale_settings.h"

namespace hl {

/// Writes Date/time values by patterns with one locale's names, separators,
/// morning and afternoon strings and date and time patterns. Every entry the
/// locale leaves empty (or absent, for the separators) takes its English default.
class DateTimeFormat {
public:
    /// The most characters a written text holds; the rest is dropped.
    static constexpr int maxLength = 256;

    explicit DateTimeFormat(const LocaleSettings& locale = {});

    /// The value written by the pattern, UTF-8; an empty pattern is taken as "c".
    std::string format(std::string_view pattern, TDateTime value) const;

    /// The entries in use, defaults filled in; each separator is one
    /// character or empty.
    const LocaleSettings& settings() const { return m_settings; }

private:
    LocaleSettings m_settings;
};

}  // namespace hl
