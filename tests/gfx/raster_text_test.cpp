// Text on the raster canvas: faces, measures, anchors and clipping.
#include <gtest/gtest.h>

#include "tests/gfx/surface_probe.h"

namespace hl::test {
namespace {

constexpr Rgb kInk{0, 0, 0};
constexpr Rgb kPaper{250, 240, 100};

FontSpec font(const char* name, int height, bool bold = false, bool italic = false) {
    FontSpec f;
    f.name = name;
    f.height = height;
    f.bold = bold;
    f.italic = italic;
    return f;
}

using RasterText = RasterSurfaceTest<200, 80>;

// ---------------------------------------------------------------- faces

struct FaceCase {
    const char* name;
    const char* family;
};

TEST_F(RasterText, WindowsFacesMapToInstalledLookAlikes) {
    const FaceCase cases[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Verdana", "DejaVu Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Black Chancery", "Z003"},
        {"ms sans serif", "Liberation Sans"},
        {"Liberation Mono", "Liberation Mono"},
        {"No Such Face 123", "DejaVu Sans"},
        {"", "DejaVu Sans"},
    };
    for (const FaceCase& c : cases) {
        for (bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << '"' << c.name << '"' << (bold ? " bold" : ""));
            FontFace& face = fonts->face(font(c.name, -13, bold));
            EXPECT_EQ(face.family(), c.family);
            EXPECT_GT(face.metrics().height(), 13);
            EXPECT_GT(face.textWidth("Abc"), 10);
        }
    }
}

TEST_F(RasterText, BoldIsHeavierEvenWhereTheFaceHasNoBold) {
    for (const char* name : {"Verdana", "Black Chancery"}) {
        SCOPED_TRACE(name);
        SetUp();
        surface.text(font(name, -20), kInk, {5, 5}, TextAnchor::Left, Rect{0, 0, 200, 40}, kPaper, "Mmmm");
        surface.text(font(name, -20, true), kInk, {5, 45}, TextAnchor::Left, Rect{0, 40, 200, 80}, kPaper, "Mmmm");
        // The ink laid down: how far each pixel went from the paper to the ink.
        long regular = 0, bold = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x) (y < 40 ? regular : bold) += kPaper.b - surface.pixel({x, y}).b;
        EXPECT_GT(bold, regular * 5 / 4);
    }
}

TEST_F(RasterText, HeightRuleOfTheFontDescription) {
    // Negative: the character height, so the cell is taller; Verdana at -19
    // is about 23 pixels high.
    int verdana = surface.textExtent(font("Verdana", -19), "12:00").height;
    EXPECT_GE(verdana, 21);
    EXPECT_LE(verdana, 24);
    // Positive: the cell height itself.
    for (int h : {9, 16, 23, 40}) {
        EXPECT_EQ(surface.textExtent(font("Times New Roman", h), "Ag").height, h);
        EXPECT_EQ(surface.textExtent(font("Black Chancery", h), "Ag").height, h);
    }
    EXPECT_GT(surface.textExtent(font("Times New Roman", -30), "Ag").height, 30);
}

// ---------------------------------------------------------------- measures

TEST_F(RasterText, ExtentAddsAdvancesWithoutKerning) {
    FontSpec f = font("Times New Roman", -24);
    for (const char* pair : {"AV", "To", "Wa"}) {
        std::string s(pair);
        EXPECT_EQ(surface.textExtent(f, s).width,
                  surface.textExtent(f, s.substr(0, 1)).width + surface.textExtent(f, s.substr(1)).width)
            << pair;
    }
    EXPECT_EQ(surface.textExtent(f, ""), (Size{0, 0}));  // as GDI: no height either
    // UTF-8: one glyph per code point, whatever its length in bytes.
    EXPECT_EQ(surface.textExtent(f, "\xC3\xA9t\xC3\xA9").width,
              2 * surface.textExtent(f, "\xC3\xA9").width + surface.textExtent(f, "t").width);
}

