#pragma once
// The user's date and time conventions as the C library's locale gives them.
#include <string>

#include "core/locale_settings.h"

namespace hl {

/// The LC_TIME locale's month and day names, morning and afternoon strings,
/// separators and date and time patterns, UTF-8. `localeName` empty means
/// the user's locale from the environment (LC_ALL, LC_TIME, LANG). Entries the
/// locale does not give, or gives in a shape the formatter cannot follow, stay
/// empty; a locale that is not installed gives all entries empty.
LocaleSettings readPosixLocale(const std::string& localeName = "");

}  // namespace hl
