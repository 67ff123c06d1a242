#pragma once
// Colours as the components store them, and the plain RGB they resolve to.
#include <cstdint>

namespace hl {

/// A stored colour: 0x00BBGGRR for a plain colour (red in the lowest byte),
/// 0xFF0000nn for system colour nn, or clNone.
using TColor = std::int32_t;

/// A colour resolved to red, green and blue, ready for drawing.
struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

constexpr TColor RGB(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
constexpr TColor systemColor(int index) { return TColor(0xFF000000u | unsigned(index)); }
constexpr bool isSystemColor(TColor c) { return (std::uint32_t(c) >> 24) == 0xFF; }
constexpr int systemColorIndex(TColor c) { return int(std::uint32_t(c) & 0xFF); }
/// The RGB of a plain colour (the high byte is ignored).
constexpr Rgb plainRgb(TColor c) {
    return Rgb{std::uint8_t(c & 0xFF), std::uint8_t((c >> 8) & 0xFF), std::uint8_t((c >> 16) & 0xFF)};
}
constexpr TColor toColor(Rgb c) { return RGB(c.r, c.g, c.b); }

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clBlack = 0;
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clPurple = RGB(128, 0, 128);

constexpr TColor clWindow = systemColor(5);
constexpr TColor clWindowText = systemColor(8);
constexpr TColor clHighlight = systemColor(13);
constexpr TColor clBtnFace = systemColor(15);
constexpr TColor clBtnShadow = systemColor(16);
constexpr TColor clBtnText = systemColor(18);
constexpr TColor clBtnHighlight = systemColor(20);
constexpr TColor cl3DDkShadow = systemColor(21);
constexpr TColor cl3DLight = systemColor(22);

/// The classic Windows colour scheme, used where the platform has none of its own.
Rgb classicSystemColor(int index);

}  // namespace hl
