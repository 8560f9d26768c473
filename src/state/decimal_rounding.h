#pragma once
// The rounding of a value by formatting it with a fixed number of decimals
// ("0.000000") and reading the text back: the value is first taken to 15
// significant digits, as a double is shown, and that decimal text is
// rounded half away from zero.  2.675 to two decimals is 2.68, 0.0000005 to
// six decimals is 0.000001, -0.0000004 is 0.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kalvora {

// The rounding done on the decimal text itself.
inline double RoundDecimalsByText(double v, int decimals) {
    if (!std::isfinite(v) || v == 0.0) return v == 0.0 ? 0.0 : v;
    const bool negative = v < 0;
    char buf[64];
    // d.dddddddddddddde+XX: 15 significant digits.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, buf + 16);
    const int exponent = std::atoi(buf + 17);
    // Digits kept: those down to the last decimal.
    const int keep = exponent + 1 + decimals;
    if (keep >= 15) {
        // Every significant digit lies above the last decimal.
        const double r = std::strtod(buf, nullptr);
        return negative ? -r : r;
    }
    if (keep < 0) return 0.0;
    // Round the digit string at position keep, half away from zero.
    std::string kept = digits.substr(0, static_cast<size_t>(keep));
    bool carry = digits[static_cast<size_t>(keep)] >= '5';
    for (int i = keep - 1; carry && i >= 0; --i) {
        if (kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
        } else {
            ++kept[static_cast<size_t>(i)];
            carry = false;
        }
    }
    int exp10 = exponent;
    if (carry) {
        kept.insert(kept.begin(), '1');
        ++exp10;
    }
    if (kept.empty() || kept.find_first_not_of('0') == std::string::npos) return 0.0;
    // kept holds the digits from 10^exp10 downwards.
    const std::string text = "0." + kept + "e" + std::to_string(exp10 + 1);
    const double r = std::strtod(text.c_str(), nullptr);
    return negative ? -r : r;
}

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
    return RoundDecimalsByText(v, decimals);
}

// Six decimals: the rounding of every model value.
inline double Round6(double v) { return RoundDecimals(v, 6); }

}  // namespace kalvora
