#pragma once
// TCanvas with its TPen and TBrush: drawing state and operations on a surface.
#include <functional>
#include <optional>
#include <string>

#include "core/color.h"
#include "core/geometry.h"
#include "gfx/surface.h"
#include "ui/font.h"

namespace hl {

class Platform;
class TBitmap;

/// The pen lines and outlines are drawn with.
class TPen {
public:
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    int Width() const { return m_width; }
    void SetWidth(int width) { m_width = width; }
    friend bool operator==(const TPen&, const TPen&) = default;

private:
    TColor m_color = clBlack;
    int m_width = 1;
};

/// How a brush fills: solid, or not at all.
enum TBrushStyle { bsSolid, bsClear };

/// The brush areas are filled with.
class TBrush {
public:
    TColor Color() const { return m_color; }
    void SetColor(TColor color) { m_color = color; }
    TBrushStyle Style() const { return m_style; }
    void SetStyle(TBrushStyle style) { m_style = style; }
    friend bool operator==(const TBrush&, const TBrush&) = default;

private:
    TColor m_color = clWhite;
    TBrushStyle m_style = bsSolid;
};

/// Where a canvas draws at this moment: the surface (null: nowhere), where
/// the canvas's (0, 0) lies on it, and the clip in surface coordinates.
struct CanvasTarget {
    Surface* surface = nullptr;
    Point origin;
    std::optional<Rect> clip;
};

/// Pen, brush and font state plus the drawing operations, on whatever surface
/// its owner names at the moment of each call: a window's surface, the parent
/// window's surface translated and clipped for a windowless control, or a
/// bitmap. System colours are resolved when drawing; clNone draws nothing.
/// Every operation is a no-op while there is no surface; text measuring then
/// uses the screen.
class TCanvas {
public:
    /// Tells where the canvas draws, asked at every drawing operation.
    using TargetFunction = std::function<CanvasTarget()>;
    TCanvas(Platform& platform, TargetFunction target);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen& Pen() { return m_pen; }
    TBrush& Brush() { return m_brush; }
    TFont& Font() { return m_font; }

    void MoveTo(int x, int y);
    /// A line with the pen from the pen position up to, not including, (x, y).
    void LineTo(int x, int y);
    /// A rectangle holding every pixel a line with the pen from `from` to
    /// `to` sets, whatever the clip, as the surface drawn on now tells it
    /// (empty while there is none).
    Rect LineBounds(Point from, Point to) const;
    /// Fills r with the brush colour (nothing with a clear brush).
    void FillRect(const Rect& r);
    void Pixel(int x, int y, TColor color);
    /// An ellipse inscribed in the box: pen outline, brush fill.
    void Ellipse(int left, int top, int right, int bottom);

    TextAnchor TextAlign() const { return m_textAlign; }
    /// Which point of the text x names (always at its top).
    void SetTextAlign(TextAnchor anchor) { m_textAlign = anchor; }
    /// One line of text in the font colour; with a solid brush its box is
    /// filled first. Moves the pen position past the text.
    void TextOut(int x, int y, const std::string& text);
    /// The same, drawn only inside clip; a solid brush fills all of clip.
    void TextRect(const Rect& clip, int x, int y, const std::string& text);
    /// The columns outside which `after`, drawn opaque at (x, y) as
    /// TextRect draws it, leaves the pixels of `before` drawn there; nullopt
    /// when the surface cannot tell (or there is none).
    std::optional<ColumnRun> TextChange(int x, int y, std::string_view before, std::string_view after);
    Size TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).width; }
    int TextHeight(const std::string& text) { return TextExtent(text).height; }

    /// Copies srcRect of src to dst's top-left corner (sizes are not
    /// stretched: the smaller of the two rectangles is copied).
    void CopyRect(const Rect& dst, TCanvas& src, const Rect& srcRect);
    /// Copies the whole bitmap with its top-left corner at (x, y).
    void Draw(int x, int y, TBitmap& bitmap);
    /// The same, leaving out every pixel of the transparent colour.
    void DrawTransparent(int x, int y, TBitmap& bitmap, TColor transparent);
    /// Part srcRect of the bitmap, leaving out the transparent colour.
    void DrawTransparent(int x, int y, TBitmap& bitmap, const Rect& srcRect, TColor transparent);

    /// An extra offset of the canvas's (0, 0), added to the owner's origin.
    Point Origin() const { return m_origin; }
    void SetOrigin(Point origin) { m_origin = origin; }
    /// A clip in canvas coordinates, intersected with the owner's clip.
    std::optional<Rect> ClipRect() const { return m_clipRect; }
    void SetClipRect(std::optional<Rect> clip) { m_clipRect = clip; }

    /// The surface drawn on now, or null; callers drawing on it directly
    /// set its clip themselves.
    Surface* surface() { return target().surface; }
    /// The RGB of a colour now; nullopt for clNone.
    std::optional<Rgb> resolve(TColor color) const;

private:
    CanvasTarget target() const;
    /// Prepares the surface for one operation: sets its clip; null when
    /// nothing can be drawn.
    Surface* begin(Point& origin);
    Rect toSurface(const Rect& r, Point origin) const { return r.offset(origin.x, origin.y); }

    Platform& m_platform;
    TargetFunction m_target;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    Point m_penPos;
    TextAnchor m_textAlign = TextAnchor::Left;
    Point m_origin;
    std::optional<Rect> m_clipRect;

    friend class TCanvasStateSaver;
};

}  // namespace hl
