#include "norms/norm_format.h"

#include "state/number_format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kalvora {

namespace {

constexpr long double kScale[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};
constexpr double kScaleD[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

}  // namespace

namespace {

// Writes n / 10^decimals (negative when `negative` and n is not 0) with its
// decimals and at least one digit before the point.
int WriteScaled(unsigned long long n, int decimals, bool negative, char* out, float* asSingle) {
    // The digits from the last one back, the point after `decimals` of
    // them, zeros up to one digit before the point.
    char buf[32];
    int i = sizeof buf;
    int produced = 0;
    unsigned long long m = n;
    do {
        buf[--i] = static_cast<char>('0' + m % 10);
        m /= 10;
        if (++produced == decimals) buf[--i] = '.';
    } while (m != 0 || produced <= decimals);
    int p = 0;
    if (n != 0 && negative) out[p++] = '-';
    while (i < static_cast<int>(sizeof buf)) out[p++] = buf[i++];
    if (asSingle) {
        // n / 10^d is never close enough to a float midpoint for the double
        // in between to round differently.
        const double d = static_cast<double>(n) / kScaleD[decimals];
        *asSingle = static_cast<float>(n != 0 && negative ? -d : d);
    }
    return p;
}

}  // namespace

int FixedDigits(double v, int decimals, char* out, float* asSingle) {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    const double a = std::fabs(v);
    if (std::isfinite(v)) {
        // Below 2^32 the product is off by less than 5E-7, so a fraction
        // further than 1E-6 from a half rounds as the exact value does.
        const double scaled = a * kScaleD[decimals];
        if (scaled < 4294967296.0) {
            const double whole = std::floor(scaled);
            const double frac = scaled - whole;
            if (std::fabs(frac - 0.5) > 1e-6)
                return WriteScaled(static_cast<unsigned long long>(whole) + (frac > 0.5 ? 1 : 0), decimals, v < 0, out,
                                   asSingle);
        }
    }
    if constexpr (LDBL_MANT_DIG >= 64) {
        // A double times 10^d (d <= 4) is exact in the 64-bit mantissa, and
        // so is adding one half below 2^63: the rounding sees the exact value.
        const long double scaled = static_cast<long double>(a) * kScale[decimals];
        const long double frac = scaled - std::floor(scaled);
        // Near a half, the value's 15-digit decimal form decides, as every
        // number pattern of the program rounds: leave those to PatternText.
        const bool nearHalf = std::fabs(frac - 0.5L) <= scaled * 1e-13L;
        if (std::isfinite(v) && a < 1e15 && !nearHalf)
            return WriteScaled(static_cast<unsigned long long>(scaled + 0.5L), decimals, v < 0, out, asSingle);
    }
    const std::string s = PatternText(v, decimals, decimals).toStdString();
    std::copy(s.begin(), s.end(), out);
    if (asSingle) {
        float f = 0;
        std::from_chars(s.data(), s.data() + s.size(), f);
        *asSingle = f;
    }
    return static_cast<int>(s.size());
}

std::string FixedDecimals(double v, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
    char buf[48];
    return std::string(buf, static_cast<size_t>(FixedDigits(v, decimals, buf, nullptr)));
}

float FixedValueAsSingle(double v, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    if (std::isfinite(v)) {
        // The rounding of FixedDigits' first path, without the digits.
        const double scaled = std::fabs(v) * kScaleD[decimals];
        if (scaled < 4294967296.0) {
            const double whole = std::floor(scaled);
            const double frac = scaled - whole;
            if (std::fabs(frac - 0.5) > 1e-6) {
                const unsigned long long n = static_cast<unsigned long long>(whole) + (frac > 0.5 ? 1 : 0);
                const double d = static_cast<double>(n) / kScaleD[decimals];
                return static_cast<float>(n != 0 && v < 0 ? -d : d);
            }
        }
    }
    const std::string s = FixedDecimals(v, decimals);
    float f = 0;
    std::from_chars(s.data(), s.data() + s.size(), f);
    return f;
}

QString GeneralSingleText(float v) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 7);
    QString s = QString::fromLatin1(buf, static_cast<int>(r.ptr - buf)).toUpper();
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

double ParseDecimal(const std::string& text) {
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

double SingleAsDecimal(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, r.ptr, d);
    return d;
}

QString RoundedGeneralText(double v, int decimals) { return PatternText(v, 0, decimals); }

QString RoundedGeneralText(float v, int decimals) { return PatternText(v, 0, decimals); }

}  // namespace kalvora
