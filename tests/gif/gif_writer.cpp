/*
 * Builds GIF streams in memory from a description, along with palettes and pixel patterns to put
 * in them. writeGif() appends the header, screen descriptor and global table, then for each frame
 * its extensions, descriptor, local table and image data, and last the trailer. Pixels take the
 * path from optional row interlacing through LZW compression and bit packing to length-prefixed
 * sub-blocks. The spec's values are written largely unchecked, so a caller can ask for unusual
 * streams but must keep to the ranges the helpers need.
 */
#include "tests/gif/gif_writer.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace hl {

namespace {

// Codes are at most 12 bits wide, and 2^12 = 4096.
constexpr int kMaxCodes = 4096;

// Writes the low byte first, as GIF does: 300 becomes 0x2C, 0x01. Bits above the 16th are dropped.
void putWord(std::vector<std::uint8_t>& out, int v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

/// The size field of a colour table holding n entries (2^(field + 1) >= n).
int tableSizeField(std::size_t n) {
    // For 5 colours the loop passes 2 and 4 and stops at 8, giving field 2. One or two colours
    // give 0. The field has three bits, so n must not exceed 256.
    int field = 0;
    while ((std::size_t(2) << field) < n) ++field;
    return field;
}

void putTable(std::vector<std::uint8_t>& out, const std::vector<Rgb>& colors) {
    // Uses the same rounding as the descriptor's size field, because a decoder takes the table's
    // length from that field. Three colours are written as four entries, the last a default Rgb.
    std::size_t entries = std::size_t(2) << tableSizeField(colors.size());
    for (std::size_t i = 0; i < entries; ++i) {
        Rgb c = i < colors.size() ? colors[i] : Rgb{};
        out.insert(out.end(), {c.r, c.g, c.b});
    }
}

// Cuts data into blocks with a length byte each: 20 bytes at block size 9 give lengths 9, 9 and 2,
// then 0. The block size must be 1 to 255, as 0 would never advance and a larger one would not fit
// the length byte. Empty data gives the terminator alone.
void putSubBlocks(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& data, int blockSize) {
    for (std::size_t at = 0; at < data.size(); at += std::size_t(blockSize)) {
        std::size_t n = std::min(data.size() - at, std::size_t(blockSize));
        out.push_back(std::uint8_t(n));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + n));
    }
    out.push_back(0);
}

/// Packs codes of varying width, least significant bit first.
class BitWriter {
public:
    // The code must fit its width, or its high bits would run into the next code. At most 7 bits
    // are left over between calls, so a 12-bit code fills 19 bits of the accumulator at most.
    void put(int code, int width) {
        m_acc |= std::uint32_t(code) << m_bits;
        m_bits += width;
        while (m_bits >= 8) {
            m_bytes.push_back(std::uint8_t(m_acc & 0xFF));
            m_acc >>= 8;
            m_bits -= 8;
        }
    }
    // Pads the last byte with zero bits. It does not reset the accumulator, so it is called once,
    // after the last put().
    std::vector<std::uint8_t> finish() {
        if (m_bits > 0) m_bytes.push_back(std::uint8_t(m_acc & 0xFF));
        return m_bytes;
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint32_t m_acc = 0;
    int m_bits = 0;
};

/// LZW-compresses the pixels. The code width follows the decoder's table,
/// which learns each entry one code later than the encoder: after the
/// decoder reads a code its table has as many entries as the encoder's had
/// just before writing it.
std::vector<std::uint8_t> compress(const std::vector<std::uint8_t>& pixels, const GifFrameSpec& f) {
    // Every pixel must be below the clear code, or it would be read as a control code or a table
    // entry.
    const int clear = 1 << f.minCodeSize, end = clear + 1;
    BitWriter bits;
    std::unordered_map<std::uint32_t, int> table;
    // The next free table code, counted even when nothing is stored in the table, since it drives
    // the code width.
    int next = 0, width = 0, codesSinceClear = 0;
    auto reset = [&] {
        table.clear();
        next = clear + 2;
        width = f.minCodeSize + 1;
        codesSinceClear = 0;
    };
    auto emit = [&](int code) {
        bits.put(code, width);
        ++codesSinceClear;
        // Runs before the caller adds its entry, which gives the one-code delay. With a minimum
        // code size of 2, the third code after a clear finds next at 8, so the fourth is the first
        // of 4 bits.
        if (next >= (1 << width) && width < 12) ++width;
    };
    auto emitClear = [&] {
        // The clear code still goes out at the old width, so it must be written before the reset
        // narrows it.
        bits.put(clear, width);
        reset();
    };
    // Sets the starting width, which the first clear code needs.
    reset();
    emitClear();
    int current = -1;
    for (std::uint8_t p : pixels) {
        if (current < 0) {
            current = p;
            continue;
        }
        // The code of the string so far and the next pixel together identify a longer string. A
        // pixel takes 8 bits, so no two pairs share a key.
        std::uint32_t key = (std::uint32_t(current) << 8) | p;
        if (!f.literalOnly) {
            auto found = table.find(key);
            if (found != table.end()) {
                current = found->second;
                continue;
            }
        }
        emit(current);
        // Counts an entry for literal-only streams too, because the decoder adds one whether or
        // not the encoder uses it.
        if (next < kMaxCodes) {
            if (!f.literalOnly) table[key] = next;
            ++next;
        }
        current = p;
        // Checked after current has become a single pixel, which is valid in an emptied table. A
        // longer string's code would mean nothing after the clear.
        bool full = next == kMaxCodes && !f.deferredClear;
        bool periodic = f.clearEvery > 0 && codesSinceClear >= f.clearEvery;
        if (full || periodic) emitClear();
    }
    // Writes the string still pending. Without pixels there is none, and the data is just a clear
    // and an end code.
    if (current >= 0) emit(current);
    bits.put(end, width);
    return bits.finish();
}

// Reorders rows into the four GIF passes. For a height of 10 the order is 0, 8, then 4, then 2, 6,
// then 1, 3, 5, 7, 9.
std::vector<std::uint8_t> interlaceRows(const std::vector<std::uint8_t>& rows, int width, int height) {
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    std::vector<std::uint8_t> out;
    for (int pass = 0; pass < 4; ++pass)
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            out.insert(out.end(), rows.begin() + long(y) * width, rows.begin() + long(y + 1) * width);
    return out;
}

void putOtherExtensions(std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {0x21, 0xFE});
    putSubBlocks(out, {'t', 'e', 's', 't'}, 255);
    const std::string app = "NETSCAPE2.0";
    out.insert(out.end(), {0x21, 0xFF, 11});
    out.insert(out.end(), app.begin(), app.end());
    // A sub-block of three bytes, the value 1 and a 16-bit loop count of 0, followed by the
    // terminator.
    out.insert(out.end(), {3, 1, 0, 0, 0});
}

}  // namespace

