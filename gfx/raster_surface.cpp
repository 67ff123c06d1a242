#include "gfx/raster_surface.h"

#include <algorithm>
#include <cstdint>

#include "gfx/font_utf8.h"
#include "gfx/picture_stretch.h"
#include "gfx/raster_capsule.h"
#include "gfx/raster_ellipse.h"

namespace hl {
namespace {

// Coordinates are clamped to the platform's own drawing range of 27 bits.
constexpr int kMaxCoordinate = 1 << 27;

constexpr std::uint32_t pack(Rgb c) { return (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b; }
constexpr Rgb unpack(std::uint32_t p) { return Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)}; }

Point clampPoint(Point p) {
    return Point{std::clamp(p.x, -kMaxCoordinate, kMaxCoordinate), std::clamp(p.y, -kMaxCoordinate, kMaxCoordinate)};
}

Rect clampRect(const Rect& r) {
    Point a = clampPoint({r.left, r.top}), b = clampPoint({r.right, r.bottom});
    return Rect{a.x, a.y, b.x, b.y};
}

// One colour channel of c laid over d with coverage a (0..255).
constexpr std::uint32_t blendChannel(std::uint32_t d, std::uint32_t c, std::uint32_t a) {
    return (c * a + d * (255 - a) + 127) / 255;
}

constexpr std::uint32_t blend(std::uint32_t dst, std::uint32_t color, std::uint32_t a) {
    return (blendChannel((dst >> 16) & 0xFF, (color >> 16) & 0xFF, a) << 16) |
           (blendChannel((dst >> 8) & 0xFF, (color >> 8) & 0xFF, a) << 8) | blendChannel(dst & 0xFF, color & 0xFF, a);
}

}  // namespace

RasterSurface::RasterSurface(Size size, FontEngine& fonts)
    : RasterSurface(size, Rect{0, 0, size.width, size.height}, fonts, ChangeTracking::Off) {}

RasterSurface::RasterSurface(Size size, const Rect& area, FontEngine& fonts, ChangeTracking tracking)
    : m_fonts(&fonts), m_tracking(tracking == ChangeTracking::On) {
    resize(size, area);
}

void RasterSurface::resize(Size size) { resize(size, Rect{0, 0, size.width, size.height}); }

void RasterSurface::resize(Size size, const Rect& area) {
    m_size = Size{std::max(size.width, 0), std::max(size.height, 0)};
    m_area = area.intersect(Rect{0, 0, m_size.width, m_size.height});
    if (m_area.isEmpty()) m_area = Rect{};
    m_tiles = &m_ownTiles;
    m_shift = Point{0, 0};
    m_ownTiles.reset(m_area);
    damageAll();
    setClip(m_userClip);
}

bool RasterSurface::share(Size size, const Rect& area, RasterSurface& holder, Point offset) {
    const Size newSize{std::max(size.width, 0), std::max(size.height, 0)};
    // Only what the holder holds, in this surface's coordinates.
    Rect held = area.intersect(Rect{0, 0, newSize.width, newSize.height});
    held = held.offset(offset.x, offset.y).intersect(holder.m_area);
    held = held.isEmpty() ? Rect{} : held.offset(-offset.x, -offset.y);
    const Point shift{holder.m_shift.x + offset.x, holder.m_shift.y + offset.y};
    if (m_tiles == holder.m_tiles && newSize == m_size && held == m_area && shift == m_shift) return false;
    m_size = newSize;
    m_area = held;
    m_ownTiles.reset(Rect{});
    m_tiles = holder.m_tiles;
    m_shift = shift;
    damageAll();
    setClip(m_userClip);
    return true;
}

void RasterSurface::setCovered(std::vector<Rect> covered) {
    m_covered = std::move(covered);
    setClip(m_userClip);
}

