#include "gfx/gif_decoder.h"

#include <array>
#include <cstring>
#include <optional>

namespace hl {

GifError::GifError(GifErrorKind kind, std::size_t offset, const std::string& what)
    : std::runtime_error("GIF stream, byte " + std::to_string(offset) + ": " + what), m_kind(kind), m_offset(offset) {}

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeBits = 12;
constexpr std::uint8_t kImageIntroducer = 0x2C;
constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;

std::string hexByte(int v) {
    const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[(v >> 4) & 15] + digits[v & 15];
}

/// Reads a GIF stream front to back, never past its end.
class GifReader {
public:
    explicit GifReader(std::span<const std::uint8_t> data) : m_data(data) {}

    std::size_t offset() const { return m_pos; }
    bool atEnd() const { return m_pos == m_data.size(); }

    std::uint8_t byte(const char* where) { return bytes(1, where)[0]; }
    int word(const char* where) {
        auto b = bytes(2, where);
        return b[0] | (b[1] << 8);
    }
    std::span<const std::uint8_t> bytes(std::size_t n, const char* where) {
        if (m_data.size() - m_pos < n)
            throw GifError(GifErrorKind::Truncated, m_data.size(), std::string("the stream ends inside the ") + where);
        auto b = m_data.subspan(m_pos, n);
        m_pos += n;
        return b;
    }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
};

std::vector<Rgb> readColorTable(GifReader& r, int entries, const char* where) {
    auto b = r.bytes(std::size_t(entries) * 3, where);
    std::vector<Rgb> table(static_cast<std::size_t>(entries));
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = Rgb{b[3 * i], b[3 * i + 1], b[3 * i + 2]};
    return table;
}

void skipSubBlocks(GifReader& r, const char* where) {
    while (std::uint8_t size = r.byte(where)) r.bytes(size, where);
}

/// The LZW data of one image with its sub-block boundaries removed, and where
/// each sub-block started in the stream (for error offsets).
struct LzwData {
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> blockStreamOffsets;  // stream offset of each block's first data byte
    std::vector<std::size_t> blockDataOffsets;    // offset of the same byte in `bytes`

    std::size_t streamOffset(std::size_t dataOffset) const {
        std::size_t i = 0;
        while (i + 1 < blockDataOffsets.size() && blockDataOffsets[i + 1] <= dataOffset) ++i;
        return blockStreamOffsets.empty() ? 0 : blockStreamOffsets[i] + (dataOffset - blockDataOffsets[i]);
    }
};

LzwData gatherSubBlocks(GifReader& r, const char* where) {
    LzwData d;
    while (std::uint8_t size = r.byte(where)) {
        d.blockStreamOffsets.push_back(r.offset());
        d.blockDataOffsets.push_back(d.bytes.size());
        auto b = r.bytes(size, where);
        d.bytes.insert(d.bytes.end(), b.begin(), b.end());
    }
    return d;
}

/// Expands LZW codes into exactly out.size() indices. Codes after the last
/// pixel are not read.
class LzwDecoder {
public:
    LzwDecoder(const LzwData& data, int minCodeSize, std::size_t dataStart)
        : m_data(data), m_clear(1 << minCodeSize), m_minCodeSize(minCodeSize), m_dataStart(dataStart) {
        for (int i = 0; i < m_clear; ++i) {
            m_prefix[i] = 0;
            m_suffix[i] = m_first[i] = std::uint8_t(i);
            m_length[i] = 1;
        }
        reset();
    }

    void decode(std::vector<std::uint8_t>& out) {
        const int end = m_clear + 1;
        std::size_t pos = 0;
        int prev = -1;
        while (pos < out.size()) {
            std::size_t codeAt = m_bits > 0 ? m_in - 1 : m_in;  // the byte holding the code's first bit
            int code = readCode(pos, out.size());
            if (code == m_clear) {
                reset();
                prev = -1;
                continue;
            }
            if (code == end) throw shortData(m_data.streamOffset(codeAt), "the end code", pos, out.size());
            if (code > m_next || (code == m_next && prev < 0))
                throw GifError(GifErrorKind::BadCode, m_data.streamOffset(codeAt),
                               "LZW code " + std::to_string(code) + " names no entry (the table holds " +
                                   std::to_string(m_next) + ")");
            if (prev >= 0 && m_next < kMaxCodes) {
                // A code just past the table (KwKwK) names the entry being made now.
                addEntry(prev, code == m_next ? m_first[prev] : m_first[code]);
            }
            widen();
            pos = emit(code, out, pos);
            prev = code;
        }
    }

private:
    void reset() {
        m_codeSize = m_minCodeSize + 1;
        m_next = m_clear + 2;
    }

    void addEntry(int prefix, std::uint8_t last) {
        m_prefix[m_next] = std::uint16_t(prefix);
        m_suffix[m_next] = last;
        m_first[m_next] = m_first[prefix];
        m_length[m_next] = std::uint16_t(m_length[prefix] + 1);
        ++m_next;
    }

