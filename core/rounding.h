#pragma once
// The one rounding rule of the system: to the nearest integer, halves to even.
#include <cmath>
#include <cstdint>

namespace hl {

/// Rounds to the nearest integer, a half going to the even neighbour.
inline std::int64_t roundHalfEven(long double v) {
    // The floating-point environment is never changed from its default,
    // rounding to nearest with ties to even; llrint rounds by it without
    // saving and restoring it, as nearbyint does at many times the cost.
    return std::int64_t(std::llrint(v));
}

/// a * b / c with the intermediate product in 64 bits, rounded half away
/// from zero, as the platform's MulDiv does.
constexpr int mulDiv(int a, int b, int c) {
    std::int64_t p = std::int64_t(a) * b;
    bool negative = (p < 0) != (c < 0);
    std::int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -std::int64_t(c) : c;
    std::int64_t q = (ap + ac / 2) / ac;
    return int(negative ? -q : q);
}

}  // namespace hl
