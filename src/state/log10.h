#pragma once
// The program's base-10 logarithm and power of ten.  Every logarithmic axis,
// every position on one and every pattern value goes through these two, so
// their results are fixed to the last bit:
//
//   Log10(x) = ln(x) / ln(10), where ln(x) is taken in the 80-bit extended
//   type (64-bit significand) and kept unrounded, ln(10) is taken in the
//   extended type and then rounded to double, and the quotient is rounded to
//   double.  The rounded divisor is slightly above the true ln(10), so at an
//   exact power of ten 10^n the quotient is pulled toward 0; whether that
//   shows after the rounding to double depends on n:
//     n = 1..8, 10..16, 19..32, 38..64, 76..128, 151..256, 303..308: the
//       result lies just below n, so its whole part is n - 1 (the whole part
//       of Log10(1000) is 2, of Log10(1e8) 7);
//     n = 9, 17, 18, 33..37, 65..75, 129..150, 257..302: the result is
//       exactly n, whole part n (Log10(1e9) is 9);
//     n = -1..-8 (and most other negative n): just above n, whole part n
//       (Log10(0.1) is -0.9999999999999999).
//   Axes and decade rules that take the whole part of a logarithm rely on
//   this table, so a limit of 1e9 starts a decade where 1e8 does not.
//
//   Log10 of zero or a negative value is empty (std::nullopt).  An empty
//   result counts as 0 wherever it is used; Log10Value() gives that number
//   directly, and Pow10 accepts the optional.

#include <cstdint>
#include <limits>
#include <optional>

namespace kalvora {

static_assert(std::numeric_limits<long double>::digits == 64,
              "Log10 needs the 80-bit extended type (64-bit significand) for its exact results");

// Empty (nullopt) for x <= 0.  Any arithmetic argument converts exactly to
// long double (a float 2.5f gives the same result as the double 2.5).
std::optional<double> Log10(long double x);

// Log10(x), with the empty result as 0.  For drawing code.
double Log10Value(long double x);

// 10 raised to x as a double; for a whole x the exact (nearest) power of
// ten: Pow10(3) == 1000, Pow10(-2) == 0.01.
double Pow10(long double x);
// An empty value counts as 0, so Pow10(std::nullopt) == 1.
double Pow10(std::optional<double> x);

// Beyond the whole part of Log10 of every finite double (-324 .. 308).
inline constexpr int kBeyondLogarithms = 400;

// Whole-number part of a Log10 result (truncation toward minus infinity, as
// the axes take it); empty or NaN gives 0.  An infinite result (Log10 of an
// infinity) gives kBeyondLogarithms with its sign, so an axis built from it
// is refused by its exponent range, never cast beyond an int.
int IntOf(std::optional<double> x);

// The whole part of Log10 of an axis bound, as every axis takes it: for an
// exact power of ten 10^k it is k - 1 when k >= 1, 0 when k = 0 and k when
// k <= -1 (the result Log10 gives at most powers, taken for all of them,
// since at 10^9, 10^17, 10^18, ... Log10 is exactly k); otherwise
// IntOf(Log10(v)); 0 for a bound of 0 or less.
int DecadeWholePart(double v);

}  // namespace kalvora
