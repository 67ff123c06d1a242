/*
 * Draws a fixed title with FreeType and returns it as an indexed picture. renderTitle adds the
 * glyphs into two coverage maps, one for the letter bodies and one for their stroked outline.
 * drawLettering then blends pink by the outline map and white by the fill map over the row's
 * ground colour. The palette takes the ground colours first and the medianCut of the letter pixels
 * after them, and must be complete before pixels become indexes.
 */
#include "tools/artwork/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "tools/artwork/quantize.h"

namespace hl {
namespace {

constexpr int pictureWidth = 311, pictureHeight = 67;
constexpr int paletteSize = 171;
constexpr Rgb white{255, 255, 255};
constexpr Rgb outlinePink{236, 72, 150};
constexpr const char* title = "Merivane";

/// The ground of row y. The picture stands on rows 4 to 70 of the saver's
/// 91-row band, so each row takes the band's own colour there (the band shades
/// in 16.16 steps from (255, 191, 223) on its bottom row towards
/// (255, 234, 245)), darkening steadily from (255, 230, 243) on the top row to
/// (255, 199, 227) on the bottom row: never more than one level off the band.
Rgb groundRow(int y) {
    // The formula below would give green 200 here, 20 steps above the band's bottom row, so the
    // 199 is set directly.
    if (y == pictureHeight - 1) return Rgb{255, 199, 227};
    const int fromBottom = 90 - (y + 4);
    auto shade = [fromBottom](int bottom, int top, int lightest) {
        const int start = bottom * 65536, step = (top * 65536 - start) / 91;
        // The cap holds the top rows at the lightest colour: on row 0 fromBottom is 86 and green
        // comes to 231, which is cut to 230.
        return std::uint8_t(std::min(lightest, (start + fromBottom * step) >> 16));
    };
    return Rgb{255, shade(191, 234, 230), shade(223, 245, 243)};
}

/// Coverage (0..1) of a glyph image, added into a picture-sized map.
void addCoverage(std::vector<float>& map, FT_BitmapGlyph glyph) {
    const FT_Bitmap& bm = glyph->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
            // FreeType's top counts upwards and the map's rows downwards: with the baseline at 48,
            // a glyph rising 30 pixels has top -18 and starts on row 18.
            int x = glyph->left + int(col), y = -glyph->top + int(row);
            if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight) continue;
            float& c = map[std::size_t(y * pictureWidth + x)];
            // Neighbouring glyphs can overlap, so the sum is capped at 1 to stay a valid weight
            // for mix.
            c = std::min(1.0f, c + bm.buffer[row * unsigned(bm.pitch) + col] / 255.0f);
        }
    }
}

void check(FT_Error e, const char* what) {
    if (e) throw std::runtime_error(std::string("FreeType: ") + what);
}