void RasterSurface::takeDamage(std::vector<Rect>& into) {
    if (m_allDamaged) {
        m_damage.clear();
        m_damage.add(m_area);
        m_allDamaged = false;
    }
    into.clear();
    if (!m_tracking) return;
    // Drawing is clipped to the held area: so is what it changed.
    m_damage.take(into);
}

void RasterSurface::damageAll() {
    m_allDamaged = true;
    m_damage.clear();
}

void RasterSurface::noteChanged(const Stroke* stroke) {
    const Rect changed = m_changed.take();
    if (m_tracking && !m_allDamaged && !changed.isEmpty()) {
        const Rect here = changed.offset(-m_shift.x, -m_shift.y);
        if (stroke) m_damage.addStroke(here, *stroke);
        else m_damage.add(here);
    }
    m_tiles->settle();
}

Rgb RasterSurface::pixel(Point p) const { return m_area.contains(p) ? unpack(value(p.x, p.y)) : Rgb{}; }

Image RasterSurface::toImage() const {
    Image image(m_size.width, m_size.height);
    std::vector<std::uint32_t> row(std::size_t(m_area.width()));
    for (int y = m_area.top; y < m_area.bottom; ++y) {
        readRow(m_area.left, y, m_area.width(), row.data());
        for (int x = m_area.left; x < m_area.right; ++x) image.at(x, y) = unpack(row[std::size_t(x - m_area.left)]);
    }
    return image;
}

void RasterSurface::readPixels(const Rect& r, std::uint32_t* to, int stride) const {
    for (int y = r.top; y < r.bottom; ++y) readRow(r.left, y, r.width(), to + std::size_t(y - r.top) * std::size_t(stride));
}

void RasterSurface::setClip(std::optional<Rect> clip) {
    m_userClip = clip;
    const Rect whole = clip ? clip->intersect(m_area) : m_area;
    m_pieces.clear();
    if (!whole.isEmpty()) m_pieces.push_back(whole);
    // Each covered rectangle splits the pieces it overlaps into the bands
    // above and below it and the parts left and right of it.
    for (const Rect& c : m_covered) {
        for (std::size_t i = m_pieces.size(); i-- > 0;) {
            const Rect p = m_pieces[i];
            const Rect overlap = p.intersect(c);
            if (overlap.isEmpty()) continue;
            m_pieces.erase(m_pieces.begin() + std::ptrdiff_t(i));
            const Rect parts[] = {Rect{p.left, p.top, p.right, overlap.top},
                                  Rect{p.left, overlap.bottom, p.right, p.bottom},
                                  Rect{p.left, overlap.top, overlap.left, overlap.bottom},
                                  Rect{overlap.right, overlap.top, p.right, overlap.bottom}};
            for (const Rect& part : parts)
                if (!part.isEmpty()) m_pieces.push_back(part);
        }
    }
    m_clip = m_pieces.empty() ? Rect{} : m_pieces.front();
}

void RasterSurface::span(int y, int x0, int x1, std::uint32_t color) {
    if (y < m_clip.top || y >= m_clip.bottom) return;
    x0 = std::max(x0, m_clip.left);
    x1 = std::min(x1, m_clip.right - 1);
    if (x0 > x1) return;
    m_tiles->fillRow(x0 + m_shift.x, y + m_shift.y, x1 - x0 + 1, color, m_changed);
}

void RasterSurface::fillRect(const Rect& r, Rgb color) {
    eachPiece([&] { fillWithin(r, pack(color)); });
}

void RasterSurface::fillWithin(const Rect& r, std::uint32_t color) {
    Rect area = r.intersect(m_clip);
    if (area.isEmpty()) return;
    fill(area, color);
}

void RasterSurface::setPixel(Point p, Rgb color) {
    eachPiece([&] {
        if (m_clip.contains(p)) put(p.x, p.y, pack(color));
    });
}

