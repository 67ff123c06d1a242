/*
 * Builds the icon file wholly in memory, then writes it out in a separate step. Each image is
 * encoded into its own byte vector first, because the directory at the front must give every
 * image's length and offset before any image data appears. Small images become a bitmap header,
 * pixels and a 1-bit mask, while those from kPngFrom up go to the PNG encoder. All numbers are
 * stored low byte first.
 */
#include "tools/icon/ico_writer.h"

#include <fstream>

#include "tools/icon/png_encoder.h"

namespace hl {

namespace {

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

constexpr unsigned kHeaderBytes = 40;
constexpr unsigned kDirectoryEntryBytes = 16;
// From this size on an image is stored as PNG.
constexpr int kPngFrom = 256;

/// The bytes of a row of `bits` bits, padded to a multiple of 4.
unsigned rowBytes(unsigned bits) { return (bits + 31) / 32 * 4; }

/// An image's header; its height counts the colour image and the mask.
void putBitmapHeader(std::vector<std::uint8_t>& out, unsigned size, unsigned bitCount, unsigned colours) {
    put32(out, kHeaderBytes);
    put32(out, size);
    // Doubled because the mask's rows are counted as well: a 32-pixel image states a height of 64.
    put32(out, size * 2);
    put16(out, 1);
    put16(out, bitCount);
    put32(out, 0);  // uncompressed
    // Both parts without header or colour table: for 32 pixels at 4 bits, 32 rows of 16 bytes plus
    // 32 mask rows of 4 give 640.
    put32(out, size * rowBytes(size * bitCount) + size * rowBytes(size));
    put32(out, 0);
    put32(out, 0);
    put32(out, colours);
    put32(out, 0);
}

/// The 1-bit mask, bottom row first: set where the pixel is transparent.
template <typename Transparent>
void putMask(std::vector<std::uint8_t>& out, unsigned size, Transparent transparent) {
    // The row counter is signed so that the loop can end below zero.
    for (int y = int(size) - 1; y >= 0; --y) {
        for (unsigned byte = 0; byte < rowBytes(size); ++byte) {
            std::uint8_t bits = 0;
            for (unsigned bit = 0; bit < 8; ++bit) {
                const unsigned x = byte * 8 + bit;
                // The size test comes first, so padding bits stay clear and the callback never
                // sees an x outside the picture. At 16 pixels a row has 4 bytes, the last two
                // being padding.
                if (x < size && transparent(x, unsigned(y))) bits |= std::uint8_t(0x80 >> bit);
            }
            out.push_back(bits);
        }
    }
}

std::vector<std::uint8_t> sixteenColourImage(const IconPicture& icon) {
    constexpr unsigned size = IconPicture::kSize;
    std::vector<std::uint8_t> out;
    putBitmapHeader(out, size, 4, 16);
    for (const auto& c : icon.palette) out.insert(out.end(), {c[2], c[1], c[0], 0});
    for (int y = int(size) - 1; y >= 0; --y) {
        for (unsigned x = 0; x < size; x += 2) {
            // Two pixels share a byte, the left one in the high half, so the width must be even.
            out.push_back(std::uint8_t((icon.index[y][x] << 4) | (icon.index[y][x + 1] & 0x0F)));
        }
    }
    putMask(out, size, [&](unsigned x, unsigned y) { return icon.transparent[y][x]; });
    return out;
}

std::vector<std::uint8_t> fullColourImage(const IconImage& image) {
    // A PNG goes in whole, with no bitmap header or mask, as its alpha channel carries the
    // transparency.
    if (image.size >= kPngFrom) return encodePng(image);
    const unsigned size = unsigned(image.size);
    const auto at = [&](unsigned x, unsigned y) { return image.pixels[std::size_t(y) * size + x]; };
    std::vector<std::uint8_t> out;
    putBitmapHeader(out, size, 32, 0);
    for (int y = int(size) - 1; y >= 0; --y) {
        for (unsigned x = 0; x < size; ++x) {
            const auto p = at(x, unsigned(y));
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    // Only fully transparent pixels are masked; partly covered edge pixels keep their alpha.
    putMask(out, size, [&](unsigned x, unsigned y) { return at(x, y)[3] == 0; });
    return out;
}

/// A directory entry: width, height (0 for 256), colours, reserved, planes,
/// bits, size, offset.
void putEntry(std::vector<std::uint8_t>& out, unsigned size, unsigned colours, unsigned bitCount, std::size_t bytes,
              std::size_t offset) {
    out.push_back(std::uint8_t(size >= 256 ? 0 : size));
    out.push_back(std::uint8_t(size >= 256 ? 0 : size));
    out.push_back(std::uint8_t(colours));
    out.push_back(0);
    put16(out, 1);
    put16(out, bitCount);
    put32(out, unsigned(bytes));
    put32(out, unsigned(offset));
}

}  // namespace

std::vector<std::uint8_t> encodeIco(const IconPicture& icon, const std::vector<IconImage>& images) {
    std::vector<std::vector<std::uint8_t>> stored{sixteenColourImage(icon)};
    for (const IconImage& image : images) stored.push_back(fullColourImage(image));

    std::vector<std::uint8_t> out;
    // The directory: reserved, type 1 (icon), the number of images.
    put16(out, 0);
    put16(out, 1);
    put16(out, unsigned(stored.size()));
    // Image data starts right after the 6-byte directory head and its entries: with four images,
    // at 6 + 4 * 16 = 70.
    std::size_t offset = 6 + kDirectoryEntryBytes * stored.size();
    putEntry(out, IconPicture::kSize, 16, 4, stored[0].size(), offset);
    for (std::size_t i = 0; i < images.size(); ++i) {
        // stored runs one ahead of images, since the sixteen-colour image is at 0. Adding the size
        // of stored[i] therefore gives the start of stored[i + 1].
        offset += stored[i].size();
        putEntry(out, unsigned(images[i].size), 0, 32, stored[i + 1].size(), offset);
    }
    for (const auto& bytes : stored) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    // After a failed open this write does nothing, and the stream's state still reports the
    // failure below.
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace hl
