/*
 * Turns drawing calls in canvas coordinates into calls on the surface the owner names at that
 * moment. A drawing operation first resolves its colours, then calls begin(), which asks target()
 * for surface, origin and clip and sets the clip, and finally passes on its coordinates moved by
 * the origin. Measuring calls use target() alone and leave the surface's clip as it was. MoveTo,
 * LineTo and TextOut share the pen position, which is kept in canvas coordinates.
 */
#include "ui/canvas.h"

#include <algorithm>

#include "core/device_scale.h"
#include "core/wrapping.h"
#include "ui/bitmap.h"
#include "ui/platform.h"

namespace hl {

namespace {

/// A point of the canvas on its surface: moved by the origin, wrapping as
/// every sum of stored values does.
Point onSurface(int x, int y, Point origin) { return Point{wrapAdd(x, origin.x), wrapAdd(y, origin.y)}; }

}  // namespace

TCanvas::TCanvas(Platform& platform, TargetFunction target)
    : m_platform(platform), m_target(std::move(target)), m_font(kLogicalPixelsPerInch) {}

// System colours are looked up at each call, so a stored TColor follows a later change of the
// system's colours.
std::optional<Rgb> TCanvas::resolve(TColor color) const {
    if (color == clNone) return std::nullopt;
    if (isSystemColor(color)) return m_platform.systemColor(systemColorIndex(color));
    return plainRgb(color);
}

// The canvas's own clip is moved by the combined origin, not just the owner's. With an owner
// origin of (10, 20), an own origin of (5, 0) and a clip from (0, 0) to (8, 8), the clip on the
// surface runs from (15, 20) to (23, 28).
CanvasTarget TCanvas::target() const {
    CanvasTarget t = m_target ? m_target() : CanvasTarget{};
    t.origin = onSurface(m_origin.x, m_origin.y, t.origin);
    if (m_clipRect) {
        const Rect own = m_clipRect->offset(t.origin.x, t.origin.y);
        t.clip = t.clip ? t.clip->intersect(own) : own;
    }
    return t;
}

// Sets the clip for every operation, even when there is none, because the surface may still carry
// one from another canvas. The origin is written only when a surface is returned, so callers must
// test the result before using it.
Surface* TCanvas::begin(Point& origin) {
    const CanvasTarget t = target();
    if (!t.surface) return nullptr;
    if (t.clip && t.clip->isEmpty()) return nullptr;
    t.surface->setClip(t.clip);
    origin = t.origin;
    return t.surface;
}

void TCanvas::MoveTo(int x, int y) { m_penPos = Point{x, y}; }

// The pen moves before any early return, so a chain of lines goes on from the right point even
// when one of them has no colour or no surface.
void TCanvas::LineTo(int x, int y) {
    const Point from = m_penPos;
    m_penPos = Point{x, y};
    const std::optional<Rgb> color = resolve(m_pen.Color());
    Point o;
    Surface* s = color ? begin(o) : nullptr;
    if (!s) return;
    s->line(onSurface(from.x, from.y, o), onSurface(x, y, o), *color, m_pen.Width());
}

// Asks target() instead of begin(), so that an empty clip does not make the bounds empty. The
// surface answers in its own coordinates, and the negated origin brings them back to the canvas's.
Rect TCanvas::LineBounds(Point from, Point to) const {
    const CanvasTarget t = target();
    if (!t.surface) return Rect{};
    const Point o = t.origin;
    return t.surface->lineBounds(onSurface(from.x, from.y, o), onSurface(to.x, to.y, o), m_pen.Width())
        .offset(wrapNeg(o.x), wrapNeg(o.y));
}

void TCanvas::FillRect(const Rect& r) {
    if (m_brush.Style() == bsClear) return;
    const std::optional<Rgb> color = resolve(m_brush.Color());
    Point o;
    Surface* s = color ? begin(o) : nullptr;
    if (s) s->fillRect(toSurface(r, o), *color);
}

void TCanvas::Pixel(int x, int y, TColor color) {
    const std::optional<Rgb> rgb = resolve(color);
    Point o;
    Surface* s = rgb ? begin(o) : nullptr;
    if (s) s->setPixel(onSurface(x, y, o), *rgb);
}

// Outline and fill are independent: either may be absent, and nothing is drawn only when both are.
void TCanvas::Ellipse(int left, int top, int right, int bottom) {
    const std::optional<Rgb> pen = resolve(m_pen.Color());
    const std::optional<Rgb> fill = m_brush.Style() == bsSolid ? resolve(m_brush.Color()) : std::nullopt;
    Point o;
    Surface* s = (pen || fill) ? begin(o) : nullptr;
    if (s) s->ellipse(toSurface(Rect{left, top, right, bottom}, o), pen, m_pen.Width(), fill);
}

namespace {

/// The box of one line of text whose reference point is `at`.
Rect textBox(Point at, TextAnchor anchor, Size extent) {
    // For a text 25 wide at x = 100 the left edge is 100, 75 for Right, or 88 for Center, where
    // half the width rounds down to 12.
    int left = at.x;
    if (anchor == TextAnchor::Right) left = wrapSub(at.x, extent.width);
    if (anchor == TextAnchor::Center) left = wrapSub(at.x, extent.width / 2);
    return Rect::fromBounds(left, at.y, extent.width, extent.height);
}

}  // namespace

void TCanvas::TextOut(int x, int y, const std::string& text) {
    const Size extent = TextExtent(text);
    TextRect(textBox(Point{x, y}, m_textAlign, extent), x, y, text);
    // Only left-aligned text moves the pen, and it does so even if nothing was drawn.
    if (m_textAlign == TextAnchor::Left) m_penPos = Point{wrapAdd(x, extent.width), y};
}

void TCanvas::TextRect(const Rect& clip, int x, int y, const std::string& text) {
    const std::optional<Rgb> color = resolve(m_font.Color());
    const std::optional<Rgb> opaque = m_brush.Style() == bsSolid ? resolve(m_brush.Color()) : std::nullopt;
    if (!color && !opaque) return;
    Point o;
    Surface* s = begin(o);
    if (!s) return;
    const Rect box = toSurface(clip, o);
    // Without a text colour a solid brush still fills the box, so the background appears with no
    // text on it.
    if (!color) {
        s->fillRect(box, *opaque);
        return;
    }
    s->text(m_font.fontSpec(), *color, onSurface(x, y, o), m_textAlign, box, opaque, text);
}

std::optional<ColumnRun> TCanvas::TextChange(int x, int y, std::string_view before, std::string_view after) {
    const CanvasTarget t = target();
    if (!t.surface) return std::nullopt;
    std::optional<ColumnRun> run =
        t.surface->textChange(m_font.fontSpec(), onSurface(x, y, t.origin), m_textAlign, before, after);
    // No answer and an empty run are returned as they are; only a run with columns needs moving
    // back from surface to canvas coordinates.
    if (!run || run->isEmpty()) return run;
    return ColumnRun{wrapAdd(run->left, -t.origin.x), wrapAdd(run->right, -t.origin.x)};
}

Size TCanvas::TextExtent(const std::string& text) {
    Surface* s = target().surface;
    return (s ? *s : m_platform.screenSurface()).textExtent(m_font.fontSpec(), text);
}

// The source is read through target(), so its origin applies, but its clip is neither set nor
// consulted. A 50 by 20 destination and a 30 by 40 source copy 30 by 20 pixels.
void TCanvas::CopyRect(const Rect& dst, TCanvas& src, const Rect& srcRect) {
    const CanvasTarget from = src.target();
    Point o;
    Surface* s = from.surface ? begin(o) : nullptr;
    if (!s) return;
    const int w = std::min(dst.width(), srcRect.width()), h = std::min(dst.height(), srcRect.height());
    const Rect part = Rect::fromBounds(srcRect.left, srcRect.top, w, h).offset(from.origin.x, from.origin.y);
    s->copyFrom(*from.surface, part, onSurface(dst.left, dst.top, o));
}

void TCanvas::Draw(int x, int y, TBitmap& bitmap) {
    Point o;
    Surface* s = bitmap.Empty() ? nullptr : begin(o);
    if (s) s->copyFrom(bitmap.surface(), Rect{0, 0, bitmap.Width(), bitmap.Height()}, onSurface(x, y, o));
}

void TCanvas::DrawTransparent(int x, int y, TBitmap& bitmap, TColor transparent) {
    DrawTransparent(x, y, bitmap, Rect{0, 0, bitmap.Width(), bitmap.Height()}, transparent);
}

void TCanvas::DrawTransparent(int x, int y, TBitmap& bitmap, const Rect& srcRect, TColor transparent) {
    const std::optional<Rgb> key = resolve(transparent);
    Point o;
    Surface* s = bitmap.Empty() ? nullptr : begin(o);
    if (!s) return;
    const Rect part = srcRect.intersect(Rect{0, 0, bitmap.Width(), bitmap.Height()});
    if (part.isEmpty()) return;
    // Cutting the source to the bitmap must shift the destination equally, or the picture would
    // slide. With srcRect.left at -3 and x at 10, the part starts at column 0 and lands at 13.
    const Point dst = onSurface(wrapAdd(x, wrapSub(part.left, srcRect.left)), wrapAdd(y, wrapSub(part.top, srcRect.top)), o);
    // A transparent colour of clNone gives no key, and the part is then copied whole.
    if (key)
        s->copyTransparentFrom(bitmap.surface(), part, dst, *key);
    else
        s->copyFrom(bitmap.surface(), part, dst);
}

}  // namespace hl
