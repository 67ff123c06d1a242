/*
 * Serialises one 32 x 32 picture into the bytes of an icon file and writes byte vectors to disk.
 * encodeIco appends strictly in file order: directory, entry, image header, colour table, colour
 * rows, mask rows. The sizes and the offset are computed from constants beforehand, so they must
 * match what the loops append.
 */
#include "tools/icon/ico_writer.h"

#include <fstream>

namespace hl {

namespace {

// Low byte first, whatever the byte order of the machine.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

constexpr unsigned kSize = IconPicture::kSize;
constexpr unsigned kColourRow = kSize / 2;       // two pixels a byte, a multiple of 4
constexpr unsigned kMaskRow = 4;                 // 32 bits, already a multiple of 4
constexpr unsigned kHeaderBytes = 40;
constexpr unsigned kPaletteBytes = 16 * 4;
// 40 + 64 + 32 * 16 + 32 * 4 = 744 bytes.
constexpr unsigned kImageBytes = kHeaderBytes + kPaletteBytes + kSize * kColourRow + kSize * kMaskRow;

}  // namespace

std::vector<std::uint8_t> encodeIco(const IconPicture& icon) {
    std::vector<std::uint8_t> out;
    // The directory: reserved, type 1 (icon), one image.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    // Its one entry: width, height, colours, reserved, planes, bits, size, offset.
    out.push_back(std::uint8_t(kSize));
    out.push_back(std::uint8_t(kSize));
    out.push_back(16);
    out.push_back(0);
    put16(out, 1);
    put16(out, 4);
    put32(out, kImageBytes);
    // The image starts right after the 6-byte directory and its single 16-byte entry.
    put32(out, 6 + 16);
    // The image's header; its height counts the colour image and the mask.
    put32(out, kHeaderBytes);
    put32(out, kSize);
    put32(out, kSize * 2);
    put16(out, 1);
    put16(out, 4);
    put32(out, 0);  // uncompressed
    put32(out, kSize * kColourRow + kSize * kMaskRow);
    put32(out, 0);
    put32(out, 0);
    put32(out, 16);
    put32(out, 0);
    for (const auto& c : icon.palette) {
        // The file stores blue first, while the picture's palette holds red first.
        out.push_back(c[2]);
        out.push_back(c[1]);
        out.push_back(c[0]);
        out.push_back(0);
    }
    for (int y = int(kSize) - 1; y >= 0; --y) {
        for (unsigned x = 0; x < kSize; x += 2) {
            // The left pixel goes in the high four bits: indexes 3 and 7 give 0x37.
            out.push_back(std::uint8_t((icon.index[y][x] << 4) | (icon.index[y][x + 1] & 0x0F)));
        }
    }
    for (int y = int(kSize) - 1; y >= 0; --y) {
        for (unsigned byte = 0; byte < kMaskRow; ++byte) {
            std::uint8_t bits = 0;
            for (unsigned bit = 0; bit < 8; ++bit) {
                // A set bit means transparent, with the leftmost pixel in the top bit: x = 9 sets
                // 0x40 in byte 1.
                if (icon.transparent[y][byte * 8 + bit]) bits |= std::uint8_t(0x80 >> bit);
            }
            out.push_back(bits);
        }
    }
    return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(file);
}

}  // namespace hl
