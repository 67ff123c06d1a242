/*
 * Stores a rectangle of pixels as tiles that switch between a single value and a block of pixels.
 * A write that differs from a tile's value calls giveBlock(), counts in `others` the pixels that
 * left that value, and notes the tile through touch(). settle() later uses the count to find tiles
 * that are uniform again and passes them to takeBlock(), which feeds the spares giveBlock() draws
 * on. reset() has to set the area first, and fillRow(), write() and read() do not clip to it.
 */
#include "gfx/pixel_tiles.h"

#include <algorithm>
#include <cstring>

namespace hl {
namespace {

// Tiles cut by the area's edge get a full block too, so a spare one fits whichever tile takes it.
constexpr std::size_t kTilePixels = std::size_t(PixelTiles::kTileSize) * PixelTiles::kTileSize;

}  // namespace

PixelTiles::PixelTiles() {
    m_spare.reserve(kSpareBlocks);
    m_touched.reserve(kMaxTouched);
}

void PixelTiles::reset(const Rect& area) {
    // Blocks go to the spares before clear() would free them with their tiles.
    for (Tile& t : m_tiles)
        if (t.block) takeBlock(t, 0);
    m_area = area.isEmpty() ? Rect{} : area;
    // Rounds up so that a part tile counts: 33 pixels give 48 >> 4 = 3 tiles.
    const auto count = [](int length) { return std::size_t((length + kTileSize - 1) >> kTileShift); };
    m_columns = count(m_area.width());
    m_tiles.clear();
    m_tiles.shrink_to_fit();
    m_tiles.resize(m_columns * count(m_area.height()));
    m_touched.clear();
    m_touchedBeyond = false;
}

// In an area from 10 to 50 across, tile 2 starts at 42 and is cut from 58 to 50.
Rect PixelTiles::tileRect(std::size_t i) const {
    const int left = m_area.left + int(i % m_columns) * kTileSize, top = m_area.top + int(i / m_columns) * kTileSize;
    return Rect{left, top, left + kTileSize, top + kTileSize}.intersect(m_area);
}

void PixelTiles::giveBlock(Tile& t) {
    if (m_spare.empty()) {
        t.block = std::make_unique_for_overwrite<std::uint32_t[]>(kTilePixels);
    } else {
        t.block = std::move(m_spare.back());
        m_spare.pop_back();
    }
    // A spare block still holds old pixels and a new one is uninitialised, so all of it is set.
    // t.value stays as the ground that `others` counts against.
    std::fill(t.block.get(), t.block.get() + kTilePixels, t.value);
    t.others = 0;
}

void PixelTiles::takeBlock(Tile& t, std::uint32_t value) {
    // With the spares full the block stays in t, and the reset() below frees it. t.touched is left
    // alone, so a tile already listed is not listed twice.
    if (m_spare.size() < kSpareBlocks) m_spare.push_back(std::move(t.block));
    t.block.reset();
    t.value = value;
    t.others = 0;
}

void PixelTiles::fill(const Rect& r, std::uint32_t v, ChangedBounds& changed) {
    const Rect part = r.intersect(m_area);
    if (part.isEmpty()) return;
    // The right and bottom edges are exclusive, hence the - 1: a part ending 32 pixels from the
    // area's left stops in column 1, not 2.
    const int firstColumn = (part.left - m_area.left) >> kTileShift, lastColumn = (part.right - 1 - m_area.left) >> kTileShift;
    const int firstRow = (part.top - m_area.top) >> kTileShift, lastRow = (part.bottom - 1 - m_area.top) >> kTileShift;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const int left = m_area.left + (column << kTileShift), top = m_area.top + (row << kTileShift);
            const Rect tile = Rect{left, top, left + kTileSize, top + kTileSize}.intersect(m_area);
            fillInTile(std::size_t(row) * m_columns + std::size_t(column), tile, tile.intersect(part), v, changed);
        }
}

void PixelTiles::fillInTile(std::size_t i, const Rect& tile, const Rect& r, std::uint32_t v, ChangedBounds& changed) {
    Tile& t = m_tiles[i];
    if (r == tile) {
        // The whole tile takes one value.
        if (!t.block) {
            if (t.value == v) return;
            // Every pixel changes here, and the first and last rows alone span the tile's bounds.
            changed.addRow(r.top, r.left, r.right - 1);
            changed.addRow(r.bottom - 1, r.left, r.right - 1);
        } else {
            // The old pixels have to be compared before takeBlock() gives them up.
            for (int y = r.top; y < r.bottom; ++y) {
                const std::uint32_t* row = &t.block[pixelIndex(r.left, y)];
                int first = 0, last = r.width() - 1;
                while (first <= last && row[first] == v) ++first;
                if (first > last) continue;
                while (row[last] == v) --last;
                changed.addRow(y, r.left + first, r.left + last);
            }
            takeBlock(t, v);
        }
        t.value = v;
        return;
    }
    for (int y = r.top; y < r.bottom; ++y) fillRun(i, r.left, y, r.width(), v, changed);
}

void PixelTiles::fillRun(std::size_t i, int x, int y, int count, std::uint32_t v, ChangedBounds& changed) {
    Tile& t = m_tiles[i];
    if (!t.block) {
        if (t.value == v) return;
        giveBlock(t);
    }
    const std::uint32_t ground = t.value;
    std::uint32_t* row = &t.block[pixelIndex(x, y)];
    int first = -1, last = -1;
    for (int k = 0; k < count; ++k) {
        if (row[k] == v) continue;
        // Compares the pixel's new and old standing: with ground 0, going from 0 to 7 adds one, 7
        // to 5 leaves the count, and 5 to 0 takes one off.
        t.others = std::uint16_t(t.others + int(v != ground) - int(row[k] != ground));
        row[k] = v;
        if (first < 0) first = k;
        last = k;
    }
    if (first < 0) return;
    changed.addRow(y, x + first, x + last);
    touch(t, i);
}

