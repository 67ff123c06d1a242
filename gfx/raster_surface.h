#pragma once
// The drawing surface in memory, with the pixel rules of the Windows GDI.
#include <cstdint>
#include <vector>

#include "gfx/damage_list.h"
#include "gfx/font_engine.h"
#include "gfx/raster_span.h"
#include "gfx/surface.h"

namespace hl {

/// A canvas of 32-bit pixels 0x00RRGGBB in memory, drawing as the Windows GDI
/// does: lines that stop one pixel short of their end, wide pens with round
/// ends, ellipses inscribed in a box, anti-aliased text. It records the
/// rectangles it changes, so that a window system pushes only those.
class RasterSurface : public Surface {
public:
    /// A black surface of the given size; text is drawn with the engine's faces.
    RasterSurface(Size size, FontEngine& fonts);

    /// A new size; the content is lost (black) and the whole surface damaged.
    void resize(Size size);
    /// The pixels, row after row, top row first.
    const std::uint32_t* data() const { return m_pixels.data(); }
    /// The number of pixels (32-bit words) from one row to the next.
    int stride() const { return m_size.width; }
    /// The colour of one pixel, which must lie on the surface.
    Rgb pixel(Point p) const;
    Image toImage() const;
    /// The rectangles changed since the last call, a short list of tight
    /// rectangles that may overlap, into a list whose capacity is reused.
    void takeDamage(std::vector<Rect>& into) { m_damage.take(into); }

    Size size() const override { return m_size; }
    void setClip(std::optional<Rect> clip) override;
    void fillRect(const Rect& r, Rgb color) override;
    void line(Point from, Point to, Rgb color, int width) override;
    void setPixel(Point p, Rgb color) override;
    void ellipse(const Rect& box, std::optional<Rgb> penColor, int penWidth, std::optional<Rgb> fill) override;
    void text(const FontSpec& font, Rgb color, Point at, TextAnchor anchor, const Rect& clip,
              std::optional<Rgb> opaque, std::string_view utf8) override;
    Size textExtent(const FontSpec& font, std::string_view utf8) override;
    Size multiLineTextExtent(const FontSpec& font, std::string_view utf8) override;
    bool textCells(const FontSpec& font, std::string_view utf8, std::vector<TextCell>& into) override;
    std::unique_ptr<Surface> createBitmap(Size size) override;
    void copyFrom(const Surface& src, const Rect& srcRect, Point dst) override;
    void copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) override;
    void putImage(const Image& image, Point dst) override;

private:
    std::uint32_t* row(int y) { return m_pixels.data() + std::size_t(y) * std::size_t(m_size.width); }
    const std::uint32_t* row(int y) const { return m_pixels.data() + std::size_t(y) * std::size_t(m_size.width); }
    /// Fills pixels x0..x1 of row y, clipped, and adds them to touched.
    void span(int y, int x0, int x1, std::uint32_t color, Touched& touched);
    /// The lines record their own damage, as a run of boxes along them.
    void thinLine(Point from, Point to, std::uint32_t color);
    void wideLine(Point from, Point to, std::uint32_t color, int width);
    void thinEllipse(const Rect& box, std::optional<std::uint32_t> pen, std::optional<std::uint32_t> fill,
                     Touched& touched);
    void wideEllipse(const Rect& box, std::uint32_t pen, int width, std::optional<std::uint32_t> fill,
                     Touched& touched);
    void blendGlyph(const Glyph& glyph, int left, int top, const Rect& area, std::uint32_t color, Touched& touched);
    bool clipCopy(const RasterSurface& src, Rect& srcRect, Point& dst) const;

    Size m_size;
    FontEngine* m_fonts;
    std::vector<std::uint32_t> m_pixels;
    std::optional<Rect> m_userClip;
    Rect m_clip;  // the clip rectangle within the surface
    DamageList m_damage;
};

}  // namespace hl
