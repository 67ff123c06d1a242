#pragma once
// The pixels of a raster surface, kept in tiles.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/geometry.h"
#include "gfx/damage_list.h"

namespace hl {

/// The 32-bit pixels of a rectangle, in square tiles: a tile all one value
/// holds that value only, the others a block of their pixels. Drawing gives
/// a block to the tiles it changes alone; a fill covering a tile makes it
/// one value again, and settle() does so for every tile drawn on that came
/// to hold one value. Each writing call adds the pixels it changed to the
/// bounds it is given. Blocks let go are kept for reuse, up to kSpareBlocks,
/// so that steady drawing allocates nothing.
class PixelTiles {
public:
    static constexpr int kTileShift = 4;
    static constexpr int kTileSize = 1 << kTileShift;
    static constexpr std::size_t kSpareBlocks = 64;
    /// The tiles drawn on that settle() finds by a list: any more, by a look at every tile.
    static constexpr std::size_t kMaxTouched = 1024;

    PixelTiles();

    /// Holds `area` anew, every pixel black, no tile holding a block.
    void reset(const Rect& area);
    const Rect& area() const { return m_area; }

    /// The pixel at (x, y), within area().
    std::uint32_t get(int x, int y) const {
        const Tile& t = m_tiles[tileIndex(x, y)];
        return t.block ? t.block[pixelIndex(x, y)] : t.value;
    }
    /// Gives the pixel at (x, y), within area(), the value v.
    void put(int x, int y, std::uint32_t v, ChangedBounds& changed) {
        const std::size_t i = tileIndex(x, y);
        Tile& t = m_tiles[i];
        if (!t.block) {
            if (t.value == v) return;
            giveBlock(t);
        }
        std::uint32_t& p = t.block[pixelIndex(x, y)];
        if (p == v) return;
        t.others = std::uint16_t(t.others + int(v != t.value) - int(p != t.value));
        p = v;
        touch(t, i);
        changed.add(x, y);
    }
    /// Gives the pixels of r, within area(), the value v.
    void fill(const Rect& r, std::uint32_t v, ChangedBounds& changed);
    /// Gives `count` pixels of row y from x on, within area(), the value v.
    void fillRow(int x, int y, int count, std::uint32_t v, ChangedBounds& changed);
    /// Gives `count` pixels of row y from x on the values from `from` on.
    void write(int x, int y, int count, const std::uint32_t* from, ChangedBounds& changed);
    /// Copies `count` pixels of row y from x on to `to`.
    void read(int x, int y, int count, std::uint32_t* to) const;
    /// Each tile drawn on since the last call that now holds one value
    /// holds that value only.
    void settle();
    /// The tiles holding a block.
    std::size_t blocks() const;

private:
    static_assert(kTileSize * kTileSize <= 0xFFFF, "a tile's pixel count fits Tile::others");
    struct Tile {
        std::unique_ptr<std::uint32_t[]> block;  // null: every pixel is `value`
        std::uint32_t value = 0;   // with a block: the value it had when the block came
        std::uint16_t others = 0;  // with a block: its pixels within the area not of `value`
        bool touched = false;      // drawn on since the last settle()
    };

    std::size_t tileIndex(int x, int y) const {
        return std::size_t((y - m_area.top) >> kTileShift) * m_columns + std::size_t((x - m_area.left) >> kTileShift);
    }
    std::size_t pixelIndex(int x, int y) const {
        return (std::size_t((y - m_area.top) & (kTileSize - 1)) << kTileShift) |
               std::size_t((x - m_area.left) & (kTileSize - 1));
    }
    void touch(Tile& t, std::size_t i) {
        if (t.touched) return;
        t.touched = true;
        if (m_touched.size() < kMaxTouched) m_touched.push_back(std::uint32_t(i));
        else m_touchedBeyond = true;
    }
    /// Gives up the block of tile i when it holds one value.
    void settleTile(std::size_t i);
    /// The tile's rectangle within the area.
    Rect tileRect(std::size_t i) const;
    void giveBlock(Tile& t);
    void takeBlock(Tile& t, std::uint32_t value);
    /// Gives the part r of tile i (whose rectangle within the area is `tile`) the value v.
    void fillInTile(std::size_t i, const Rect& tile, const Rect& r, std::uint32_t v, ChangedBounds& changed);
    /// Gives `count` pixels of row y from x on, all within tile i, the value v.
    void fillRun(std::size_t i, int x, int y, int count, std::uint32_t v, ChangedBounds& changed);
    /// Whether every pixel of r, within a tile with a block, is v.
    bool holdsOnly(const Tile& t, const Rect& r, std::uint32_t v) const;

    Rect m_area;
    std::size_t m_columns = 0;
    std::vector<Tile> m_tiles;  // row after row
    std::vector<std::uint32_t> m_touched;  // tiles drawn on since the last settle()
    bool m_touchedBeyond = false;          // more of them, not listed: past kMaxTouched
    std::vector<std::unique_ptr<std::uint32_t[]>> m_spare;
};

}  // namespace hl
