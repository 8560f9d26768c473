#pragma once
// Number texts of the CIPW table and of the mass-balance windows.

#include <QString>

#include <string>

namespace kalvora {

// A fixed-point text with `decimals` decimals (0 to 4): at least one digit
// before the point, rounded half away from zero on the exact value, a minus
// only when the rounded value is not zero, no grouping ("0.00" and "0.0").
std::string FixedDecimals(double v, int decimals);
// The same text written into out (at least 48 chars), its length returned;
// *asSingle (when given) receives the text read back as a float.
int FixedDigits(double v, int decimals, char* out, float* asSingle);
inline QString FixedText(double v, int decimals) { return QString::fromStdString(FixedDecimals(v, decimals)); }

// The number a decimal text shows, independent of the C locale.
double ParseDecimal(const std::string& text);

// The number shown by a fixed-decimal text read back as a single-precision
// value (4.567 at two decimals gives the float nearest 4.57).
float FixedValueAsSingle(double v, int decimals);

// A single-precision value as general text: up to 7 significant digits, no
// trailing zeros, E notation for very large or small values (47.5, 0.35, 0,
// 1E-05).
QString GeneralSingleText(float v);

// A value rounded to `decimals` decimals and then shown in general form,
// trailing zeros dropped (12.50 shows as 12.5, 2.000 as 2).
QString RoundedGeneralText(double v, int decimals);

// The double whose shortest text is the shortest text of the float (0.35f
// gives 0.35, not 0.3499999940395355), for writing single-precision values
// with the writer of doubles.
double SingleAsDecimal(float v);

}  // namespace kalvora
