#include "state/number_format.h"

#include <gtest/gtest.h>

namespace kalvora {
namespace {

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
        EXPECT_EQ(ShortText(c.v), QString::fromLatin1(c.printed).chopped(1));
    }
}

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
    EXPECT_EQ(Format0_00_6(double(20.1f)), QStringLiteral("20.10000038"));
    EXPECT_EQ(Format0_00_7(0.123456789f), QStringLiteral("0.1234568"));
    EXPECT_EQ(Format0_00_7(0.1234567891), QStringLiteral("0.123456789"));
    EXPECT_DOUBLE_EQ(RoundedThroughText(1.0 / 3.0, 8), 0.33333333);
    EXPECT_DOUBLE_EQ(RoundedThroughText(0.301029995, 2), 0.3);
}

}  // namespace
}  // namespace kalvora
