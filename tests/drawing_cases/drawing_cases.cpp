/*
 * Builds two fixed lists, drawings and text measurements, that one program runs on GDI and a test
 * runs on the raster canvas, so that both do identical work. The add helpers only store a name, a
 * size, an agreement and a lambda; nothing is drawn until drawCase passes a surface to that
 * lambda. Each list is built on the first call to its accessor and then shared by reference. Case
 * names double as picture file names and test names, so they have to be unique and made of
 * letters, digits and underscores.
 */
#include "tests/drawing_cases/drawing_cases.h"

#include <iterator>
#include <string>

namespace hl {

namespace {

// None of these colours equals the white kCaseGround. The box comparison counts a pixel as drawn
// only if it differs from that ground, so a white shape would go unseen.
constexpr Rgb kRed{200, 0, 0};
constexpr Rgb kGreen{0, 150, 0};
constexpr Rgb kBlue{0, 0, 220};
constexpr Rgb kPink{255, 128, 192};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kKey{236, 233, 216};

// The faces and heights the windows use.
const FontSpec kVerdana{"Verdana", -13, true, false, Charset::Default};
const FontSpec kTimes{"Times New Roman", -31, true, false, Charset::Default};
const FontSpec kSansSerif{"MS Sans Serif", -11, false, false, Charset::Default};
const FontSpec kChancery{"Black Chancery", -68, false, true, Charset::Ansi};

// Spells the sign as a letter because a minus is not allowed in a GoogleTest parameter name: -13
// gives "m13", 5 gives "p5" and 0 gives "p0".
std::string signedName(int v) { return (v < 0 ? "m" : "p") + std::to_string(v < 0 ? -v : v); }

// The lambda runs long after the function that added it has returned, so it must capture locals by
// value.
void add(std::vector<DrawingCase>& cases, std::string name, Size size, Agreement agreement,
         std::function<void(Surface&)> draw) {
    cases.push_back(DrawingCase{std::move(name), size, agreement, std::move(draw)});
}

void addFills(std::vector<DrawingCase>& cases) {
    // Rectangles are left, top, right, bottom with the last two exclusive: this one covers 26 x 13
    // pixels.
    add(cases, "fill_inside", {40, 30}, Agreement::Exact, [](Surface& s) { s.fillRect({5, 7, 31, 20}, kRed); });
    add(cases, "fill_over_the_edges", {40, 30}, Agreement::Exact,
        [](Surface& s) { s.fillRect({-5, -3, 12, 50}, kBlue); });
    add(cases, "fill_one_pixel", {10, 10}, Agreement::Exact, [](Surface& s) { s.fillRect({4, 4, 5, 5}, kGreen); });
    // Neither rectangle encloses a pixel: the first has left equal to right, the second has its
    // corners swapped.
    add(cases, "fill_empty_and_inverted", {20, 20}, Agreement::Exact, [](Surface& s) {
        s.fillRect({5, 5, 5, 15}, kRed);
        s.fillRect({15, 15, 5, 5}, kRed);
    });
    add(cases, "fill_clipped", {40, 30}, Agreement::Exact, [](Surface& s) {
        s.setClip(Rect{10, 8, 25, 20});
        s.fillRect({0, 0, 40, 30}, kGreen);
        // The blue square lies wholly outside the old clip, so it appears only if the clip is
        // really lifted.
        s.setClip(std::nullopt);
        s.fillRect({30, 22, 36, 28}, kBlue);
    });
}

// Lines from the centre of a 32 x 32 surface in every direction, with
// slopes that put the ideal line exactly between two pixels.
void addThinLines(std::vector<DrawingCase>& cases) {
    // Eleven steps each way, less the zero pair, give 120 lines. A tie arises at (2, 1), for
    // instance: one column along, the ideal line is at y = 0.5, and both canvases must round it
    // the same way.
    const int steps[] = {-13, -8, -5, -2, -1, 0, 1, 2, 5, 8, 13};
    for (int dx : steps) {
        for (int dy : steps) {
            if (dx == 0 && dy == 0) continue;
            add(cases, "line_" + signedName(dx) + "_" + signedName(dy), {32, 32}, Agreement::Exact,
                [dx, dy](Surface& s) { s.line({16, 16}, {16 + dx, 16 + dy}, kBlack, 1); });
        }
    }
    add(cases, "line_zero_length", {10, 10}, Agreement::Exact, [](Surface& s) { s.line({4, 4}, {4, 4}, kRed, 1); });
    add(cases, "line_width_0", {20, 20}, Agreement::Exact, [](Surface& s) { s.line({2, 3}, {17, 9}, kRed, 0); });
    add(cases, "line_over_the_edges", {20, 20}, Agreement::Exact,
        [](Surface& s) { s.line({-10, -4}, {30, 25}, kBlue, 1); });
    // The line starts outside the clip and is at y = 5.75 when it reaches column 5. Restarting it
    // from a rounded point on the clip edge could shift the pixels that follow.
    add(cases, "line_clipped", {20, 20}, Agreement::Exact, [](Surface& s) {
        s.setClip(Rect{5, 5, 15, 15});
        s.line({0, 2}, {20, 17}, kBlue, 1);
    });
}

void addPixels(std::vector<DrawingCase>& cases) {
    add(cases, "pixels", {12, 12}, Agreement::Exact, [](Surface& s) {
        s.setPixel({0, 0}, kRed);
        s.setPixel({11, 0}, kGreen);
        s.setPixel({0, 11}, kBlue);
        s.setPixel({11, 11}, kPink);
        s.setPixel({5, 6}, kBlack);
        // These last two points lie one column outside the surface. In a row-by-row buffer without
        // a range check, (12, 5) would land on (0, 6) and (-1, 5) on (11, 4).
        s.setPixel({-1, 5}, kRed);
        s.setPixel({12, 5}, kRed);
    });
    add(cases, "pixels_clipped", {12, 12}, Agreement::Exact, [](Surface& s) {
        // Of the diagonal only (3, 3), (4, 4) and (5, 5) survive this clip.
        s.setClip(Rect{3, 3, 6, 6});
        for (int i = 0; i < 12; ++i) s.setPixel({i, i}, kRed);
    });
}

/// A bitmap of 12 x 10 with four coloured quarters, the key colour in a
/// cross through them, and single pixels at two corners.
std::unique_ptr<Surface> patternBitmap(Surface& s) {
    // The four quarters cover all 120 pixels, so nothing depends on what a new bitmap holds. The
    // cross must come after them, and the corner pixels last, or they would be painted over.
    auto bitmap = s.createBitmap({12, 10});
    bitmap->fillRect({0, 0, 6, 5}, kRed);
    bitmap->fillRect({6, 0, 12, 5}, kGreen);
    bitmap->fillRect({0, 5, 6, 10}, kBlue);
    bitmap->fillRect({6, 5, 12, 10}, kPink);
    bitmap->fillRect({5, 0, 7, 10}, kKey);
    bitmap->fillRect({0, 4, 12, 6}, kKey);
    bitmap->setPixel({0, 0}, kBlack);
    bitmap->setPixel({11, 9}, kKey);
    return bitmap;
}

void addCopies(std::vector<DrawingCase>& cases) {
    add(cases, "copy_bitmap", {30, 24}, Agreement::Exact, [](Surface& s) {
        auto bitmap = patternBitmap(s);
        s.copyFrom(*bitmap, {0, 0, 12, 10}, {3, 4});
        // The source is a rectangle with exclusive edges, not a position and size: 8 x 7 pixels
        // land at (18, 12).
        s.copyFrom(*bitmap, {4, 3, 12, 10}, {18, 12});
    });
    add(cases, "copy_over_the_edges", {30, 24}, Agreement::Exact, [](Surface& s) {
        auto bitmap = patternBitmap(s);
        s.copyFrom(*bitmap, {0, 0, 12, 10}, {-4, -3});
        s.copyFrom(*bitmap, {0, 0, 12, 10}, {24, 20});
        // Here the source itself reaches past the bitmap's left and bottom edges. The pixels that
        // do exist, columns 0 to 7 of rows 6 to 9, belong at (13, 10).
        s.copyFrom(*bitmap, {-3, 6, 8, 14}, {10, 10});
    });
    add(cases, "copy_clipped", {30, 24}, Agreement::Exact, [](Surface& s) {
        auto bitmap = patternBitmap(s);
        // Leaves a 6 x 6 window, which shows source columns 3 to 8 and rows 2 to 7.
        s.setClip(Rect{6, 6, 12, 12});
        s.copyFrom(*bitmap, {0, 0, 12, 10}, {3, 4});
    });
    add(cases, "copy_back_and_forth", {30, 24}, Agreement::Exact, [](Surface& s) {
        s.fillRect({2, 2, 10, 8}, kBlue);
        s.line({2, 2}, {10, 8}, kRed, 1);
        auto saved = s.createBitmap({10, 10});
        // The save has to precede the green fill; the later copy then shows the old picture only
        // if the bitmap holds pixels of its own.
        saved->copyFrom(s, {0, 0, 10, 10}, {0, 0});
        s.fillRect({0, 0, 30, 24}, kGreen);
        s.copyFrom(*saved, {0, 0, 10, 10}, {15, 12});
    });
    add(cases, "copy_keyed", {30, 24}, Agreement::Exact, [](Surface& s) {
        // Black covers rows 0 to 11 only, so the pixels skipped by the first copy, which spans
        // rows 4 to 13, show both black and white ground.
        s.fillRect({0, 0, 30, 12}, kBlack);
        auto bitmap = patternBitmap(s);
        s.copyTransparentFrom(*bitmap, {0, 0, 12, 10}, {3, 4}, kKey);
        // With red as the key the red quarter drops out, and the kKey cross is copied like any
        // other colour.
        s.copyTransparentFrom(*bitmap, {2, 1, 10, 9}, {17, 8}, kRed);
    });
    add(cases, "copy_keyed_over_the_edges", {30, 24}, Agreement::Exact, [](Surface& s) {
        s.fillRect({0, 0, 30, 12}, kBlack);
        auto bitmap = patternBitmap(s);
        s.copyTransparentFrom(*bitmap, {0, 0, 12, 10}, {-5, -2}, kKey);
        s.copyTransparentFrom(*bitmap, {0, 0, 12, 10}, {22, 18}, kKey);
    });
    add(cases, "put_image", {30, 24}, Agreement::Exact, [](Surface& s) {
        Image image(9, 7);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) image.at(x, y) = Rgb{std::uint8_t(x * 28), std::uint8_t(y * 36), 99};
        s.putImage(image, {4, 5});
        s.putImage(image, {25, 20});
    });
}

void addFrames(std::vector<DrawingCase>& cases) {
    // Drawn as the status panes draw their frames: each side a line up to
    // the next corner, the lighter top-left sides first.
    add(cases, "frame_of_lines", {40, 30}, Agreement::Exact, [](Surface& s) {
        s.line({3, 25}, {3, 3}, kRed, 1);
        s.line({3, 3}, {35, 3}, kRed, 1);
        s.line({35, 3}, {35, 25}, kBlue, 1);
        s.line({35, 25}, {3, 25}, kBlue, 1);
    });
    add(cases, "frame_bevel", {40, 30}, Agreement::Exact, [](Surface& s) {
        // The edges are exclusive, so the frame's last column is 33 and its last row 23, hence the
        // "- 1" below.
        Rect r{5, 5, 34, 24};
        s.line({r.left, r.bottom - 1}, {r.left, r.top}, kPink, 1);
        s.line({r.left, r.top}, {r.right - 1, r.top}, kPink, 1);
        s.line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, kBlack, 1);
        // GDI leaves out a line's end point. Running on to left - 1 therefore still sets the
        // corner at left, turning the pixel where the first pink line began black.
        s.line({r.right - 1, r.bottom - 1}, {r.left - 1, r.bottom - 1}, kBlack, 1);
        s.fillRect(r.inflate(-1, -1), kGreen);
    });
}

