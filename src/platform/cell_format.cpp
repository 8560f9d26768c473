/*
 * Turns a cell's number into text by a spreadsheet number format code, and a date serial into ISO
 * text. A code is split into sections, one is chosen by the value's sign, cut into tokens, and its
 * placeholders are filled with decimal digits that were rounded as text rather than in binary. A
 * section the token step refuses falls back to the general style, so the value still shows. Date
 * codes are just classified here; the resulting kind is what the serial conversion takes. The
 * functions share no state.
 */
#include "platform/cell_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kalvora {

namespace {

// The sections of a code (positive;negative;zero;text), split at the
// semicolons that are not quoted, escaped or bracketed.
std::vector<std::string_view> Sections(std::string_view code) {
    // The views point into code, so they live only as long as the caller's text. There is at least
    // one section even for an empty code, which is why callers read element 0 unchecked.
    std::vector<std::string_view> out;
    size_t start = 0;
    bool quoted = false;
    for (size_t i = 0; i < code.size(); ++i) {
        const char ch = code[i];
        if (quoted) {
            if (ch == '"') quoted = false;
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == '\\' || ch == '_' || ch == '*') {
            // The next character belongs to this mark, so the semicolon in \; does not split.
            ++i;
        } else if (ch == '[') {
            while (i < code.size() && code[i] != ']') ++i;
        } else if (ch == ';') {
            out.push_back(code.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(code.substr(start));
    return out;
}

// Changes ASCII letters alone, so the result does not depend on the locale and UTF-8 bytes pass
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool IsGeneral(std::string_view section) {
    // "General", with any bracketed colour or condition before it.
    while (!section.empty() && section.front() == '[') {
        const size_t close = section.find(']');
        // Tokenize refuses an unclosed bracket as well, so such a section still ends in the
        // general style.
        if (close == std::string_view::npos) return false;
        section.remove_prefix(close + 1);
    }
    // A section that held nothing but brackets, such as [Red], is empty by now and counts as
    // general.
    return section.empty() || EqualsNoCase(section, "general") || section == "@";
}

// A piece of a number format section.
struct Token {
    // Digit is a placeholder to fill; a plain 5 in a code is a Literal.
    enum class Kind { Literal, Digit, Point, Comma, Percent, Exponent } kind;
    char ch = 0;       // the placeholder (0 # ?) or the exponent's sign (+ -)
    std::string text;  // a literal
};

// The section as tokens; false when it holds what this does not show (a
// fraction, a date or time part, a text placeholder among digits).
bool Tokenize(std::string_view s, std::vector<Token>& out) {
    bool point = false, exponent = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        auto literal = [&](std::string t) { out.push_back({Token::Kind::Literal, 0, std::move(t)}); };
        switch (ch) {
        case '"': {
            const size_t close = s.find('"', i + 1);
            // Without a closing quote the literal runs to the end of the section.
            const size_t end = close == std::string_view::npos ? s.size() : close;
            literal(std::string(s.substr(i + 1, end - i - 1)));
            i = end;
            break;
        }
        case '\\':
            if (i + 1 < s.size()) literal(std::string(1, s[++i]));
            break;
        case '_':
            ++i;
            literal(" ");
            break;
        case '*': ++i; break;
        case '[': {
            const size_t close = s.find(']', i);
            if (close == std::string_view::npos) return false;
            i = close;
            break;
        }
        case '0':
        case '#':
        case '?': out.push_back({Token::Kind::Digit, ch, {}}); break;
        case '.':
            // Only the first point before an exponent is the decimal point: 0.0.0 gives one Point
            // and then a literal dot.
            if (point || exponent) literal(".");
            else out.push_back({Token::Kind::Point, 0, {}});
            point = true;
            break;
        case ',': out.push_back({Token::Kind::Comma, 0, {}}); break;
        case '%': out.push_back({Token::Kind::Percent, 0, {}}); break;
        case 'E':
        case 'e':
            // E is an exponent only with a sign behind it, and only once; otherwise the section is
            // refused like other letters.
            if (i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') && !exponent) {
                out.push_back({Token::Kind::Exponent, s[i + 1], {}});
                exponent = true;
                ++i;
                break;
            }
            return false;
        case '/':
        case '@': return false;
        default:
            if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) return false;  // a date part, a word
            // The bytes of a UTF-8 character arrive here one by one and are put out in the same
            // order, so the character comes out whole.
            literal(std::string(1, ch));
        }
    }
    return true;
}

// The decimal digits of v > 0 rounded to 15 significant digits: digits[0]
// stands at 10^exp10.
struct Decimal {
    std::string digits;
    int exp10 = 0;
};
Decimal FifteenDigits(double v) {
    char buf[40];
    // One digit before the mark and 14 after it make 15. 1234.5 prints as 1.23450000000000e+03,
    // which gives the digits 123450000000000 and exp10 3. Picking out the digit characters makes
    // the locale's decimal mark irrelevant.
    std::snprintf(buf, sizeof buf, "%.14e", v);
    Decimal d;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') d.digits += *p;
    if (*p == 'e') d.exp10 = std::atoi(p + 1);
    return d;
}

// The integer and fraction digits of d rounded half away from zero to
// `fraction` decimals: integer without leading zeros ("" for none).
void Fixed(Decimal d, int fraction, std::string& integer, std::string& frac) {
    // 1.005 to 2 decimals has exp10 0, so keep is 3; the digit at index 3 is 5, 100 becomes 101,
    // and the result is "1" and "01". The binary value lies slightly below 1.005 and would round
    // down.
    const int keep = d.exp10 + fraction + 1;  // digits kept from the first one
    // The first digit is two or more places below the last one shown, or one place below it and
    // under 5, as with 0.04 to 1 decimal: nothing but zeros remains.
    if (keep < 0 || (keep == 0 && d.digits[0] < '5')) {
        integer.clear();
        frac.assign(static_cast<size_t>(fraction), '0');
        return;
    }
    if (keep == 0) {  // rounds up to one unit of the last decimal
        // 0.05 to 1 decimal: exp10 -2 gives keep 0, and the 5 rounds up to a single 1 at 10^-1.
        d.digits = "1";
        d.exp10 += 1;
    } else if (keep < static_cast<int>(d.digits.size())) {
        const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
        d.digits.resize(static_cast<size_t>(keep));
        if (up) {
            int i = keep - 1;
            // The carry runs left through the nines. 9.996 to 2 decimals keeps 999, which turns to
            // 000, gets a 1 in front and moves to exp10 1: 10.00.
            for (; i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i) d.digits[static_cast<size_t>(i)] = '0';
            if (i >= 0) ++d.digits[static_cast<size_t>(i)];
            else {
                d.digits.insert(d.digits.begin(), '1');
                d.exp10 += 1;
            }
        }
    }
    // Place the digits: integer positions 10^exp10 .. 10^0, then fraction.
    const int intDigits = d.exp10 + 1;
    std::string digits = d.digits;
    if (intDigits > 0) {
        // A large value has more places than its 15 digits; 1e20 is filled with zeros to 21 so
        // that both substr calls find their digits.
        if (static_cast<int>(digits.size()) < intDigits + fraction)
            digits.append(static_cast<size_t>(intDigits + fraction) - digits.size(), '0');
        integer = digits.substr(0, static_cast<size_t>(intDigits));
        frac = digits.substr(static_cast<size_t>(intDigits), static_cast<size_t>(fraction));
    } else {
        // The zeros between the point and the first digit: 0.05 has intDigits -1, so one zero goes
        // before the 5.
        std::string all(static_cast<size_t>(-intDigits), '0');
        all += digits;
        if (static_cast<int>(all.size()) < fraction) all.append(static_cast<size_t>(fraction) - all.size(), '0');
        integer.clear();
        frac = all.substr(0, static_cast<size_t>(fraction));
    }
    size_t lead = 0;
    while (lead < integer.size() && integer[lead] == '0') ++lead;
    integer.erase(0, lead);
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits still to come are a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// One section shown for v (its sign already chosen: `minus` puts a "-"
// before it).  nullopt-like false when the section is not read here.
bool ShowSection(double v, bool minus, std::string_view section, std::string& out) {
    // v must not be negative, since FifteenDigits and Fixed carry no sign. Nothing is added to out
    // until the last "return false" is passed, so a refused section leaves it as it was.
    std::vector<Token> tokens;
    if (!Tokenize(section, tokens)) return false;
    // The regions: integer placeholders up to the point or the exponent,
    // fraction placeholders after the point, exponent digits after E.
    size_t pointAt = tokens.size(), expAt = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Kind::Point && pointAt == tokens.size()) pointAt = i;
        if (tokens[i].kind == Token::Kind::Exponent) expAt = i;
    }
    // With neither a point nor an exponent this is tokens.size(), and the whole section is the
    // integer region.
    const size_t intEnd = std::min(pointAt, expAt);
    int intPlaces = 0, intZeros = 0, fracPlaces = 0, expZeros = 0, percents = 0;
    // tokens.size() means "none" for both. firstDigit may lie in the fraction, as in .00, while
    // lastIntDigit is set in the integer region alone.
    size_t firstDigit = tokens.size(), lastIntDigit = tokens.size();
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (t.kind == Token::Kind::Percent) ++percents;
        if (t.kind != Token::Kind::Digit) continue;
        if (firstDigit == tokens.size()) firstDigit = i;
        if (i < intEnd) {
            ++intPlaces;
            if (t.ch == '0') ++intZeros;
            lastIntDigit = i;
        } else if (i < expAt) {
            ++fracPlaces;
        } else if (t.ch == '0') {
            ++expZeros;
        }
    }
    // Commas: between integer placeholders they group thousands; right
    // after the last integer placeholder each divides by 1000.
    bool grouping = false;
    // In "#,##0," the first comma groups and the last one scales: 1234567 becomes 1234.567 and
    // shows as 1,235.
    int scale = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != Token::Kind::Comma) continue;
        if (i > firstDigit && i < lastIntDigit && lastIntDigit != tokens.size()) grouping = true;
        else if (lastIntDigit != tokens.size() && i > lastIntDigit && i < intEnd + (pointAt == intEnd ? 0 : 1)) ++scale;
    }
    // Scaling comes before rounding: 0.256 under 0% becomes 25.6 and shows as 26%.
    for (int k = 0; k < percents; ++k) v *= 100;
    for (int k = 0; k < scale; ++k) v /= 1000;
    // Percent signs can push a huge value to infinity, which has no digits for Fixed to read.
    if (!std::isfinite(v)) return false;

    std::string integer, frac;
    int exponent = 0;
    // FifteenDigits needs a value above zero. For zero the integer stays empty, and a 0
    // placeholder pads it in later.
    if (v != 0) {
        Decimal d = FifteenDigits(v);
        if (expAt != tokens.size()) {
            // The integer part gets as many digits as it has placeholders, at least one. 12345
            // under 0.00E+00 has exp10 4, so the exponent is 4 and the digits are placed as 1.23.
            const int shown = std::max(1, intPlaces);
            exponent = d.exp10 - (shown - 1);
            d.exp10 = shown - 1;
            Fixed(d, fracPlaces, integer, frac);
            if (static_cast<int>(integer.size()) > shown) {  // 9.99 rounded up to 10.0
                // Fixed took d by value, so the unrounded digits are still here to round again one
                // place lower: 9.996 under 0.00E+00 gives 10.00 first, then 1.00 with exponent 1.
                ++exponent;
                d.exp10 -= 1;
                Fixed(d, fracPlaces, integer, frac);
            }
        } else {
            Fixed(d, fracPlaces, integer, frac);
        }
    } else {
        frac.assign(static_cast<size_t>(fracPlaces), '0');
    }
    if (minus) out += '-';
    if (firstDigit == tokens.size()) {  // no placeholder: the literals alone
        for (const Token& t : tokens)
            if (t.kind == Token::Kind::Literal) out += t.text;
            else if (t.kind == Token::Kind::Percent) out += '%';
        return true;
    }
    // The integer region, filled from the right; the leftmost placeholder
    // takes every digit left over.
    std::string intText;
    {
        std::string padded = integer;
        // Only 0 placeholders force digits: 7 is 007 under 000 but stays 7 under ###. Padding
        // before grouping gives the added zeros their commas, so 0,000 shows 0,007.
        if (static_cast<int>(padded.size()) < intZeros)
            padded.insert(0, static_cast<size_t>(intZeros) - padded.size(), '0');
        if (grouping) padded = Grouped(padded);
        std::vector<std::string> pieces(intEnd);
        size_t left = padded.size();
        // Going from the right keeps literals in their places: 12345 under 0-00 puts 5 and 4 in
        // the last two, and the leftmost takes 123, giving 123-45.
        for (size_t i = intEnd; i-- > 0;) {
            const Token& t = tokens[i];
            if (t.kind == Token::Kind::Literal) pieces[i] = t.text;
            else if (t.kind == Token::Kind::Percent) pieces[i] = "%";
            else if (t.kind == Token::Kind::Digit) {
                if (i == firstDigit) {
                    pieces[i] = padded.substr(0, left);
                    left = 0;
                    if (pieces[i].empty() && t.ch == '?') pieces[i] = " ";
                } else if (grouping) {
                    // Grouped digits go whole to the leftmost placeholder.
                } else if (left > 0) {
                    pieces[i] = padded.substr(--left, 1);
                } else if (t.ch == '?') {
                    pieces[i] = " ";
                }
            }
        }
        for (const std::string& p : pieces) intText += p;
    }
    out += intText;
    // The fraction: trailing zeros of # placeholders dropped, of ? blanked.
    std::vector<char> fracShown(frac.begin(), frac.end());
    {
        std::vector<char> places;
        for (size_t i = intEnd; i < expAt; ++i)
            if (tokens[i].kind == Token::Kind::Digit) places.push_back(tokens[i].ch);
        for (size_t k = places.size(); k-- > 0;) {
            // Stops at the first place that must show: 1.5 under 0.0# loses its last zero and
            // keeps the 5. places and fracShown are equally long, as both count the placeholders
            // from intEnd to expAt.
            if (places[k] == '0' || fracShown[k] != '0') break;
            fracShown[k] = places[k] == '?' ? ' ' : '\0';
        }
    }
    size_t fracIndex = 0;
    for (size_t i = intEnd; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case Token::Kind::Literal: out += t.text; break;
        case Token::Kind::Percent: out += '%'; break;
        // The point shows even when all decimals were dropped, so 1 under 0.# gives "1.".
        case Token::Kind::Point: out += '.'; break;
        case Token::Kind::Comma: break;
        case Token::Kind::Digit:
            if (i < expAt) {
                if (fracIndex < fracShown.size() && fracShown[fracIndex] != '\0') out += fracShown[fracIndex];
                ++fracIndex;
            }
            break;
        case Token::Kind::Exponent: {
            out += 'E';
            // A plus sign needs E+ in the code: exponent 4 shows as E+04 under E+00 and as E04
            // under E-00.
            if (exponent < 0) out += '-';
            else if (t.ch == '+') out += '+';
            std::string e = std::to_string(std::abs(exponent));
            if (static_cast<int>(e.size()) < expZeros) e.insert(0, static_cast<size_t>(expZeros) - e.size(), '0');
            out += e;
            // The exponent's placeholders are shown by these digits.
            while (i + 1 < tokens.size() && tokens[i + 1].kind == Token::Kind::Digit) ++i;
            break;
        }
        }
    }
    return true;
}

}  // namespace

