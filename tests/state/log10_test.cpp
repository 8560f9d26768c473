#include "state/log10.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kalvora {
namespace {

uint64_t Bits(double v) { return std::bit_cast<uint64_t>(v); }

struct Log10Row {
    double x;
    double expected;
    int wholePart;
};

// The results are fixed to the last bit: at 10^n the value lies just below
// n, and the axes take the whole part of it.
const Log10Row kRows[] = {
    {10, 0.9999999999999999, 0},
    {100, 1.9999999999999998, 1},
    {1000, 2.9999999999999996, 2},
    {10000, 3.9999999999999996, 3},
    {100000, 4.999999999999999, 4},
    {1000000, 5.999999999999999, 5},
    {1, 0, 0},
    {0.1, -0.9999999999999999, -1},
    {0.01, -1.9999999999999998, -2},
    {0.001, -2.9999999999999996, -3},
    {2, 0.30102999566398114, 0},
    {500, 2.6989700043360187, 2},
};

TEST(Log10, EveryRowOfTheTableBitForBit) {
    for (const auto& row : kRows) {
        const auto r = Log10(row.x);
        ASSERT_TRUE(r.has_value()) << row.x;
        EXPECT_EQ(Bits(*r), Bits(row.expected)) << "x=" << row.x << " got " << *r;
        EXPECT_EQ(IntOf(r), row.wholePart) << row.x;
        EXPECT_EQ(Bits(Log10Value(row.x)), Bits(row.expected));
    }
}

// At 10^n the result lies just below n, except for the exponents whose
// quotient rounds back to n itself; the decade rules take the whole part.
TEST(Log10, PowersOfTenLieBelowTheirExponentExceptWhereTheyRoundToIt) {
    auto exact = [](int n) {
        return n == 9 || n == 17 || n == 18 || (n >= 33 && n <= 37) || (n >= 65 && n <= 75) || (n >= 129 && n <= 150) ||
               (n >= 257 && n <= 302);
    };
    for (int n = 1; n <= 308; ++n) {
        SCOPED_TRACE(n);
        const std::optional<double> r = Log10(Pow10(n));
        ASSERT_TRUE(r);
        if (exact(n)) {
            EXPECT_EQ(*r, n);
            EXPECT_EQ(IntOf(r), n);
        } else {
            EXPECT_LT(*r, n);
            EXPECT_EQ(std::nextafter(*r, 1e9), double(n));  // one step below
            EXPECT_EQ(IntOf(r), n - 1);
        }
    }
    for (int n = -8; n <= -1; ++n) {
        EXPECT_GT(*Log10(Pow10(n)), n) << n;
        EXPECT_EQ(IntOf(Log10(Pow10(n))), n) << n;
    }
}

TEST(Log10, ZeroAndNegativeAreEmptyAndCountAsZero) {
    for (double x : {0.0, -5.0, -0.0}) {
        EXPECT_FALSE(Log10(x).has_value()) << x;
        EXPECT_EQ(IntOf(Log10(x)), 0);
        EXPECT_EQ(Log10Value(x), 0.0);
    }
}

// The whole part of a logarithm at the ends of the double range: the finite
// ones as they are, an infinity (a column holding 1e308 and -1e308 gives an
// axis limit of inf) kept just beyond them, NaN as 0.
TEST(Log10, WholePartAtTheEndsOfTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::optional<double> log;
        int whole;
    } rows[] = {
        {Log10(1.7976931348623157e308), 308}, {Log10(4.9406564584124654e-324), -324},
        {Log10(inf), kBeyondLogarithms},      {inf, kBeyondLogarithms},
        {-inf, -kBeyondLogarithms},           {std::numeric_limits<double>::quiet_NaN(), 0},
        {1e300, kBeyondLogarithms},
    };
    for (const auto& r : rows) EXPECT_EQ(IntOf(r.log), r.whole) << (r.log ? *r.log : 0.0);
    EXPECT_GT(kBeyondLogarithms, 309);
}

TEST(Log10, FloatArgumentGivesTheSameResultAsDouble) {
    EXPECT_EQ(Bits(*Log10(2.5f)), Bits(*Log10(2.5)));
    EXPECT_EQ(Bits(*Log10(1000)), Bits(*Log10(1000.0)));  // an integer argument too
}

TEST(Log10, DiffersFromThePlainDoubleLogarithmAtPowersOfTen) {
    EXPECT_EQ(std::log10(1000.0), 3.0);
    EXPECT_LT(*Log10(1000.0), 3.0);
}

TEST(Pow10, WholePowersAreExactAndEmptyCountsAsZero) {
    EXPECT_EQ(Pow10(3), 1000.0);
    EXPECT_EQ(Pow10(-2), 0.01);
    EXPECT_EQ(Pow10(0), 1.0);
    EXPECT_EQ(Pow10(-300), 1e-300);
    EXPECT_EQ(Pow10(std::optional<double>{}), 1.0);
    EXPECT_EQ(Pow10(Log10(0.0)), 1.0);
    EXPECT_NEAR(Pow10(0.5), std::sqrt(10.0), 1e-15);
}

TEST(Pow10, OfLog10OfAThousandIsJustBelowAThousand) {
    const double v = Pow10(Log10(1000.0));
    EXPECT_LT(v, 1000.0);
    EXPECT_GT(v, 999.9999999);
}

}  // namespace
}  // namespace kalvora
