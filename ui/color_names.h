#pragma once
// The names of colours a window definition may use.
#include <optional>
#include <string_view>

#include "core/color.h"

namespace hl {

/// The colour of a name such as clWhite or clBtnFace (case-insensitive).
std::optional<TColor> colorFromName(std::string_view name);

}  // namespace hl