void addWideLines(std::vector<DrawingCase>& cases) {
    const int widths[] = {2, 3, 5, 10};
    // End points stay between 6 and 36, so a pen 10 wide, reaching about 5 to each side, keeps its
    // whole box on the 44 x 44 surface.
    const Point ends[] = {{34, 20}, {31, 32}, {20, 36}, {8, 30}, {6, 8}};
    for (int w : widths) {
        for (Point end : ends) {
            add(cases, "wide_" + std::to_string(w) + "_to_" + std::to_string(end.x) + "_" + std::to_string(end.y),
                {44, 44}, Agreement::BoundingBox, [w, end](Surface& s) { s.line({20, 20}, end, kBlue, w); });
        }
    }
    add(cases, "wide_zero_length", {20, 20}, Agreement::BoundingBox,
        [](Surface& s) { s.line({10, 10}, {10, 10}, kBlue, 6); });
}

// Cases that end on the bare ground when the canvas keeps its word: a line
// leaves no pixel outside the bounds it gives for it, and a line drawn
// piece by piece through clip rectangles sets exactly the pixels the whole
// line sets.
void addLineBoundsAndClips(std::vector<DrawingCase>& cases) {
    struct Stroke {
        Point from, to;
    };
    const Stroke strokes[] = {{{32, 32}, {58, 41}}, {{32, 32}, {25, 4}}, {{32, 32}, {6, 51}}, {{32, 32}, {32, 6}},
                              {{20, 44}, {60, 44}}};
    const int widths[] = {1, 2, 3, 7, 10};
    // The middle piece and the four around it cover the surface.
    const Rect pieces[] = {{22, 26, 41, 39}, {0, 0, 64, 26}, {0, 39, 64, 64}, {0, 26, 22, 39}, {41, 26, 64, 39}};
    for (int w : widths) {
        for (std::size_t i = 0; i < std::size(strokes); ++i) {
            const Stroke st = strokes[i];
            const std::string suffix = std::to_string(w) + "_" + std::to_string(i);
            // Blue left after the fill is a pixel the line set outside its stated bounds.
            add(cases, "line_bounds_" + suffix, {64, 64}, Agreement::Exact, [w, st](Surface& s) {
                s.line(st.from, st.to, kBlue, w);
                s.fillRect(s.lineBounds(st.from, st.to, w), kCaseGround);
            });
            // Black left at the end is a pixel some piece set but the whole line does not. The
            // array is captured by value because it is gone when the lambda runs.
            add(cases, "line_pieces_within_" + suffix, {64, 64}, Agreement::Exact, [w, st, pieces](Surface& s) {
                for (const Rect& piece : pieces) {
                    s.setClip(piece);
                    s.line(st.from, st.to, kBlack, w);
                }
                // Without this the whole line would be confined to the last piece and leave black
                // elsewhere.
                s.setClip(std::nullopt);
                s.line(st.from, st.to, kCaseGround, w);
            });
            // The reverse check: black left here is a pixel of the whole line that the pieces
            // missed. Only both checks together show that the two sets are equal.
            add(cases, "line_pieces_cover_" + suffix, {64, 64}, Agreement::Exact, [w, st, pieces](Surface& s) {
                s.line(st.from, st.to, kBlack, w);
                for (const Rect& piece : pieces) {
                    s.setClip(piece);
                    s.line(st.from, st.to, kCaseGround, w);
                }
                s.setClip(std::nullopt);
            });
        }
    }
}

