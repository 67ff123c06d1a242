#include "tools/glyph/close_glyph.h"

#include <algorithm>
#include <array>

namespace hl {
namespace {

constexpr int cell = 16;
constexpr int width = 2 * cell, height = cell;
constexpr int headerSize = 14, infoSize = 40, paletteSize = 256 * 4;

struct Color {
    std::uint8_t r, g, b;
};

// Palette entries: the ground, then light, middle and dark for each tick.
constexpr std::array<Color, 7> palette{{
    {236, 233, 216},                                // ground
    {0, 204, 0},     {0, 153, 0},     {0, 102, 0},  // green tick
    {178, 178, 178}, {153, 153, 153}, {128, 128, 128},  // grey tick
}};
enum Shade { ground = 0, light = 1, middle = 2, dark = 3 };

struct Vec {
    double x, y;
};

// Squared distance from p to the segment a-b.
double distance2(Vec p, Vec a, Vec b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return qx * qx + qy * qy;
}

// The tick: a short stroke down to the right and a long one up to the right,
// each about three pixels thick.
bool inTick(int x, int y) {
    constexpr Vec start{2.5, 8.0}, bottom{6.0, 11.5}, end{13.5, 4.0};
    constexpr double halfWidth = 1.6;
    const Vec p{x + 0.5, y + 0.5};
    return std::min(distance2(p, start, bottom), distance2(p, bottom, end)) <= halfWidth * halfWidth;
}

bool inTickClipped(int x, int y) { return x >= 0 && x < cell && y >= 0 && y < cell && inTick(x, y); }

// Edges facing up or left catch the light; edges facing down or right lie in shadow.
Shade shadeAt(int x, int y) {
    if (!inTick(x, y)) return ground;
    if (!inTickClipped(x - 1, y) || !inTickClipped(x, y - 1)) return light;
    if (!inTickClipped(x + 1, y) || !inTickClipped(x, y + 1)) return dark;
    return middle;
}

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> drawCloseGlyph() {
    constexpr unsigned pixelOffset = headerSize + infoSize + paletteSize;
    constexpr unsigned imageSize = width * height;  // rows of 32 bytes need no padding
    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + imageSize);
    // File header.
    out.push_back('B');
    out.push_back('M');
    put32(out, pixelOffset + imageSize);
    put32(out, 0);
    put32(out, pixelOffset);
    // Info header: bottom-up rows, 8 bits per pixel, no compression.
    put32(out, infoSize);
    put32(out, width);
    put32(out, height);
    put16(out, 1);    // planes
    put16(out, 8);    // bits per pixel
    put32(out, 0);    // uncompressed
    put32(out, imageSize);
    put32(out, 0);    // pixels per metre, x
    put32(out, 0);    // pixels per metre, y
    put32(out, 256);  // colours in the table
    put32(out, 0);    // all of them important
    // Colour table, blue first; unused entries are black.
    for (unsigned i = 0; i < 256; ++i) {
        const Color c = i < palette.size() ? palette[i] : Color{0, 0, 0};
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    // Pixels, bottom row first: the green tick, then the grey one.
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            const Shade shade = shadeAt(x % cell, y);
            out.push_back(std::uint8_t(shade == ground ? 0 : shade + (x < cell ? 0 : 3)));
        }
    return out;
}

}  // namespace hl
