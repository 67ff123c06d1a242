#pragma once
// The program icon's picture: a small clock face in sixteen colours.
#include <array>
#include <cstdint>

namespace hl {

/// A 32 x 32 picture of palette indexes, with a transparency mask.
struct IconPicture {
    static constexpr int kSize = 32;
    std::array<std::array<std::uint8_t, 3>, 16> palette{};   // red, green, blue
    std::array<std::array<std::uint8_t, kSize>, kSize> index{};  // [y][x]
    std::array<std::array<bool, kSize>, kSize> transparent{};    // [y][x]
};

/// The clock face at ten past ten: a purple rim, the pale pink ground of the
/// saver, hour marks, hour and minute hands, a red second hand and a centre disc.
IconPicture drawClockIcon();

}  // namespace hl
