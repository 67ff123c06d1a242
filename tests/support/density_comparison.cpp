/*
 * Scales a picture to a given size by area averaging and tells how far such a reduced picture
 * departs from a design picture. The compare functions do no scaling themselves, so the caller has
 * to run reduceTo first; they then read both pictures at the same coordinates. Each measures boxes
 * around ink and the mean difference per channel, and the clock comparison also counts numeral
 * ink. The result is text with one line per disagreement, empty when all is within tolerance.
 */
#include "tests/support/density_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "gfx/area_average.h"

namespace hl {
namespace {

// Packs each pixel as 0x00RRGGBB, the layout reduceTo unpacks again; the two have to change
// together.
std::vector<std::uint32_t> packed(const Image& image) {
    std::vector<std::uint32_t> out(image.pixels.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const Rgb c = image.pixels[i];
        out[i] = std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b;
    }
    return out;
}

// The largest of the three channel differences, so a change in one channel is not diluted by the
// others.
int channelDistance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// The clock's numerals are drawn in (185, 0, 92) on a ground of
/// (255, 233, 245); the hands are lighter pinks, the minute marks black.
bool isNumeralCore(Rgb c) { return c.r > 120 && c.g < 60 && c.b > 50 && c.b < 140; }
// Looser than isNumeralCore, so every core pixel is ink too. A pixel halfway between numeral and
// ground is about (220, 116, 168), so edge pixels at least half covered count, while the ground
// fails on green and black marks fail on red.
bool isNumeralInk(Rgb c) { return c.r >= 120 && c.g <= 116 && c.b <= 168; }

std::string boxText(const Rect& r) {
    std::ostringstream out;
    out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
    return out.str();
}

bool boxesAgree(const Rect& a, const Rect& b) {
    return std::abs(a.left - b.left) <= 3 && std::abs(a.top - b.top) <= 3 && std::abs(a.right - b.right) <= 3 &&
           std::abs(a.bottom - b.bottom) <= 3;
}

// Where the saver's pictures stand on a 1920 x 1080 screen, with ground
// around them, and the clock face between the date line and the band.
constexpr Rect kFigureRegion{0, 560, 400, 1080};
// inkBox takes a region's leftmost column as ground, so a region's left edge must stay clear of
// the picture it encloses.
constexpr Rect kLetteringRegion{1480, 960, 1920, 1080};
constexpr Rect kFaceRegion{300, 60, 1620, 990};
// The about window's text right of its strip, and its close button.
constexpr Rect kAboutText{52, 0, 388, 150};
constexpr Rect kAboutClose{270, 160, 388, 203};

}  // namespace

Image reduceTo(const Image& image, Size size) {
    std::vector<std::uint32_t> source = packed(image), target(std::size_t(size.width) * std::size_t(size.height));
    scaleAreaAverage(PixelBlock{source.data(), image.size(), image.width},
                     PixelBlock{target.data(), size, size.width});
    Image out(size.width, size.height);
    for (std::size_t i = 0; i < target.size(); ++i)
        out.pixels[i] = Rgb{std::uint8_t(target[i] >> 16), std::uint8_t(target[i] >> 8), std::uint8_t(target[i])};
    return out;
}

// The ground is read anew for each row, so a background that changes from top to bottom is not
// taken for ink. A pixel 24 away from it in its strongest channel is still ground, one 25 away is
// ink.
Rect inkBox(const Image& image, const Rect& region) {
    const Rect r = region.intersect(Rect{0, 0, image.width, image.height});
    Rect box;
    for (int y = r.top; y < r.bottom; ++y) {
        const Rgb ground = image.at(r.left, y);
        for (int x = r.left; x < r.right; ++x)
            if (channelDistance(image.at(x, y), ground) > 24) box = box.unite(Rect{x, y, x + 1, y + 1});
    }
    return box;
}

std::vector<Rect> numeralBoxes(const Image& image, const Rect& face) {
    const Rect r = face.intersect(Rect{0, 0, image.width, image.height});
    std::vector<Point> core;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (isNumeralCore(image.at(x, y))) core.push_back(Point{x, y});
    // Pixels within 10 of each other across and 6 down belong to one numeral.
    std::vector<int> group(core.size(), -1);
    std::vector<Rect> boxes;
    for (std::size_t seed = 0; seed < core.size(); ++seed) {
        if (group[seed] >= 0) continue;
        const int id = int(boxes.size());
        boxes.push_back(Rect{});
        std::vector<std::size_t> todo{seed};
        // Marked when queued, not when taken out, so no pixel enters the list twice.
        group[seed] = id;
        while (!todo.empty()) {
            const Point p = core[todo.back()];
            todo.pop_back();
            boxes[std::size_t(id)] = boxes[std::size_t(id)].unite(Rect{p.x, p.y, p.x + 1, p.y + 1});
            // Closeness chains from pixel to pixel, so a numeral may be far larger than the 10 by
            // 6 reach. Every step scans all core pixels, which makes the cost quadratic in their
            // number.
            for (std::size_t j = 0; j < core.size(); ++j)
                if (group[j] < 0 && std::abs(core[j].x - p.x) <= 10 && std::abs(core[j].y - p.y) <= 6) {
                    group[j] = id;
                    todo.push_back(j);
                }
        }
    }
    // The core test leaves out the blended edge pixels; the margin of 3 brings them into the box
    // for numeralInk, which clips to the image again.
    for (Rect& b : boxes) b = b.inflate(3, 3);
    std::sort(boxes.begin(), boxes.end(),
              [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    return boxes;
}

int numeralInk(const Image& image, const Rect& box) {
    const Rect r = box.intersect(Rect{0, 0, image.width, image.height});
    int ink = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) ink += isNumeralInk(image.at(x, y));
    return ink;
}

std::array<double, 3> meanDifference(const Image& a, const Image& b) {
    std::array<double, 3> sum{0, 0, 0};
    // Pictures of different or no size count as the largest possible difference, which exceeds the
    // limits of both callers and avoids a division by zero.
    if (a.size() != b.size() || a.pixels.empty()) return {255, 255, 255};
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
        sum[0] += std::abs(a.pixels[i].r - b.pixels[i].r);
        sum[1] += std::abs(a.pixels[i].g - b.pixels[i].g);
        sum[2] += std::abs(a.pixels[i].b - b.pixels[i].b);
    }
    for (double& s : sum) s /= double(a.pixels.size());
    return sum;
}

std::string compareWithDesign(const Image& design, const Image& reduced, std::string* figures, double inkTolerance) {
    std::ostringstream faults, measured;
    for (const auto& [name, region] : {std::pair{"Image1", kFigureRegion}, std::pair{"Image5", kLetteringRegion}}) {
        const Rect want = inkBox(design, region), got = inkBox(reduced, region);
        measured << name << " box " << boxText(got) << " (design " << boxText(want) << ")\n";
        if (!boxesAgree(want, got)) faults << name << " box " << boxText(got) << ", design " << boxText(want) << "\n";
    }
    const std::vector<Rect> numerals = numeralBoxes(design, kFaceRegion);
    if (numerals.size() != 12) faults << numerals.size() << " numerals found in the design, not 12\n";
    for (const Rect& box : numerals) {
        // The boxes come from the design alone and are laid over both pictures, so a numeral that
        // has moved loses ink here. The design's count is at least 1, as each box holds a core
        // pixel.
        const int want = numeralInk(design, box), got = numeralInk(reduced, box);
        measured << "numeral at " << boxText(box) << " ink " << got << " px (design " << want << ")\n";
        // The tolerance is a share of the design's ink: at 0.25 and 200 pixels, a difference of 50
        // passes and 51 is a fault.
        if (std::abs(got - want) > inkTolerance * want)
            faults << "numeral at " << boxText(box) << " ink " << got << ", design " << want << "\n";
    }
    const std::array<double, 3> mean = meanDifference(design, reduced);
    measured << "mean difference " << mean[0] << " " << mean[1] << " " << mean[2] << "\n";
    if (*std::max_element(mean.begin(), mean.end()) >= 4)
        faults << "mean difference per channel " << mean[0] << " " << mean[1] << " " << mean[2] << "\n";
    // Written whether or not there are faults, so the measurements of a passing run can be seen
    // too.
    if (figures) *figures = measured.str();
    return faults.str();
}

std::string compareAboutWithDesign(const Image& design, const Image& reduced) {
    std::ostringstream faults;
    for (const auto& [name, region] : {std::pair{"text", kAboutText}, std::pair{"close button", kAboutClose}}) {
        const Rect want = inkBox(design, region), got = inkBox(reduced, region);
        // The right and bottom edges may drift by a further 3 percent of the box's size, rounded
        // down: a box 300 wide and 40 high gets 12 across and 4 down. The left and top edges stay
        // at 3.
        const int across = 3 + want.width() * 3 / 100, down = 3 + want.height() * 3 / 100;
        const bool agree = std::abs(got.left - want.left) <= 3 && std::abs(got.top - want.top) <= 3 &&
                           std::abs(got.right - want.right) <= across && std::abs(got.bottom - want.bottom) <= down;
        if (!agree) faults << name << " box " << boxText(got) << ", design " << boxText(want) << "\n";
    }
    const std::array<double, 3> mean = meanDifference(design, reduced);
    if (*std::max_element(mean.begin(), mean.end()) >= 16)
        faults << "mean difference per channel " << mean[0] << " " << mean[1] << " " << mean[2] << "\n";
    return faults.str();
}

}  // namespace hl
