#include "decor/shading.h"

#include <algorithm>

#include "ui/bitmap.h"
#include "ui/canvas.h"
#include "ui/platform.h"

namespace hl {

namespace {

/// The width of the strip ShadeStrip shades.
constexpr int kStripWidth = 8;

/// One colour channel in 16.16 fixed point.
struct ChannelRamp {
    std::int32_t start = 0, step = 0;
    std::uint8_t at(int k) const { return std::uint8_t((start + k * step) >> 16); }
};

ChannelRamp ramp(std::uint8_t from, std::uint8_t to, int count) {
    const std::int32_t start = std::int32_t(from) * 65536;
    return ChannelRamp{start, (std::int32_t(to) * 65536 - start) / count};  // truncates towards zero
}

/// Fills rows (or columns) low..high of the strip in one colour, with a
/// brush made for this fill: the canvas keeps the brush it had.
void fillRun(TCanvas& canvas, ShadeAxis axis, int low, int high, Rgb color) {
    const TBrush kept = canvas.Brush();
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(toColor(color));
    canvas.FillRect(axis == ShadeAxis::Rows ? Rect{0, low, kStripWidth, high + 1} : Rect{low, 0, high + 1, kStripWidth});
    canvas.Brush() = kept;
}

/// Shades the rows shownStart..shownEnd - 1 among `count` rows walking from
/// row `top` towards row 0, row r drawn at r - shownStart: the k-th row
/// walked (k from 0) is from + k steps of the way towards `to`.
void shadePass(TCanvas& canvas, ShadeAxis axis, int top, int count, Rgb from, Rgb to, int shownStart,
               int shownEnd) {
    // The steps whose rows are shown, without walking the others.
    const int kFirst = std::max(0, top - (shownEnd - 1));
    const int kLast = std::min(count - 1, top - shownStart);
    if (kFirst > kLast) return;
    const ChannelRamp r = ramp(from.r, to.r, count), g = ramp(from.g, to.g, count), b = ramp(from.b, to.b, count);
    int runHigh = top - kFirst;
    Rgb runColor{r.at(kFirst), g.at(kFirst), b.at(kFirst)};
    for (int k = kFirst + 1; k <= kLast; ++k) {
        const Rgb color{r.at(k), g.at(k), b.at(k)};
        if (color == runColor) continue;
        fillRun(canvas, axis, top - k + 1 - shownStart, runHigh - shownStart, runColor);
        runHigh = top - k;
        runColor = color;
    }
    fillRun(canvas, axis, top - kLast - shownStart, runHigh - shownStart, runColor);
}

}  // namespace

void DrawShading(Platform& platform, TCanvas& canvas, const Rect& rect, const Rect& shown, TShadeStyle style,
                 TColor firstColor, TColor secondColor) {
    const std::optional<Rgb> first = canvas.resolve(firstColor), second = canvas.resolve(secondColor);
    const Rect part = shown.intersect(rect);
    if (!first || !second || rect.isEmpty() || part.isEmpty()) return;
    const int w = rect.width(), h = rect.height();
    // Where the part starts within the shading.
    const int x = part.left - rect.left, y = part.top - rect.top;
    const int pw = part.width(), ph = part.height();
    TBitmap bitmap(platform, pw, ph);
    switch (style) {
        case shRows:
            ShadeStrip(bitmap, ShadeAxis::Rows, std::nullopt, h, y, ph, *first, *second);
            TileCopy(bitmap, pw, ph, kStripWidth, ph);
            break;
        case shRowsFromMiddle:
            ShadeStrip(bitmap, ShadeAxis::Rows, h / 2, h, y, ph, *first, *second);
            TileCopy(bitmap, pw, ph, kStripWidth, ph);
            break;
        case shColumns:
            ShadeStrip(bitmap, ShadeAxis::Columns, std::nullopt, w, x, pw, *first, *second);
            TileCopy(bitmap, pw, ph, pw, kStripWidth);
            break;
        case shColumnsFromMiddle:
            ShadeStrip(bitmap, ShadeAxis::Columns, w / 2, w, x, pw, *first, *second);
            TileCopy(bitmap, pw, ph, pw, kStripWidth);
            break;
    }
    canvas.Draw(part.left, part.top, bitmap);
}

void ShadeStrip(TBitmap& bitmap, ShadeAxis axis, std::optional<int> middle, int length, int shownStart,
                int shownLength, Rgb firstColor, Rgb secondColor) {
    TCanvas& canvas = bitmap.Canvas();
    const int shownEnd = shownStart + shownLength;
    if (!middle) {
        shadePass(canvas, axis, length - 1, length, secondColor, firstColor, shownStart, shownEnd);
        return;
    }
    shadePass(canvas, axis, *middle, *middle + 1, secondColor, firstColor, shownStart, shownEnd);
    shadePass(canvas, axis, length - 1, length - *middle - 1, firstColor, secondColor, shownStart, shownEnd);
}

void TileCopy(TBitmap& bitmap, int totalWidth, int totalHeight, int tileWidth, int tileHeight) {
    if (tileWidth < 1 || tileHeight < 1) return;  // nothing to spread
    TCanvas& canvas = bitmap.Canvas();
    int filledWidth = tileWidth, filledHeight = tileHeight;
    bool growDown = totalHeight > filledHeight;
    while (totalHeight > filledHeight || filledWidth < totalWidth) {
        if (growDown) {
            const int h = std::min(filledHeight, totalHeight - filledHeight);
            canvas.CopyRect(Rect::fromBounds(0, filledHeight, filledWidth, h), canvas, Rect{0, 0, filledWidth, h});
            filledHeight = std::min(2 * filledHeight, totalHeight);
            growDown = filledWidth >= totalWidth;
        } else {
            const int w = std::min(filledWidth, totalWidth - filledWidth);
            canvas.CopyRect(Rect::fromBounds(filledWidth, 0, w, filledHeight), canvas, Rect{0, 0, w, filledHeight});
            filledWidth = std::min(2 * filledWidth, totalWidth);
            growDown = totalHeight > filledHeight;
        }
    }
}

bool HasFullColorDisplay(Platform& platform) { return platform.hasFullColorDisplay(); }

}  // namespace hl
