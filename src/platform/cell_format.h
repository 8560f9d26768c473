#pragma once
// A number cell's text as a spreadsheet shows it by its number format code,
// without Qt (the workbook readers use it in their own process).
//
// The codes read are the usual ones: "General", "0", "000", "0.00",
// "#,##0", "#,##0.00", "0%", "0.00E+00", "@", with up to four sections
// (positive;negative;zero;text), literals in double quotes or after a
// backslash, [colour] and [condition] brackets skipped, "_x" as one blank
// and "*x" as nothing.  Rounding is that of the spreadsheet: the value first
// to its 15 significant digits, then half away from zero at the last digit
// shown.  A code this does not read (fractions, dates) gives the general
// style.

#include <string>
#include <string_view>

namespace kalvora {

// The general style: an integer without a decimal part, up to 15
// significant digits, "." as the decimal point, the exponent form below
// 1E-4 and from 1E15 on ("1E-05", "1E+15"); "#NUM!" for a value that is not
// finite.
std::string GeneralNumberText(double value);

// The text of value shown by formatCode ("" and "General" are the general
// style).
std::string FormattedCellText(double value, std::string_view formatCode);

// What a format code shows of a date serial number: nothing (a number
// format), a date, a time of day, or both.
enum class DateTimeKind { None, Date, Time, DateTime };
DateTimeKind FormatDateTimeKind(std::string_view formatCode);

// The ISO text of a date serial number of a workbook ("YYYY-MM-DD",
// "HH:MM:SS" or "YYYY-MM-DD HH:MM:SS"); date1904 for a workbook whose days
// count from 1904-01-01.  "" for a serial outside the years 1900 to 9999.
std::string DateTimeText(double serial, DateTimeKind kind, bool date1904);

}  // namespace kalvora