void RasterSurface::line(Point from, Point to, Rgb color, int width) {
    from = clampPoint(from);
    to = clampPoint(to);
    width = std::clamp(width, 1, kMaxPenWidth);
    const Stroke stroke{from, to, width};
    if (width == 1) eachPiece([&] { thinLine(from, to, pack(color)); }, &stroke);
    else eachPiece([&] { wideLine(from, to, pack(color), width); }, &stroke);
}

Rect RasterSurface::lineBounds(Point from, Point to, int width) const {
    from = clampPoint(from);
    to = clampPoint(to);
    if (width <= 1)
        return Rect{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1,
                    std::max(from.y, to.y) + 1};
    const Capsule capsule(from, to, std::min(width, kMaxPenWidth));
    return Rect{capsule.left(), capsule.top(), capsule.right() + 1, capsule.bottom() + 1};
}

// The one-pixel line: one pixel per step along the major axis, the minor
// coordinate rounded to nearest with halves going to the smaller
// coordinate; the end point itself is left out.
void RasterSurface::thinLine(Point a, Point b, std::uint32_t color) {
    std::int64_t dx = std::int64_t(b.x) - a.x, dy = std::int64_t(b.y) - a.y;
    if (dx == 0 && dy == 0) return;
    bool xMajor = std::llabs(dx) >= std::llabs(dy);
    std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
    std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    int majorStep = (xMajor ? dx : dy) > 0 ? 1 : -1;
    int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // A half step rounds toward the smaller coordinate: up in offset when the
    // minor coordinate decreases.
    std::int64_t tieBias = minorStep < 0 ? 0 : 1;
    int majorStart = xMajor ? a.x : a.y, minorStart = xMajor ? a.y : a.x;
    int lo = xMajor ? m_clip.left : m_clip.top, hi = (xMajor ? m_clip.right : m_clip.bottom) - 1;
    // Only the steps whose major coordinate lies in the clip rectangle.
    std::int64_t first = majorStep > 0 ? std::int64_t(lo) - majorStart : std::int64_t(majorStart) - hi;
    std::int64_t last = majorStep > 0 ? std::int64_t(hi) - majorStart : std::int64_t(majorStart) - lo;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, major - 1);
    if (first > last) return;
    // Step i's offset is (2 i minor + major - tieBias) / (2 major), kept as a
    // quotient and a remainder from one step to the next.
    const std::int64_t divisor = 2 * major, step = 2 * minor;
    const std::int64_t start = 2 * first * minor + major - tieBias;
    std::int64_t offset = start / divisor, rest = start % divisor;
    for (std::int64_t i = first; i <= last; ++i) {
        int u = majorStart + int(i) * majorStep, v = minorStart + int(offset) * minorStep;
        int x = xMajor ? u : v, y = xMajor ? v : u;
        if (m_clip.contains(Point{x, y})) put(x, y, color);
        rest += step;
        if (rest >= divisor) {
            rest -= divisor;
            ++offset;
        }
    }
}

// A wide pen: every pixel within width / 2 of the segment, both round ends included.
void RasterSurface::wideLine(Point a, Point b, std::uint32_t color, int width) {
    Capsule capsule(a, b, width);
    int top = std::max(capsule.top(), m_clip.top), bottom = std::min(capsule.bottom(), m_clip.bottom - 1);
    for (int y = top; y <= bottom; ++y) {
        RowSpan s = capsule.row(y);
        span(y, s.left, s.right, color);
    }
}

void RasterSurface::ellipse(const Rect& box, std::optional<Rgb> penColor, int penWidth, std::optional<Rgb> fill) {
    Rect b = clampRect(box);
    if ((!penColor && !fill) || b.isEmpty() || b.width() > kMaxEllipseSize || b.height() > kMaxEllipseSize) return;
    std::optional<std::uint32_t> pen, brush;
    if (penColor) pen = pack(*penColor);
    if (fill) brush = pack(*fill);
    if (pen && penWidth > 1) eachPiece([&] { wideEllipse(b, *pen, std::min(penWidth, kMaxPenWidth), brush); });
    else eachPiece([&] { thinEllipse(b, pen, brush); });
}

