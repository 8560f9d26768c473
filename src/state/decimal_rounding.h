#pragma once
// The rounding of a value by formatting it with a fixed number of decimals
// ("0.000000") and reading the text back (RoundedThroughText): the value is
// first taken to 15 significant digits, as a double is shown, and that
// decimal text is rounded half away from zero.  2.675 to two decimals is
// 2.68, 0.0000005 to six decimals is 0.000001, -0.0000004 is 0.
//
// RoundDecimals gives the same result without building the text whenever
// the value lies well away from a half step of its last decimal: the model
// runs round every point of up to 5000 steps of 20 rows this way.

#include "state/number_format.h"

#include <cmath>

namespace kalvora {

inline double RoundDecimals(double v, int decimals) {
    if (!std::isfinite(v) || v == 0.0) return v == 0.0 ? 0.0 : v;
    const bool negative = v < 0;
    // The quick way, for a value well away from a half step of the last
    // decimal: the 15-digit text rounds the same way as the value itself,
    // and an integer count of the last decimal over its power of ten is the
    // double nearest to that decimal.
    static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    if (decimals >= 0 && decimals <= 10) {
        const double scale = kPow10[decimals];
        const double t = std::fabs(v) * scale;
        if (t < 1e14) {
            const double whole = std::floor(t);
            const double frac = t - whole;
            if (std::fabs(frac - 0.5) > 1e-12 * t + 1e-9) {
                const double n = frac > 0.5 ? whole + 1 : whole;
                if (n == 0) return 0.0;
                const double r = n / scale;
                return negative ? -r : r;
            }
        }
    }
    return RoundedThroughText(v, decimals);
}

// Six decimals: the rounding of every model value.
inline double Round6(double v) { return RoundDecimals(v, 6); }

}  // namespace kalvora
