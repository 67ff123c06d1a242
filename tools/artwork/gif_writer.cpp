/*
 * Serialises an indexed picture as a single-image GIF89a byte stream. encodeGif writes the header,
 * palette, optional transparency block and image descriptor, then encodeLzw compresses the
 * indices. It hands codes of growing width to CodeWriter, which packs them into length-prefixed
 * blocks on the same output vector.
 */
#include "tools/artwork/gif_writer.h"

#include <unordered_map>

namespace hl {
namespace {

/// Packs variable-width LZW codes into GIF data sub-blocks.
class CodeWriter {
public:
    explicit CodeWriter(std::vector<std::uint8_t>& out) : m_out(out) {}
    // Codes are packed from the low bit up. At most 7 bits wait between calls, so a 12-bit code
    // always fits. The first code, 256 in 9 bits, emits byte 0 and leaves a single 1 bit waiting.
    void put(unsigned code, int width) {
        m_bits |= std::uint32_t(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            byte(std::uint8_t(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    // Must be the last call: it pads the remaining bits with zeros to a whole byte and ends the
    // block sequence.
    void finish() {
        if (m_count > 0) byte(std::uint8_t(m_bits & 0xFF));
        flushBlock();
        m_out.push_back(0);  // block terminator
    }

private:
    void byte(std::uint8_t b) {
        m_block.push_back(b);
        if (m_block.size() == 255) flushBlock();
    }
    void flushBlock() {
        // A block of length zero would be read as the terminator.
        if (m_block.empty()) return;
        m_out.push_back(std::uint8_t(m_block.size()));
        m_out.insert(m_out.end(), m_block.begin(), m_block.end());
        m_block.clear();
    }
    std::vector<std::uint8_t>& m_out;
    std::vector<std::uint8_t> m_block;
    std::uint32_t m_bits = 0;
    int m_count = 0;
};

// Low byte first: 309 becomes 0x35, 0x01.
void put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(std::uint8_t(v & 0xFF));
    out.push_back(std::uint8_t((v >> 8) & 0xFF));
}

void encodeLzw(const std::vector<std::uint8_t>& indices, std::vector<std::uint8_t>& out) {
    constexpr int minCodeSize = 8;
    constexpr unsigned clearCode = 1u << minCodeSize, endCode = clearCode + 1;
    out.push_back(minCodeSize);
    CodeWriter writer(out);
    std::unordered_map<std::uint32_t, unsigned> table;  // (prefix << 8 | byte) -> code
    unsigned nextCode = endCode + 1;
    int width = minCodeSize + 1;
    writer.put(clearCode, width);
    if (indices.empty()) {
        writer.put(endCode, width);
        writer.finish();
        return;
    }
    unsigned prefix = indices[0];
    for (std::size_t i = 1; i < indices.size(); ++i) {
        std::uint32_t key = (std::uint32_t(prefix) << 8) | indices[i];
        auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        writer.put(prefix, width);
        if (nextCode < 4096) {
            table.emplace(key, nextCode);
            // The width grows once the code just added no longer fits: adding 512 switches from 9
            // to 10 bits for the next code written.
            if (nextCode == (1u << width) && width < 12) ++width;
            ++nextCode;
        } else {
            // All 4096 codes are taken, so the decoder is told, still at the old width, to start
            // over before the table and width are reset here.
            writer.put(clearCode, width);
            table.clear();
            nextCode = endCode + 1;
            width = minCodeSize + 1;
        }
        prefix = indices[i];
    }
    // The loop leaves the last matched string unwritten.
    writer.put(prefix, width);
    writer.put(endCode, width);
    writer.finish();
}

}  // namespace

// The palette must supply the 256 entries the header announces, and the indices should number
// width times height, which is not checked here.
std::vector<std::uint8_t> encodeGif(const GifPicture& p) {
    std::vector<std::uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
    put16(out, p.width);
    put16(out, p.height);
    out.push_back(0xF7);  // global table, 8-bit resolution, not sorted, 256 entries
    out.push_back(p.backgroundIndex);
    out.push_back(0);  // aspect
    for (Rgb c : p.palette) {
        out.push_back(c.r);
        out.push_back(c.g);
        out.push_back(c.b);
    }
    if (p.transparentIndex) {
        out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, *p.transparentIndex, 0x00});
    }
    out.push_back(0x2C);
    put16(out, 0);
    put16(out, 0);
    put16(out, p.width);
    put16(out, p.height);
    out.push_back(0);  // no local table, not interlaced
    encodeLzw(p.indices, out);
    out.push_back(0x3B);
    return out;
}

}  // namespace hl
