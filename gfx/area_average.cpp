#include "gfx/area_average.h"

#include <algorithm>
#include <vector>

namespace hl {

namespace {

/// One source pixel's share of one target pixel along an axis.
struct Share {
    int source;
    std::uint32_t weight;
};

/// For each target index, the source indices it covers and their weights.
/// Positions are measured in 1/targetLength of a source pixel, so target i
/// covers [i * sourceLength, (i + 1) * sourceLength) and every weight is an
/// integer; the weights of one target index add up to sourceLength.
std::vector<std::vector<Share>> sharesAlong(int sourceLength, int targetLength) {
    std::vector<std::vector<Share>> shares(static_cast<std::size_t>(targetLength));
    for (int i = 0; i < targetLength; ++i) {
        const long long from = static_cast<long long>(i) * sourceLength;
        const long long to = from + sourceLength;
        for (long long s = from / targetLength; s * targetLength < to; ++s) {
            const long long lo = std::max(from, s * targetLength);
            const long long hi = std::min(to, (s + 1) * targetLength);
            shares[static_cast<std::size_t>(i)].push_back(
                Share{static_cast<int>(s), static_cast<std::uint32_t>(hi - lo)});
        }
    }
    return shares;
}

}  // namespace

void scaleAreaAverage(const PixelBlock& source, const PixelBlock& target) {
    if (source.size.width <= 0 || source.size.height <= 0 || target.size.width <= 0 || target.size.height <= 0)
        return;
    const auto columns = sharesAlong(source.size.width, target.size.width);
    const auto rows = sharesAlong(source.size.height, target.size.height);
    const std::uint64_t total = static_cast<std::uint64_t>(source.size.width) * std::uint64_t(source.size.height);
    // Each target row: the source rows it covers, each shrunk horizontally and
    // added up with its vertical weight.
    std::vector<std::uint64_t> sums(std::size_t(target.size.width) * 3);
    for (int ty = 0; ty < target.size.height; ++ty) {
        std::fill(sums.begin(), sums.end(), 0);
        for (const Share& rowShare : rows[std::size_t(ty)]) {
            const std::uint32_t* line = source.pixels + std::size_t(rowShare.source) * std::size_t(source.stride);
            for (int tx = 0; tx < target.size.width; ++tx) {
                std::uint64_t r = 0, g = 0, b = 0;
                for (const Share& columnShare : columns[std::size_t(tx)]) {
                    const std::uint32_t p = line[columnShare.source];
                    r += ((p >> 16) & 0xFF) * std::uint64_t(columnShare.weight);
                    g += ((p >> 8) & 0xFF) * std::uint64_t(columnShare.weight);
                    b += (p & 0xFF) * std::uint64_t(columnShare.weight);
                }
                std::uint64_t* sum = &sums[std::size_t(tx) * 3];
                sum[0] += r * rowShare.weight;
                sum[1] += g * rowShare.weight;
                sum[2] += b * rowShare.weight;
            }
        }
        std::uint32_t* out = target.pixels + std::size_t(ty) * std::size_t(target.stride);
        for (int tx = 0; tx < target.size.width; ++tx) {
            const std::uint64_t* sum = &sums[std::size_t(tx) * 3];
            const auto mean = [&](std::uint64_t s) { return static_cast<std::uint32_t>((s + total / 2) / total); };
            out[tx] = (mean(sum[0]) << 16) | (mean(sum[1]) << 8) | mean(sum[2]);
        }
    }
}

}  // namespace hl