// The one-pixel outline: the rim of the rows of pixels whose centres lie in
// the ellipse inscribed in the box, each row's rim reaching the ends of its
// narrower neighbour so that the outline is closed. The brush fills what
// lies within.
void RasterSurface::thinEllipse(const Rect& box, std::optional<std::uint32_t> pen, std::optional<std::uint32_t> fill) {
    BoxEllipse rows(box);
    int top = std::max(box.top, m_clip.top), bottom = std::min(box.bottom, m_clip.bottom);
    for (int y = top; y < bottom; ++y) {
        RowSpan s = rows.span(y);
        if (!pen) {
            span(y, s.left, s.right, *fill);
            continue;
        }
        int rimLeft = s.right, rimRight = s.left;
        if (y != box.top && y != box.bottom - 1) {
            // The rim runs on to meet the narrower of the rows above and below.
            RowSpan up = rows.span(y - 1), down = rows.span(y + 1);
            rimLeft = std::max(s.left, std::max(up.left, down.left) - 1);
            rimRight = std::min(s.right, std::min(up.right, down.right) + 1);
        }
        if (rimLeft >= rimRight - 1) {
            span(y, s.left, s.right, *pen);
            continue;
        }
        span(y, s.left, rimLeft, *pen);
        span(y, rimRight, s.right, *pen);
        if (fill) span(y, rimLeft + 1, rimRight - 1, *fill);
    }
}

// A wide pen centred on the path of the one-pixel outline: the ellipse of
// the box grown by half the pen, less the ellipse of that box shrunk by the
// whole pen, which the brush fills. An even pen puts its odd pixel up and
// left, as filled shapes do, so the stroke is as thick as the pen is wide.
void RasterSurface::wideEllipse(const Rect& box, std::uint32_t pen, int width, std::optional<std::uint32_t> fill) {
    Rect outerBox{box.left - width / 2, box.top - width / 2, box.right + (width - 1) / 2, box.bottom + (width - 1) / 2};
    Rect innerBox = outerBox.inflate(-width, -width);
    BoxEllipse outer(outerBox);
    std::optional<BoxEllipse> inner;
    if (!innerBox.isEmpty()) inner.emplace(innerBox);
    int top = std::max(outerBox.top, m_clip.top), bottom = std::min(outerBox.bottom, m_clip.bottom);
    for (int y = top; y < bottom; ++y) {
        RowSpan o = outer.span(y), i = inner ? inner->span(y) : RowSpan{};
        if (i.isEmpty()) {
            span(y, o.left, o.right, pen);
            continue;
        }
        span(y, o.left, i.left - 1, pen);
        span(y, i.right + 1, o.right, pen);
        if (fill) span(y, i.left, i.right, *fill);
    }
}

void RasterSurface::text(const FontSpec& font, Rgb color, Point at, TextAnchor anchor, const Rect& clip,
                         std::optional<Rgb> opaque, std::string_view utf8) {
    // Text that lands on no piece costs no face.
    const auto lands = [&](const Rect& piece) { return !piece.intersect(clip).isEmpty(); };
    if (std::none_of(m_pieces.begin(), m_pieces.end(), lands)) return;
    FontFace& face = m_fonts->face(font);
    at = clampPoint(at);
    int x = at.x;
    if (anchor != TextAnchor::Left) {
        int width = face.textWidth(utf8);
        x -= anchor == TextAnchor::Right ? width : width / 2;
    }
    const int baseline = at.y + face.metrics().ascent;
    eachPiece([&] {
        if (opaque) fillWithin(clip, pack(*opaque));
        textWithin(face, pack(color), x, baseline, clip, utf8);
    });
}

