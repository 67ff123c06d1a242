/*
 * Decodes an 8-bit uncompressed Windows bitmap into an Image with its top row first. readBmp
 * checks the header fields, then that the colour table and all pixel rows lie within the data, and
 * only then allocates the image and looks up each pixel's colour. All access goes through Reader,
 * so a short file ends in an exception and not in a read past the end.
 */
#include "ui/bmp_reader.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace hl {

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t infoHeaderSize = 40;

/// Little-endian fields read with bounds checks.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : m_data(data) {}
    std::uint32_t u32(std::size_t at) const {
        need(at, 4);
        return std::uint32_t(m_data[at]) | std::uint32_t(m_data[at + 1]) << 8 | std::uint32_t(m_data[at + 2]) << 16 |
               std::uint32_t(m_data[at + 3]) << 24;
    }
    std::int32_t i32(std::size_t at) const { return std::int32_t(u32(at)); }
    std::uint16_t u16(std::size_t at) const {
        need(at, 2);
        return std::uint16_t(m_data[at] | m_data[at + 1] << 8);
    }
    std::uint8_t u8(std::size_t at) const {
        need(at, 1);
        return m_data[at];
    }
    // The position is compared first so that the subtraction cannot wrap; adding at and count
    // instead could overflow. With 10 bytes, 4 bytes at 8 fail because only 2 are left.
    void need(std::size_t at, std::size_t count) const {
        if (at > m_data.size() || count > m_data.size() - at)
            throw std::runtime_error("bitmap file ends early (" + std::to_string(m_data.size()) + " bytes)");
    }

private:
    std::span<const std::uint8_t> m_data;
};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error("bitmap file: " + what); }

}  // namespace

Image readBmp(std::span<const std::uint8_t> file) {
    const Reader r(file);
    r.need(0, fileHeaderSize + infoHeaderSize);
    if (r.u8(0) != 'B' || r.u8(1) != 'M') fail("no \"BM\" signature");
    const std::uint32_t pixelOffset = r.u32(10);
    const std::uint32_t headerSize = r.u32(14);
    // Longer headers are accepted: their extra fields are not read, and headerSize still leads to
    // the colour table behind them.
    if (headerSize < infoHeaderSize) fail("unsupported header of " + std::to_string(headerSize) + " bytes");
    const std::int32_t width = r.i32(18);
    const std::int32_t rawHeight = r.i32(22);
    const std::uint16_t planes = r.u16(26);
    const std::uint16_t bitCount = r.u16(28);
    const std::uint32_t compression = r.u32(30);
    const std::uint32_t colorsUsed = r.u32(46);
    if (planes != 1) fail(std::to_string(planes) + " planes");
    if (bitCount != 8) fail(std::to_string(bitCount) + " bits per pixel (only 8 are read)");
    if (compression != 0) fail("compressed data (only uncompressed is read)");
    // INT32_MIN is refused because its magnitude does not fit the int that the height is later
    // converted to.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) fail("bad size");
    const bool bottomUp = rawHeight > 0;
    const std::int64_t height = bottomUp ? rawHeight : -std::int64_t(rawHeight);
    // The product is formed in 64 bits, so it cannot overflow before the comparison. The limit is
    // 67108864 pixels.
    if (std::int64_t(width) * height > 64 * 1024 * 1024) fail("image too large");
    if (colorsUsed > 256) fail(std::to_string(colorsUsed) + " colour-table entries");
    // A count of 0 stands for the full table of 256 colours.
    const std::size_t colors = colorsUsed == 0 ? 256 : colorsUsed;

    const std::size_t tableAt = fileHeaderSize + headerSize;
    r.need(tableAt, colors * 4);
    // Rows are padded to a multiple of 4 bytes: width 5 takes 8 bytes, width 8 stays 8.
    const std::size_t stride = (std::size_t(width) + 3) & ~std::size_t(3);
    r.need(pixelOffset, stride * std::size_t(height));

    Image image(width, int(height));
    for (int y = 0; y < int(height); ++y) {
        // In a bottom-up file of height 3, y = 0 reads stored row 2 and y = 2 reads stored row 0.
        const std::size_t row = pixelOffset + stride * std::size_t(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            const std::size_t index = r.u8(row + std::size_t(x));
            // A table may hold fewer than 256 colours; without this test the lookup would take
            // pixel or other bytes for a colour.
            if (index >= colors) fail("pixel refers to colour " + std::to_string(index) + " of " + std::to_string(colors));
            const std::size_t entry = tableAt + index * 4;
            // Table entries are stored as blue, green, red and an unused byte, hence the reversed
            // offsets.
            image.at(x, y) = Rgb{r.u8(entry + 2), r.u8(entry + 1), r.u8(entry)};
        }
    }
    return image;
}

}  // namespace hl
