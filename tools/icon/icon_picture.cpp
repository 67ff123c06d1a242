#include "tools/icon/icon_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl {

namespace {

enum Colour : std::uint8_t { Black, Ground, Rim, RimDark, Mark, Hand, Second, Shade, White };

constexpr IconPalette kPalette{{
    {0, 0, 0},        // black
    {255, 234, 245},  // the saver's ground
    {214, 92, 160},   // rim
    {128, 0, 96},     // rim edge
    {160, 40, 120},   // hour marks
    {72, 0, 64},      // hands
    {220, 0, 40},     // second hand
    {250, 196, 224},  // ground shading near the rim
    {255, 255, 255},  // white
    {128, 128, 128}, {192, 192, 192}, {255, 0, 255}, {0, 128, 128}, {0, 0, 128}, {128, 128, 0}, {0, 255, 0},
}};

constexpr double kCentre = 16.0;
constexpr int kSamples = 8;  // a side of the samples taken for a pixel of the full-colour images

/// Distance from the point (px, py) to the segment a-b.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

/// Whether the point lies within halfWidth of the hand pointing at the
/// clock position (in minutes, 0 at the top) with the given length.
bool onHand(double x, double y, double minutes, double length, double halfWidth) {
    double angle = minutes / 60.0 * 2.0 * std::numbers::pi;
    double tipX = kCentre + std::sin(angle) * length, tipY = kCentre - std::cos(angle) * length;
    return distanceToSegment(x, y, kCentre, kCentre, tipX, tipY) <= halfWidth;
}

bool onHourMark(double x, double y) {
    for (int hour = 0; hour < 12; ++hour) {
        double angle = hour / 12.0 * 2.0 * std::numbers::pi;
        double markX = kCentre + std::sin(angle) * 10.0, markY = kCentre - std::cos(angle) * 10.0;
        double radius = hour % 3 == 0 ? 1.0 : 0.75;  // the quarters are marked larger
        if (std::hypot(x - markX, y - markY) <= radius) return true;
    }
    return false;
}

}  // namespace

const IconPalette& iconPalette() { return kPalette; }

std::optional<std::uint8_t> iconColourAt(double x, double y) {
    const double r = std::hypot(x - kCentre, y - kCentre);
    if (r > 15.5) return std::nullopt;
    // Painted over one another, the last on top.
    if (r <= 1.6) return RimDark;                                           // centre disc
    if (onHand(x, y, 32.0, 10.5, 0.5)) return Second;
    if (onHand(x, y, 10.0, 9.5, 0.9) || onHand(x, y, 50.5, 6.5, 1.2)) return Hand;  // minute, hour near ten
    if (onHourMark(x, y)) return Mark;
    return r > 14.5 ? RimDark : r > 12.5 ? Rim : r > 11.5 ? Shade : Ground;
}

IconPicture drawClockIcon() {
    IconPicture icon;
    icon.palette = kPalette;
    for (int y = 0; y < IconPicture::kSize; ++y) {
        for (int x = 0; x < IconPicture::kSize; ++x) {
            const std::optional<std::uint8_t> colour = iconColourAt(x + 0.5, y + 0.5);
            icon.transparent[y][x] = !colour;
            icon.index[y][x] = colour.value_or(Black);
        }
    }
    return icon;
}

IconImage drawClockIcon(int size) {
    IconImage image{size, std::vector<std::array<std::uint8_t, 4>>(std::size_t(size) * std::size_t(size))};
    const double unit = double(IconPicture::kSize) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int sum[3] = {0, 0, 0}, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const auto colour =
                        iconColourAt((x + (sx + 0.5) / kSamples) * unit, (y + (sy + 0.5) / kSamples) * unit);
                    if (!colour) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += kPalette[*colour][c];
                    ++covered;
                }
            }
            auto& pixel = image.pixels[std::size_t(y) * std::size_t(size) + std::size_t(x)];
            for (int c = 0; c < 3; ++c) pixel[c] = std::uint8_t(covered ? (sum[c] + covered / 2) / covered : 0);
            pixel[3] = std::uint8_t((covered * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    }
    return image;
}

}  // namespace hl