    /// Codes widen by one bit once the table has outgrown the current width;
    /// a full table keeps them 12 bits wide until a clear code.
    void widen() {
        if (m_next >= (1 << m_codeSize) && m_codeSize < kMaxCodeBits) ++m_codeSize;
    }

    int readCode(std::size_t pos, std::size_t total) {
        while (m_bits < m_codeSize) {
            if (m_in == m_data.bytes.size())
                throw shortData(m_data.bytes.empty() ? m_dataStart : m_data.streamOffset(m_in - 1) + 1,
                                "the image data", pos, total);
            m_acc |= std::uint32_t(m_data.bytes[m_in++]) << m_bits;
            m_bits += 8;
        }
        int code = int(m_acc & ((1u << m_codeSize) - 1));
        m_acc >>= m_codeSize;
        m_bits -= m_codeSize;
        return code;
    }

    /// Writes the string of `code` at pos, cut at the end of out; returns the next position.
    std::size_t emit(int code, std::vector<std::uint8_t>& out, std::size_t pos) const {
        std::size_t length = m_length[code];
        std::size_t stop = std::min(pos + length, out.size());
        for (std::size_t skip = pos + length - stop; skip > 0; --skip) code = m_prefix[code];
        for (std::size_t p = stop; p > pos; --p) {
            out[p - 1] = m_suffix[code];
            code = m_prefix[code];
        }
        return stop;
    }

    static GifError shortData(std::size_t at, const char* what, std::size_t pos, std::size_t total) {
        return GifError(GifErrorKind::ShortImageData, at,
                        std::string(what) + " ends the image after " + std::to_string(pos) + " of " +
                            std::to_string(total) + " pixels");
    }

    const LzwData& m_data;
    const int m_clear;
    const int m_minCodeSize;
    const std::size_t m_dataStart;
    int m_codeSize = 0;
    int m_next = 0;
    std::size_t m_in = 0;
    std::uint32_t m_acc = 0;
    int m_bits = 0;
    std::array<std::uint16_t, kMaxCodes> m_prefix{};
    std::array<std::uint8_t, kMaxCodes> m_suffix{};
    std::array<std::uint8_t, kMaxCodes> m_first{};
    std::array<std::uint16_t, kMaxCodes> m_length{};
};

/// Puts rows stored in interlace pass order (every 8th from 0, every 8th
/// from 4, every 4th from 2, every 2nd from 1) into top-to-bottom order.
std::vector<std::uint8_t> deinterlace(const std::vector<std::uint8_t>& passes, int width, int height) {
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    std::vector<std::uint8_t> rows(passes.size());
    std::size_t src = 0;
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass]) {
            std::memcpy(&rows[std::size_t(y) * std::size_t(width)], &passes[src], std::size_t(width));
            src += std::size_t(width);
        }
    }
    return rows;
}

/// The fields of a graphic control extension; none when it is too short to
/// hold them, and the extension is then skipped.
std::optional<GifGraphicControl> readGraphicControl(GifReader& r) {
    const char* where = "graphic control extension";
    const std::uint8_t size = r.byte(where);
    auto b = r.bytes(size, where);
    if (size != 0) skipSubBlocks(r, where);
    if (size < 4) return std::nullopt;
    GifGraphicControl c;
    c.disposal = (b[0] >> 2) & 7;
    c.userInput = (b[0] & 2) != 0;
    c.transparent = (b[0] & 1) != 0;
    c.delay = b[1] | (b[2] << 8);
    c.transparentIndex = b[3];
    return c;
}

void decodeFirstFrame(GifReader& r, std::size_t descriptorAt, int packed, GifPicture& p) {
    const Rect& f = p.frame;
    if (f.width() == 0 || f.height() == 0)
        throw GifError(GifErrorKind::EmptyFrame, descriptorAt,
                       "image of " + std::to_string(f.width()) + " x " + std::to_string(f.height()) + " pixels");
    if (f.right > p.screen.width || f.bottom > p.screen.height)
        throw GifError(GifErrorKind::FrameOutsideScreen, descriptorAt,
                       "image of " + std::to_string(f.width()) + " x " + std::to_string(f.height()) + " at (" +
                           std::to_string(f.left) + ", " + std::to_string(f.top) + ") outside the logical screen of " +
                           std::to_string(p.screen.width) + " x " + std::to_string(p.screen.height));
    std::int64_t pixels = std::int64_t(f.width()) * f.height();
    if (pixels > kGifMaxFramePixels)
        throw GifError(GifErrorKind::FrameTooLarge, descriptorAt,
                       "image of " + std::to_string(pixels) + " pixels, more than the limit of " +
                           std::to_string(kGifMaxFramePixels));

    p.interlaced = (packed & 0x40) != 0;
    p.hasLocalTable = (packed & 0x80) != 0;
    p.colors = p.hasLocalTable ? readColorTable(r, 2 << (packed & 7), "local colour table") : p.globalColors;

    std::size_t codeSizeAt = r.offset();
    p.lzwMinCodeSize = r.byte("LZW minimum code size");
    if (p.lzwMinCodeSize < 1 || p.lzwMinCodeSize > 8)
        throw GifError(GifErrorKind::BadCodeSize, codeSizeAt,
                       "LZW minimum code size " + std::to_string(p.lzwMinCodeSize) + ", 1 to 8 expected");
    LzwData data = gatherSubBlocks(r, "image data");

    std::vector<std::uint8_t> indices(static_cast<std::size_t>(pixels));
    LzwDecoder(data, p.lzwMinCodeSize, codeSizeAt + 1).decode(indices);
    p.indices = p.interlaced ? deinterlace(indices, f.width(), f.height()) : std::move(indices);

    p.image = Image(f.width(), f.height());
    for (std::size_t i = 0; i < p.indices.size(); ++i)
        if (p.indices[i] < p.colors.size()) p.image.pixels[i] = p.colors[p.indices[i]];
}

