#pragma once
// The names of the standard cursors a window definition may use.
#include <optional>
#include <string_view>

#include "ui/types.h"

namespace hl {

/// The cursor of a name such as crDefault or crHandPoint (case-insensitive).
std::optional<TCursor> cursorFromName(std::string_view name);

}  // namespace hl
