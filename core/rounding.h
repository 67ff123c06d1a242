#pragma once
// The one rounding rule of the system: to the nearest integer, halves to even.
#include <cmath>
#include <cstdint>

#include "core/wrapping.h"

namespace hl {

/// Rounds to the nearest integer, a half going to the even neighbour. A
/// result beyond 64 bits wraps modulo 2^64; NaN and the infinities give 0.
inline std::int64_t roundHalfEven(long double v) {
    // The floating-point environment is never changed from its default,
    // rounding to nearest with ties to even; llrint rounds by it without
    // saving and restoring it, as nearbyint does at many times the cost.
    constexpr long double two63 = 9223372036854775808.0L;
    if (std::fabs(v) < two63 / 2) return std::int64_t(std::llrint(v));
    const long double r = std::nearbyint(v);
    if (!std::isfinite(r)) return 0;
    if (r >= -two63 && r < two63) return static_cast<std::int64_t>(r);
    // r is a whole number; the remainder of its magnitude modulo 2^64 is exact.
    const std::uint64_t low = static_cast<std::uint64_t>(std::fmod(std::fabs(r), 2 * two63));
    return static_cast<std::int64_t>(r < 0 ? 0 - low : low);
}

/// a * b / c with the intermediate product in 64 bits, rounded half away
/// from zero, as the platform's MulDiv does; a quotient beyond 32 bits wraps,
/// and a zero divisor gives -1, the platform's answer.
constexpr int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    std::int64_t p = std::int64_t(a) * b;
    bool negative = (p < 0) != (c < 0);
    std::int64_t ap = p < 0 ? -p : p, ac = c < 0 ? -std::int64_t(c) : c;
    std::int64_t q = (ap + ac / 2) / ac;
    return wrap32(negative ? -q : q);
}

}  // namespace hl
