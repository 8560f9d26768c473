/*
 * Checks how a stored number turns into the text a spreadsheet cell shows, with tables of inputs
 * and expected texts. FormattedCellText applies a number format code and falls back to the general
 * style for codes it does not read, date codes among them. Dates take another path:
 * FormatDateTimeKind tells from the code whether a number is a date, a time or both, and
 * DateTimeText writes the serial number for that kind.
 */
#include "platform/cell_format.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kalvora {
namespace {

TEST(CellFormat, NumbersShownByTheirFormatCodes) {
    const struct {
        double value;
        const char* code;
        const char* shown;
    } kCases[] = {
        // The general style, under every name it has.
        {7, "", "7"},
        {7, "General", "7"},
        {2.5, "general", "2.5"},
        {1e-5, "General", "1E-05"},
        {1e15, "", "1E+15"},
        {-3, "General", "-3"},
        {0.1 + 0.2, "", "0.3"},
        {7, "@", "7"},
        // Integer places: leading zeros kept, halves away from zero.
        {7, "000", "007"},
        {1234, "000", "1234"},
        {7, "0", "7"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.4, "0", "0"},
        {0, "#", ""},
        {-7, "000", "-007"},
        // Decimals, rounded at the fifteenth digit first (1.005 is shown
        // 1.01 although its double lies below it).
        {2, "0.00", "2.00"},
        {1.005, "0.00", "1.01"},
        {0.125, "0.00", "0.13"},
        {9.999, "0.00", "10.00"},
        {0.5, "#.##", ".5"},
        {0.006, "0.00", "0.01"},
        {0.004, "0.00", "0.00"},
        // Thousands, percent, scientific.
        {1234567, "#,##0", "1,234,567"},
        {1234.5, "#,##0.00", "1,234.50"},
        {0, "#,##0", "0"},
        {0.1234, "0%", "12%"},
        {0.1234, "0.00%", "12.34%"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.00012345, "0.00E+00", "1.23E-04"},
        {9.996, "0.00E+00", "1.00E+01"},
        {0, "0.00E+00", "0.00E+00"},
        // Sections, literals, brackets.
        {-5, "0;(0)", "(5)"},
        {0, "0;-0;\"zero\"", "zero"},
        {5, "[Red]0.0", "5.0"},
        {12, "0\" ppm\"", "12 ppm"},
        {12, "0\\%", "12%"},
        {3, "_(0_)", " 3 "},
        {123456789, "000-00-0000", "123-45-6789"},
        // Codes not read here: the general style.
        {0.5, "# ?/?", "0.5"},
        {45000, "yyyy-mm-dd", "45000"},
        {7, "[unclosed", "7"},
    };
    // Rounding can carry into a new digit: 9.996 under 0.00E+00 has a mantissa that rounds to
    // 10.00, so it is shown as 1.00E+01. A negative number shown by a second section gets no minus
    // sign of its own, so -5 under 0;(0) is (5).
    for (const auto& c : kCases)
        EXPECT_EQ(FormattedCellText(c.value, c.code), c.shown) << c.value << " shown \"" << c.code << "\"";
    EXPECT_EQ(FormattedCellText(std::nan(""), "000"), "#NUM!");
}

TEST(CellFormat, DatesAndTimes) {
    const struct {
        const char* code;
        DateTimeKind kind;
    } kKinds[] = {
        {"m/d/yyyy", DateTimeKind::Date},          {"d-mmm-yy", DateTimeKind::Date},  {"mmm-yy", DateTimeKind::Date},
        {"h:mm AM/PM", DateTimeKind::Time},        {"mm:ss", DateTimeKind::Time},     {"[h]:mm:ss", DateTimeKind::Time},
        {"m/d/yyyy h:mm", DateTimeKind::DateTime}, {"General", DateTimeKind::None},   {"0.00E+00", DateTimeKind::None},
        {"0\" days\"", DateTimeKind::None},        {"[Red]0.00", DateTimeKind::None}, {"#,##0\\m", DateTimeKind::None},
    };
    // Letters in quotes, after a backslash or in a colour name do not count, so the d of "days"
    // and of [Red] makes no date, while [h] does make a time. An m next to hours or seconds means
    // minutes, otherwise months.
    for (const auto& k : kKinds) EXPECT_EQ(FormatDateTimeKind(k.code), k.kind) << k.code;
    const struct {
        double serial;
        DateTimeKind kind;
        bool date1904;
        const char* text;
    } kDates[] = {
        {45000, DateTimeKind::Date, false, "2023-03-15"},
        {45000.75, DateTimeKind::DateTime, false, "2023-03-15 18:00:00"},
        {0.25, DateTimeKind::Time, false, "06:00:00"},
        {1, DateTimeKind::Date, false, "1900-01-01"},
        {59, DateTimeKind::Date, false, "1900-02-28"},
        {61, DateTimeKind::Date, false, "1900-03-01"},
        {0, DateTimeKind::Date, true, "1904-01-01"},
        {0.99999999, DateTimeKind::DateTime, false, "1900-01-01 00:00:00"},
        {-1, DateTimeKind::Date, false, ""},
    };
    // The whole part counts days and the fraction is the time of day, so 45000.75 is 18:00. Serial
    // 60 is the 29 February 1900 that spreadsheets count but the calendar lacks, hence 59 and 61
    // are neighbouring days. 0.99999999 of a day rounds to 86400 seconds and must carry into the
    // next day, not show 24:00:00. A negative serial gives an empty text.
    for (const auto& d : kDates) EXPECT_EQ(DateTimeText(d.serial, d.kind, d.date1904), d.text) << d.serial;
}

}  // namespace
}  // namespace kalvora
