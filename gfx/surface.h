#pragma once
// The drawing surface every component draws on.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "core/font.h"
#include "core/geometry.h"
#include "gfx/image.h"

namespace hl {

/// Which point of the text its reference point names (always at the top).
enum class TextAnchor { Left, Right, Center };

/// A run of columns [left, right); empty when left >= right.
struct ColumnRun {
    int left = 0, right = 0;
    bool isEmpty() const { return left >= right; }
    friend bool operator==(const ColumnRun&, const ColumnRun&) = default;
};

/// A canvas in device pixels with colours already resolved: a window's
/// surface or an off-screen bitmap. Implemented by the raster canvas, by GDI
/// on Windows and by a recording double in tests. It may be drawn on at any
/// time, not only while painting. Every operation is clipped to the clip
/// rectangle, when one is set, and to the surface.
class Surface {
public:
    virtual ~Surface() = default;

    virtual Size size() const = 0;

    /// Limits every later operation to the rectangle; nullopt removes the limit.
    virtual void setClip(std::optional<Rect> clip) = 0;

    virtual void fillRect(const Rect& r, Rgb color) = 0;
    /// A line from `from` up to but not including `to`. A width of 1 or less
    /// draws the exact one-pixel line; wider pens have round ends.
    virtual void line(Point from, Point to, Rgb color, int width) = 0;
    /// A rectangle holding every pixel line() sets for these arguments (it
    /// may hold more), whatever the clip: where a clipped redraw of what
    /// such a line covered must reach.
    virtual Rect lineBounds(Point from, Point to, int width) const = 0;
    virtual void setPixel(Point p, Rgb color) = 0;
    /// An ellipse inscribed in box, outlined with a pen of the given width and
    /// colour (no outline when penColor is nullopt) and filled when fill is set.
    virtual void ellipse(const Rect& box, std::optional<Rgb> penColor, int penWidth, std::optional<Rgb> fill) = 0;

    /// One line of text; `at` names the left edge, right edge or centre of
    /// the text at its top. Drawn only inside clip. With opaque set, clip is
    /// first filled with that colour; otherwise only the glyphs are drawn,
    /// anti-aliased over what is beneath.
    virtual void text(const FontSpec& font, Rgb color, Point at, TextAnchor anchor, const Rect& clip,
                      std::optional<Rgb> opaque, std::string_view utf8) = 0;
    /// Width and height of one line of text.
    virtual Size textExtent(const FontSpec& font, std::string_view utf8) = 0;
    /// Width of the widest line and height of all lines of a text broken at
    /// CR LF, LF or CR, with tabs expanded and "&" taken literally.
    virtual Size multiLineTextExtent(const FontSpec& font, std::string_view utf8) = 0;
    /// The columns outside which `after`, drawn opaque as text() draws it
    /// at `at`, leaves every pixel as `before` drawn there left it (an empty
    /// run when the two draw the same); nullopt when the surface cannot
    /// tell, and the whole text must be drawn again.
    virtual std::optional<ColumnRun> textChange(const FontSpec& font, Point at, TextAnchor anchor,
                                                std::string_view before, std::string_view after) {
        (void)font, (void)at, (void)anchor, (void)before, (void)after;
        return std::nullopt;
    }

    /// An off-screen bitmap of the given size in this surface's pixel format.
    virtual std::unique_ptr<Surface> createBitmap(Size size) = 0;
    /// Copies src's rectangle with its top-left corner at dst. src must come
    /// from the same implementation (this surface or one of its bitmaps).
    virtual void copyFrom(const Surface& src, const Rect& srcRect, Point dst) = 0;
    /// The same, leaving out every pixel whose colour is `transparent`.
    virtual void copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) = 0;
    /// Puts an in-memory image with its top-left corner at dst.
    virtual void putImage(const Image& image, Point dst) = 0;
    /// Copies src's rectangle stretched to fill dstRect (nearest neighbour
    /// where dstRect is a whole multiple of it, else filtered), leaving out,
    /// when `transparent` is set, the pixels whose nearest source pixel has
    /// that colour and not mixing it into the others. src comes from the
    /// same implementation.
    virtual void stretchFrom(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                             std::optional<Rgb> transparent) = 0;
};

}  // namespace hl
