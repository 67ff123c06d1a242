#pragma once
// The drawing surface in memory, with the pixel rules of the Windows GDI.
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/damage_list.h"
#include "gfx/font_engine.h"
#include "gfx/pixel_tiles.h"
#include "gfx/raster_span.h"
#include "gfx/surface.h"

namespace hl {

/// One character of a line of text drawn from x = 0: its bytes in the text,
/// the columns from its pen position to the next one, and the columns its
/// ink covers (empty when it has none).
struct TextCell {
    std::size_t begin = 0, end = 0;  // bytes of the UTF-8 text
    int penLeft = 0, penRight = 0;   // right exclusive
    int inkLeft = 0, inkRight = 0;   // right exclusive
};

/// Whether a raster surface notes where it changes, for takeDamage().
enum class ChangeTracking { Off, On };

/// A canvas of 32-bit pixels 0x00RRGGBB in memory (in tiles, see
/// PixelTiles), drawing as the Windows GDI
/// does: lines that stop one pixel short of their end, wide pens with round
/// ends, ellipses inscribed in a box, anti-aliased text. Tracking changes,
/// it notes the bounds of the pixels each drawing gave a new value, so that
/// a window system pushes only those. A window's surface may hold the pixels of only a part of its
/// area (what the window can show): drawing elsewhere is clipped away. A
/// child window's surface may draw into the pixels of its parent's (one
/// set of tiles for a whole tree of windows), and a surface leaves alone the parts
/// that other windows draw on (setCovered), as a window system clips a
/// window by its children.
class RasterSurface : public Surface {
public:
    /// A black surface of the given size, all of it held; text is drawn
    /// with the engine's faces.
    RasterSurface(Size size, FontEngine& fonts);
    /// A black surface of the given size holding the pixels of `area` only.
    RasterSurface(Size size, const Rect& area, FontEngine& fonts, ChangeTracking tracking);
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    /// A new size, all of it held; the content is lost (black) and the whole surface damaged.
    void resize(Size size);
    /// A new size holding the pixels of `area` only; the content is lost
    /// (black) and the whole area damaged.
    void resize(Size size, const Rect& area);
    /// Draws into the pixels `holder` holds: this surface, of the given size,
    /// lies at `offset` on the holder and holds `area` (its own coordinates)
    /// of what the holder holds. The content is the holder's, and the whole
    /// area counts as damaged. Returns false, changing nothing, when the
    /// surface already draws there.
    bool share(Size size, const Rect& area, RasterSurface& holder, Point offset);
    /// The parts (surface coordinates) that other windows draw on: drawing
    /// leaves them alone.
    void setCovered(std::vector<Rect> covered);
    const std::vector<Rect>& covered() const { return m_covered; }
    /// The part of the surface whose pixels are held (all of it but for a window's).
    const Rect& area() const { return m_area; }
    /// The colour of one pixel of the surface (black outside area()).
    Rgb pixel(Point p) const;
    Image toImage() const;
    /// Copies the pixels of `r`, which lies within area(), into rows of
    /// `stride` pixels from `to` on, r's top-left pixel first: the way
    /// what shows the surface reads it.
    void readPixels(const Rect& r, std::uint32_t* to, int stride) const;
    /// The rectangles holding every pixel given a new value since the last
    /// call, a short list of rectangles that may overlap (see DamageList),
    /// into a list whose capacity is reused. Empty unless changes are tracked.
    void takeDamage(std::vector<Rect>& into);
    /// Counts the whole held area as changed until the next takeDamage(),
    /// noting nothing meanwhile: for a window whose next push sends all of it.
    void damageAll();
    /// The tiles holding this surface's pixels (its own, or its holder's).
    const PixelTiles& tiles() const { return *m_tiles; }

