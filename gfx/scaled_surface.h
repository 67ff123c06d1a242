#pragma once
// Drawing in logical pixels on a surface of device pixels.
#include "core/device_scale.h"
#include "gfx/surface.h"

namespace hl {

/// A surface in logical pixels over one in device pixels at a scale S:
/// coordinates, rectangles and clips scaled and rounded once, pens
/// max(1, round(width x S)) wide, text drawn at S times its height, rounded
/// down (so the device's own rasteriser makes it sharp), a pixel or two
/// smaller where hinting would make it outgrow S times its logical measure,
/// and measured at its own, so
/// that layouts are the design's, ellipses and wide pens drawn at device
/// resolution, and pictures from other surfaces stretched by S. A one-pixel
/// line along an axis covers exactly the device pixels of the logical
/// pixels it sets; other lines run between the device pixels holding the
/// centres of their end points. Bitmaps it makes are logical: they are
/// stretched when drawn on it.
class ScaledSurface final : public Surface {
public:
    ScaledSurface(Surface& device, DeviceScale scale) : m_device(device), m_scale(scale) {}

    Surface& device() { return m_device; }
    DeviceScale scale() const { return m_scale; }

    Size size() const override { return m_scale.toLogical(m_device.size()); }
    void setClip(std::optional<Rect> clip) override;
    void fillRect(const Rect& r, Rgb color) override;
    void line(Point from, Point to, Rgb color, int width) override;
    Rect lineBounds(Point from, Point to, int width) const override;
    void setPixel(Point p, Rgb color) override;
    void ellipse(const Rect& box, std::optional<Rgb> penColor, int penWidth, std::optional<Rgb> fill) override;
    void text(const FontSpec& font, Rgb color, Point at, TextAnchor anchor, const Rect& clip,
              std::optional<Rgb> opaque, std::string_view utf8) override;
    Size textExtent(const FontSpec& font, std::string_view utf8) override;
    Size multiLineTextExtent(const FontSpec& font, std::string_view utf8) override;
    /// The device's answer for the device font both texts are drawn with,
    /// as the logical columns that hold it; nullopt when they are drawn
    /// with different ones.
    std::optional<ColumnRun> textChange(const FontSpec& font, Point at, TextAnchor anchor, std::string_view before,
                                        std::string_view after) override;
    std::unique_ptr<Surface> createBitmap(Size size) override;
    void copyFrom(const Surface& src, const Rect& srcRect, Point dst) override;
    void copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) override;
    void putImage(const Image& image, Point dst) override;
    void stretchFrom(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                     std::optional<Rgb> transparent) override;

private:
    /// The font a text is drawn with: S times its height, or up to 3 pixels
    /// less where the text would come out wider than S times its measure.
    FontSpec deviceFont(const FontSpec& font, std::string_view utf8);
    void copy(const Surface& src, const Rect& srcRect, Point dst, std::optional<Rgb> transparent);

    Surface& m_device;
    DeviceScale m_scale;
};

}  // namespace hl
