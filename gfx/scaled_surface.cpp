/*
 * Turns each drawing call in logical pixels into calls on the device surface, scaling coordinates
 * on the way in and widening the bounds and columns it reports to whole logical pixels on the way
 * back. Text is measured in its own font but drawn in the one deviceFont() picks, so textChange()
 * has to pick the same way as text(), or its columns would describe another drawing. Copies take
 * one of two paths, depending on whether the source is itself scaled.
 */
#include "gfx/scaled_surface.h"

#include <cstdlib>

namespace hl {
namespace {

/// The logical pixels a one-pixel line along an axis sets (none for a
/// slanted or empty one): from its start up to but not including its end.
Rect axisRun(Point from, Point to) {
    // The start is set and the end is not, so a run drawn leftwards shifts by one: from x = 5 to x
    // = 1 it sets 2 to 5, giving left 2 and right 6.
    if (from.y == to.y && from.x != to.x) {
        const int left = from.x < to.x ? from.x : wrapAdd(to.x, 1);
        const int right = from.x < to.x ? to.x : wrapAdd(from.x, 1);
        return Rect{left, from.y, right, wrapAdd(from.y, 1)};
    }
    if (from.x == to.x && from.y != to.y) {
        const int top = from.y < to.y ? from.y : wrapAdd(to.y, 1);
        const int bottom = from.y < to.y ? to.y : wrapAdd(from.y, 1);
        return Rect{from.x, top, wrapAdd(from.x, 1), bottom};
    }
    return Rect{};
}

}  // namespace

void ScaledSurface::setClip(std::optional<Rect> clip) {
    m_device.setClip(clip ? std::optional<Rect>(m_scale.toDevice(*clip)) : std::nullopt);
}

void ScaledSurface::fillRect(const Rect& r, Rgb color) { m_device.fillRect(m_scale.toDevice(r), color); }

void ScaledSurface::line(Point from, Point to, Rgb color, int width) {
    if (width <= 1) {
        const Rect run = axisRun(from, to);
        // At a scale of 2, a line from x = 1 to x = 4 fills device columns 2 to 7.
        if (!run.isEmpty()) return m_device.fillRect(m_scale.toDevice(run), color);
        // An empty one-pixel line sets nothing; passed on, its scaled pen could be wide enough for
        // the round ends to leave a dot.
        if (from == to) return;
    }
    m_device.line(m_scale.pixelCentre(from), m_scale.pixelCentre(to), color, m_scale.penWidth(width));
}

Rect ScaledSurface::lineBounds(Point from, Point to, int width) const {
    if (width <= 1) {
        const Rect run = axisRun(from, to);
        // Already logical and exact, so it needs no trip through device pixels.
        if (!run.isEmpty()) return run;
    }
    return m_scale.coverLogical(
        m_device.lineBounds(m_scale.pixelCentre(from), m_scale.pixelCentre(to), m_scale.penWidth(width)));
}

void ScaledSurface::setPixel(Point p, Rgb color) {
    m_device.fillRect(m_scale.toDevice(Rect{p.x, p.y, wrapAdd(p.x, 1), wrapAdd(p.y, 1)}), color);
}

void ScaledSurface::ellipse(const Rect& box, std::optional<Rgb> penColor, int penWidth, std::optional<Rgb> fill) {
    m_device.ellipse(m_scale.toDevice(box), penColor, m_scale.penWidth(penWidth), fill);
}

void ScaledSurface::text(const FontSpec& font, Rgb color, Point at, TextAnchor anchor, const Rect& clip,
                         std::optional<Rgb> opaque, std::string_view utf8) {
    const FontSpec device = deviceFont(font, utf8);
    m_device.text(device, color, m_scale.toDevice(at), anchor, m_scale.toDevice(clip), opaque, utf8);
}

FontSpec ScaledSurface::deviceFont(const FontSpec& font, std::string_view utf8) {
    // Hinted at another size, a line may come out wider or higher than S
    // times its measure at its own: it is then set a pixel or two smaller,
    // so that nothing of it is cut off where its logical measure ends.
    constexpr int kMaxSmaller = 3;
    FontSpec device = font;
    device.height = m_scale.fontHeight(font.height);
    if (font.height == 0) return device;
    const Size logical = m_device.textExtent(font, utf8);
    // The logical measure scaled up is the limit: 40 pixels wide at a scale of 1.5 leaves room for
    // 60.
    const Size room{m_scale.toDevice(logical.width), m_scale.toDevice(logical.height)};
    for (int i = 0; i < kMaxSmaller && std::abs(device.height) > 1; ++i) {
        const Size drawn = m_device.textExtent(device, utf8);
        if (drawn.width <= room.width && drawn.height <= room.height) break;
        // Steps towards 0 whichever the sign, so -27 becomes -26. After the third step the font is
        // taken without measuring again.
        device.height += device.height < 0 ? 1 : -1;
    }
    return device;
}

Size ScaledSurface::textExtent(const FontSpec& font, std::string_view utf8) { return m_device.textExtent(font, utf8); }

Size ScaledSurface::multiLineTextExtent(const FontSpec& font, std::string_view utf8) {
    return m_device.multiLineTextExtent(font, utf8);
}

std::optional<ColumnRun> ScaledSurface::textChange(const FontSpec& font, Point at, TextAnchor anchor,
                                                   std::string_view before, std::string_view after) {
    const FontSpec device = deviceFont(font, after);
    // Each text is fitted by itself, so one may be set a pixel smaller than the other, and then
    // their cells no longer line up.
    if (deviceFont(font, before) != device) return std::nullopt;
    const std::optional<ColumnRun> run = m_device.textChange(device, m_scale.toDevice(at), anchor, before, after);
    if (!run || run->isEmpty()) return run;
    // Only the columns matter; the row from 0 to 1 just keeps the rectangle from being empty. At a
    // scale of 2, device columns 3 to 7 give the logical run [1, 4).
    const Rect logical = m_scale.coverLogical(Rect{run->left, 0, run->right, 1});
    return ColumnRun{logical.left, logical.right};
}

// The bitmap is not wrapped in a ScaledSurface, which is how copy() knows to stretch it.
std::unique_ptr<Surface> ScaledSurface::createBitmap(Size size) { return m_device.createBitmap(size); }

void ScaledSurface::copy(const Surface& src, const Rect& srcRect, Point dst, std::optional<Rgb> transparent) {
    const Rect to = m_scale.toDevice(Rect::fromBounds(dst.x, dst.y, srcRect.width(), srcRect.height()));
    const auto* scaled = dynamic_cast<const ScaledSurface*>(&src);
    if (!scaled) return m_device.stretchFrom(src, srcRect, to, transparent);
    // Device pixels to device pixels; the source's rectangle has the
    // destination's device size, so neighbouring copies tile exactly.
    const Point corner = scaled->m_scale.toDevice(Point{srcRect.left, srcRect.top});
    // The size comes from the destination because rounding depends on position: at a scale of 1.5,
    // one logical column may be 2 device pixels wide and the next only 1.
    const Rect from = Rect::fromBounds(corner.x, corner.y, to.width(), to.height());
    if (transparent)
        m_device.copyTransparentFrom(scaled->m_device, from, Point{to.left, to.top}, *transparent);
    else
        m_device.copyFrom(scaled->m_device, from, Point{to.left, to.top});
}

void ScaledSurface::copyFrom(const Surface& src, const Rect& srcRect, Point dst) {
    copy(src, srcRect, dst, std::nullopt);
}

void ScaledSurface::copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) {
    copy(src, srcRect, dst, transparent);
}

void ScaledSurface::putImage(const Image& image, Point dst) {
    if (image.width <= 0 || image.height <= 0) return;
    // putImage() does not stretch, so the image first goes into a bitmap of its own size.
    const std::unique_ptr<Surface> picture = m_device.createBitmap(image.size());
    picture->putImage(image, Point{0, 0});
    m_device.stretchFrom(*picture, Rect{0, 0, image.width, image.height},
                         m_scale.toDevice(Rect::fromBounds(dst.x, dst.y, image.width, image.height)), std::nullopt);
}

void ScaledSurface::stretchFrom(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                                std::optional<Rgb> transparent) {
    m_device.stretchFrom(src, srcRect, m_scale.toDevice(dstRect), transparent);
}

}  // namespace hl
