#include "state/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kalvora {

namespace {

// Digits and decimal exponent of |v| rounded to 15 significant digits:
// digits "d1d2...d15" (trailing zeros removed) and e with |v| = 0.d1d2... x 10^(e+1).
struct Significant {
    std::string digits;
    int exponent = 0;  // of the first digit
};

Significant SignificantDigits(double v, int significant = 15) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    // buf: d.dddddddddddddde[+-]xx
    Significant s;
    s.digits.push_back(buf[0]);
    const char* p = buf + 2;
    while (*p && *p != 'e') s.digits.push_back(*p++);
    s.exponent = std::atoi(p + 1);
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    return s;
}

// The general form of |v| (v != 0); leadingZero adds "0" before a period
// that starts the text.
std::string GeneralMagnitude(double v, bool leadingZero) {
    const Significant s = SignificantDigits(v);
    const int n = static_cast<int>(s.digits.size());
    std::string out;
    if (s.exponent < -4 || s.exponent >= 15) {
        out = s.digits.substr(0, 1);
        if (n > 1) out += "." + s.digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", s.exponent < 0 ? '-' : '+', std::abs(s.exponent));
        return out + e;
    }
    if (s.exponent < 0) {
        out = leadingZero ? "0." : ".";
        out.append(static_cast<size_t>(-s.exponent - 1), '0');
        return out + s.digits;
    }
    if (n <= s.exponent + 1) {
        out = s.digits;
        out.append(static_cast<size_t>(s.exponent + 1 - n), '0');
        return out;
    }
    return s.digits.substr(0, static_cast<size_t>(s.exponent + 1)) + "." +
           s.digits.substr(static_cast<size_t>(s.exponent + 1));
}

}  // namespace

QString PatternDigits(double v, int minDecimals, int maxDecimals, int significant);

QString GeneralText(double v) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    if (v == 0) return QStringLiteral("0");
    std::string s = GeneralMagnitude(v, true);
    if (v < 0) s.insert(s.begin(), '-');
    return QString::fromLatin1(s.c_str());
}

QString ShortText(double v) {
    if (!std::isfinite(v)) return QStringLiteral(" ") + GeneralText(v);
    if (v == 0) return QStringLiteral(" 0");
    std::string s = GeneralMagnitude(v, false);
    s.insert(s.begin(), v < 0 ? '-' : ' ');
    return QString::fromLatin1(s.c_str());
}

QString PrintedText(double v) { return ShortText(v) + QLatin1Char(' '); }

QString PatternText(double v, int minDecimals, int maxDecimals) {
    return PatternDigits(v, minDecimals, maxDecimals, 15);
}

QString PatternText(float v, int minDecimals, int maxDecimals) { return PatternDigits(v, minDecimals, maxDecimals, 7); }

QString PatternDigits(double v, int minDecimals, int maxDecimals, int significant) {
    if (!std::isfinite(v)) return GeneralText(v);
    // The value as 15 (single precision: 7) significant decimal digits (what
    // the number shows when converted to text), then rounded half away from zero to maxDecimals:
    // 2.675 gives 2.68 with two decimals, as its text form says.
    std::string digits;  // the whole part and maxDecimals decimals, no period
    if (v != 0) {
        const Significant s = SignificantDigits(v, significant);
        // Place the digits: position 0 of `s.digits` has weight 10^exponent.
        const int wholeDigits = std::max(s.exponent + 1, 1);
        const int total = wholeDigits + maxDecimals;
        std::string all(static_cast<size_t>(total + 1), '0');  // one guard digit
        for (size_t i = 0; i < s.digits.size(); ++i) {
            const int pos = (wholeDigits - 1 - s.exponent) + static_cast<int>(i);
            if (pos >= 0 && pos <= total) all[static_cast<size_t>(pos)] = s.digits[i];
        }
        // Half away from zero: a guard digit of 5 or more rounds up.
        const bool up = all[static_cast<size_t>(total)] >= '5';
        digits = all.substr(0, static_cast<size_t>(total));
        if (up) {
            int i = total - 1;
            for (; i >= 0; --i) {
                if (digits[static_cast<size_t>(i)] == '9') {
                    digits[static_cast<size_t>(i)] = '0';
                } else {
                    ++digits[static_cast<size_t>(i)];
                    break;
                }
            }
            if (i < 0) digits.insert(digits.begin(), '1');
        }
    } else {
        digits.assign(static_cast<size_t>(1 + maxDecimals), '0');
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(maxDecimals));
    std::string keep = digits.substr(digits.size() - static_cast<size_t>(maxDecimals));
    while (whole.size() > 1 && whole.front() == '0') whole.erase(whole.begin());
    while (static_cast<int>(keep.size()) > minDecimals && keep.back() == '0') keep.pop_back();
    bool zero = true;
    for (char c : whole + keep) zero = zero && (c == '0');
    std::string out = whole;
    if (!keep.empty()) out += "." + keep;
    if (v < 0 && !zero) out.insert(out.begin(), '-');
    return QString::fromLatin1(out.c_str());
}

double RoundedThroughText(double v, int decimals) {
    // Away from a half step the value itself tells which way its text
    // rounds: below 1E7 steps its 15-digit form and the product differ from
    // the exact value by less than 1E-7 of a step.  Near a half the text
    // decides.
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (decimals >= 0 && decimals <= 9 && std::isfinite(v)) {
        const double scaled = std::fabs(v) * kScale[decimals];
        if (scaled < 1e7) {
            const double whole = std::floor(scaled);
            const double frac = scaled - whole;
            if (std::fabs(frac - 0.5) > 1e-6) {
                // n / 10^d is the double nearest the decimal text, as its reading gives.
                const double n = whole + (frac > 0.5 ? 1 : 0);
                const double r = n / kScale[decimals];
                return n != 0 && v < 0 ? -r : r;
            }
        }
    }
    return PatternText(v, decimals, decimals).toDouble();
}

}  // namespace kalvora