std::string GeneralNumberText(double v) {
    if (!std::isfinite(v)) return "#NUM!";
    if (v == 0) return "0";
    char buf[64];
    // An integer of at most 15 digits is shown whole, as "%.15G" shows it.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        // to_chars writes no terminating null, so r.ptr marks the end.
        return std::string(buf, r.ptr);
    }
    // Fifteen digits hide binary noise: 0.1 + 0.2 shows as 0.3.
    std::snprintf(buf, sizeof buf, "%.15G", v);
    return buf;
}

std::string FormattedCellText(double value, std::string_view formatCode) {
    if (!std::isfinite(value)) return GeneralNumberText(value);
    const std::vector<std::string_view> sections = Sections(formatCode);
    std::string_view section = sections[0];
    bool minus = value < 0;
    double shown = value;
    // The negative section brings its own sign, so it gets the bare magnitude: -5 under 0;(0)
    // shows as (5). With one section, minus stays set and a "-" is put in front.
    if (value < 0 && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        minus = false;
        shown = -value;
    } else if (value == 0 && sections.size() >= 3) {
        section = sections[2];
    }
    if (minus) shown = -value;
    if (IsGeneral(section)) return minus ? "-" + GeneralNumberText(shown) : GeneralNumberText(shown);
    std::string out;
    // Tokenize skips brackets, so it would read [ss].00 as a plain decimal; the date check stops
    // that. The fallback takes value, not shown, to keep the sign.
    if (FormatDateTimeKind(formatCode) != DateTimeKind::None || !ShowSection(shown, minus, section, out))
        return GeneralNumberText(value);
    return out;
}

