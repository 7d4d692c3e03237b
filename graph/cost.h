#pragma once

// The cost rule of the route search: the straight-line distance between two centres, rounded
// to the nearest integer with halves to even, and route lengths summed in 32 bits.

#include <cfloat>
#include <cmath>
#include <cstdint>

// The rounding below needs every double operation rounded to double, which x87 arithmetic
// (FLT_EVAL_METHOD 2) and -ffast-math's reassociation do not give.
static_assert(FLT_EVAL_METHOD == 0, "the distance rounding needs double arithmetic in doubles");
#ifdef __FAST_MATH__
#error "the distance rounding breaks under -ffast-math"
#endif

namespace graph {

// The differences and their squares are formed in doubles. Adding and taking away 2^52 rounds
// a non-negative double below 2^52 to an integer in the current rounding mode, halves to even,
// as std::nearbyint does, without a call into the maths library; the root of any sum of two
// squared 32-bit differences is below 2^33. A distance beyond the 32-bit range wraps, as an
// integer assignment of the rounded value would.
inline int32_t Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    const double dx = static_cast<double>(x1) - static_cast<double>(x2);
    const double dy = static_cast<double>(y1) - static_cast<double>(y2);
    constexpr double kTwoToThe52 = 4503599627370496.0;
    const double rounded = (std::sqrt(dx * dx + dy * dy) + kTwoToThe52) - kTwoToThe52;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(rounded)));
}

// Route lengths are 32-bit sums that wrap on overflow instead of being undefined.
inline int32_t WrappingAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The open list's order: sorting ascending by this puts the larger cost first, so the cheapest
// entry is last.
inline int32_t CompareCosts(int32_t a, int32_t b) { return a < b ? 1 : (a > b ? -1 : 0); }

} // namespace graph
