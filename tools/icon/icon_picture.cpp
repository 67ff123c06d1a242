#include "tools/icon/icon_picture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hl {

namespace {

enum Colour : std::uint8_t { Black, Ground, Rim, RimDark, Mark, Hand, Second, Shade, White };

constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette{{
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

/// Distance from the pixel centre (x, y) to the segment a-b.
double distanceToSegment(int x, int y, double ax, double ay, double bx, double by) {
    double px = x + 0.5, py = y + 0.5;
    double dx = bx - ax, dy = by - ay;
    double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

/// Paints the pixels within halfWidth of the hand pointing at the clock
/// position (in minutes, 0 at the top) with the given length.
void paintHand(IconPicture& icon, double minutes, double length, double halfWidth, std::uint8_t colour) {
    double angle = minutes / 60.0 * 2.0 * std::numbers::pi;
    double tipX = kCentre + std::sin(angle) * length, tipY = kCentre - std::cos(angle) * length;
    for (int y = 0; y < IconPicture::kSize; ++y)
        for (int x = 0; x < IconPicture::kSize; ++x)
            if (distanceToSegment(x, y, kCentre, kCentre, tipX, tipY) <= halfWidth) icon.index[y][x] = colour;
}

}  // namespace

IconPicture drawClockIcon() {
    IconPicture icon;
    icon.palette = kPalette;
    for (int y = 0; y < IconPicture::kSize; ++y) {
        for (int x = 0; x < IconPicture::kSize; ++x) {
            double r = std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre);
            icon.transparent[y][x] = r > 15.5;
            icon.index[y][x] = r > 15.5 ? Black : r > 14.5 ? RimDark : r > 12.5 ? Rim : r > 11.5 ? Shade : Ground;
        }
    }
    for (int hour = 0; hour < 12; ++hour) {
        double angle = hour / 12.0 * 2.0 * std::numbers::pi;
        double markX = kCentre + std::sin(angle) * 10.0, markY = kCentre - std::cos(angle) * 10.0;
        double radius = hour % 3 == 0 ? 1.0 : 0.75;  // the quarters are marked larger
        for (int y = 0; y < IconPicture::kSize; ++y)
            for (int x = 0; x < IconPicture::kSize; ++x)
                if (std::hypot(x + 0.5 - markX, y + 0.5 - markY) <= radius) icon.index[y][x] = Mark;
    }
    paintHand(icon, 50.5, 6.5, 1.2, Hand);   // hour hand near ten
    paintHand(icon, 10.0, 9.5, 0.9, Hand);   // minute hand at ten past
    paintHand(icon, 32.0, 10.5, 0.5, Second);
    for (int y = 14; y < 18; ++y)
        for (int x = 14; x < 18; ++x)
            if (std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre) <= 1.6) icon.index[y][x] = RimDark;
    return icon;
}

}  // namespace hl