TEST_F(RasterText, MultiLineExtentIsTheWidestLineByTheLineCount) {
    FontSpec f = font("MS Sans Serif", -11);
    auto width = [&](const char* s) { return surface.textExtent(f, s).width; };
    int line = surface.textExtent(f, "x").height;
    const int tab = 8 * fonts->face(f).metrics().averageCharWidth;
    ASSERT_GT(tab, 0);
    struct Case {
        const char* text;
        int width, lines;
    } cases[] = {
        {"", 0, 1},
        {"one line", width("one line"), 1},
        {"short\r\nthe longest\nmid\rx", width("the longest"), 4},
        {"a\r\n\r\nb", width("a"), 3},
        {"a\n", width("a"), 1},  // as GDI: a break at the end starts no line
        {"&Close", width("&Close"), 1},
        {"\tb", tab + width("b"), 1},
        {"ab\tc", tab + width("c"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(surface.multiLineTextExtent(f, c.text), (Size{c.width, c.lines * line}));
    }
}

// ---------------------------------------------------------------- drawing

TEST_F(RasterText, AnchorsPlaceTheTextWhereTheySay) {
    const FontSpec f = font("Verdana", -19);
    const Rect all{0, 0, 200, 80};
    const int width = surface.textExtent(f, "Hello").width;
    const int ascent = fonts->face(f).metrics().ascent;
    struct Case {
        TextAnchor anchor;
        int x, left;  // the text's left edge
    } cases[] = {{TextAnchor::Left, 40, 40}, {TextAnchor::Right, 160, 160 - width}, {TextAnchor::Center, 100, 100 - width / 2}};
    for (const Case& c : cases) {
        SetUp();
        surface.text(f, kInk, {c.x, 20}, c.anchor, all, std::nullopt, "Hello");
        Rect ink = paintedBox(surface);
        // "H" starts a pixel or two in; "o" ends a pixel or two short.
        EXPECT_GE(ink.left, c.left);
        EXPECT_LE(ink.left, c.left + 3);
        EXPECT_LE(ink.right, c.left + width);
        EXPECT_GE(ink.right, c.left + width - 3);
        // Capitals reach from near the top of the cell down to the baseline.
        EXPECT_GE(ink.top, 20);
        EXPECT_LE(ink.top, 20 + ascent / 3);
        EXPECT_EQ(ink.bottom, 20 + ascent);
    }
}

TEST_F(RasterText, ClearTextIsAntiAliasedOverWhatIsBeneath) {
    surface.text(font("Times New Roman", -30), Rgb{255, 255, 255}, {10, 10}, TextAnchor::Left, Rect{0, 0, 200, 80},
                 std::nullopt, "Sos");
    int full = 0, partial = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 200; ++x) {
            Rgb c = surface.pixel({x, y});
            if (c == Rgb{255, 255, 255}) ++full;
            else if (c != kGround) {
                ++partial;
                // A blend of white over the ground keeps the ground's order of channels.
                EXPECT_TRUE(c.r <= c.g && c.g <= c.b && c.r >= kGround.r) << x << "," << y;
            }
        }
    EXPECT_GT(full, 50);
    EXPECT_GT(partial, 20);
}

TEST_F(RasterText, TextStaysInItsClipRectangle) {
    const FontSpec f = font("Times New Roman", -40);
    const Rect clip{30, 20, 70, 45};
    surface.text(f, kInk, {20, 10}, TextAnchor::Left, clip, std::nullopt, "Wgh");
    PixelSet ink = paintedPixels(surface);
    EXPECT_FALSE(ink.empty());
    for (auto [x, y] : ink) EXPECT_TRUE(clip.contains({x, y})) << x << "," << y;

    // Opaque: the clip rectangle filled, exactly, with the text on it.
    SetUp();
    surface.text(f, kInk, {20, 10}, TextAnchor::Left, clip, kPaper, "Wgh");
    EXPECT_EQ(paintedBox(surface), clip);
    EXPECT_EQ(paintedPixels(surface).size(), std::size_t(clip.width() * clip.height()));
    EXPECT_FALSE(pixelsOf(surface, kInk).empty());
    EXPECT_FALSE(pixelsOf(surface, kPaper).empty());

    // The surface's own clip rectangle limits it too.
    SetUp();
    surface.setClip(Rect{0, 0, 50, 80});
    surface.text(f, kInk, {20, 10}, TextAnchor::Left, clip, kPaper, "Wgh");
    surface.setClip(std::nullopt);
    EXPECT_EQ(paintedBox(surface), (Rect{30, 20, 50, 45}));
}

TEST_F(RasterText, NothingIsDrawnForAnEmptyClipOrText) {
    surface.text(font("Verdana", -12), kInk, {10, 10}, TextAnchor::Left, Rect{10, 10, 10, 30}, kPaper, "Hello");
    surface.text(font("Verdana", -12), kInk, {10, 10}, TextAnchor::Center, Rect{0, 0, 200, 80}, std::nullopt, "");
    EXPECT_TRUE(paintedPixels(surface).empty());
}

TEST_F(RasterText, MalformedUtf8AndMissingGlyphsStillDraw) {
    const FontSpec f = font("Verdana", -16);
    Size bad = surface.textExtent(f, "a\xFF\xC3");
    EXPECT_GT(bad.width, surface.textExtent(f, "a").width);
    surface.text(f, kInk, {10, 10}, TextAnchor::Left, Rect{0, 0, 200, 80}, std::nullopt, "\xF0\x9F\x80\x80\xE2\x82");
    SUCCEED();
}

TEST_F(RasterText, CachesPastTheirBoundDrawTheSameText) {
    // More faces than the engine keeps and more glyphs than a face keeps:
    // a face and a glyph loaded again measure and draw as before.
    const FontSpec f = font("Verdana", -16);
    const Size before = surface.textExtent(f, "Hora 12:05");
    surface.text(f, kInk, {10, 10}, TextAnchor::Left, Rect{0, 0, 200, 80}, kPaper, "Hora 12:05");
    const Image drawn = surface.toImage();
    std::string many;
    for (unsigned c = 0x100; c < 0x100 + 2 * FontFace::kMaxGlyphs; ++c)  // two bytes each in UTF-8
        many += {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
    surface.textExtent(f, many);
    for (int height = -10; height > -10 - 2 * int(FontEngine::kMaxFaces); --height)
        surface.textExtent(font("Verdana", height), "Hora");
    EXPECT_EQ(surface.textExtent(f, "Hora 12:05"), before);
    SetUp();
    surface.text(f, kInk, {10, 10}, TextAnchor::Left, Rect{0, 0, 200, 80}, kPaper, "Hora 12:05");
    EXPECT_EQ(surface.toImage().pixels, drawn.pixels);
}

TEST_F(RasterText, CellsPlaceEachCharacterAndItsInk) {
    // Italic f reaches into its neighbours' cells; a blank has no ink.
    const FontSpec f = font("Times New Roman", -40, false, true);
    const std::string text = "f a\xC3\xA9";
    std::vector<TextCell> cells;
    surface.textCells(f, text, cells);
    ASSERT_EQ(cells.size(), 4u);
    const std::size_t bytes[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 5}};
    int pen = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i].begin, bytes[i][0]);
        EXPECT_EQ(cells[i].end, bytes[i][1]);
        EXPECT_EQ(cells[i].penLeft, pen);
        pen = cells[i].penRight;
    }
    EXPECT_EQ(pen, surface.textExtent(f, text).width);
    EXPECT_GE(cells[1].inkLeft, cells[1].inkRight);
    EXPECT_TRUE(cells[0].inkLeft < cells[0].penLeft || cells[0].inkRight > cells[0].penRight);
    // What the text draws lies in the union of its ink columns.
    surface.text(f, kInk, {20, 0}, TextAnchor::Left, Rect{0, 0, 200, 80}, std::nullopt, text);
    const Rect box = paintedBox(surface);
    EXPECT_EQ(box.left, 20 + std::min(cells[0].inkLeft, cells[2].inkLeft));
    EXPECT_EQ(box.right, 20 + std::max(cells[3].inkRight, cells[0].inkRight));
}

}  // namespace
}  // namespace hl::test
