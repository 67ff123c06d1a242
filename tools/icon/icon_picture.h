#pragma once
// The program icon's picture: a small clock face, drawn from one description
// at any size.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace hl {

/// The icon's sixteen colours (red, green, blue), as the 16-colour image holds them.
using IconPalette = std::array<std::array<std::uint8_t, 3>, 16>;
const IconPalette& iconPalette();

/// The palette index of the clock face at a point, in the 32 x 32 units of
/// the design (0,0 the top left corner); nothing outside the face. The face
/// at ten past ten: a purple rim, the pale pink ground of the saver, hour
/// marks, hour and minute hands, a red second hand and a centre disc.
std::optional<std::uint8_t> iconColourAt(double x, double y);

/// A 32 x 32 picture of palette indexes, with a transparency mask.
struct IconPicture {
    static constexpr int kSize = 32;
    IconPalette palette{};
    std::array<std::array<std::uint8_t, kSize>, kSize> index{};  // [y][x]
    std::array<std::array<bool, kSize>, kSize> transparent{};    // [y][x]
};

/// The face in sixteen colours, each pixel the colour at its centre.
IconPicture drawClockIcon();

/// A square picture in full colour with transparency, rows top first.
struct IconImage {
    int size = 0;
    std::vector<std::array<std::uint8_t, 4>> pixels;  // red, green, blue, alpha
};

/// The face at `size` x `size` pixels, each pixel the mean of 8 x 8 samples
/// (its alpha the share of them on the face): smooth edges at any size.
IconImage drawClockIcon(int size);

}  // namespace hl
