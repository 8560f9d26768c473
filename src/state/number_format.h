#pragma once
// The number texts the program shows: the general form of a number (up to
// 15 significant digits, as a number converted to text), the form that
// printing a number onto a picture gives, and the fixed patterns such as
// "0.00######" of the axis labels and the read-outs.  Every text uses the
// period as the decimal separator.

#include <QString>

namespace kalvora {

// The general form: up to 15 significant digits, no trailing zeros, a zero
// before the period below 1, no blanks; exponent form below 1E-4
// and from 1E15 on ("1E-05", "1E+15").  0.5 -> "0.5", -2.25 -> "-2.25", 10 -> "10".
QString GeneralText(double v);

// The text that printing v onto a picture gives: a blank before a value of
// 0 or more (the minus sign before a negative one), the general form with no
// zero before the period when the magnitude is below 1, and a blank after.
// 0.5 -> " .5 ", -0.25 -> "-.25 ", 12 -> " 12 ".
QString PrintedText(double v);
// PrintedText without its trailing blank: " .5", "-.25", " 12".
QString ShortText(double v);

// v in a pattern of the form "0.0", "0.00" or "0.00######": a whole part
// (at least one digit), `minDecimals` decimals always and up to `maxDecimals`
// where they are not trailing zeros.  Rounds half away from zero on the
// decimal value, as the pattern formatting does.
QString PatternText(double v, int minDecimals, int maxDecimals);
// A single-precision value shows its 7 significant digits: 20.1f gives
// "20.10", not the digits of the double nearest to it.
QString PatternText(float v, int minDecimals, int maxDecimals);
// The texts of the read-outs and the screen axis labels.
inline QString Format0_00_6(double v) { return PatternText(v, 2, 8); }  // "0.00######"
inline QString Format0_00_7(double v) { return PatternText(v, 2, 9); }  // "0.00#######"
inline QString Format0_00_6(float v) { return PatternText(v, 2, 8); }
inline QString Format0_00_7(float v) { return PatternText(v, 2, 9); }

// v formatted with `decimals` decimals and read back as a number: the
// rounding of "0.0" (1), "0.00" (2) and "0.00######" (8) forms.
double RoundedThroughText(double v, int decimals);

}  // namespace kalvora
