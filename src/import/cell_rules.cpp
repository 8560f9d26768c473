#include "import/cell_rules.h"

#include "state/app_state.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kalvora {

namespace {

// A whole-text decimal number, blanks around it allowed: blanks or tabs, an
// optional sign, digits with at most one decimal point (a digit on either
// side), an optional exponent (E or e, an optional sign, digits), blanks or
// tabs.
std::optional<double> WholeNumber(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto isBlank = [&](qsizetype k) { return text[k] == u' ' || text[k] == u'\t'; };
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    while (i < n && isBlank(i)) ++i;
    const qsizetype start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (isDigit(i)) ++i, ++digits;
    if (i < n && text[i] == u'.') {
        ++i;
        while (isDigit(i)) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) ++j;
        if (isDigit(j)) {
            while (isDigit(j)) ++j;
            i = j;
        }
    }
    const qsizetype end = i;
    while (i < n && isBlank(i)) ++i;
    if (i != n) return std::nullopt;
    const std::string s = text.mid(start, end - start).toStdString();
    const double v = std::strtod(s.c_str(), nullptr);
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<double> RadixInteger(const std::string& digits, int radix) {
    unsigned long long v = 0;
    for (char ch : digits) {
        const int d = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0' : std::toupper(ch) - 'A' + 10;
        if (d < 0 || d >= radix) break;
        v = v * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFull) return std::nullopt;
    }
    if (v <= 0xFFFF)
        return static_cast<double>(v > 0x7FFF ? static_cast<long long>(v) - 0x10000 : static_cast<long long>(v));
    return static_cast<double>(v > 0x7FFFFFFF ? static_cast<long long>(v) - 0x100000000ll : static_cast<long long>(v));
}

std::optional<int16_t> Int16Of(double v) {
    const double r = std::nearbyint(v);
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<int16_t>(r);
}

}  // namespace

std::optional<double> TextToNumber(const QString& text) { return LeadingTextNumber(text, nullptr); }

std::optional<double> LeadingTextNumber(const QString& text, bool* none) {
    if (none) *none = false;
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        if (ch == u' ' || ch == u'\t' || ch == u'\n') continue;
        s += ch.unicode() < 128 ? static_cast<char>(ch.unicode()) : '\x7f';
    }
    if (s.size() >= 2 && s[0] == '&') {
        const char k = static_cast<char>(std::toupper(s[1]));
        if (k == 'H') return RadixInteger(s.substr(2), 16);
        if (k == 'O') return RadixInteger(s.substr(2), 8);
    }
    size_t i = 0;
    std::string n;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) n += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        n += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        n += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            n += s[i++];
            digits = true;
        }
    }
    if (!digits) {
        if (none) *none = true;
        return 0.0;
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::string e = "E";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            e += s[j++];
            expDigits = true;
        }
        if (expDigits) n += e;
    }
    errno = 0;
    const double v = std::strtod(n.c_str(), nullptr);
    if (!std::isfinite(v) || (errno == ERANGE && std::fabs(v) > 1.0)) return std::nullopt;
    return v;
}

std::optional<int16_t> KeyCellCode(const QString& text) {
    const std::optional<double> v = WholeNumber(text);
    if (!v) return std::nullopt;
    return Int16Of(std::fabs(*v));
}

std::optional<int16_t> KeyLineCode(const QString& text) {
    const std::optional<double> v = WholeNumber(text);
    if (!v) return std::nullopt;
    return Int16Of(*v);
}

namespace {

// The value a general-style number cell's text reads back as; nullopt when
// the cell is to be read by its text.
std::optional<double> PlainNumber(const SheetCell& cell) {
    if (cell.kind != SheetCell::Kind::Number || !cell.format.isEmpty() || !std::isfinite(cell.number))
        return std::nullopt;
    return ImportValueCell(cell);
}

}  // namespace

std::optional<int16_t> CellKeyCode(const SheetCell& cell, const QString& shown) {
    if (const std::optional<double> v = PlainNumber(cell)) return Int16Of(std::fabs(*v));
    return KeyCellCode(shown);
}

std::optional<int16_t> CellLineCode(const SheetCell& cell, const QString& shown) {
    if (const std::optional<double> v = PlainNumber(cell)) return Int16Of(*v);
    return KeyLineCode(shown);
}

QString CellValueText(const SheetCell& cell) {
    switch (cell.kind) {
    case SheetCell::Kind::Empty: return {};
    case SheetCell::Kind::Number: return GeneralCellText(cell.number);
    case SheetCell::Kind::Text:
    case SheetCell::Kind::Error: return cell.text;
    }
    return {};
}

std::optional<double> ImportValueText(const QString& t) {
    if (t.startsWith(u'<')) return kMissingValue;
    bool none = false;
    const std::optional<double> v = LeadingTextNumber(t, &none);
    if (none) return kMissingValue;
    return v;
}

