/*
 * Shrinks pictures by exact area averaging in integer arithmetic. The constructor works out, once
 * per axis, which source pixels each target column and row covers and with what weight; scale then
 * combines the two tables over the requested part, collecting one target row at a time in a sum
 * buffer the scaler owns. The two rectangle mappings round outwards, so a changed source area can
 * be turned into the target pixels to recompute. Because of the shared buffer, calls to scale on
 * one scaler must not overlap in time.
 */
#include "gfx/area_average.h"

#include <algorithm>

namespace hl {

namespace {

/// For each target index, the source indices it covers and their weights.
/// Positions are measured in 1/targetLength of a source pixel, so target i
/// covers [i * sourceLength, (i + 1) * sourceLength) and every weight is an
/// integer; the weights of one target index add up to sourceLength.
template <class Share>
std::vector<std::vector<Share>> sharesAlong(int sourceLength, int targetLength) {
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(std::max(0, targetLength)));
    if (sourceLength <= 0) return shares;
    for (int i = 0; i < targetLength; ++i) {
        const long long from = static_cast<long long>(i) * sourceLength;
        const long long to = from + sourceLength;
        // Starts at the source pixel holding `from` and stops before `to`. Shrinking 5 to 2,
        // target 0 spans [0, 5) and takes pixels 0, 1, 2 with weights 2, 2, 1; target 1 spans [5,
        // 10) and takes 2, 3, 4 with weights 1, 2, 2.
        for (long long s = from / targetLength; s * targetLength < to; ++s) {
            const long long lo = std::max(from, s * targetLength);
            const long long hi = std::min(to, (s + 1) * targetLength);
            shares[static_cast<std::size_t>(i)].push_back(
                Share{static_cast<int>(s), static_cast<std::uint32_t>(hi - lo)});
        }
    }
    return shares;
}

/// The target indices [first, last) whose areas meet the source indices
/// [from, to) along an axis.
std::pair<int, int> targetSpan(int from, int to, int sourceLength, int targetLength) {
    // Rounds the start down and the end up, so that a target pixel touched only in part is
    // included: source pixel 2 of 5, scaled to 2, gives [0, 2), both targets.
    const long long first = static_cast<long long>(from) * targetLength / sourceLength;
    const long long last = (static_cast<long long>(to) * targetLength + sourceLength - 1) / sourceLength;
    return {static_cast<int>(first), static_cast<int>(last)};
}

/// The source indices [first, last) that the target indices [from, to) cover.
std::pair<int, int> sourceSpan(int from, int to, int sourceLength, int targetLength) {
    const long long first = static_cast<long long>(from) * sourceLength / targetLength;
    const long long last = (static_cast<long long>(to) * sourceLength + targetLength - 1) / targetLength;
    return {static_cast<int>(first), static_cast<int>(last)};
}

}  // namespace

AreaAverageScaler::AreaAverageScaler(Size source, Size target)
    : m_source(source),
      m_target(target),
      m_columns(sharesAlong<Share>(source.width, target.width)),
      m_rows(sharesAlong<Share>(source.height, target.height)),
      m_sums(std::size_t(std::max(0, target.width)) * 3) {}

Rect AreaAverageScaler::targetOf(const Rect& r) const {
    const Rect within = r.intersect(Rect{0, 0, m_source.width, m_source.height});
    // A source without area leaves `within` empty, so this also keeps targetSpan from dividing by
    // zero.
    if (within.isEmpty() || m_target.width <= 0 || m_target.height <= 0) return Rect{};
    const auto [left, right] = targetSpan(within.left, within.right, m_source.width, m_target.width);
    const auto [top, bottom] = targetSpan(within.top, within.bottom, m_source.height, m_target.height);
    return Rect{left, top, right, bottom};
}

Rect AreaAverageScaler::sourceOf(const Rect& r) const {
    const Rect within = r.intersect(Rect{0, 0, m_target.width, m_target.height});
    if (within.isEmpty() || m_source.width <= 0 || m_source.height <= 0) return Rect{};
    const auto [left, right] = sourceSpan(within.left, within.right, m_source.width, m_target.width);
    const auto [top, bottom] = sourceSpan(within.top, within.bottom, m_source.height, m_target.height);
    return Rect{left, top, right, bottom};
}

void AreaAverageScaler::scale(const PixelBlock& source, const PixelBlock& target, const Rect& part) {
    // The share tables hold indices for exactly these sizes; with other blocks they would lead
    // outside the pixels.
    if (source.size != m_source || target.size != m_target || m_source.width <= 0 || m_source.height <= 0) return;
    const Rect r = part.intersect(Rect{0, 0, m_target.width, m_target.height});
    if (r.isEmpty()) return;
    // Column weights add up to the source width and row weights to its height, so this is the
    // total weight behind every target pixel.
    const std::uint64_t total = static_cast<std::uint64_t>(m_source.width) * std::uint64_t(m_source.height);
    // Each target row: the source rows it covers, each shrunk horizontally and
    // added up with its vertical weight.
    for (int ty = r.top; ty < r.bottom; ++ty) {
        // The buffer is reused from row to row, so the columns in use start again from zero; sums
        // outside them may be stale and are not read.
        std::fill(m_sums.begin() + std::ptrdiff_t(r.left) * 3, m_sums.begin() + std::ptrdiff_t(r.right) * 3, 0);
        for (const Share& rowShare : m_rows[std::size_t(ty)]) {
            const std::uint32_t* line = source.pixels + std::size_t(rowShare.source) * std::size_t(source.stride);
            for (int tx = r.left; tx < r.right; ++tx) {
                std::uint64_t red = 0, green = 0, blue = 0;
                for (const Share& columnShare : m_columns[std::size_t(tx)]) {
                    const std::uint32_t p = line[columnShare.source];
                    red += ((p >> 16) & 0xFF) * std::uint64_t(columnShare.weight);
                    green += ((p >> 8) & 0xFF) * std::uint64_t(columnShare.weight);
                    blue += (p & 0xFF) * std::uint64_t(columnShare.weight);
                }
                std::uint64_t* sum = &m_sums[std::size_t(tx) * 3];
                sum[0] += red * rowShare.weight;
                sum[1] += green * rowShare.weight;
                sum[2] += blue * rowShare.weight;
            }
        }
        std::uint32_t* out = target.pixels + std::size_t(ty) * std::size_t(target.stride);
        for (int tx = r.left; tx < r.right; ++tx) {
            const std::uint64_t* sum = &m_sums[std::size_t(tx) * 3];
            // Adding half the divisor rounds to the nearest value. A mean of bytes never exceeds
            // 255, so the shifted channels cannot run into each other.
            const auto mean = [&](std::uint64_t s) { return static_cast<std::uint32_t>((s + total / 2) / total); };
            out[tx] = (mean(sum[0]) << 16) | (mean(sum[1]) << 8) | mean(sum[2]);
        }
    }
}

void scaleAreaAverage(const PixelBlock& source, const PixelBlock& target) {
    AreaAverageScaler scaler(source.size, target.size);
    scaler.scale(source, target, Rect{0, 0, target.size.width, target.size.height});
}

}  // namespace hl
