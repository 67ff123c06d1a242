#pragma once
// The font description shared by every layer.
#include <string>

#include "core/color.h"

namespace hl {

/// Character sets a definition may name; the raster backends ignore them.
enum class Charset : int { Ansi = 0, Default = 1 };

/// A font as drawn: face name, height in pixels (negative: character
/// height; positive: cell height), style and character set.
struct FontSpec {
    std::string name = "MS Sans Serif";
    int height = -11;
    bool bold = false;
    bool italic = false;
    Charset charset = Charset::Default;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

/// The font height for a size in points at the given pixels per inch:
/// -(points x ppi / 72), rounded to the nearest integer.
int heightFromPoints(int points, int pixelsPerInch);

}  // namespace hl