void skipFrame(GifReader& r, int packed) {
    if (packed & 0x80) r.bytes(std::size_t(3) << ((packed & 7) + 1), "local colour table");
    r.byte("LZW minimum code size");
    skipSubBlocks(r, "image data");
}

/// Reads the blocks up to and including the first image, which it decodes.
/// Every fault on the way rejects the stream.
void readFirstImage(GifReader& r, GifPicture& p) {
    for (;;) {
        if (r.atEnd())
            throw GifError(GifErrorKind::MissingTrailer, r.offset(), "the stream ends without its trailer (0x3B)");
        std::size_t at = r.offset();
        std::uint8_t introducer = r.byte("block introducer");
        if (introducer == kTrailer) throw GifError(GifErrorKind::NoImage, at, "the trailer comes before any image");
        if (introducer == kExtensionIntroducer) {
            std::uint8_t label = r.byte("extension label");
            if (label != kGraphicControlLabel)
                skipSubBlocks(r, "extension");
            else if (std::optional<GifGraphicControl> control = readGraphicControl(r))
                p.control = control;
        } else if (introducer == kImageIntroducer) {
            int left = r.word("image descriptor"), top = r.word("image descriptor");
            int width = r.word("image descriptor"), height = r.word("image descriptor");
            int packed = r.byte("image descriptor");
            p.frame = Rect::fromBounds(left, top, width, height);
            decodeFirstFrame(r, at, packed, p);
            return;
        } else {
            throw GifError(GifErrorKind::UnknownBlock, at, "unknown block introducer " + hexByte(introducer));
        }
    }
}

/// Counts the whole images after the first one, up to the trailer. The first
/// image stands by now, so whatever comes after it cannot take it away: the
/// stream ends at its end, at an unknown block (padding included) or at a
/// block cut off, as viewers show such a stream.
void countFollowingImages(GifReader& r, GifPicture& p) {
    try {
        while (!r.atEnd()) {
            std::uint8_t introducer = r.byte("block introducer");
            if (introducer == kExtensionIntroducer) {
                r.byte("extension label");
                skipSubBlocks(r, "extension");
            } else if (introducer == kImageIntroducer) {
                skipFrame(r, r.bytes(9, "image descriptor")[8]);
                ++p.frameCount;
            } else {
                return;  // the trailer, or a block no decoder knows
            }
        }
    } catch (const GifError&) {
        // The stream is cut off inside a block after the first image.
    }
}

}  // namespace

GifPicture decodeGif(std::span<const std::uint8_t> data) {
    GifReader r(data);
    GifPicture p;

    auto signature = r.bytes(6, "header");
    if (std::memcmp(signature.data(), "GIF89a", 6) != 0 && std::memcmp(signature.data(), "GIF87a", 6) != 0) {
        std::string shown;
        for (std::uint8_t c : signature) shown += (c >= 0x20 && c < 0x7F) ? std::string(1, char(c)) : hexByte(c);
        throw GifError(GifErrorKind::BadSignature, 0, "signature \"" + shown + "\", GIF89a or GIF87a expected");
    }

    p.screen.width = r.word("logical screen descriptor");
    p.screen.height = r.word("logical screen descriptor");
    int screenPacked = r.byte("logical screen descriptor");
    p.backgroundIndex = r.byte("logical screen descriptor");
    p.aspect = r.byte("logical screen descriptor");
    p.colorResolution = ((screenPacked >> 4) & 7) + 1;
    p.globalTableSorted = (screenPacked & 0x08) != 0;
    if (screenPacked & 0x80) p.globalColors = readColorTable(r, 2 << (screenPacked & 7), "global colour table");

    readFirstImage(r, p);
    p.frameCount = 1;
    countFollowingImages(r, p);
    return p;
}

}  // namespace hl