void RasterSurface::textWithin(FontFace& face, std::uint32_t c, int x, int baseline, const Rect& clip,
                               std::string_view utf8) {
    const Rect area = clip.intersect(m_clip);
    if (area.isEmpty()) return;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const Glyph& glyph = face.glyph(nextCodePoint(utf8, pos));
        blendGlyph(glyph, x + glyph.left, baseline - glyph.top, area, c);
        x += glyph.advance;
        if (x > area.right + face.metrics().height()) break;
    }
}

// Lays the glyph's coverage over the pixels with its top-left corner at (left, top).
void RasterSurface::blendGlyph(const Glyph& glyph, int left, int top, const Rect& area, std::uint32_t color) {
    Rect r = Rect::fromBounds(left, top, glyph.width, glyph.height).intersect(area);
    if (r.isEmpty()) return;
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint8_t* coverage = glyph.coverage.data() + std::size_t(y - top) * std::size_t(glyph.width);
        for (int x = r.left; x < r.right; ++x) {
            std::uint32_t a = coverage[x - left];
            if (a == 255) put(x, y, color);
            else if (a != 0) put(x, y, blend(value(x, y), color, a));
        }
    }
}

Size RasterSurface::textExtent(const FontSpec& font, std::string_view utf8) {
    // As GDI: an empty text measures nothing, not even the height of a line.
    if (utf8.empty()) return Size{};
    FontFace& face = m_fonts->face(font);
    return Size{face.textWidth(utf8), face.metrics().height()};
}

Size RasterSurface::multiLineTextExtent(const FontSpec& font, std::string_view utf8) {
    FontFace& face = m_fonts->face(font);
    int tabWidth = 8 * face.metrics().averageCharWidth;
    int lines = 1, widest = 0, x = 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, pos);
        if (cp == U'\r' || cp == U'\n') {
            if (cp == U'\r' && pos < utf8.size() && utf8[pos] == '\n') ++pos;
            // As GDI: a break that ends the text starts no line of its own.
            if (pos < utf8.size()) ++lines;
            x = 0;
            continue;
        }
        if (cp == U'\t' && tabWidth > 0) x = (x / tabWidth + 1) * tabWidth;
        else x += face.glyph(cp).advance;
        widest = std::max(widest, x);
    }
    return Size{widest, lines * face.metrics().height()};
}

std::unique_ptr<Surface> RasterSurface::createBitmap(Size size) {
    return std::make_unique<RasterSurface>(size, *m_fonts);
}

// Clips a copy of src's rectangle to dst to both surfaces: false when
// nothing is left, else the rectangle and point of what remains.
bool RasterSurface::clipCopy(const RasterSurface& src, Rect& srcRect, Point& dst) const {
    Rect from = clampRect(srcRect);
    dst = clampPoint(dst);
    Rect s = from.intersect(src.m_area);
    if (s.isEmpty()) return false;
    Point d{dst.x + s.left - from.left, dst.y + s.top - from.top};
    Rect to = Rect::fromBounds(d.x, d.y, s.width(), s.height()).intersect(m_clip);
    if (to.isEmpty()) return false;
    srcRect = Rect::fromBounds(s.left + to.left - d.x, s.top + to.top - d.y, to.width(), to.height());
    dst = Point{to.left, to.top};
    return true;
}

const RasterSurface* RasterSurface::copySource(const RasterSurface& from, Rect& srcRect, Point& dst,
                                              std::unique_ptr<RasterSurface>& aside) {
    if (&from != this || m_pieces.size() <= 1) return &from;
    // Piece by piece, a copy within the surface could read what an earlier
    // piece wrote: the source is taken aside first.
    const Rect whole = clampRect(srcRect);
    const Rect s = whole.intersect(m_area);
    if (s.isEmpty()) return nullptr;
    aside = std::make_unique<RasterSurface>(Size{s.width(), s.height()}, *m_fonts);
    aside->copyWithin(*this, s, Point{0, 0});
    const Point to = clampPoint(dst);
    dst = Point{to.x + s.left - whole.left, to.y + s.top - whole.top};
    srcRect = Rect{0, 0, s.width(), s.height()};
    return aside.get();
}

