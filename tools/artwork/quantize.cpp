/*
 * Builds a small palette by repeatedly splitting a box of colours in two, then averaging each box,
 * and looks up the palette entry closest to a colour. Duplicate input colours count, so frequent
 * ones pull both the splits and the averages towards them.
 */
#include "tools/artwork/quantize.h"

#include <algorithm>
#include <climits>

namespace hl {
namespace {

int channel(Rgb c, int k) { return k == 0 ? c.r : k == 1 ? c.g : c.b; }

struct Box {
    std::vector<Rgb> colors;
    int widestChannel(int& range) const {
        int best = 0;
        range = -1;
        for (int k = 0; k < 3; ++k) {
            int lo = 255, hi = 0;
            for (Rgb c : colors) lo = std::min(lo, channel(c, k)), hi = std::max(hi, channel(c, k));
            // The strict comparison settles ties in favour of red, then green.
            if (hi - lo > range) range = hi - lo, best = k;
        }
        return best;
    }
    Rgb mean() const {
        long r = 0, g = 0, b = 0, n = long(colors.size());
        for (Rgb c : colors) r += c.r, g += c.g, b += c.b;
        // Adding n / 2 rounds to nearest: 10 and 13 sum to 23, and (23 + 1) / 2 gives 12. The box
        // must not be empty.
        return Rgb{std::uint8_t((r + n / 2) / n), std::uint8_t((g + n / 2) / n), std::uint8_t((b + n / 2) / n)};
    }
};

}  // namespace

std::vector<Rgb> medianCut(const std::vector<Rgb>& colors, int count) {
    std::vector<Box> boxes;
    if (!colors.empty()) boxes.push_back(Box{colors});
    while (int(boxes.size()) < count) {
        // Split the box with the widest channel range (weighted by its size).
        int bestBox = -1;
        long bestScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            int range = 0;
            boxes[i].widestChannel(range);
            // Size can outweigh spread: range 20 over 80 pixels scores 1600 and beats range 100
            // over 10 pixels, which scores 1000.
            long score = long(range) * long(boxes[i].colors.size());
            if (range > 0 && score > bestScore) bestScore = score, bestBox = int(i);
        }
        // Each box now holds a single colour, so the palette stays shorter than count.
        if (bestBox < 0) break;
        Box& box = boxes[std::size_t(bestBox)];
        int range = 0;
        int k = box.widestChannel(range);
        std::sort(box.colors.begin(), box.colors.end(), [k](Rgb a, Rgb b) { return channel(a, k) < channel(b, k); });
        std::size_t mid = box.colors.size() / 2;
        // Keep equal values on one side so both halves differ.
        while (mid > 0 && channel(box.colors[mid - 1], k) == channel(box.colors[mid], k)) --mid;
        // The median's run of equal values reaches the start, so the cut goes after the run
        // instead: 5, 5, 5, 9 is cut at 3. A range above 0 ensures a different value follows.
        if (mid == 0) {
            mid = box.colors.size() / 2;
            while (mid < box.colors.size() && channel(box.colors[mid - 1], k) == channel(box.colors[mid], k)) ++mid;
        }
        Box upper{std::vector<Rgb>(box.colors.begin() + long(mid), box.colors.end())};
        box.colors.resize(mid);
        // Must come last, as growing boxes can invalidate the reference box.
        boxes.push_back(std::move(upper));
    }
    std::vector<Rgb> palette;
    for (const Box& b : boxes) palette.push_back(b.mean());
    return palette;
}

int nearestIndex(const std::vector<Rgb>& palette, Rgb c) {
    int best = 0, bestDistance = INT_MAX;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        int dr = palette[i].r - c.r, dg = palette[i].g - c.g, db = palette[i].b - c.b;
        // At most 3 * 255 * 255 = 195075, so an int is enough. Equal distances keep the lower
        // index, and an empty palette yields 0.
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDistance) bestDistance = d, best = int(i);
    }
    return best;
}

}  // namespace hl
