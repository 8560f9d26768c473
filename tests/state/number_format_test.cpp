/*
 * Checks the texts that numbers are shown as, and the rounding that goes through such a text.
 * Tables of values with their expected texts drive the first two tests. The last one takes
 * PatternText as the reference, reads its text back and compares RoundedThroughText with it over
 * thousands of values, so a change to the rounding of one has to be made in the other too.
 */
#include "state/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <vector>

namespace kalvora {
namespace {

// The printed form has a blank or a minus sign in front, a blank behind and no zero before the
// period: 0.5 is "0.5" in general and " .5 " printed.
struct TextCase {
    double v;
    const char* general;
    const char* printed;
};

TEST(NumberFormat, GeneralAndPrintedForms) {
    const TextCase cases[] = {
        {0, "0", " 0 "},
        {0.5, "0.5", " .5 "},
        {-0.25, "-0.25", "-.25 "},
        {12, "12", " 12 "},
        {-2.25, "-2.25", "-2.25 "},
        {10, "10", " 10 "},
        {0.1 + 0.2, "0.3", " .3 "},
        {1.0 / 3.0, "0.333333333333333", " .333333333333333 "},
        {1e-5, "1E-05", " 1E-05 "},
        {0.0001, "0.0001", " .0001 "},
        {1e14, "100000000000000", " 100000000000000 "},
        {1e15, "1E+15", " 1E+15 "},
        {-1.5e-7, "-1.5E-07", "-1.5E-07 "},
        {1000, "1000", " 1000 "},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.general);
        EXPECT_EQ(GeneralText(c.v), QString::fromLatin1(c.general));
        EXPECT_EQ(PrintedText(c.v), QString::fromLatin1(c.printed));
        // The short form is the printed one without its last blank: " .5 " becomes " .5", and the
        // leading blank stays.
        EXPECT_EQ(ShortText(c.v), QString::fromLatin1(c.printed).chopped(1));
    }
}

// At least minD decimals are shown and at most maxD: with 2 and 8, 0.5 gives 0.50 and 1/3 gives
// 0.33333333.
struct PatternCase {
    double v;
    int minD, maxD;
    const char* text;
};

TEST(NumberFormat, PatternsRoundHalfAwayFromZeroOnTheDecimalText) {
    const PatternCase cases[] = {
        {12, 2, 8, "12.00"},
        {0.5, 2, 8, "0.50"},
        {1.0 / 3.0, 2, 8, "0.33333333"},
        {2.0 / 3.0, 2, 8, "0.66666667"},
        {-0.125, 2, 8, "-0.125"},
        {0.1 + 0.2, 2, 8, "0.30"},
        {2.675, 2, 2, "2.68"},  // 2.67499999... in binary, 2.675 as text
        {-2.675, 2, 2, "-2.68"},
        {0.05, 1, 1, "0.1"},
        {0.04, 1, 1, "0.0"},
        {-0.04, 1, 1, "0.0"},  // no minus sign before a zero
        {9.995, 2, 2, "10.00"},
        {1.30103, 2, 2, "1.30"},
        {123456.123456789, 2, 9, "123456.123456789"},
        {0, 2, 8, "0.00"},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PatternText(c.v, c.minD, c.maxD), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(Format0_00_6(20.0f), QStringLiteral("20.00"));
    EXPECT_EQ(Format0_00_6(20.1f), QStringLiteral("20.10"));  // single precision: 7 digits
    // Widened to double first, the float's binary value, about 20.1000003815, shows up in the
    // decimals.
    EXPECT_EQ(Format0_00_6(double(20.1f)), QStringLiteral("20.10000038"));
    EXPECT_EQ(Format0_00_7(0.123456789f), QStringLiteral("0.1234568"));
    EXPECT_EQ(Format0_00_7(0.1234567891), QStringLiteral("0.123456789"));
    EXPECT_DOUBLE_EQ(RoundedThroughText(1.0 / 3.0, 8), 0.33333333);
    EXPECT_DOUBLE_EQ(RoundedThroughText(0.301029995, 2), 0.3);
}

// The rounding without a text gives, bit for bit, what the text read back
// gives: for every decimals used, across magnitudes, signs, halves and the
// values just beside them.
TEST(NumberFormat, RoundedThroughTextIsTheTextReadBack) {
    std::vector<double> values = {0,     -0.0,  0.05,    -0.05,   0.15,    0.25,   -0.25,    0.35,    2.675,
                                  1.005, 0.045, -0.045,  9.95,    99.95,   1e-300, -1e-300,  1e6,     9999999.95,
                                  1e7,   1.5e7, -1.25e8, 0.30103, 1.30103, -3.05,  12345.65, 4.99999, 0.0000000051};
    // The loop runs over a copy, since push_back may move the elements of the vector it appends
    // to.
    for (double v : std::vector<double>(values)) {
        values.push_back(std::nextafter(v, 1e300));
        values.push_back(std::nextafter(v, -1e300));
    }
    unsigned r = 2024;
    for (int i = 0; i < 10000; ++i) {
        r = r * 1103515245u + 12345u;
        const double u = static_cast<double>(r) / 4294967296.0;
        // log-spread magnitudes from 1E-9 to 1E9, both signs, and tenths of
        // a decade as the pattern logarithms fall
        values.push_back((r & 1 ? -1 : 1) * std::pow(10.0, u * 18 - 9));
        // Multiples of 0.05 from -25 to 25: at one decimal the odd multiples are halves, and 1e-12
        // pushes some of them just off the half.
        values.push_back(std::round(u * 1000 - 500) / 20 + (r % 3 == 0 ? 1e-12 : 0));
    }
    for (int d : {0, 1, 2, 4, 8})
        for (double v : values) {
            const double want = PatternText(v, d, d).toDouble(), got = RoundedThroughText(v, d);
            // == takes -0.0 and 0.0 as equal, so the sign bit is compared as well.
            ASSERT_TRUE(got == want && std::signbit(got) == std::signbit(want))
                << std::setprecision(17) << v << " at " << d << ": " << got << " against " << want;
        }
}

}  // namespace
}  // namespace kalvora