void addEllipses(std::vector<DrawingCase>& cases) {
    add(cases, "ellipse_outline", {40, 30}, Agreement::BoundingBox,
        [](Surface& s) { s.ellipse({4, 3, 35, 26}, kBlack, 1, std::nullopt); });
    add(cases, "ellipse_filled_no_pen", {40, 30}, Agreement::BoundingBox,
        [](Surface& s) { s.ellipse({4, 3, 35, 26}, std::nullopt, 1, kPink); });
    add(cases, "ellipse_pen_and_fill", {40, 30}, Agreement::BoundingBox,
        [](Surface& s) { s.ellipse({4, 3, 35, 26}, kRed, 1, kGreen); });
    add(cases, "ellipse_wide_pen", {44, 44}, Agreement::BoundingBox,
        [](Surface& s) { s.ellipse({8, 8, 36, 34}, kBlue, 5, kPink); });
    // The box is 11 pixels each way, so the centre falls on a pixel, (8, 8), rather than between
    // two.
    add(cases, "ellipse_circle_odd", {20, 20}, Agreement::BoundingBox,
        [](Surface& s) { s.ellipse({3, 3, 14, 14}, kBlack, 1, kBlack); });
    add(cases, "ellipse_tiny", {10, 10}, Agreement::BoundingBox,
        [](Surface& s) { s.ellipse({4, 4, 7, 7}, kRed, 1, kRed); });
    add(cases, "ellipse_clipped", {40, 30}, Agreement::BoundingBox, [](Surface& s) {
        // The clip ends near the middle of the ellipse, so it fixes the right and bottom of the
        // drawn box while the curve fixes the left and top.
        s.setClip(Rect{0, 0, 20, 15});
        s.ellipse({4, 3, 35, 26}, kRed, 1, kGreen);
    });
}

