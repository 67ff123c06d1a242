#pragma once
// Colour shading in hue, saturation and lightness terms: the frame colours of
// the status pane are derived from its base colours with these.
#include <cstdint>
#include <functional>

#include "core/color.h"

namespace hl {

/// Gives the current RGB of a system colour from its index.
using SystemColorLookup = std::function<Rgb(int index)>;

/// Hue, saturation and lightness, each a byte.
struct HueSatLum {
    std::uint8_t h = 0, s = 0, l = 0;
    friend bool operator==(HueSatLum, HueSatLum) = default;
};

/// The RGB of a colour, a system colour looked up as it stands now.
Rgb resolveColor(TColor c, const SystemColorLookup& systemColor);

/// Hue, saturation and lightness of a colour, each on a scale of 0 to 240.
HueSatLum HueSatLumOf(TColor c, const SystemColorLookup& systemColor);

/// The colour of a hue on a scale of 0 to 239 and a saturation and
/// lightness on 0 to 240 (a lightness above 240 still gives white).
TColor ColorFromHueSatLum(int h, int s, int l);

/// The colour with its lightness raised by n (0 to 255).
TColor LightenColor(TColor c, int n, const SystemColorLookup& systemColor);

/// The colour with its lightness lowered by n (0 to 255).
TColor DarkenColor(TColor c, int n, const SystemColorLookup& systemColor);

/// Lightens (amount > 0) or darkens (amount < 0) by the amount modulo 256.
/// An amount of 0 gives the colour back as it was, a system colour
/// included; clNone stays clNone, there being nothing to shade.
TColor ShiftLightness(TColor c, std::int32_t amount, const SystemColorLookup& systemColor);

}  // namespace hl
