#include "norms/norm_format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kalvora {

namespace {

constexpr long double kScale[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};
constexpr double kScaleD[] = {1.0, 10.0, 100.0, 1000.0, 10000.0};

// The text of |a| rounded to the given decimals, by the exact decimal
// expansion; *zero tells whether it rounded to zero.
std::string SlowUnsigned(double a, int decimals, bool* zero) {
    char buf[400];
    const auto fixed = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 60);
    std::string s(buf, fixed.ptr);
    const size_t point = s.find('.');
    const bool up = s[point + 1 + static_cast<size_t>(decimals)] >= '5';
    s.resize(decimals > 0 ? point + 1 + static_cast<size_t>(decimals) : point);
    if (up) {
        int i = static_cast<int>(s.size()) - 1;
        for (; i >= 0; --i) {
            if (s[static_cast<size_t>(i)] == '.') continue;
            if (s[static_cast<size_t>(i)] == '9') {
                s[static_cast<size_t>(i)] = '0';
            } else {
                ++s[static_cast<size_t>(i)];
                break;
            }
        }
        if (i < 0) s.insert(0, 1, '1');
    }
    *zero = s.find_first_not_of("0.") == std::string::npos;
    return s;
}

}  // namespace

int FixedDigits(double v, int decimals, char* out, float* asSingle) {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    const double a = std::fabs(v);
    if constexpr (LDBL_MANT_DIG >= 64) {
        // A double times 10^d (d <= 4) is exact in the 64-bit mantissa, and
        // so is adding one half below 2^63: the rounding sees the exact value.
        if (std::isfinite(v) && a < 1e15) {
            const unsigned long long n =
                static_cast<unsigned long long>(static_cast<long double>(a) * kScale[decimals] + 0.5L);
            char digits[24];
            int len = static_cast<int>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
            // The digits, padded to at least one before the point.
            char padded[32];
            int plen = 0;
            for (int pad = len; pad < decimals + 1; ++pad) padded[plen++] = '0';
            std::memcpy(padded + plen, digits, static_cast<size_t>(len));
            plen += len;
            int p = 0;
            if (n != 0 && v < 0) out[p++] = '-';
            const int intDigits = plen - decimals;
            std::memcpy(out + p, padded, static_cast<size_t>(intDigits));
            p += intDigits;
            if (decimals > 0) {
                out[p++] = '.';
                std::memcpy(out + p, padded + intDigits, static_cast<size_t>(decimals));
                p += decimals;
            }
            if (asSingle) {
                // n / 10^d is never close enough to a float midpoint for the
                // double in between to round differently.
                const double d = static_cast<double>(n) / kScaleD[decimals];
                *asSingle = static_cast<float>(n != 0 && v < 0 ? -d : d);
            }
            return p;
        }
    }
    const std::string s = FixedDecimals(v, decimals);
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
    if (LDBL_MANT_DIG >= 64 && std::fabs(v) < 1e15) {
        char buf[48];
        return std::string(buf, static_cast<size_t>(FixedDigits(v, decimals, buf, nullptr)));
    }
    bool zero = false;
    std::string s = SlowUnsigned(std::fabs(v), decimals, &zero);
    if (v < 0 && !zero) s.insert(0, 1, '-');
    return s;
}

float FixedValueAsSingle(double v, int decimals) {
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

QString RoundedGeneralText(double v, int decimals) {
    std::string s = FixedDecimals(v, decimals);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return QString::fromStdString(s);
}

}  // namespace kalvora
