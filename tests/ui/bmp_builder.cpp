/*
 * Builds 8-bit bitmap files byte by byte: the headers, a colour table of 256 entries and then the
 * pixel rows, each pixel an index into the table. withLength puts a length in front of such a
 * file.
 */
#include "tests/ui/bmp_builder.h"

#include <algorithm>
#include <stdexcept>

namespace hl::test {

namespace {

// Stores the low byte first: 1078, which is 0x436, becomes 36 04 00 00. The vector must already
// reach at + 4.
void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

void put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out[at] = std::uint8_t(v);
    out[at + 1] = std::uint8_t(v >> 8);
}

}  // namespace

std::vector<std::uint8_t> makeBmp(const Image& image) {
    std::vector<Rgb> palette;
    // Colours enter the table in order of first appearance, so the top left pixel has index 0.
    for (const Rgb& c : image.pixels)
        if (std::find(palette.begin(), palette.end(), c) == palette.end()) palette.push_back(c);
    if (palette.size() > 256) throw std::invalid_argument("more than 256 colours");
    // Rows are padded to a multiple of four bytes: width 3 gives 4, width 5 gives 8.
    const std::size_t stride = (std::size_t(image.width) + 3) & ~std::size_t(3);
    // The table has its full 256 entries however few colours are used, so the pixels start at
    // 1078.
    const std::size_t offset = 14 + 40 + 256 * 4;
    std::vector<std::uint8_t> out(offset + stride * std::size_t(image.height));
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, std::uint32_t(out.size()));
    put32(out, 10, std::uint32_t(offset));
    put32(out, 14, 40);
    put32(out, 18, std::uint32_t(image.width));
    put32(out, 22, std::uint32_t(image.height));
    put16(out, 26, 1);
    put16(out, 28, 8);
    put32(out, 34, std::uint32_t(stride * std::size_t(image.height)));
    for (std::size_t i = 0; i < palette.size(); ++i) {
        out[54 + i * 4] = palette[i].b;
        out[54 + i * 4 + 1] = palette[i].g;
        out[54 + i * 4 + 2] = palette[i].r;
    }
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const auto index = std::find(palette.begin(), palette.end(), image.at(x, y)) - palette.begin();
            // Rows are stored bottom-up: in an image two rows high, y = 0 goes to stored row 1.
            out[offset + stride * std::size_t(image.height - 1 - y) + std::size_t(x)] = std::uint8_t(index);
        }
    return out;
}

std::vector<std::uint8_t> withLength(const std::vector<std::uint8_t>& file) {
    std::vector<std::uint8_t> out(4 + file.size());
    put32(out, 0, std::uint32_t(file.size()));
    std::copy(file.begin(), file.end(), out.begin() + 4);
    return out;
}

}  // namespace hl::test