void PixelTiles::fillRow(int x, int y, int count, std::uint32_t v, ChangedBounds& changed) {
    for (const int end = x + count; x < end;) {
        // Stops at the tile's right edge: from x = 10 in an area starting at 0, 30 pixels go as 6,
        // 16 and 8.
        const int n = std::min(end - x, kTileSize - ((x - m_area.left) & (kTileSize - 1)));
        fillRun(tileIndex(x, y), x, y, n, v, changed);
        x += n;
    }
}

void PixelTiles::write(int x, int y, int count, const std::uint32_t* from, ChangedBounds& changed) {
    for (const int end = x + count; x < end;) {
        const std::size_t i = tileIndex(x, y);
        Tile& t = m_tiles[i];
        const int n = std::min(end - x, kTileSize - ((x - m_area.left) & (kTileSize - 1)));
        const int stop = x + n;
        if (!t.block) {
            // A run equal to the tile's one value changes nothing, so no block is spent on it.
            if (std::all_of(from, from + n, [&t](std::uint32_t p) { return p == t.value; })) {
                x = stop;
                from += n;
                continue;
            }
            giveBlock(t);
        }
        std::uint32_t* row = &t.block[pixelIndex(x, y)];
        const std::uint32_t ground = t.value;
        int first = -1, last = -1;
        for (int k = 0; k < n; ++k) {
            if (row[k] == from[k]) continue;
            t.others = std::uint16_t(t.others + int(from[k] != ground) - int(row[k] != ground));
            row[k] = from[k];
            if (first < 0) first = k;
            last = k;
        }
        if (first >= 0) {
            changed.addRow(y, x + first, x + last);
            touch(t, i);
        }
        x = stop;
        from += n;
    }
}

void PixelTiles::read(int x, int y, int count, std::uint32_t* to) const {
    const Tile* t = &m_tiles[tileIndex(x, y)];
    const std::size_t row = std::size_t((y - m_area.top) & (kTileSize - 1)) << kTileShift;
    for (int within = (x - m_area.left) & (kTileSize - 1); count > 0; within = 0) {
        int n = std::min(count, kTileSize - within);
        if (t->block) {
            const std::uint32_t* from = &t->block[row + std::size_t(within)];
            // A whole row of a tile, of a size known here, is copied inline.
            if (n == kTileSize) std::memcpy(to, from, sizeof(std::uint32_t) * kTileSize);
            else std::memcpy(to, from, std::size_t(n) * 4);
            ++t;
        } else {
            // The tiles after it of the same one value too, in one fill; a
            // long one by doubling copies, a handful of calls.
            const std::uint32_t value = t->value;
            // n < count is tested first, as t may by then be past the last tile. Starting 10
            // pixels into a tile with count 40, n grows 6, 22, 38, 40.
            for (++t; n < count && !t->block && t->value == value; ++t) n = std::min(count, n + kTileSize);
            const int filled = std::min(n, kTileSize);
            std::fill_n(to, filled, value);
            // For n = 40, 16 pixels are filled, then 16 and 8 copied. A copy is at most `done`
            // long, so source and destination do not overlap.
            for (int done = filled; done < n; done *= 2)
                std::memcpy(to + done, to, std::size_t(std::min(done, n - done)) * 4);
        }
        to += n;
        count -= n;
    }
}

bool PixelTiles::holdsOnly(const Tile& t, const Rect& r, std::uint32_t v) const {
    for (int y = r.top; y < r.bottom; ++y) {
        const std::uint32_t* row = &t.block[pixelIndex(r.left, y)];
        if (!std::all_of(row, row + r.width(), [v](std::uint32_t p) { return p == v; })) return false;
    }
    return true;
}

void PixelTiles::settle() {
    for (const std::uint32_t i : m_touched) settleTile(i);
    m_touched.clear();
    if (!m_touchedBeyond) return;
    // The listed tiles have had their flag cleared above, so this scan settles just those that did
    // not fit in the list.
    for (std::size_t i = 0; i < m_tiles.size(); ++i)
        if (m_tiles[i].touched) settleTile(i);
    m_touchedBeyond = false;
}

void PixelTiles::settleTile(std::size_t i) {
    Tile& t = m_tiles[i];
    // Cleared ahead of the early returns, so that the next change notes the tile again.
    t.touched = false;
    if (!t.block) return;
    if (t.others == 0) {
        takeBlock(t, t.value);
        return;
    }
    const Rect r = tileRect(i);
    // A count between none and all means at least two values, known without reading the pixels.
    // The total is that of the cut tile: 128 for one 8 wide and 16 high.
    if (t.others != r.width() * r.height()) return;
    // Every pixel changed: perhaps all to one new value.
    const std::uint32_t v = t.block[pixelIndex(r.left, r.top)];
    if (holdsOnly(t, r, v)) takeBlock(t, v);
}

std::size_t PixelTiles::blocks() const {
    return std::size_t(std::count_if(m_tiles.begin(), m_tiles.end(), [](const Tile& t) { return bool(t.block); }));
}

}  // namespace hl
