// Truncated and malformed streams: each is rejected with an error saying
// what is wrong and where, without reading outside the stream.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gfx/gif_decoder.h"
#include "tests/gif/gif_writer.h"

namespace hl {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The small GIF every case starts from: a 3 x 2 screen, a 4-entry global
// table, a graphic control extension and one image. Its layout:
constexpr std::size_t kScreenAt = 6;         // logical screen descriptor, 7 bytes
// Each position is the one before it plus the length in its note: 6 + 7 = 13, 13 + 12 = 25, 25 + 8
// = 33, 33 + 10 = 43. They describe exactly what smallGif() builds, so a change of its palette,
// control or extensions moves them.
constexpr std::size_t kTableAt = 13;         // global colour table, 12 bytes
constexpr std::size_t kControlAt = 25;       // graphic control extension, 8 bytes
constexpr std::size_t kDescriptorAt = 33;    // image descriptor, 10 bytes
constexpr std::size_t kCodeSizeAt = 43;      // LZW minimum code size
constexpr std::size_t kDataAt = 44;          // first sub-block

// Gives 50 bytes. The six pixels compress to 24 bits, so the image data is a length byte of 3,
// three code bytes and the terminator at bytes 44 to 48, with the trailer at 49.
Bytes smallGif() {
    GifSpec s;
    s.screen = {3, 2};
    s.globalColors = testPalette(4);
    GifFrameSpec f;
    f.bounds = Rect::fromBounds(0, 0, 3, 2);
    // The closing 0, 1 repeats the opening pair, so the stream holds one code from the learned
    // table besides the literal ones.
    f.indices = {0, 1, 2, 3, 0, 1};
    // Four colours need two bits, which makes 4 the clear code, 5 the end code and 3 bits the
    // starting width. The hand-packed data in malformedCases() relies on this.
    f.minCodeSize = 2;
    f.control = GifGraphicControl{0, false, true, 2, 0};
    s.frames.push_back(f);
    return writeGif(s);
}

/// The small GIF up to its code size byte, then the given data sub-blocks and the trailer.
Bytes withImageData(const Bytes& blocks) {
    Bytes b = smallGif();
    // Keeps bytes 0 to 43, the code size byte being the last of them, so the caller's first
    // sub-block length lands at kDataAt.
    b.resize(kDataAt);
    b.insert(b.end(), blocks.begin(), blocks.end());
    b.push_back(0x3B);
    return b;
}

// Overwrites bytes from a position on and leaves the length alone, so later offsets stay valid.
// The stream is taken by value and the caller's copy is unchanged. A position past the end throws
// from at() instead of writing there.
Bytes patched(Bytes b, std::size_t at, std::initializer_list<std::uint8_t> values) {
    for (std::uint8_t v : values) b.at(at++) = v;
    return b;
}

// Kinds are compared by name so that a failed expectation prints a word and not a number. A new
// kind needs its case here, because kinds without one all read as "?".
std::string kindName(GifErrorKind k) {
    switch (k) {
        case GifErrorKind::BadSignature: return "BadSignature";
        case GifErrorKind::Truncated: return "Truncated";
        case GifErrorKind::MissingTrailer: return "MissingTrailer";
        case GifErrorKind::UnknownBlock: return "UnknownBlock";
        case GifErrorKind::NoImage: return "NoImage";
        case GifErrorKind::EmptyFrame: return "EmptyFrame";
        case GifErrorKind::FrameOutsideScreen: return "FrameOutsideScreen";
        case GifErrorKind::FrameTooLarge: return "FrameTooLarge";
        case GifErrorKind::BadCodeSize: return "BadCodeSize";
        case GifErrorKind::BadCode: return "BadCode";
        case GifErrorKind::ShortImageData: return "ShortImageData";
    }
    return "?";
}

/// The error a stream gives, or nothing when it decodes.
std::optional<GifError> errorOf(const Bytes& b) {
    try {
        // Only a GifError counts as a rejection. Another exception passes through and fails the
        // test that called this.
        decodeGif(b);
    } catch (const GifError& e) {
        return e;
    }
    return std::nullopt;
}

// Checks the starting point of the other cases: the two introducer bytes lie where the constants
// say, and the unpatched stream decodes to its own pixels. If this fails, the failures of the
// patched cases mean little.
TEST(GifMalformed, TheSmallGifDecodes) {
    Bytes b = smallGif();
    ASSERT_EQ(b[kDescriptorAt], 0x2C);
    ASSERT_EQ(b[kControlAt], 0x21);
    GifPicture p = decodeGif(b);
    EXPECT_EQ(p.indices, (std::vector<std::uint8_t>{0, 1, 2, 3, 0, 1}));
}

// Cuts the stream at each length from 0 to 48. A cut inside a part names that part, while a cut
// exactly between two blocks, at 25 or 33 bytes, leaves nothing half read and is reported as a
// missing trailer.
TEST(GifMalformed, EveryTruncationPointBeforeTheImageEndsGivesTheErrorOfThePartCut) {
    const Bytes whole = smallGif();
    const std::size_t trailerAt = whole.size() - 1;
    struct Part {
        std::size_t from, to;  // prefix lengths from..to inclusive
        GifErrorKind kind;
        const char* message;
    };
    // The ranges must follow one another without gap or overlap, since the count after the loop
    // relies on it.
    const Part parts[] = {
        {0, kScreenAt - 1, GifErrorKind::Truncated, "the stream ends inside the header"},
        {kScreenAt, kTableAt - 1, GifErrorKind::Truncated, "the stream ends inside the logical screen descriptor"},
        {kTableAt, kControlAt - 1, GifErrorKind::Truncated, "the stream ends inside the global colour table"},
        {kControlAt, kControlAt, GifErrorKind::MissingTrailer, "the stream ends without its trailer (0x3B)"},
        {kControlAt + 1, kControlAt + 1, GifErrorKind::Truncated, "the stream ends inside the extension label"},
        {kControlAt + 2, kDescriptorAt - 1, GifErrorKind::Truncated,
         "the stream ends inside the graphic control extension"},
        {kDescriptorAt, kDescriptorAt, GifErrorKind::MissingTrailer, "the stream ends without its trailer (0x3B)"},
        {kDescriptorAt + 1, kCodeSizeAt - 1, GifErrorKind::Truncated, "the stream ends inside the image descriptor"},
        {kCodeSizeAt, kCodeSizeAt, GifErrorKind::Truncated, "the stream ends inside the LZW minimum code size"},
        {kDataAt, trailerAt - 1, GifErrorKind::Truncated, "the stream ends inside the image data"},
    };
    std::size_t covered = 0;
    for (const Part& part : parts) {
        for (std::size_t n = part.from; n <= part.to; ++n, ++covered) {
            // The prefix is copied into a vector of its own, so that a read past byte n leaves the
            // allocation and a sanitizer can see it, which it could not in a view of the whole
            // stream.
            auto error = errorOf(Bytes(whole.begin(), whole.begin() + long(n)));
            ASSERT_TRUE(error) << "prefix of " << n << " bytes decoded";
            EXPECT_EQ(kindName(error->kind()), kindName(part.kind)) << n << " bytes: " << error->what();
            // The error points at the first byte that is absent, so its offset equals the prefix
            // length.
            EXPECT_EQ(error->offset(), n) << error->what();
            EXPECT_EQ(std::string(error->what()),
                      "GIF stream, byte " + std::to_string(n) + ": " + part.message);
        }
    }
    // The ranges add up to 6 + 7 + 12 + 1 + 1 + 6 + 1 + 9 + 1 + 5 = 49 prefixes, one for each
    // length before the trailer's position.
    EXPECT_EQ(covered, trailerAt);
    // Cut after its image, the stream shows that image.
    EXPECT_FALSE(errorOf(Bytes(whole.begin(), whole.begin() + long(trailerAt))));
}

/// A malformed stream and the error it must give.
struct MalformedCase {
    std::string name;
    // Builds the stream when called, so each case holds only a recipe until the test runs it.
    std::function<Bytes()> make;
    GifErrorKind kind;
    std::size_t offset;
    // The text after the "GIF stream, byte N: " prefix, which the test adds from the offset.
    std::string message;
};

std::vector<MalformedCase> malformedCases() {
    const Bytes gif = smallGif();
    const std::size_t end = gif.size();
    // The lambdas capture by value because they run after this function has returned. In the image
    // descriptor the left edge is at +1, the width at +5 and the height at +7, each as two bytes
    // with the low one first, so {4, 0} at +5 makes the width 4. The 65535 x 65535 case enlarges
    // the screen as well, so that the frame fits and its size is what gets it rejected.
    std::vector<MalformedCase> cases = {
        {"signature GIF88a", [=] { return patched(gif, 3, {'8', '8'}); }, GifErrorKind::BadSignature, 0,
         "signature \"GIF88a\", GIF89a or GIF87a expected"},
        {"PNG signature", [=] { return patched(gif, 0, {0x89, 'P', 'N', 'G', 0x0D, 0x0A}); },
         GifErrorKind::BadSignature, 0, "signature \"0x89PNG0x0D0x0A\", GIF89a or GIF87a expected"},
        {"frame wider than the screen", [=] { return patched(gif, kDescriptorAt + 5, {4, 0}); },
         GifErrorKind::FrameOutsideScreen, kDescriptorAt,
         "image of 4 x 2 at (0, 0) outside the logical screen of 3 x 2"},
        {"frame taller than the screen", [=] { return patched(gif, kDescriptorAt + 7, {3, 0}); },
         GifErrorKind::FrameOutsideScreen, kDescriptorAt,
         "image of 3 x 3 at (0, 0) outside the logical screen of 3 x 2"},
        {"frame moved past the screen's edge", [=] { return patched(gif, kDescriptorAt + 1, {1, 0}); },
         GifErrorKind::FrameOutsideScreen, kDescriptorAt,
         "image of 3 x 2 at (1, 0) outside the logical screen of 3 x 2"},
        {"frame of 65535 x 65535 on a screen as large",
         [=] { return patched(patched(gif, kScreenAt, {0xFF, 0xFF, 0xFF, 0xFF}), kDescriptorAt + 5, {0xFF, 0xFF, 0xFF, 0xFF}); },
         GifErrorKind::FrameTooLarge, kDescriptorAt,
         "image of 4294836225 pixels, more than the limit of 16777216"},
        {"frame of no width", [=] { return patched(gif, kDescriptorAt + 5, {0, 0}); }, GifErrorKind::EmptyFrame,
         kDescriptorAt, "image of 0 x 2 pixels"},
        {"missing sub-block terminator",
         [=] {
             // With the terminator gone, the trailer 0x3B is read as the length of a further
             // sub-block of 59 bytes, and the stream ends right after it.
             Bytes b = gif;
             b.erase(b.end() - 2);
             return b;
         },
         GifErrorKind::Truncated, end - 1, "the stream ends inside the image data"},
        {"unknown block before the image", [=] { return patched(gif, kControlAt, {0x2D}); }, GifErrorKind::UnknownBlock, kControlAt,
         "unknown block introducer 0x2D"},
        {"no image", [=] {
             Bytes b(gif.begin(), gif.begin() + long(kControlAt));
             b.push_back(0x3B);
             return b;
         },
         GifErrorKind::NoImage, kControlAt, "the trailer comes before any image"},
        // clear (4), then 6: beyond the table's entries 0..5.
        {"code naming no entry", [] { return withImageData({1, 0x34, 0}); }, GifErrorKind::BadCode, kDataAt + 1,
         "LZW code 6 names no entry (the table holds 6)"},
        // clear, 0, end.
        {"end code before the last pixel", [] { return withImageData({2, 0x44, 0x01, 0}); },
         GifErrorKind::ShortImageData, kDataAt + 1, "the end code ends the image after 1 of 6 pixels"},
        // clear, 0, then no more data.
        {"image data ending early", [] { return withImageData({1, 0x04, 0}); }, GifErrorKind::ShortImageData,
         kDataAt + 2, "the image data ends the image after 1 of 6 pixels"},
        {"no image data", [] { return withImageData({0}); }, GifErrorKind::ShortImageData, kDataAt,
         "the image data ends the image after 0 of 6 pixels"},
    };
    // Sizes on both sides of the accepted range 1 to 8, up to the largest a byte can hold.
    for (int size : {0, 9, 11, 12, 13, 255}) {
        cases.push_back({"code size " + std::to_string(size),
                         [=] { return patched(gif, kCodeSizeAt, {std::uint8_t(size)}); }, GifErrorKind::BadCodeSize,
                         kCodeSizeAt, "LZW minimum code size " + std::to_string(size) + ", 1 to 8 expected"});
    }
    return cases;
}

TEST(GifMalformed, EachMalformedStreamGivesItsError) {
    for (const MalformedCase& c : malformedCases()) {
        SCOPED_TRACE(c.name);
        auto error = errorOf(c.make());
        // Stops here when there is no error, because the lines below dereference it.
        ASSERT_TRUE(error) << "decoded";
        EXPECT_EQ(kindName(error->kind()), kindName(c.kind)) << error->what();
        EXPECT_EQ(error->offset(), c.offset) << error->what();
        EXPECT_EQ(std::string(error->what()), "GIF stream, byte " + std::to_string(c.offset) + ": " + c.message);
    }
}

// Every single-byte change of a few streams either decodes or is rejected;
// the sanitizers catch any read outside the stream.
TEST(GifMalformed, SingleByteChangesNeverCrash) {
    GifSpec s;
    s.screen = {20, 12};
    s.globalColors = testPalette(16);
    GifFrameSpec f;
    // The frame spans columns 2 to 18 and rows 1 to 11, touching the last row of the 12-row
    // screen, so a raised top or height puts it outside.
    f.bounds = Rect::fromBounds(2, 1, 17, 11);
    f.indices = testPattern(17, 11, 16);
    f.minCodeSize = 4;
    f.interlaced = true;
    f.control = GifGraphicControl{1, false, true, 3, 5};
    s.frames = {f, f};
    // The second frame differs in its table, pixels and code size, so the changes also reach a
    // local colour table and a second LZW start.
    s.frames[1].localColors = testPalette(8);
    s.frames[1].indices = testPattern(17, 11, 8, 5);
    s.frames[1].minCodeSize = 3;
    s.otherExtensions = true;
    // Short sub-blocks put many length bytes into the stream and let codes straddle two blocks.
    s.subBlockSize = 9;
    for (const Bytes& original : {smallGif(), writeGif(s)}) {
        int decoded = 0, rejected = 0;
        for (std::size_t i = 0; i < original.size(); ++i) {
            // Tries both extremes, a flipped top bit and the next value, which wraps from 0xFF to
            // 0. For a byte of 0 this gives 0, 0xFF, 0x80 and 1, so one of the tries can leave the
            // stream as it was.
            for (std::uint8_t v : {std::uint8_t(0), std::uint8_t(0xFF), std::uint8_t(original[i] ^ 0x80),
                                   std::uint8_t(original[i] + 1)}) {
                Bytes b = original;
                b[i] = v;
                (errorOf(b) ? rejected : decoded)++;
            }
        }
        // Both outcomes must occur: a changed palette byte still decodes and a changed signature
        // does not. A count of zero would mean the loop exercises only one path.
        EXPECT_GT(decoded, 0);
        EXPECT_GT(rejected, 0);
    }
}

}  // namespace
}  // namespace hl