void addText(std::vector<DrawingCase>& cases) {
    add(cases, "text_left", {90, 24}, Agreement::BoundingBox,
        [](Surface& s) { s.text(kVerdana, kBlack, {4, 4}, TextAnchor::Left, {0, 0, 90, 24}, std::nullopt, "CLOSE"); });
    add(cases, "text_right", {90, 24}, Agreement::BoundingBox,
        [](Surface& s) { s.text(kVerdana, kRed, {86, 4}, TextAnchor::Right, {0, 0, 90, 24}, std::nullopt, "CLOSE"); });
    add(cases, "text_centre", {90, 48}, Agreement::BoundingBox, [](Surface& s) {
        s.text(kTimes, Rgb{185, 0, 92}, {45, 4}, TextAnchor::Center, {0, 0, 90, 48}, std::nullopt, "12");
    });
    // Pink ground differs from kCaseGround, so it counts towards the compared box along with the
    // letters.
    add(cases, "text_opaque", {90, 24}, Agreement::BoundingBox, [](Surface& s) {
        s.text(kSansSerif, kBlack, {6, 5}, TextAnchor::Left, {3, 3, 70, 20}, kPink, "May . 04");
    });
    add(cases, "text_clipped", {90, 24}, Agreement::BoundingBox, [](Surface& s) {
        s.text(kVerdana, kBlue, {4, 4}, TextAnchor::Left, {10, 6, 40, 14}, kKey, "HORALUNE");
    });
}