namespace {

// x rounded to an integer, halves to even (as nearbyint in the default
// rounding), without a call: from 2^52 on every double is an integer.
double RoundToInteger(double x) {
    constexpr double kTwo52 = 4503599627370496.0;
    const double a = std::fabs(x);
    if (!(a < kTwo52)) return x;
    return std::copysign((a + kTwo52) - kTwo52, x);
}

// True when v (finite, normal) is sure to be read back as itself from its
// general-style text, found by arithmetic alone.
bool ReadsBackAsItself(double v) {
    // v is the double nearest m / 10^k for an integer
    // m of at most 15 digits, so that decimal (at most 15 significant
    // digits) reads back as v.  Below 1e7 one test at 10^8 answers for
    // every k up to 8 (m / 10^k is m * 10^(8-k) / 10^8, and v * 10^8 lies
    // within far less than a half of that integer).  Whether m / 10^8,
    // correctly rounded, is v follows from the residual v * 10^8 - m, found
    // without a division: v split in two halves of 26 bits, each product by
    // 10^k (19 bits at most) exact.  A residual inside half of v's gap to
    // its neighbours means m / 10^k rounds to v; one beyond a whole gap
    // means it rounds elsewhere; only between the two is the division made.
    static constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (std::fabs(v) < 1e15) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(std::fabs(v));
        const int e = static_cast<int>(bits >> 52);
        const double gap =
            e > 52 ? std::bit_cast<double>(static_cast<std::uint64_t>(e - 52) << 52) : std::ldexp(1.0, e - 1075);
        const double gapBelow = (bits & ((std::uint64_t{1} << 52) - 1)) == 0 ? gap / 2 : gap;
        const double c = 134217729.0 * v;  // 2^27 + 1
        const double hi = c - (c - v), lo = v - hi;
        auto decimal = [&](double p) {
            const double m = RoundToInteger(v * p);
            if (std::fabs(m) >= 1e15) return false;
            const double residual = std::fabs((hi * p - m) + lo * p);
            if (residual < 0.4999 * gapBelow * p) return true;
            return residual <= gap * p && m / p == v;
        };
        if (std::fabs(v) < 1e7) {
            return decimal(1e8);
        }
        for (double p : kPow10)
            if (decimal(p)) return true;
    }
    return false;
}

// The value the general-style text of v ("%.15G") reads back as, without
// making that text: when v's shortest round-trip form has at most 15
// significant digits, rounding v to 15 digits gives that form, which reads
// back as v itself; otherwise v rounded to 15 significant digits (both
// conversions correctly rounded, as snprintf and strtod are).  nullopt where
// only the text path is sure (not finite, or below the normal range).
std::optional<double> GeneralTextValue(double v) {
    if (!std::isfinite(v) || std::fabs(v) < 2.3e-308) return std::nullopt;
    if (ReadsBackAsItself(v)) return v;
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    // d.ddddde+XX: the digits are those before the 'e', less the point.
    const char* e = std::find(buf, r.ptr, 'e');
    const ptrdiff_t digits = (e - buf) - (v < 0 ? 1 : 0) - (e - buf > (v < 0 ? 2 : 1) ? 1 : 0);
    if (digits <= 15) return v;
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    double back = 0;
    const auto [end, ec] = std::from_chars(buf, r.ptr, back);
    if (ec != std::errc() || end != r.ptr) return std::nullopt;
    return back;
}

}  // namespace

namespace {

// A number cell's value: the number its displayed text gives.
std::optional<double> NumberCellValue(double number) {
    if (number == 0) return 0.0;  // the text "0", whatever the sign
    if (const std::optional<double> v = GeneralTextValue(number)) return *v;
    return ImportValueText(GeneralCellText(number));
}

}  // namespace

std::optional<double> ImportValueCell(const SheetCell& cell) {
    switch (cell.kind) {
    case SheetCell::Kind::Empty:
    case SheetCell::Kind::Error: return kMissingValue;
    case SheetCell::Kind::Number: return NumberCellValue(cell.number);
    case SheetCell::Kind::Text: return ImportValueText(cell.text);
    }
    return kMissingValue;
}

std::optional<double> NewImportCellValue(const QString& t) {
    if (t == QLatin1String("0")) return kMissingValue;
    return ImportValueText(t);
}

std::optional<double> NewImportCellValue(const SheetCell& cell) {
    if (cell.kind == SheetCell::Kind::Number && cell.number == 0) return kMissingValue;
    if (cell.kind == SheetCell::Kind::Text) return NewImportCellValue(cell.text);
    return ImportValueCell(cell);
}

bool NewImportNumberValue(double number, double* value) {
    if (number == 0) {
        *value = kMissingValue;
        return true;
    }
    if (std::isfinite(number) && std::fabs(number) >= 2.3e-308 && ReadsBackAsItself(number)) {
        *value = number;
        return true;
    }
    const std::optional<double> v = NumberCellValue(number);
    if (v) *value = *v;
    return v.has_value();
}

std::optional<SymbolColour> KCodeSymbolColour(int16_t k) {
    if (k < 0 || k > 72) return std::nullopt;
    if (k == 0) return SymbolColour{0, 1};
    // Codes 55 to 64 are ten symbols of colour 7, 65 to 72 eight of colour 8.
    if (k >= 65) return SymbolColour{static_cast<int16_t>(k - 64), 8};
    if (k >= 55) return SymbolColour{static_cast<int16_t>(k - 54), 7};
    const int group = (k - 1) / 9;  // 0 for 1..9, 1 for 10..18, ...
    return SymbolColour{static_cast<int16_t>(k - 9 * group), static_cast<int16_t>(group + 1)};
}

}  // namespace kalvora
