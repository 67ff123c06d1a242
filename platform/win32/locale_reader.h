#pragma once
// The user's locale entries as the Windows national language support gives them.
#include "core/locale_settings.h"

namespace hl {

/// Reads month and day names, separators, the morning and afternoon strings
/// and the date and time patterns of the user's default locale. Time patterns
/// are put into the formatter's letters: "t" and "tt" (the marker) become
/// "AMPM" and "H" becomes "h", the 24-hour clock following from the marker's absence.
LocaleSettings readUserLocale();

}  // namespace hl
