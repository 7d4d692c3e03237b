/*
 * Computes with a 64-bit significand and a binary exponent, using 128-bit integers for the exact
 * intermediate results. Multiplication, division and conversion into the format all end in one
 * rounding step, which also restores the significand's top bit. Division additionally reports
 * whether a remainder was left, since that can decide a tie.
 */
#include "graph/extended_double.h"

#include <cmath>

namespace graph {

namespace {

    int bitLength(unsigned __int128 value)
    {
        const auto high = static_cast<uint64_t>(value >> 64);
        if (high != 0)
            return 128 - __builtin_clzll(high);
        // The builtin is undefined for 0, so an empty low half is answered separately.
        const auto low = static_cast<uint64_t>(value);
        return low == 0 ? 0 : 64 - __builtin_clzll(low);
    }

} // namespace

// value * 2^exponent, plus something less than a unit of value's last place when moreBelow, in 64
// bits: a value of 64 bits or fewer comes without moreBelow, so it is exact.
ExtendedDouble ExtendedDouble::rounded(unsigned __int128 value, int exponent, bool moreBelow)
{
    ExtendedDouble result;
    const int bits = bitLength(value);
    if (bits == 0)
        return result;
    // Shifting left puts the highest set bit at bit 63 and the exponent makes up for it: 1 becomes
    // 2^63 with exponent -63.
    if (bits <= 64) {
        result.significand_ = static_cast<uint64_t>(value << (64 - bits));
        result.exponent_ = exponent - (64 - bits);
        return result;
    }
    int drop = bits - 64;
    unsigned __int128 kept = value >> drop;
    const unsigned __int128 rest = value & ((static_cast<unsigned __int128>(1) << drop) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (drop - 1);
    // With one bit dropped, 2^64 + 1 is a tie and keeps the even 2^63, but moreBelow puts it above
    // the half and rounds it up. 2^64 + 3 ties on an odd value and goes up to 2^63 + 2.
    if (rest > half || (rest == half && (moreBelow || (kept & 1) != 0)))
        ++kept;
    // Rounding up 64 set bits carries to 2^64, whose low bit is 0, so halving it loses nothing.
    if (bitLength(kept) > 64) {
        kept >>= 1;
        ++drop;
    }
    result.significand_ = static_cast<uint64_t>(kept);
    result.exponent_ = exponent + drop;
    return result;
}

ExtendedDouble ExtendedDouble::FromInteger(uint64_t value) { return rounded(value, 0, false); }

ExtendedDouble ExtendedDouble::FromDouble(double value)
{
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    // The fraction is 0 or in [0.5, 1) with at most 53 significant bits, so scaling by 2^53 gives
    // an exact integer.
    const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 53));
    return rounded(significand, exponent - 53, false);
}

ExtendedDouble operator/(ExtendedDouble a, ExtendedDouble b)
{
    if (a.significand_ == 0)
        return {};
    // Both significands have their top bit set, so their ratio lies between 1/2 and 2, and scaling
    // by 2^64 gives a quotient of 64 or 65 bits.
    const unsigned __int128 dividend = static_cast<unsigned __int128>(a.significand_) << 64;
    unsigned __int128 quotient = dividend / b.significand_;
    unsigned __int128 remainder = dividend % b.significand_;
    int exponent = a.exponent_ - b.exponent_ - 64;
    // A quotient of 64 bits takes one more from the remainder, so that rounding has a bit to go
    // by below the last kept one.
    if (bitLength(quotient) <= 64) {
        remainder *= 2;
        quotient *= 2;
        if (remainder >= b.significand_) {
            remainder -= b.significand_;
            ++quotient;
        }
        --exponent;
    }
    return ExtendedDouble::rounded(quotient, exponent, remainder != 0);
}

ExtendedDouble operator*(ExtendedDouble a, ExtendedDouble b)
{
    const unsigned __int128 product
        = static_cast<unsigned __int128>(a.significand_) * b.significand_;
    return ExtendedDouble::rounded(product, a.exponent_ + b.exponent_, false);
}

ExtendedDouble ExtendedDouble::NearbyInt() const
{
    if (exponent_ >= 0 || significand_ == 0)
        return *this;
    const int drop = -exponent_;
    // A significand below 2^64 shifted down by 65 or more is under 1/2. A drop of exactly 64 goes
    // on to the tie test, where 1/2 itself becomes the even 0.
    if (drop > 64)
        return {}; // below a half
    const unsigned __int128 value = significand_;
    unsigned __int128 kept = value >> drop;
    const unsigned __int128 rest = value & ((static_cast<unsigned __int128>(1) << drop) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (drop - 1);
    if (rest > half || (rest == half && (kept & 1) != 0))
        ++kept;
    return rounded(kept, 0, false);
}

double ExtendedDouble::ToDouble() const
{
    if (significand_ == 0)
        return 0;
    uint64_t kept = significand_ >> 11;
    const uint64_t rest = significand_ & 0x7ff;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1) != 0))
        ++kept; // may carry to 2^53, which a double holds exactly
    return std::ldexp(static_cast<double>(kept), exponent_ + 11);
}

double ExtendedRoundedAverage(int64_t total, int64_t reach)
{
    const double average = (ExtendedDouble::FromInteger(static_cast<uint64_t>(total))
        / ExtendedDouble::FromInteger(static_cast<uint64_t>(reach)))
                               .ToDouble();
    const double factor
        = (ExtendedDouble::FromInteger(1) / ExtendedDouble::FromInteger(100)).ToDouble();
    // For 3 / 8 the stored hundredth is slightly above 0.01, so the quotient falls just below 37.5
    // and gives 37, hence 0.37; a division in plain doubles would round to 37.5 and then to 38.
    const ExtendedDouble steps
        = (ExtendedDouble::FromDouble(average) / ExtendedDouble::FromDouble(factor)).NearbyInt();
    return (steps * ExtendedDouble::FromDouble(factor)).ToDouble();
}

} // namespace graph
