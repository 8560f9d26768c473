#include "state/log10.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kalvora {

namespace {

// ln(10) taken in the extended type, then rounded to double on purpose.
const double kLn10 = static_cast<double>(std::log(10.0L));

// Exact (correctly rounded) powers of ten 1e-323 .. 1e308, parsed once.
constexpr int kMinExp = -323;
constexpr int kMaxExp = 308;

const std::array<double, kMaxExp - kMinExp + 1>& PowersOfTen() {
    static const auto table = [] {
        std::array<double, kMaxExp - kMinExp + 1> t{};
        for (int n = kMinExp; n <= kMaxExp; ++n)
            t[n - kMinExp] = std::strtod(("1e" + std::to_string(n)).c_str(), nullptr);
        return t;
    }();
    return table;
}

}  // namespace

std::optional<double> Log10(long double x) {
    if (!(x > 0)) return std::nullopt;
    const long double lnx = std::log(x);  // unrounded, 64-bit significand
    return static_cast<double>(lnx / static_cast<long double>(kLn10));
}

double Log10Value(long double x) { return Log10(x).value_or(0.0); }

double Pow10(long double x) {
    if (x == std::floor(x)) {
        if (x > kMaxExp) return HUGE_VAL;
        if (x < kMinExp) return 0.0;
        return PowersOfTen()[static_cast<int>(x) - kMinExp];
    }
    return std::pow(10.0, static_cast<double>(x));
}

double Pow10(std::optional<double> x) { return Pow10(static_cast<long double>(x.value_or(0.0))); }

int IntOf(std::optional<double> x) {
    if (!x || std::isnan(*x)) return 0;
    // Only an infinity lies beyond the logarithm of every double; it is
    // kept past those without reaching the int limits.
    const double whole = std::floor(*x);
    if (whole > kBeyondLogarithms) return kBeyondLogarithms;
    if (whole < -kBeyondLogarithms) return -kBeyondLogarithms;
    return static_cast<int>(whole);
}

int DecadeWholePart(double v) {
    if (!(v > 0) || !std::isfinite(v)) return 0;
    const long k = std::lround(std::log10(v));
    if (k >= -400 && k <= 400 && Pow10(static_cast<long double>(k)) == v)
        return k >= 1 ? static_cast<int>(k) - 1 : (k == 0 ? 0 : static_cast<int>(k));
    return IntOf(Log10(v));
}

}  // namespace kalvora