std::vector<DrawingCase> makeCases() {
    std::vector<DrawingCase> cases;
    addFills(cases);
    addThinLines(cases);
    addPixels(cases);
    addCopies(cases);
    addFrames(cases);
    addWideLines(cases);
    addLineBoundsAndClips(cases);
    addEllipses(cases);
    addText(cases);
    return cases;
}

}  // namespace

const std::vector<DrawingCase>& drawingCases() {
    static const std::vector<DrawingCase> cases = makeCases();
    return cases;
}

const std::vector<MeasuringCase>& measuringCases() {
    // Names must hold no spaces: the extents file is read back as whitespace-separated name, width
    // and height. The last field picks the measuring call, so empty text is tried through both.
    static const std::vector<MeasuringCase> cases{
        {"verdana_close", kVerdana, "CLOSE", false},
        {"verdana_thanks", kVerdana, "Thank you for using Horalune!", false},
        {"verdana_empty", kVerdana, "", false},
        {"verdana_lines", kVerdana, "HORALUNE\r\n\r\nFeel free to distribute this screensaver  =)\r\n", true},
        {"verdana_one_line", kVerdana, "HORALUNE", true},
        {"verdana_lines_empty", kVerdana, "", true},
        {"verdana_lines_trailing_break", kVerdana, "HORALUNE\r\n", true},
        {"verdana_lines_lf_and_cr", kVerdana, "A\nB\rC", true},
        {"verdana_lines_tab_and_ampersand", kVerdana, "R&D\tX", true},
        {"times_numerals", kTimes, "12", false},
        {"times_ten", kTimes, "10", false},
        {"sans_serif_date_line", kSansSerif, "May . 04 . 2004        Tuesday       01:44:45 am", false},
        {"chancery_name", kChancery, "Merivane", false},
    };
    return cases;
}

Size measureCase(const MeasuringCase& c, Surface& surface) {
    return c.multiLine ? surface.multiLineTextExtent(c.font, c.text) : surface.textExtent(c.font, c.text);
}

void drawCase(const DrawingCase& c, Surface& surface) {
    // A clip left from earlier would keep the ground from reaching the whole surface. Several
    // cases end with a clip set, so it is lifted again after drawing.
    surface.setClip(std::nullopt);
    surface.fillRect(Rect::fromBounds(0, 0, c.size.width, c.size.height), kCaseGround);
    c.draw(surface);
    surface.setClip(std::nullopt);
}

}  // namespace hl
