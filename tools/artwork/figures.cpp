/*
 * Draws one figure from fixed curves, then the same figure mirrored in other colours, and turns
 * the result into an indexed picture. The path functions supply the shapes, FigurePen places them
 * on the left or right half, and drawFigure paints them in back-to-front order. The painter keeps
 * a colour and a tag for each of 4 x 4 samples per pixel. drawFigures averages those samples,
 * reduces the colours and assigns palette entries, so painting must be complete before the
 * averaging starts.
 */
#include "tools/artwork/figures.h"

#include <map>

#include "tools/artwork/painter.h"
#include "tools/artwork/quantize.h"

namespace hl {
namespace {

constexpr int pictureWidth = 167, pictureHeight = 309, samples = 4;
// Half the picture width, so mirroring maps x to 167 - x and a shape that fits on the left also
// fits on the right.
constexpr double backLine = 83.5;  // the two backs meet here
// Tags mark what covers a sample. The averaging tests for ground alone; both other tags count as
// covered.
constexpr std::uint8_t ground = 0, figure = 1, whiteDetail = 2;
constexpr Rgb white{255, 255, 255};
constexpr Rgb outline{122, 18, 74};
constexpr Rgb skin{255, 226, 210};
constexpr Rgb blush{255, 190, 200};
constexpr Rgb sash{185, 0, 92};

/// The colours that tell the two figures apart.
struct Outfit {
    // Filled by position in drawFigures, so the order of the fields matters.
    Rgb hair, hairLight, dress, dressFold, flower;
};

// Every shape is drawn for the figure on the left, who faces left; the one
// on the right is its mirror image in another outfit.
Path hairBack() {
    // Coordinates are picture pixels with y growing downwards. The path ends at its starting
    // point, and its lower part swings past the back line at 83.5, so the two figures' hair
    // overlaps.
    return Path()
        .moveTo(56, 26)
        .cubicTo(57, 14, 72, 9, 80, 17)
        .cubicTo(86, 25, 86, 44, 87, 70)
        .cubicTo(88, 100, 92, 140, 86, 168)
        .cubicTo(80, 148, 77, 122, 76, 98)
        .cubicTo(75, 80, 72, 66, 68, 57)
        .cubicTo(70, 50, 71, 42, 68, 36)
        .cubicTo(66, 31, 61, 28, 56, 26);
}

// Includes the neck, whose lower end at y = 67 is covered by the dress painted afterwards: the
// middle of the dress's top edge reaches y = 66, so no gap opens.
Path face() {
    return Path()
        .moveTo(61, 21)
        .cubicTo(56, 22, 53, 28, 53, 33)
        .lineTo(50, 40)
        .cubicTo(50, 42, 51, 43, 53, 43)
        .lineTo(52, 46)
        .cubicTo(52, 47, 53, 48, 53, 49)
        .cubicTo(53, 53, 56, 55, 60, 56)
        .lineTo(61, 67)
        .lineTo(71, 67)
        .lineTo(71, 54)
        .cubicTo(76, 50, 78, 40, 77, 32)
        .cubicTo(76, 24, 68, 20, 61, 21);
}

Path bangs() {
    return Path()
        .moveTo(55, 26)
        .cubicTo(58, 16, 72, 14, 78, 24)
        .cubicTo(72, 24, 66, 26, 62, 32)
        .cubicTo(60, 28, 58, 27, 55, 26);
}

// The waist is at y = 118, from x = 58 to 82. The sash and the bow are placed by these numbers and
// must move with them.
Path dress() {
    return Path()
        .moveTo(54, 70)
        .cubicTo(58, 66, 72, 64, 82, 68)
        .cubicTo(84, 84, 84, 104, 82, 118)
        .cubicTo(84, 170, 86, 230, 86, 288)
        .cubicTo(70, 294, 46, 294, 24, 288)
        .cubicTo(34, 230, 48, 170, 58, 118)
        .cubicTo(52, 108, 48, 98, 50, 88)
        .cubicTo(50, 80, 51, 74, 54, 70);
}

Path collar() {
    return Path()
        .moveTo(55, 70)
        .cubicTo(60, 66, 70, 65, 78, 67)
        .cubicTo(74, 74, 62, 76, 55, 70);
}

Path waistSash() {
    return Path().moveTo(57, 116).cubicTo(66, 114, 76, 114, 83, 116).lineTo(83, 123).cubicTo(74, 121, 66, 121, 56, 124)
        .lineTo(57, 116);
}

Path bow() {
    return Path()
        .moveTo(82, 119)
        .cubicTo(86, 110, 94, 112, 90, 120)
        .cubicTo(94, 128, 86, 130, 82, 119);
}

// The arm ends at y = 146 to 147 and the hand starts at 145, so the two overlap at the wrist.
Path sleeveAndArm() {
    return Path()
        .moveTo(56, 72)
        .cubicTo(48, 74, 46, 86, 48, 94)
        .cubicTo(46, 110, 42, 128, 42, 146)
        .lineTo(49, 147)
        .cubicTo(50, 128, 54, 112, 56, 98)
        .cubicTo(60, 88, 62, 78, 56, 72);
}

Path hand() {
    return Path().moveTo(41, 145).cubicTo(38, 150, 40, 157, 45, 157).cubicTo(50, 156, 51, 150, 49, 145).lineTo(41, 145);
}

Path shoe() {
    return Path().moveTo(28, 287).cubicTo(24, 292, 26, 297, 36, 297).cubicTo(44, 297, 48, 294, 46, 288).lineTo(28, 287);
}

// Open curves, meant for stroking and not for filling. They start at y = 126, just below the sash.
std::vector<Path> dressFolds() {
    return {
        Path().moveTo(64, 126).cubicTo(58, 180, 48, 230, 40, 286),
        Path().moveTo(72, 126).cubicTo(70, 180, 64, 236, 60, 289),
        Path().moveTo(79, 126).cubicTo(80, 180, 79, 236, 76, 290),
    };
}

std::vector<Path> hairStrands() {
    return {
        Path().moveTo(78, 26).cubicTo(84, 44, 82, 80, 86, 120),
        Path().moveTo(72, 40).cubicTo(78, 56, 79, 76, 81, 104),
        Path().moveTo(83, 64).cubicTo(86, 100, 88, 130, 86, 158),
    };
}

/// The figure's shapes, mirrored when `mirror` is set.
class FigurePen {
public:
    // Keeps a reference, so the painter must outlive the pen.
    FigurePen(Painter& painter, bool mirror) : m_painter(painter), m_mirror(mirror) {}
    Path place(const Path& p) const { return m_mirror ? p.mirrored(backLine) : p; }
    // Mirrors a single coordinate for ellipses, which are symmetric and need just their centre
    // moved: 44 becomes 167 - 44 = 123.
    double x(double v) const { return m_mirror ? 2 * backLine - v : v; }
    void fill(const Path& p, Rgb c, std::uint8_t tag = figure) { m_painter.fill(place(p), c, tag); }
    void stroke(const Path& p, double w, Rgb c) { m_painter.stroke(place(p), w, c, figure); }
    // The stroke follows the fill so that the inner half of the line is not painted over. It
    // carries the figure tag even around a white detail.
    void outlined(const Path& p, Rgb c, std::uint8_t tag = figure) {
        fill(p, c, tag);
        stroke(p, 1.3, outline);
    }
    void dot(double cx, double cy, double rx, double ry, Rgb c, std::uint8_t tag = figure) {
        m_painter.ellipse(x(cx), cy, rx, ry, c, tag);
    }

private:
    Painter& m_painter;
    bool m_mirror;
};

// The order of the calls is the stacking order: hair falls over the dress, the fringe over the
// face, and the hand over the end of the arm. Moving a call changes what hides what.
void drawFigure(Painter& painter, bool mirror, const Outfit& outfit) {
    FigurePen pen(painter, mirror);
    pen.outlined(face(), skin);
    pen.outlined(dress(), outfit.dress);
    for (const Path& f : dressFolds()) pen.stroke(f, 1.4, outfit.dressFold);
    pen.outlined(shoe(), sash);
    pen.outlined(hairBack(), outfit.hair);
    for (const Path& s : hairStrands()) pen.stroke(s, 1.2, outfit.hairLight);
    pen.outlined(bangs(), outfit.hair);
    pen.dot(66, 16, 4.2, 3.0, sash);
    pen.dot(72, 14, 4.2, 3.0, sash);
    pen.dot(69, 15, 2.0, 2.0, outfit.flower);
    pen.outlined(collar(), white, whiteDetail);
    pen.outlined(waistSash(), sash);
    pen.outlined(bow(), sash);
    pen.outlined(sleeveAndArm(), skin);
    // The sleeve is laid over the top of the bare arm. Its outline is stroked separately, without
    // the closing segment from (59, 80) to (56, 72), so no line cuts the sleeve off from the
    // dress.
    pen.fill(Path().moveTo(56, 72).cubicTo(47, 74, 45, 86, 48, 96).cubicTo(54, 96, 58, 90, 59, 80).lineTo(56, 72),
             outfit.dress);
    pen.stroke(Path().moveTo(56, 72).cubicTo(47, 74, 45, 86, 48, 96).cubicTo(54, 96, 58, 90, 59, 80), 1.3, outline);
    pen.outlined(hand(), skin);
    // A flower held low in the hand.
    for (int i = 0; i < 5; ++i) {
        // Petal centres around (44, 166): the first is at (44, 161.5). The offsets are symmetric
        // left to right, so the mirrored flower keeps its form.
        static constexpr double px[5] = {0, 4, 2.5, -2.5, -4}, py[5] = {-4.5, -1.5, 3.5, 3.5, -1.5};
        pen.dot(44 + px[i], 166 + py[i], 3.2, 3.2, outfit.flower);
    }
    pen.dot(44, 166, 2, 2, white, whiteDetail);
    pen.stroke(Path().moveTo(45, 157).lineTo(44, 162), 1.2, Rgb{60, 140, 80});
    // The face: eye, lashes, brow, lips and a touch of colour.
    pen.dot(58, 38, 3.6, 2.2, white, whiteDetail);
    // Set left of the eye's centre at 58, so the figure looks the way it faces.
    pen.dot(56.8, 38.2, 1.6, 1.9, outline);
    pen.stroke(Path().moveTo(54.5, 35.5).cubicTo(56.5, 34.2, 59.5, 34.4, 61.5, 35.8), 1.0, outline);
    pen.stroke(Path().moveTo(54.5, 31).cubicTo(56.5, 29.8, 59, 29.8, 61, 30.6), 0.9, outfit.hair);
    pen.dot(53.6, 46.6, 1.7, 1.1, sash);
    pen.dot(60, 45, 3.2, 2.2, blush);
}

}  // namespace

GifPicture drawFigures() {
    Painter painter(pictureWidth, pictureHeight, samples, white);
    drawFigure(painter, false,
               Outfit{Rgb{96, 34, 78}, Rgb{150, 70, 120}, Rgb{255, 108, 182}, Rgb{214, 62, 138}, Rgb{255, 174, 215}});
    // Painted second, so this figure lies on top where the two cross the back line.
    drawFigure(painter, true,
               Outfit{Rgb{150, 72, 90}, Rgb{200, 120, 130}, Rgb{255, 174, 215}, Rgb{236, 128, 184}, Rgb{255, 108, 182}});

    // Each pixel: ground when most of its samples are ground, else the mean of
    // its figure samples; the ground edge stays hard so no pale fringe shows
    // once the white is left out.
    constexpr int groundIndex = 255, whiteIndex = 220;
    std::vector<Rgb> colors(std::size_t(pictureWidth * pictureHeight));
    std::vector<int> kind(colors.size());  // 0 ground, 1 figure colour, 2 white inside a figure
    std::vector<Rgb> figureColors;
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            int count = 0, r = 0, g = 0, b = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    int px = x * samples + sx, py = y * samples + sy;
                    // Ground samples stay out of the sums, so an edge pixel keeps the full figure
                    // colour instead of being lightened by the white around it.
                    if (painter.tag(px, py) == ground) continue;
                    Rgb c = painter.sample(px, py);
                    ++count, r += c.r, g += c.g, b += c.b;
                }
            std::size_t i = std::size_t(y * pictureWidth + x);
            // Fewer than 8 of 16 samples leaves the pixel as ground, while exactly 8 makes it
            // figure. This also keeps the divisions below from dividing by zero.
            if (count * 2 < samples * samples) continue;
            // Adding half the count rounds to nearest: a sum of 1004 over 8 samples gives 1008 / 8
            // = 126.
            Rgb mean{std::uint8_t((r + count / 2) / count), std::uint8_t((g + count / 2) / count),
                     std::uint8_t((b + count / 2) / count)};
            colors[i] = mean;
            // Just a mean of exactly white counts as white inside. One outline sample among 15
            // white ones gives red 247, which is an ordinary figure colour.
            kind[i] = mean == white ? 2 : 1;
            if (kind[i] == 1) figureColors.push_back(mean);
        }
    }
    // 254 entries for the figures' colours: every index but 220 and 255.
    std::vector<Rgb> reduced = medianCut(figureColors, 254);
    GifPicture picture;
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    picture.backgroundIndex = whiteIndex;
    picture.transparentIndex = whiteIndex;
    std::vector<int> entryOf(reduced.size());
    // Steps over entry 220: colours 0 to 219 keep their number, 220 becomes 221, and the last
    // possible one, 253, becomes 254. Entry 255 stays free as long as there are at most 254
    // colours.
    for (std::size_t i = 0, entry = 0; i < reduced.size(); ++i, ++entry) {
        if (entry == whiteIndex) ++entry;
        picture.palette[entry] = reduced[i];
        entryOf[i] = int(entry);
    }
    picture.palette[whiteIndex] = white;
    picture.palette[groundIndex] = white;
    picture.indices.resize(colors.size());
    // The nearest colour is sought in the reduced list, not in the palette, so a figure pixel can
    // never land on one of the two reserved white entries.
    for (std::size_t i = 0; i < colors.size(); ++i) {
        if (kind[i] == 0) picture.indices[i] = groundIndex;
        else if (kind[i] == 2) picture.indices[i] = whiteIndex;
        else picture.indices[i] = std::uint8_t(entryOf[std::size_t(nearestIndex(reduced, colors[i]))]);
    }
    return picture;
}

}  // namespace hl
