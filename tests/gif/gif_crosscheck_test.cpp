// Our decoder against the pixels we encoded and against giflib on the same bytes.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "gfx/gif_decoder.h"
#include "tests/gif/gif_writer.h"
#include "tests/gif/giflib_reader.h"
#include "tests/support/test_printers.h"

namespace hl {
namespace {

/// One test stream: a name and how it is made.
struct StreamCase {
    // The generator below makes the gtest name from this, so two cases must differ in their
    // letters or digits, or in where their other characters stand, not merely in which punctuation
    // they use.
    std::string name;
    GifSpec gif;
};

// gtest finds this overload through the namespace of StreamCase and prints the name when a case
// fails. Without it, gtest would fall back to dumping the raw bytes of the whole spec.
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

// The pattern has one index per pixel of the bounds. A different seed gives later frames other
// pixels, so mistaking one frame for another can be noticed. The minimum code size keeps its
// default here, and callers set it where their colour count needs it.
GifFrameSpec frameOf(Rect bounds, int colors, unsigned seed = 1) {
    GifFrameSpec f;
    f.bounds = bounds;
    f.indices = testPattern(bounds.width(), bounds.height(), colors, seed);
    return f;
}

// Makes one frame that covers the whole screen and uses only a global table. Keep colors within 1
// << minCodeSize: size 4 can write the literals 0 to 15, so at most 16 colours.
GifSpec singleFrame(Size size, int minCodeSize, int colors) {
    GifSpec s;
    s.screen = size;
    s.globalColors = testPalette(colors);
    GifFrameSpec f = frameOf(Rect::fromBounds(0, 0, size.width, size.height), colors);
    f.minCodeSize = minCodeSize;
    s.frames.push_back(f);
    return s;
}

std::vector<StreamCase> streamCases() {
    std::vector<StreamCase> cases;
    // LZW codes start one bit wider than the minimum code size, so these streams start at widths
    // from 2 to 9 bits. Each uses every literal its size allows: 3 bits go with 8 colours.
    for (int bits = 1; bits <= 8; ++bits)
        cases.push_back({"code size " + std::to_string(bits), singleFrame({37, 23}, bits, 1 << bits)});
    // Fewer colours than the code size can address.
    cases.push_back({"code size 8, 3 colours", singleFrame({40, 10}, 8, 3)});

    // Interlaced rows come in four passes: from 0 by 8, from 4 by 8, from 2 by 4 and from 1 by 2.
    // Short images leave passes empty: height 2 has rows only in the first and last, height 4 has
    // none in the second, and height 5 is the first with rows in all four. Height 9 is the first
    // to give the first pass a second row.
    for (int height : {1, 2, 3, 4, 5, 8, 9, 17, 30}) {
        GifSpec s = singleFrame({13, height}, 4, 16);
        s.frames[0].interlaced = true;
        cases.push_back({"interlaced, " + std::to_string(height) + " rows", s});
    }
    {
        GifSpec s = singleFrame({20, 12}, 3, 8);
        // The indices now run past the 8 global colours, so only the local table can colour them.
        // 32 colours need 5 bits, hence the new code size.
        s.frames[0].localColors = testPalette(32);
        s.frames[0].indices = testPattern(20, 12, 32);
        s.frames[0].minCodeSize = 5;
        cases.push_back({"local table over a global one", s});
        // The case pushed above holds its own copy of the spec, so this changes only the next one.
        // The blocks below reuse their spec in the same way.
        s.globalColors.clear();
        cases.push_back({"local table only", s});
    }
    {
        GifSpec s = singleFrame({30, 20}, 8, 200);
        s.frames[0].control = GifGraphicControl{2, true, true, 7, 50};
        // Only the first frame's content is compared; the later ones must be passed over and
        // counted. They differ from it in bounds, table, interlacing or control, so data leaking
        // from them into the result would show.
        GifFrameSpec second = frameOf(Rect::fromBounds(5, 5, 10, 10), 16, 2);
        second.localColors = testPalette(16);
        second.interlaced = true;
        second.minCodeSize = 4;
        second.control = GifGraphicControl{1, false, true, 3, 10};
        GifFrameSpec third = frameOf(Rect::fromBounds(0, 0, 30, 20), 200, 3);
        s.frames.push_back(second);
        s.frames.push_back(third);
        cases.push_back({"three frames", s});
    }
    {
        GifSpec s = singleFrame({16, 16}, 8, 256);
        // A frame of 9 x 7 at (3, 4) on a 16 x 16 screen: the decoded image must have the size of
        // the frame, not of the screen.
        s.frames[0].bounds = Rect::fromBounds(3, 4, 9, 7);
        s.frames[0].indices = testPattern(9, 7, 256);
        s.frames[0].control = GifGraphicControl{0, false, true, 255, 0};
        cases.push_back({"frame inside a larger screen, transparent 255", s});
    }
    {
        GifSpec s = singleFrame({50, 40}, 6, 64);
        s.frames[0].clearEvery = 50;
        cases.push_back({"clear every 50 codes", s});
        // With a clear after every code the table never grows, so the codes stay at their starting
        // width throughout.
        s.frames[0].clearEvery = 1;
        cases.push_back({"clear after every code", s});
    }
    {
        // Codes are at most 12 bits wide, so the table ends at 4096 entries. With code size 8, 256
        // literals and the clear and end codes take 258, leaving 3838 to fill. The two flags below
        // are switched one at a time to give all four combinations.
        GifSpec s = singleFrame({300, 200}, 8, 256);
        cases.push_back({"full table cleared at 4096", s});
        s.frames[0].deferredClear = true;
        cases.push_back({"full table kept (deferred clear)", s});
        s.frames[0].literalOnly = true;
        cases.push_back({"literal codes, deferred clear", s});
        s.frames[0].deferredClear = false;
        cases.push_back({"literal codes", s});
    }
    {
        GifSpec s = singleFrame({100, 100}, 2, 4);
        // Once the table is full and no clear comes, the decoder must go on reading 12-bit codes
        // without adding entries. Starting from 3-bit codes, this stream passes through more
        // widths than one of code size 8.
        s.frames[0].deferredClear = true;
        cases.push_back({"code size 2, full table kept", s});
    }
    {
        GifSpec s = singleFrame({25, 25}, 5, 32);
        // Code size 5 starts with 6-bit codes, so the second code covers bits 6 to 11 and already
        // straddles two sub-blocks of one byte.
        s.subBlockSize = 1;
        cases.push_back({"one-byte sub-blocks", s});
        s.subBlockSize = 7;
        s.otherExtensions = true;
        cases.push_back({"seven-byte sub-blocks, comment and application extensions", s});
        // Extension blocks came with GIF89a, so they are switched off for the older signature. The
        // seven-byte sub-blocks remain.
        s.gif87a = true;
        s.otherExtensions = false;
        cases.push_back({"GIF87a", s});
    }
    {
        GifSpec s = singleFrame({1, 1}, 2, 2);
        cases.push_back({"one pixel", s});
    }
    return cases;
}

/// Decodes the stream with ours and with giflib: both give the first frame
/// as encoded, and the same count of whole images.
void expectFirstFrameAsEncodedAndAsGiflib(const std::vector<std::uint8_t>& stream, const GifFrameSpec& first,
                                          int frameCount) {
    GifPicture ours = decodeGif(stream);
    GiflibFrame reference = decodeWithGiflib(stream);
    // An ASSERT leaves only this helper. A caller with more to do afterwards wraps the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(reference.ok) << reference.error;

    EXPECT_EQ(ours.frame, first.bounds);
    EXPECT_EQ(ours.indices, first.indices);
    EXPECT_EQ(ours.frameCount, frameCount);
    EXPECT_EQ(ours.interlaced, first.interlaced);
    EXPECT_EQ(ours.hasLocalTable, !first.localColors.empty());
    EXPECT_EQ(ours.lzwMinCodeSize, first.minCodeSize);
    // Must be fatal: the block below dereferences our control whenever the encoded frame has one.
    ASSERT_EQ(ours.control.has_value(), first.control.has_value());
    if (first.control) {
        EXPECT_EQ(ours.control->disposal, first.control->disposal);
        EXPECT_EQ(ours.control->userInput, first.control->userInput);
        EXPECT_EQ(ours.control->transparent, first.control->transparent);
        EXPECT_EQ(ours.control->transparentIndex, first.control->transparentIndex);
        EXPECT_EQ(ours.control->delay, first.control->delay);
    }

    EXPECT_EQ(ours.frame, reference.bounds);
    EXPECT_EQ(ours.indices, reference.indices);
    EXPECT_EQ(ours.colors, reference.colors);
    EXPECT_EQ(ours.frameCount, reference.frameCount);
    // The reference reports a single number, with -1 for no transparency, so our optional control
    // and its flag are folded into the same form.
    int ourTransparent = ours.control && ours.control->transparent ? ours.control->transparentIndex : -1;
    EXPECT_EQ(ourTransparent, reference.transparentIndex);

    ASSERT_EQ(ours.image.size(), (Size{first.bounds.width(), first.bounds.height()}));
    for (std::size_t i = 0; i < ours.indices.size(); ++i) {
        // An index past the end of the table is expected as the default colour, the rule
        // PaintsIndicesBeyondTheTableBlack tests on its own.
        Rgb expected = ours.indices[i] < ours.colors.size() ? ours.colors[ours.indices[i]] : Rgb{};
        ASSERT_EQ(ours.image.pixels[i], expected) << "pixel " << i;
    }
}

class GifCrossCheck : public testing::TestWithParam<StreamCase> {};

TEST_P(GifCrossCheck, SameFirstFrameAsEncodedAndAsGiflib) {
    const GifSpec& gif = GetParam().gif;
    expectFirstFrameAsEncodedAndAsGiflib(writeGif(gif), gif.frames[0], int(gif.frames.size()));
}

INSTANTIATE_TEST_SUITE_P(Streams, GifCrossCheck, testing::ValuesIn(streamCases()),
                         [](const testing::TestParamInfo<StreamCase>& info) {
                             std::string name;
                             // gtest allows only letters, digits and underscores in a parameter
                             // name, so "code size 8, 3 colours" becomes code_size_8__3_colours.
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// After a whole first image, the end of the stream, an unknown block,
// padding or a cut-off block ends it, and the first image shows.
TEST(GifDecoder, AStreamDamagedAfterItsFirstImageShowsThatImage) {
    GifSpec one = singleFrame({30, 20}, 8, 200);
    one.frames[0].control = GifGraphicControl{0, false, true, 7, 0};
    one.otherExtensions = true;
    // Copying the first spec makes both streams begin with the same bytes up to the end of the
    // first image. The cuts below rely on this when they use the length of firstImage as an offset
    // into twoStream.
    GifSpec two = one;
    GifFrameSpec second = frameOf(Rect::fromBounds(5, 5, 10, 10), 16, 2);
    second.localColors = testPalette(16);
    second.minCodeSize = 4;
    second.control = GifGraphicControl{1, false, true, 3, 10};
    two.frames.push_back(second);
    using Bytes = std::vector<std::uint8_t>;
    const Bytes oneStream = writeGif(one), twoStream = writeGif(two);
    const Bytes firstImage(oneStream.begin(), oneStream.end() - 1);  // everything up to the trailer

    auto followedBy = [&](const Bytes& tail) {
        Bytes b = firstImage;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    struct Case {
        std::string name;
        Bytes stream;
        int frameCount;
    };
    // 0x2D is none of the GIF block markers 0x21, 0x2C and 0x3B. A second image counts only when
    // whole: without just the trailer the count is 2, but losing one more byte makes it 1. The
    // cutting loop therefore stops short of the stream that lacks only its trailer.
    std::vector<Case> cases = {
        {"no trailer", firstImage, 1},
        {"zero padding instead of the trailer", followedBy(Bytes(16, 0)), 1},
        {"an unknown block", followedBy({0x2D, 3, 1, 2, 3, 0, 0x3B}), 1},
        {"two images, no trailer", Bytes(twoStream.begin(), twoStream.end() - 1), 2},
    };
    // The second image, and the extensions before it, cut at every byte.
    for (std::size_t n = firstImage.size() + 1; n + 1 < twoStream.size(); ++n)
        cases.push_back({"cut at byte " + std::to_string(n), Bytes(twoStream.begin(), twoStream.begin() + long(n)), 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(expectFirstFrameAsEncodedAndAsGiflib(c.stream, one.frames[0], c.frameCount));
    }
}

// A graphic control extension too short for its fields is skipped: the
// image shows, without transparency.
TEST(GifDecoder, SkipsAGraphicControlExtensionTooShortForItsFields) {
    GifSpec gif = singleFrame({12, 9}, 4, 16);
    const std::vector<std::uint8_t> plain = writeGif(gif);
    // The signature and version take 6 bytes, the logical screen descriptor 7, and the global
    // table 3 for each of 16 colours, so the image descriptor starts at byte 61.
    const std::size_t descriptorAt = 13 + 16 * 3;
    ASSERT_EQ(plain[descriptorAt], 0x2C);
    // A proper graphic control block has 4 bytes. These have 0 or 3, and the last adds a second
    // sub-block, so the whole chain up to the zero byte must be skipped. The leading 1 would set
    // the transparency flag if it were read.
    for (const std::vector<std::uint8_t>& extension :
         {std::vector<std::uint8_t>{0x21, 0xF9, 0}, std::vector<std::uint8_t>{0x21, 0xF9, 3, 1, 0, 0, 0},
          std::vector<std::uint8_t>{0x21, 0xF9, 3, 1, 0, 0, 2, 5, 6, 0}}) {
        SCOPED_TRACE(testing::Message() << "extension of " << int(extension[2]) << " bytes");
        std::vector<std::uint8_t> stream = plain;
        stream.insert(stream.begin() + long(descriptorAt), extension.begin(), extension.end());
        ASSERT_NO_FATAL_FAILURE(expectFirstFrameAsEncodedAndAsGiflib(stream, gif.frames[0], 1));
    }
}

TEST(GifDecoder, ReadsStreamsWrittenByGiflib) {
    struct Case {
        Size size;
        int colors;
        bool interlaced;
    };
    // A GIF colour table has a power of two entries, so 171 colours need a table of 256. The
    // colours are therefore compared with what giflib reads back, not with the palette passed in.
    for (Case c : {Case{{64, 48}, 256, false}, Case{{311, 67}, 171, false}, Case{{33, 21}, 2, true},
                   Case{{167, 309}, 256, true}}) {
        auto indices = testPattern(c.size.width, c.size.height, c.colors, 7);
        auto stream = encodeWithGiflib(c.size, testPalette(c.colors), indices, c.interlaced);
        ASSERT_FALSE(stream.empty());
        GifPicture ours = decodeGif(stream);
        GiflibFrame reference = decodeWithGiflib(stream);
        ASSERT_TRUE(reference.ok) << reference.error;
        EXPECT_EQ(ours.indices, reference.indices) << c.size;
        EXPECT_EQ(ours.colors, reference.colors) << c.size;
        EXPECT_EQ(ours.interlaced, c.interlaced);
    }
}

TEST(GifDecoder, ReadsTheLogicalScreenAndGraphicControlFields) {
    GifSpec s = singleFrame({167, 309}, 8, 256);
    s.backgroundIndex = 220;
    // The raw byte is expected back, not the ratio it encodes, which would be (49 + 15) / 64 = 1.
    s.aspect = 49;
    s.colorResolution = 5;
    s.sorted = true;
    s.frames[0].control = GifGraphicControl{0, false, true, 220, 0};
    GifPicture p = decodeGif(writeGif(s));
    EXPECT_EQ(p.screen, (Size{167, 309}));
    EXPECT_EQ(p.globalColors.size(), 256u);
    EXPECT_EQ(p.colorResolution, 5);
    EXPECT_TRUE(p.globalTableSorted);
    EXPECT_EQ(p.backgroundIndex, 220);
    EXPECT_EQ(p.aspect, 49);
    ASSERT_TRUE(p.control);
    EXPECT_TRUE(p.control->transparent);
    EXPECT_EQ(p.control->transparentIndex, 220);
}

TEST(GifDecoder, KeepsOnlyTheGraphicControlBeforeTheFirstImage) {
    GifSpec s = singleFrame({8, 8}, 2, 4);
    // Copied while the first frame has no control, so the only one in the stream stands after the
    // first image and must not be reported as its own.
    GifFrameSpec second = s.frames[0];
    second.control = GifGraphicControl{3, true, true, 1, 99};
    s.frames.push_back(second);
    GifPicture p = decodeGif(writeGif(s));
    EXPECT_FALSE(p.control.has_value());
    EXPECT_EQ(p.frameCount, 2);
}

TEST(GifDecoder, PaintsIndicesBeyondTheTableBlack) {
    GifSpec s = singleFrame({4, 1}, 3, 8);
    s.globalColors = testPalette(2);  // padded to two entries
    // Code size 3 can write indices up to 7 while the table has two entries. The indices must come
    // back unchanged; only the painted pixels for 5 and 7 turn black.
    s.frames[0].indices = {0, 1, 5, 7};
    GifPicture p = decodeGif(writeGif(s));
    EXPECT_EQ(p.indices, (std::vector<std::uint8_t>{0, 1, 5, 7}));
    EXPECT_EQ(p.image.pixels[1], s.globalColors[1]);
    EXPECT_EQ(p.image.pixels[2], Rgb{});
    EXPECT_EQ(p.image.pixels[3], Rgb{});
}

}  // namespace
}  // namespace hl