DateTimeKind FormatDateTimeKind(std::string_view formatCode) {
    // The first section alone decides the kind.
    const std::string_view s = Sections(formatCode)[0];
    bool date = false, time = false, month = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = Lower(s[i]);
        if (ch == '"') {
            const size_t close = s.find('"', i + 1);
            i = close == std::string_view::npos ? s.size() : close;
        } else if (ch == '\\' || ch == '_' || ch == '*') {
            ++i;
        } else if (ch == '[') {
            const size_t close = s.find(']', i);
            const std::string_view inside = s.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            // [h], [mm], [ss]: elapsed time; anything else is a colour, a
            // condition or a locale.
            if (!inside.empty() && (Lower(inside[0]) == 'h' || Lower(inside[0]) == 'm' || Lower(inside[0]) == 's'))
                time = true;
            i = close == std::string_view::npos ? s.size() : close;
        } else if (EqualsNoCase(s.substr(i, 5), "am/pm")) {
            time = true;
            i += 4;
        } else if (EqualsNoCase(s.substr(i, 3), "a/p")) {
            time = true;
            i += 2;
        } else if (EqualsNoCase(s.substr(i, 7), "general")) {
            i += 6;
        } else if (ch == 'd' || ch == 'y') {
            date = true;
        } else if (ch == 'h' || ch == 's') {
            time = true;
        } else if (ch == 'm') {
            month = true;
        }
    }
    // m is a month or minutes. With hours, seconds or an AM/PM mark present it counts as minutes
    // and adds no date, so mm:ss is a time and mmm a date.
    if (month && !time) date = true;
    if (date && time) return DateTimeKind::DateTime;
    if (date) return DateTimeKind::Date;
    if (time) return DateTimeKind::Time;
    return DateTimeKind::None;
}

