#include "norms/norm_format.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace kalvora {

namespace {

constexpr long double kScale[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};

// The text of |v| rounded to the given decimals, and whether it is zero.
std::string Unsigned(double a, int decimals, bool* zero) {
    char buf[400];
    int len = 0;
    if constexpr (LDBL_MANT_DIG >= 64) {
        // A double times 10^d (d <= 4) is exact in the 64-bit mantissa, so
        // the rounding below sees the exact value.
        if (a < 1e15) {
            const long double scaled = static_cast<long double>(a) * kScale[decimals];
            const unsigned long long n = static_cast<unsigned long long>(std::roundl(scaled));
            *zero = n == 0;
            char digits[32];
            const auto r = std::to_chars(digits, digits + sizeof digits, n);
            std::string d(digits, r.ptr);
            if (static_cast<int>(d.size()) <= decimals) d.insert(0, static_cast<size_t>(decimals + 1) - d.size(), '0');
            if (decimals > 0) d.insert(d.size() - static_cast<size_t>(decimals), 1, '.');
            return d;
        }
    }
    // Exact decimal expansion, then half away from zero by hand.
    const auto fixed = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 60);
    len = static_cast<int>(fixed.ptr - buf);
    std::string s(buf, static_cast<size_t>(len));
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

std::string FixedDecimals(double v, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 4) decimals = 4;
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
    bool zero = false;
    std::string s = Unsigned(std::fabs(v), decimals, &zero);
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
