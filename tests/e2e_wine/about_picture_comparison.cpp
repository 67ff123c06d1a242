/*
 * Judges whether two renderings of the about window agree although their text was drawn
 * differently, and returns one message per kind of fault or misplaced line. A pixel is ink when it
 * differs from the flat ground colour of its column. Exact pixel checks come first; then each
 * picture's ink is grouped into boxes of consecutive rows, which are compared in pairs from the
 * top with a tolerance.
 */
#include "tests/e2e_wine/about_picture_comparison.h"

#include <cstdlib>
#include <sstream>

#include "core/geometry.h"

namespace hl {

namespace {

constexpr Rgb kWindowColor{236, 255, 245};
constexpr Rgb kStripColor{162, 230, 167};
constexpr int kStripWidth = 49;
// The three greens of the close button's tick.
constexpr Rgb kTickGreens[] = {{0, 204, 0}, {0, 153, 0}, {0, 102, 0}};

/// True where the picture shows something other than the ground below it.
bool ink(const Image& image, int x, int y) {
    // The strip takes columns 0 to 48, so x = 48 is held against the strip colour and x = 49
    // against the window colour.
    return image.at(x, y) != (x < kStripWidth ? kStripColor : kWindowColor);
}

bool isTick(Rgb c) {
    for (Rgb green : kTickGreens)
        if (c == green) return true;
    return false;
}

bool inkNear(const Image& image, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < image.width && ny < image.height && ink(image, nx, ny)) return true;
        }
    return false;
}

/// A run of rows holding ink, with the columns the ink spans in it.
struct InkLine {
    Rect box;
};

// A row without ink ends a line: ink in rows 10 to 17 and 20 to 27 gives two boxes, while parts
// side by side in the same rows share one. Right and bottom lie one past the last ink pixel.
std::vector<InkLine> inkLines(const Image& image) {
    std::vector<InkLine> lines;
    bool inLine = false;
    for (int y = 0; y < image.height; ++y) {
        Rect row;
        for (int x = 0; x < image.width; ++x)
            if (ink(image, x, y)) row = row.unite(Rect{x, y, x + 1, y + 1});
        if (row.isEmpty()) {
            inLine = false;
            continue;
        }
        if (!inLine) lines.push_back(InkLine{});
        lines.back().box = lines.back().box.unite(row);
        inLine = true;
    }
    return lines;
}

std::string describe(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
    return out.str();
}

}  // namespace

std::vector<std::string> compareAboutPictures(const Image& expected, const Image& actual) {
    std::vector<std::string> faults;
    // The loops below read both pictures at the same coordinates, which needs equal sizes.
    if (expected.size() != actual.size()) {
        faults.push_back("sizes differ");
        return faults;
    }
    int ground = 0, tick = 0;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            Rgb e = expected.at(x, y), a = actual.at(x, y);
            // Counts a tick green facing another colour, and also two different tick greens facing
            // each other.
            if (isTick(e) != isTick(a) || (isTick(e) && e != a)) ++tick;
            if (e != a && !inkNear(expected, x, y) && !inkNear(actual, x, y)) ++ground;
        }
    }
    if (ground) faults.push_back(std::to_string(ground) + " pixels away from the text differ");
    if (tick) faults.push_back(std::to_string(tick) + " pixels of the tick differ");

    std::vector<InkLine> want = inkLines(expected), got = inkLines(actual);
    // Boxes are paired by index, so unequal counts would set unrelated lines against each other.
    if (want.size() != got.size()) {
        faults.push_back(std::to_string(want.size()) + " lines of text expected, " + std::to_string(got.size()) +
                         " found");
        return faults;
    }
    for (std::size_t i = 0; i < want.size(); ++i) {
        const Rect& w = want[i].box;
        const Rect& g = got[i].box;
        // Hinting may move a glyph by a pixel every few characters.
        int across = 2 + w.width() / 25;
        if (std::abs(w.top - g.top) > 1 || std::abs(w.bottom - g.bottom) > 1 || std::abs(w.left - g.left) > across ||
            std::abs(w.right - g.right) > across) {
            faults.push_back("line " + std::to_string(i + 1) + ": expected " + describe(w) + ", found " +
                             describe(g));
        }
    }
    return faults;
}

}  // namespace hl
