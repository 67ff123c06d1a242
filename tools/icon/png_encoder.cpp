/*
 * Encodes a square RGBA picture as a PNG in memory. The rows are gathered unpacked, compressed by
 * zlib in one call and stored as a single data chunk between the header and the empty end chunk.
 */
#include "tools/icon/png_encoder.h"

#include <zlib.h>

#include <string>

namespace hl {

namespace {

// High byte first, as PNG requires, unlike the icon file around it.
void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

/// A chunk: its length, type, data and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, const std::string& type, const std::vector<std::uint8_t>& data) {
    putBig32(out, std::uint32_t(data.size()));
    // Taken after the length is written, so the checksum leaves the length out.
    const std::size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, std::uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

}  // namespace

std::vector<std::uint8_t> encodePng(const IconImage& image) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBig32(header, std::uint32_t(image.size));
    putBig32(header, std::uint32_t(image.size));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter method, no interlace
    putChunk(out, "IHDR", header);

    std::vector<std::uint8_t> rows;
    // Each row takes 1 + 4 * size bytes: 256 pixels give 256 * 1025 = 262,400 in all.
    for (int y = 0; y < image.size; ++y) {
        rows.push_back(0);  // no filter
        for (int x = 0; x < image.size; ++x) {
            const auto& p = image.pixels[std::size_t(y) * std::size_t(image.size) + std::size_t(x)];
            rows.insert(rows.end(), p.begin(), p.end());
        }
    }
    // Goes in as the buffer's capacity and comes back as the bytes used, hence the resize
    // afterwards.
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace hl