/// Renders the title's fill and its stroked outline as coverage maps.
void renderTitle(const std::string& fontFile, std::vector<float>& fill, std::vector<float>& stroke) {
    FT_Library lib;
    check(FT_Init_FreeType(&lib), "init");
    FT_Face face;
    check(FT_New_Face(lib, fontFile.c_str(), 0, &face), "open face");
    const int pixelSize = 60;
    check(FT_Set_Pixel_Sizes(face, 0, pixelSize), "size");
    FT_Stroker stroker;
    check(FT_Stroker_New(lib, &stroker), "stroker");
    // The radius is in 1/64 pixel, so the stroke reaches 2 pixels to either side of the letter's
    // edge; the fill later covers its inner half.
    FT_Stroker_Set(stroker, 2 * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);

    // Measure the run of glyphs, then centre it.
    std::vector<FT_UInt> glyphs;
    // Sums whole-pixel kerning and advances as the drawing loop below does; a change to one loop
    // must be made in both, or the title moves off centre.
    int advance = 0;
    for (const char* p = title; *p; ++p) {
        FT_UInt g = FT_Get_Char_Index(face, FT_ULong(*p));
        if (!glyphs.empty() && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, glyphs.back(), g, FT_KERNING_DEFAULT, &k);
            advance += int(k.x >> 6);
        }
        check(FT_Load_Glyph(face, g, FT_LOAD_NO_BITMAP), "load");
        advance += int(face->glyph->advance.x >> 6);
        glyphs.push_back(g);
    }
    int penX = (pictureWidth - advance) / 2;
    const int baseline = 48;
    FT_UInt previous = 0;
    for (FT_UInt g : glyphs) {
        if (previous && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, previous, g, FT_KERNING_DEFAULT, &k);
            penX += int(k.x >> 6);
        }
        check(FT_Load_Glyph(face, g, FT_LOAD_NO_BITMAP), "load");
        // The baseline is negated because FreeType's y axis points up; both coordinates are in
        // 1/64 pixel.
        FT_Vector origin{FT_Pos(penX) * 64, FT_Pos(-baseline) * 64};
        FT_Glyph outline, body;
        check(FT_Get_Glyph(face->glyph, &outline), "glyph");
        check(FT_Get_Glyph(face->glyph, &body), "glyph");
        check(FT_Glyph_Stroke(&outline, stroker, 1), "stroke");
        // The last argument frees the vector glyph and puts a bitmap glyph in its place, which
        // makes the casts below valid.
        check(FT_Glyph_To_Bitmap(&outline, FT_RENDER_MODE_NORMAL, &origin, 1), "render outline");
        check(FT_Glyph_To_Bitmap(&body, FT_RENDER_MODE_NORMAL, &origin, 1), "render glyph");
        addCoverage(stroke, reinterpret_cast<FT_BitmapGlyph>(outline));
        addCoverage(fill, reinterpret_cast<FT_BitmapGlyph>(body));
        FT_Done_Glyph(outline);
        FT_Done_Glyph(body);
        penX += int(face->glyph->advance.x >> 6);
        previous = g;
    }
    FT_Stroker_Done(stroker);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

Rgb mix(Rgb under, Rgb over, float a) {
    // With a within 0 to 1 the result stays between u and o: 199 towards 72 at 0.5 gives 135.5,
    // rounded to 136.
    auto ch = [a](int u, int o) { return std::uint8_t(std::lround(u + (o - u) * a)); };
    return Rgb{ch(under.r, over.r), ch(under.g, over.g), ch(under.b, over.b)};
}

}  // namespace

GifPicture drawLettering(const std::string& fontFile) {
    std::vector<float> fill(std::size_t(pictureWidth * pictureHeight)), stroke(fill.size());
    renderTitle(fontFile, fill, stroke);

    std::vector<Rgb> palette;  // the ground rows first, each once
    for (int y = 0; y < pictureHeight; ++y)
        if (std::find(palette.begin(), palette.end(), groundRow(y)) == palette.end()) palette.push_back(groundRow(y));
    std::vector<Rgb> pixels(fill.size()), letterColors;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            std::size_t i = std::size_t(y * pictureWidth + x);
            Rgb c = mix(mix(groundRow(y), outlinePink, stroke[i]), white, fill[i]);
            pixels[i] = c;
            // Repeats are kept, since medianCut weighs a box by its number of pixels.
            if (stroke[i] > 0 || fill[i] > 0) letterColors.push_back(c);
        }
    }
    // Rows 0 to 3 share one colour, so the ground takes at most 64 entries and at least 107 are
    // left for the letters.
    for (Rgb c : medianCut(letterColors, paletteSize - int(palette.size()))) palette.push_back(c);

    GifPicture picture;
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    picture.backgroundIndex = 0;
    std::copy(palette.begin(), palette.end(), picture.palette.begin());
    picture.indices.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        bool letter = stroke[i] > 0 || fill[i] > 0;
        int y = int(i) / pictureWidth;
        // A ground pixel finds its exact colour at distance 0; a letter pixel may also land on a
        // ground entry when that is nearest.
        picture.indices[i] = std::uint8_t(letter ? nearestIndex(palette, pixels[i])
                                                 : nearestIndex(palette, groundRow(y)));
    }
    return picture;
}

}  // namespace hl