    Size size() const override { return m_size; }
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
    /// The cells of one line of text, into a list whose capacity is reused:
    /// drawing the text places each character at its cell and draws nothing
    /// outside the ink columns of its characters.
    void textCells(const FontSpec& font, std::string_view utf8, std::vector<TextCell>& into);
    std::optional<ColumnRun> textChange(const FontSpec& font, Point at, TextAnchor anchor, std::string_view before,
                                        std::string_view after) override;
    std::unique_ptr<Surface> createBitmap(Size size) override;
    void copyFrom(const Surface& src, const Rect& srcRect, Point dst) override;
    void copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) override;
    void putImage(const Image& image, Point dst) override;
    void stretchFrom(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                     std::optional<Rgb> transparent) override;

private:
    /// The pixel at (x, y), within area().
    std::uint32_t value(int x, int y) const { return m_tiles->get(x + m_shift.x, y + m_shift.y); }
    /// Runs `draw` once for each part of the clip rectangle that no other
    /// window covers, with m_clip set to that part.
    /// What each piece changed is noted as one rectangle, or as pieces
    /// along it when the drawing is a stroke.
    template <class Draw>
    void eachPiece(Draw&& draw, const Stroke* stroke = nullptr) {
        for (const Rect& piece : m_pieces) {
            m_clip = piece;
            draw();
            noteChanged(stroke);
        }
    }
    /// Adds the bounds of what the drawing (`stroke`, or any other when
    /// null) changed to the damage.
    void noteChanged(const Stroke* stroke);
    /// Gives one pixel a value, noting it when that is a change.
    void put(int x, int y, std::uint32_t value) { m_tiles->put(x + m_shift.x, y + m_shift.y, value, m_changed); }
    /// Gives the pixels of r, within the clip, one value.
    void fill(const Rect& r, std::uint32_t value) { m_tiles->fill(r.offset(m_shift.x, m_shift.y), value, m_changed); }
    /// Copies `count` pixels of row y from x on to `to`, or gives them the
    /// values from `from` on.
    void readRow(int x, int y, int count, std::uint32_t* to) const {
        m_tiles->read(x + m_shift.x, y + m_shift.y, count, to);
    }
    void writeRow(int x, int y, int count, const std::uint32_t* from) {
        m_tiles->write(x + m_shift.x, y + m_shift.y, count, from, m_changed);
    }
    /// Fills pixels x0..x1 of row y, clipped.
    void span(int y, int x0, int x1, std::uint32_t color);
    void fillWithin(const Rect& r, std::uint32_t color);
    void textWithin(FontFace& face, std::uint32_t color, int x, int baseline, const Rect& clip,
                    std::string_view utf8);
    /// The surface a copy reads from: `from`, or a copy of the source put
    /// aside when the copy lies within this surface and goes piece by
    /// piece (srcRect and dst then name it there); null when nothing is copied.
    const RasterSurface* copySource(const RasterSurface& from, Rect& srcRect, Point& dst,
                                    std::unique_ptr<RasterSurface>& aside);
    void copyWithin(const RasterSurface& from, const Rect& srcRect, Point dst);
    void copyTransparentWithin(const RasterSurface& from, const Rect& srcRect, Point dst, std::uint32_t key);
    void thinLine(Point from, Point to, std::uint32_t color);
    void wideLine(Point from, Point to, std::uint32_t color, int width);
    void thinEllipse(const Rect& box, std::optional<std::uint32_t> pen, std::optional<std::uint32_t> fill);
    void wideEllipse(const Rect& box, std::uint32_t pen, int width, std::optional<std::uint32_t> fill);
    void blendGlyph(const Glyph& glyph, int left, int top, const Rect& area, std::uint32_t color);
    bool clipCopy(const RasterSurface& src, Rect& srcRect, Point& dst) const;

    Size m_size;
    Rect m_area;  // the part whose pixels are held
    FontEngine* m_fonts;
    PixelTiles m_ownTiles;
    PixelTiles* m_tiles = &m_ownTiles;  // m_ownTiles, or a holder's
    Point m_shift;                      // from this surface's coordinates to m_tiles'
    std::vector<std::uint32_t> m_row;   // a row of a copy, kept for its capacity
    std::optional<Rect> m_userClip;
    std::vector<Rect> m_covered;
    std::vector<Rect> m_pieces;  // the clip rectangle within the held area, less what is covered
    Rect m_clip;                 // the piece being drawn
    bool m_tracking;
    ChangedBounds m_changed;  // by the drawing under way, in m_tiles' coordinates
    DamageList m_damage;
    bool m_allDamaged = true;  // the whole area counts as changed till the next take
    std::vector<TextCell> m_cellsBefore, m_cellsAfter;  // textChange's, kept for their capacity
};

}  // namespace hl
