#pragma once
// The one rule for sums of stored 32-bit values: the result wraps modulo 2^32,
// as the values' 32-bit fields do, so every stored value gives a defined result.
#include <cstdint>

namespace hl {

/// The low 32 bits of v as a signed value.
constexpr int wrap32(std::int64_t v) { return static_cast<int>(static_cast<std::uint32_t>(v)); }
/// a + b, wrapped to 32 bits.
constexpr int wrapAdd(int a, int b) { return wrap32(std::int64_t(a) + b); }
/// a - b, wrapped to 32 bits.
constexpr int wrapSub(int a, int b) { return wrap32(std::int64_t(a) - b); }
/// -a, wrapped to 32 bits (the most negative value is its own negation).
constexpr int wrapNeg(int a) { return wrap32(-std::int64_t(a)); }

}  // namespace hl