std::vector<std::uint8_t> writeGif(const GifSpec& gif) {
    std::vector<std::uint8_t> out;
    const std::string signature = gif.gif87a ? "GIF87a" : "GIF89a";
    out.insert(out.end(), signature.begin(), signature.end());
    putWord(out, gif.screen.width);
    putWord(out, gif.screen.height);
    // Colour resolution is stored less one in bits 4 to 6, so 8 gives 0x70. With a four-colour
    // table the byte becomes 0xF1.
    int packed = ((gif.colorResolution - 1) & 7) << 4;
    if (!gif.globalColors.empty()) packed |= 0x80 | tableSizeField(gif.globalColors.size());
    if (gif.sorted) packed |= 0x08;
    out.insert(out.end(), {std::uint8_t(packed), std::uint8_t(gif.backgroundIndex), std::uint8_t(gif.aspect)});
    if (!gif.globalColors.empty()) putTable(out, gif.globalColors);

    for (const GifFrameSpec& f : gif.frames) {
        if (gif.otherExtensions) putOtherExtensions(out);
        if (f.control) {
            const GifGraphicControl& c = *f.control;
            int flags = (c.disposal & 7) << 2 | (c.userInput ? 2 : 0) | (c.transparent ? 1 : 0);
            out.insert(out.end(), {0x21, 0xF9, 4, std::uint8_t(flags)});
            putWord(out, c.delay);
            out.insert(out.end(), {std::uint8_t(c.transparentIndex), 0});
        }
        out.push_back(0x2C);
        putWord(out, f.bounds.left);
        putWord(out, f.bounds.top);
        putWord(out, f.bounds.width());
        putWord(out, f.bounds.height());
        int imagePacked = f.interlaced ? 0x40 : 0;
        if (!f.localColors.empty()) imagePacked |= 0x80 | tableSizeField(f.localColors.size());
        out.push_back(std::uint8_t(imagePacked));
        if (!f.localColors.empty()) putTable(out, f.localColors);
        out.push_back(std::uint8_t(f.minCodeSize));
        const auto& rows = f.indices;
        // Rows are reordered before compression, because LZW runs over the pixels in the order
        // they are transmitted.
        auto ordered = f.interlaced ? interlaceRows(rows, f.bounds.width(), f.bounds.height()) : rows;
        putSubBlocks(out, compress(ordered, f), gif.subBlockSize);
    }
    out.push_back(0x3B);
    return out;
}

// Green is 255 - i, which keeps the colours distinct for up to 256 entries.
std::vector<Rgb> testPalette(int n) {
    std::vector<Rgb> colors;
    for (int i = 0; i < n; ++i)
        colors.push_back(Rgb{std::uint8_t(i * 37 + 11), std::uint8_t(255 - i), std::uint8_t((i * 91) ^ 0x5A)});
    return colors;
}

std::vector<std::uint8_t> testPattern(int width, int height, int colors, unsigned seed) {
    std::vector<std::uint8_t> p(std::size_t(width) * std::size_t(height));
    // Unsigned arithmetic wraps in a defined way, so a seed gives the same picture on every
    // platform.
    unsigned state = seed * 2654435761u + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            // Takes the upper bits, since the low bits of such a generator repeat after short
            // periods.
            unsigned noise = (state >> 16) & 0x7FFF;
            // Bands of steady colour broken by speckles.
            int v = noise % 5 == 0 ? int(noise) : (x / 7 + y / 3);
            p[std::size_t(y) * std::size_t(width) + std::size_t(x)] = std::uint8_t(v % colors);
        }
    }
    return p;
}

}  // namespace hl
