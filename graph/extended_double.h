#pragma once

// Arithmetic on non-negative numbers in the x87 extended format: a 64-bit significand, each
// result rounded to nearest, ties to even. The average's rounding is defined by that format; a
// build whose long double is another one (the WebAssembly build's has 113 bits) works it out
// here, exactly, with integers.

#include <cstdint>

namespace graph {

class ExtendedDouble
{
public:
    ExtendedDouble() = default;

    static ExtendedDouble FromInteger(uint64_t value);
    static ExtendedDouble FromDouble(double value); // value >= 0

    friend ExtendedDouble operator/(ExtendedDouble a, ExtendedDouble b); // b > 0
    friend ExtendedDouble operator*(ExtendedDouble a, ExtendedDouble b);

    // The nearest integer, ties to even, as nearbyintl rounds in the default mode.
    ExtendedDouble NearbyInt() const;
    // Rounded to a double's 53 bits, to nearest, ties to even.
    double ToDouble() const;

private:
    // The value is significand_ * 2^exponent_; the significand's top bit is set unless it is 0.
    uint64_t significand_ = 0;
    int exponent_ = 0;

    static ExtendedDouble rounded(unsigned __int128 value, int exponent, bool moreBelow);
};

// The steps of the average as the x87 format takes them: total / reach formed in extended
// precision and stored as a double, divided by the hundredth (1 / 100 in extended precision,
// stored as a double) and rounded to an integer in extended precision, and that integer times the
// hundredth, formed in extended precision and stored as a double. reach >= 1.
double ExtendedRoundedAverage(int64_t total, int64_t reach);

} // namespace graph