namespace {

// The civil date of a count of days since 1970-01-01.
void CivilFromDays(long long z, int& y, unsigned& m, unsigned& d) {
    // Moves day 0 to 0000-03-01. Years that start in March have their leap day last, so month
    // lengths follow one formula.
    z += 719468;
    // Rounds down for negative z too, which keeps doe within 0 to 146096, the days of one 400-year
    // cycle.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts from March as 0, so 10 and 11 are January and February, which belong to the next
    // civil year. For 1970-01-01 mp is 10 and yy is 1969.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int>(yy + (m <= 2 ? 1 : 0));
}

}  // namespace

std::string DateTimeText(double serial, DateTimeKind kind, bool date1904) {
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return {};
    long long days = static_cast<long long>(std::floor(serial));
    long long seconds = std::llround((serial - static_cast<double>(days)) * 86400.0);
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which becomes midnight of day 2
    // instead of 24:00:00. This must come before the date is worked out.
    if (seconds >= 86400) {
        seconds -= 86400;
        ++days;
    }
    int y = 0;
    unsigned m = 0, d = 0;
    // Days since 1970-01-01: the 1904 system counts from 1904-01-01; the
    // 1900 system from 1899-12-31 and holds a 29 February 1900 (day 60)
    // that never was.
    constexpr long long k1904 = -24107, k1899_12_31 = -25568, k1899_12_30 = -25569;
    // The two bases join around day 60: 59 is 1900-02-28, 61 is 1900-03-01 and 25569 is
    // 1970-01-01.
    if (date1904) CivilFromDays(days + k1904, y, m, d);
    else if (days == 60) y = 1900, m = 2, d = 29;
    else CivilFromDays(days + (days < 60 ? k1899_12_31 : k1899_12_30), y, m, d);
    char buf[48];
    const int hh = static_cast<int>(seconds / 3600), mm = static_cast<int>(seconds / 60 % 60),
              ss = static_cast<int>(seconds % 60);
    switch (kind) {
    case DateTimeKind::None: return {};
    case DateTimeKind::Date: std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", y, m, d); break;
    case DateTimeKind::Time: std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hh, mm, ss); break;
    case DateTimeKind::DateTime:
        std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", y, m, d, hh, mm, ss);
        break;
    }
    return buf;
}

}  // namespace kalvora
