/*
 * Holds two numeric helpers to a reference worked out another way: the rounded average to the same
 * steps in x87 long double, and the 15-digit text to printf. Averages are compared for exact
 * equality, over chosen, exhaustive and random inputs.
 */
#include "graph/extended_double.h"
#include "graph/float_chars.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

namespace {

static_assert(LDBL_MANT_DIG == 64, "these tests check the integers against the x87 format itself");

// The steps of the average in the x87 format's own arithmetic, to hold the integers to.
double hardwareAverage(int64_t total, int64_t reach)
{
    // Each cast to double is a rounding step of its own, and dropping one can change the result.
    // For 11 / 8 the factor as a double lies slightly above 0.01, so the long double quotient
    // falls just under 137.5 and rounds to 137, giving 1.37.
    const double average = static_cast<double>(static_cast<long double>(total) / reach);
    const double factor = static_cast<double>(1.0L / (10.0L * 10.0L));
    const long double steps = std::nearbyintl(static_cast<long double>(average) / factor);
    return static_cast<double>(steps * static_cast<long double>(factor));
}

TEST(ExtendedDouble, AveragesAsTheX87FormatRoundsThem)
{
    // 11 / 8 is 1.375 exactly, which the double rounding writes 1.37.
    EXPECT_EQ(graph::ExtendedRoundedAverage(11, 8), 1.37);
    const int64_t cases[][2] = { { 0, 1 }, { 1, 1 }, { 11, 8 }, { 1, 3 }, { 2, 3 }, { 5, 8 },
        { 1, 200 }, { 1, 199 }, { 3, 400 }, { 123456789, 1000 }, { 999999999999, 999999 },
        { INT64_C(4611686018427387903), 3 }, { 1, INT64_C(1000000000000) } };
    for (const auto &[total, reach] : cases)
        EXPECT_EQ(graph::ExtendedRoundedAverage(total, reach), hardwareAverage(total, reach))
            << total << " / " << reach;

    // Every average of a network of up to 400 nodes with hop totals up to 5000, and random ones.
    for (int64_t reach = 1; reach <= 400; ++reach) {
        for (int64_t total = 0; total <= 5000; ++total)
            ASSERT_EQ(graph::ExtendedRoundedAverage(total, reach), hardwareAverage(total, reach))
                << total << " / " << reach;
    }
    std::mt19937_64 random(17);
    for (int i = 0; i < 200000; ++i) {
        // Adding 1 keeps reach from 1 to 10^12, so neither the modulo below nor the average
        // divides by zero; reach * 1000 is at most 10^15 and fits in 64 bits.
        const int64_t reach = static_cast<int64_t>(random() % 1000000000000) + 1;
        const int64_t total = static_cast<int64_t>(random() % (reach * 1000));
        ASSERT_EQ(graph::ExtendedRoundedAverage(total, reach), hardwareAverage(total, reach))
            << total << " / " << reach;
    }
}

TEST(FloatChars, GeneralFormatIsPrintfsG)
{
    const double values[] = { 0, 1.37, 0.1, 2.5e-7, 123456789012345678.0, 1e300, 42 };
    for (const double value : values) {
        char buffer[64], expected[64];
        // The text's end is taken from result.ptr, so no terminating null is relied on.
        const auto result = graph::ToCharsGeneral(buffer, buffer + sizeof buffer, value, 15);
        std::snprintf(expected, sizeof expected, "%.15g", value);
        EXPECT_EQ(std::string(buffer, result.ptr), expected);
    }
}

} // namespace