void RasterSurface::copyFrom(const Surface& src, const Rect& srcRect, Point dst) {
    const auto* from = dynamic_cast<const RasterSurface*>(&src);
    if (!from) return;
    Rect s = srcRect;
    std::unique_ptr<RasterSurface> aside;
    from = copySource(*from, s, dst, aside);
    if (from) eachPiece([&] { copyWithin(*from, s, dst); });
}

void RasterSurface::copyWithin(const RasterSurface& from, const Rect& srcRect, Point dst) {
    Rect s = srcRect;
    if (!clipCopy(from, s, dst)) return;
    // Within one surface, rows go bottom up when the copy moves down; each
    // row is read whole before it is written.
    bool backward = &from == this && dst.y > s.top;
    m_row.resize(std::size_t(s.width()));
    for (int k = 0; k < s.height(); ++k) {
        int i = backward ? s.height() - 1 - k : k;
        from.readRow(s.left, s.top + i, s.width(), m_row.data());
        writeRow(dst.x, dst.y + i, s.width(), m_row.data());
    }
}

void RasterSurface::copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) {
    const auto* from = dynamic_cast<const RasterSurface*>(&src);
    if (!from) return;
    Rect s = srcRect;
    std::unique_ptr<RasterSurface> aside;
    from = copySource(*from, s, dst, aside);
    if (from) eachPiece([&] { copyTransparentWithin(*from, s, dst, pack(transparent)); });
}

void RasterSurface::copyTransparentWithin(const RasterSurface& from, const Rect& srcRect, Point dst,
                                          std::uint32_t key) {
    Rect s = srcRect;
    if (!clipCopy(from, s, dst)) return;
    // Within one surface, rows go bottom up when the copy moves down; each
    // row is read whole before it is written.
    bool backward = &from == this && dst.y > s.top;
    m_row.resize(std::size_t(s.width()));
    for (int k = 0; k < s.height(); ++k) {
        int i = backward ? s.height() - 1 - k : k;
        from.readRow(s.left, s.top + i, s.width(), m_row.data());
        for (int n = 0; n < s.width(); ++n)
            if (m_row[std::size_t(n)] != key) put(dst.x + n, dst.y + i, m_row[std::size_t(n)]);
    }
}

void RasterSurface::putImage(const Image& image, Point dst) {
    dst = clampPoint(dst);
    eachPiece([&] {
        Rect to = Rect::fromBounds(dst.x, dst.y, image.width, image.height).intersect(m_clip);
        for (int y = to.top; y < to.bottom; ++y) {
            for (int x = to.left; x < to.right; ++x) put(x, y, pack(image.at(x - dst.x, y - dst.y)));
        }
    });
}

void RasterSurface::stretchFrom(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                                std::optional<Rgb> transparent) {
    const auto* from = dynamic_cast<const RasterSurface*>(&src);
    const Rect part = from ? srcRect.intersect(from->m_area) : Rect{};
    const Rect to = clampRect(dstRect);
    if (part != srcRect || part.isEmpty() || to.isEmpty()) return;
    std::optional<std::uint32_t> key;
    if (transparent) key = pack(*transparent);
    std::vector<std::uint32_t> source(std::size_t(part.width()) * std::size_t(part.height()));
    from->readPixels(part, source.data(), part.width());
    const PictureStretch stretch(source.data(), part.width(), part.size(), to.size(), key);
    eachPiece([&] {
        const Rect shown = to.intersect(m_clip);
        for (int y = shown.top; y < shown.bottom; ++y)
            for (int x = shown.left; x < shown.right; ++x)
                if (const auto value = stretch.at(x - to.left, y - to.top)) put(x, y, *value);
    });
}

}  // namespace hl
