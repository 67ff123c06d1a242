/*
 * Makes colours lighter or darker by way of hue, saturation and lightness. A colour is first
 * resolved to plain RGB, through the lookup if it is a system colour, then converted to three
 * values from 0 to 240, shifted in lightness and converted back.
 */
#include "status/color_shading.h"

#include <algorithm>
#include <cstdlib>

#include "core/rounding.h"

namespace hl {
namespace {

std::uint8_t nearestByte(double v) { return std::uint8_t(std::clamp<std::int64_t>(roundHalfEven(v), 0, 255)); }

std::uint8_t channelByte(double channel) { return nearestByte(std::clamp(channel, 0.0, 1.0) * 255.0); }

}  // namespace

Rgb resolveColor(TColor c, const SystemColorLookup& systemColor) {
    return isSystemColor(c) ? systemColor(systemColorIndex(c)) : plainRgb(c);
}

HueSatLum HueSatLumOf(TColor c, const SystemColorLookup& systemColor) {
    Rgb rgb = resolveColor(c, systemColor);
    double r = rgb.r / 255.0, g = rgb.g / 255.0, b = rgb.b / 255.0;
    double max = std::max({r, g, b}), min = std::min({r, g, b});
    double lum = (max + min) / 2;
    double hue = 0, sat = 0;
    // A grey has no spread between its channels; hue and saturation stay 0, which also avoids
    // dividing by zero.
    if (max != min) {
        double d = max - min;
        sat = lum < 0.5 ? d / (max + min) : d / (2 - max - min);
        if (r == max)
            hue = (g - b) / d;
        else if (g == max)
            hue = 2 + (b - r) / d;
        else
            hue = 4 + (r - g) / d;
        hue /= 6;
        // Hue is a circle, so a negative value wraps round. For red and blue both at full, (0 - 1)
        // / 1 / 6 is about -0.167, which becomes 0.833 and is stored as 200.
        if (hue < 0) hue += 1;
    }
    return HueSatLum{nearestByte(hue * 240), nearestByte(sat * 240), nearestByte(lum * 240)};
}

TColor ColorFromHueSatLum(int h, int s, int l) {
    double hue = h / 239.0, sat = s / 240.0, lum = l / 240.0;
    double m2 = lum < 0.5 ? lum * (1 + sat) : lum + sat - lum * sat;
    // Black leaves here, before the division by m2 below.
    if (m2 <= 0) return clBlack;
    double m1 = 2 * lum - m2;
    // q is the sixth of the colour circle and f the position within it. At saturation 0, m1 equals
    // m2, so v is 0 and all three channels come out equal to the lightness.
    int q = int(6 * hue);
    double f = 6 * hue - q;
    double v = m2 * ((m2 - m1) / m2) * f;
    double up = m1 + v, down = m2 - v;
    double r, g, b;
    switch (q) {
        case 1: r = down, g = m2, b = m1; break;
        case 2: r = m1, g = m2, b = up; break;
        case 3: r = m1, g = down, b = m2; break;
        case 4: r = up, g = m1, b = m2; break;
        case 5: r = m2, g = m1, b = down; break;
        default: r = m2, g = up, b = m1; break;  // q = 0, and q = 6 at the top of the hue scale
    }
    return RGB(channelByte(r), channelByte(g), channelByte(b));
}

TColor LightenColor(TColor c, int n, const SystemColorLookup& systemColor) {
    HueSatLum hsl = HueSatLumOf(c, systemColor);
    // Lightness above 240 is allowed: each channel then reaches 1 or more, and channelByte clamps
    // it to white.
    return ColorFromHueSatLum(hsl.h, hsl.s, std::min(hsl.l + n, 255));
}

TColor DarkenColor(TColor c, int n, const SystemColorLookup& systemColor) {
    HueSatLum hsl = HueSatLumOf(c, systemColor);
    return ColorFromHueSatLum(hsl.h, hsl.s, std::max(hsl.l - n, 0));
}

TColor ShiftLightness(TColor c, std::int32_t amount, const SystemColorLookup& systemColor) {
    // Returning early spares the colour the rounding of a conversion there and back.
    if (amount == 0 || c == clNone) return c;
    // In 64 bits even the smallest 32-bit amount can be negated. The shift wraps at 256, so 300
    // lightens by 44 and -300 darkens by 44.
    std::int64_t a = amount;
    if (a > 0) return LightenColor(c, int(a % 256), systemColor);
    return DarkenColor(c, int(-a % 256), systemColor);
}

}  // namespace hl
