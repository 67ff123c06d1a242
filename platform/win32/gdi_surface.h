#pragma once
// The drawing surface on the Windows GDI.
#include <memory>
#include <optional>

#include "gfx/area_average.h"
#include "gfx/surface.h"
#include "platform/win32/gdi_object_cache.h"
#include "platform/win32/win_api.h"

namespace hl {

/// A Surface drawing through a GDI device context: a window's own device
/// context, a memory device context holding an off-screen bitmap (in the
/// display's format, or 32-bit pixels the program reads), or the display itself.
class GdiSurface final : public Surface {
public:
    /// Draws on the window's own device context (its class has CS_OWNDC); the
    /// surface has the size of the client area. The window must outlive it.
    static std::unique_ptr<GdiSurface> onWindow(HWND window);
    /// A new off-screen bitmap compatible with the display.
    static std::unique_ptr<GdiSurface> bitmap(Size size);
    /// A new off-screen bitmap of 32-bit pixels 0x00RRGGBB, top row first,
    /// whose pixels the program reads and writes (pixels()).
    static std::unique_ptr<GdiSurface> dibSection(Size size);
    /// The whole display.
    static std::unique_ptr<GdiSurface> display();

    ~GdiSurface() override;
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

    HDC dc() const { return m_dc; }
    /// The pixels of a surface made by dibSection, after every drawing
    /// queued on it has reached them; an empty block for other surfaces.
    PixelBlock pixels() const;

    Size size() const override;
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
    std::unique_ptr<Surface> createBitmap(Size size) override;
    void copyFrom(const Surface& src, const Rect& srcRect, Point dst) override;
    void copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) override;
    void putImage(const Image& image, Point dst) override;
    void stretchFrom(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                     std::optional<Rgb> transparent) override;

private:
    enum class Kind { Window, Bitmap, Display };
    GdiSurface(Kind kind, HDC dc, HWND window, HBITMAP bitmap, Size bitmapSize, std::uint32_t* bits = nullptr);
    /// Cuts the source rectangle to the source surface, moving dst along.
    static bool clipSource(const GdiSurface& src, Rect& srcRect, Point& dst);

    Kind m_kind;
    HDC m_dc;
    HWND m_window;
    HBITMAP m_bitmap;
    HGDIOBJ m_oldBitmap = nullptr;
    Size m_bitmapSize;
    std::uint32_t* m_bits;
    std::unique_ptr<GdiObjectCache> m_objects;
};

}  // namespace hl
