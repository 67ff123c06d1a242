#pragma once
// A drawing surface for tests that draws nothing and logs every operation.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "gfx/surface.h"

namespace hl {

/// The kinds of operation a RecordingSurface logs.
enum class OpKind { SetClip, FillRect, Line, Pixel, Ellipse, Text, CreateBitmap, CopyFrom, CopyTransparentFrom, PutImage,
                    StretchFrom };

/// One logged operation with its pen, brush, font and arguments. Fields an
/// operation does not use keep their defaults.
struct RecordedOp {
    OpKind kind = OpKind::FillRect;
    // The clip in force (for SetClip: the clip it sets).
    std::optional<Rect> clip;
    // FillRect: the rectangle. Ellipse: the box. Text: the clip rectangle.
    // Copies: the source rectangle. CreateBitmap: the bitmap's bounds.
    Rect rect;
    // Line: from and to. Pixel, Text: from is the point. Copies, PutImage: from is the destination.
    Point from, to;
    // Line, Pixel, Ellipse outline: the pen (none: no outline) and its width.
    std::optional<Rgb> pen;
    int penWidth = 0;
    // FillRect and Ellipse fill; Text: the opaque background. None: clear.
    std::optional<Rgb> brush;
    // Text only.
    FontSpec font;
    Rgb fontColor;
    TextAnchor anchor = TextAnchor::Left;
    std::string text;
    // CopyTransparentFrom, StretchFrom: the colour left out (StretchFrom: when keyed).
    Rgb transparent;
    bool keyed = false;
    // StretchFrom: the destination rectangle.
    Rect target;
    // Copies: the source. CreateBitmap: the new bitmap (a RecordingSurface).
    const Surface* surface = nullptr;
    // PutImage: the image's size.
    Size imageSize;

    /// One line naming the operation and what it was given.
    std::string describe() const;
};

std::ostream& operator<<(std::ostream& out, const RecordedOp& op);

/// A Surface of a given size that keeps a log of the operations it receives.
/// Text is measured by a fixed rule, so that layouts are predictable: every
/// character is max(1, |height| / 2) pixels wide and a line is |height|
/// pixels high, whatever the face.
class RecordingSurface : public Surface {
public:
    explicit RecordingSurface(Size size);

    const std::vector<RecordedOp>& ops() const { return m_ops; }
    /// The logged operations of one kind, in order.
    std::vector<RecordedOp> ops(OpKind kind) const;
    /// The logged operations that draw: all but SetClip, in order.
    std::vector<RecordedOp> drawing() const;
    void clear() { m_ops.clear(); }
    /// A new size, as a window's surface follows its client size; the log stays.
    void resize(Size size) { m_size = size; }

    Size size() const override { return m_size; }
    void setClip(std::optional<Rect> clip) override;
    void fillRect(const Rect& r, Rgb color) override;
    void line(Point from, Point to, Rgb color, int width) override;
    /// The segment's box grown by half the width: the pixels a pen of that
    /// width can reach.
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
    RecordedOp& record(OpKind kind);

    Size m_size;
    std::optional<Rect> m_clip;
    std::vector<RecordedOp> m_ops;
};

}  // namespace hl
