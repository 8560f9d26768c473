/*
 * Turns the styles part of a workbook into one CellStyle per cell format, and date serial numbers
 * into text. ReadCellStyles collects format codes and format ids in one pass over the XML, then
 * joins them: an id with a code of its own goes through FormatDateKind, which reads the letters of
 * the code, the others through the two built-in lookups. The DateKind found there is what
 * SerialDateText needs to choose between date, time and duration.
 */
#include "platform/xlsx_styles.h"

#include "platform/xlsx_package.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

namespace kalvora::sheet {

namespace {

// The most cell styles and number formats a styles part may define (a
// spreadsheet application allows some 64000 of the one, 250 of the other).
constexpr std::size_t kMaxStyles = 1u << 20;

// The whole string must be one number that fits an int: "", "12a", " 5" and an overflow all give
// the fallback.
int ToInt(std::string_view s, int fallback) {
    int v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? v : fallback;
}

// The civil date of a day count from 1970-01-01.
void CivilFromDays(long long z, long long* y, unsigned* m, unsigned* d) {
    z += 719468;
    // An era is 400 years, 146097 days, counted from 0000-03-01. The 146096 makes the division
    // round down for negative days, so doe stays in 0 .. 146096.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March, which puts the leap day at the end of the year. mp 0 is March and
    // 10 is January, which belongs to the next civil year, hence the 1 added to y.
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = static_cast<long long>(yoe) + era * 400 + (*m <= 2);
}

}  // namespace

std::string BuiltinFormatCode(int id) {
    static const std::map<int, const char*> kCodes = {
        {1, "0"},
        {2, "0.00"},
        {3, "#,##0"},
        {4, "#,##0.00"},
        {5, "$#,##0_);($#,##0)"},
        {6, "$#,##0_);[Red]($#,##0)"},
        {7, "$#,##0.00_);($#,##0.00)"},
        {8, "$#,##0.00_);[Red]($#,##0.00)"},
        {9, "0%"},
        {10, "0.00%"},
        {11, "0.00E+00"},
        {12, "# ?/?"},
        {13, "# ?\?/?\?"},
        {14, "mm-dd-yy"},
        {15, "d-mmm-yy"},
        {16, "d-mmm"},
        {17, "mmm-yy"},
        {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"},
        {20, "h:mm"},
        {21, "h:mm:ss"},
        {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"},
        {38, "#,##0 ;[Red](#,##0)"},
        {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"},
        {45, "mm:ss"},
        {46, "[h]:mm:ss"},
        {47, "mmss.0"},
        {48, "##0.0E+0"},
        {49, "@"},
    };
    const auto it = kCodes.find(id);
    return it == kCodes.end() ? std::string() : std::string(it->second);
}

DateKind BuiltinDateKind(int id) {
    // 27-36 and 50-58 have no entry in BuiltinFormatCode, so a style can have an empty code and
    // still be a date: test the kind, not the code.
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return DateKind::Date;
    if ((id >= 18 && id <= 21) || id == 32 || id == 33 || id == 45 || id == 47) return DateKind::Time;
    if (id == 46) return DateKind::Elapsed;
    if (id == 22) return DateKind::DateTime;
    return DateKind::None;
}

DateKind FormatDateKind(std::string_view code) {
    bool y = false, d = false, m = false, h = false, s = false, elapsed = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == ';') break;  // the first section decides
        if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos) break;
            i = end;
            continue;
        }
        if (c == '\\' || c == '_' || c == '*') {
            ++i;  // an escaped character, a space as wide as one, a fill
            continue;
        }
        if (c == '[') {
            const std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos) break;
            // [h], [mm], [ss]: elapsed time; [Red], [$-409], [>100]: not.
            const std::string_view inner = code.substr(i + 1, end - i - 1);
            if (!inner.empty() && inner.find_first_not_of(inner[0]) == std::string_view::npos) {
                const char k = static_cast<char>(inner[0] | 0x20);
                if (k == 'h' || k == 'm' || k == 's') elapsed = true;
            }
            i = end;
            continue;
        }
        switch (c | 0x20) {
        case 'y': y = true; break;
        case 'd': d = true; break;
        case 'm': m = true; break;
        case 'h': h = true; break;
        case 's': s = true; break;
        default: break;
        }
    }
    // "General" holds letters of none of these but e, n, r, a, l.
    if (elapsed) return DateKind::Elapsed;
    // m is a month only when the section has no hour or second: mmm-yy is a date, mm:ss a time,
    // and m/d/yy h:mm is both through its d and y.
    const bool date = y || d || (m && !h && !s);
    const bool time = h || s;
    if (date && time) return DateKind::DateTime;
    if (date) return DateKind::Date;
    if (time) return DateKind::Time;
    return DateKind::None;
}

std::optional<std::string> SerialDateText(double serial, DateKind kind, bool date1904) {
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466) return std::nullopt;
    // Rounding to whole seconds before the split lets a carry reach the day: 1.999999 is 172799.91
    // s, rounds to 172800 and becomes day 2 at 00:00:00.
    const long long seconds = std::llround(serial * 86400.0);
    const long long day = seconds / 86400;
    const long long secs = seconds % 86400;
    char date[32] = "";
    if (!date1904 && day == 60) {
        std::snprintf(date, sizeof date, "1900-02-29");
    } else if (!date1904 && day == 0) {
        std::snprintf(date, sizeof date, "1900-01-00");
    } else {
        // Days from 1970-01-01: 1899-12-31 is day -25568, and past the
        // fictitious 1900-02-29 the serials run one ahead.
        const long long unixDay = date1904 ? day - 24107 : day - 25568 - (day > 60 ? 1 : 0);
        long long y = 0;
        unsigned m = 0, d = 0;
        CivilFromDays(unixDay, &y, &m, &d);
        // The 1904 system passes the year 9999 before the serial reaches the bound above, and
        // rounding can carry 9999-12-31 into the next year.
        if (y > 9999) return std::nullopt;
        std::snprintf(date, sizeof date, "%04lld-%02u-%02u", y, m, d);
    }
    char time[16];
    std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", secs / 3600, secs / 60 % 60, secs % 60);
    switch (kind) {
    case DateKind::Date: return std::string(date);
    case DateKind::Time: return std::string(time);
    case DateKind::DateTime: return std::string(date) + " " + time;
    case DateKind::Elapsed: {
        char hours[32];
        // Hours come from the full count of seconds, not from the rest of the day: 1.5 is 129600 s
        // and gives 36:00:00, where Time gives 12:00:00.
        std::snprintf(hours, sizeof hours, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        return std::string(hours);
    }
    case DateKind::None: break;
    }
    return std::nullopt;
}

bool ReadCellStyles(Package& package, const Part& styles, std::vector<CellStyle>* out, std::string* why) {
    out->clear();
    if (!styles) return true;
    XmlReader x(package, styles);
    std::map<int, std::string> custom;
    std::vector<int> xfFormats;
    // xf elements also occur outside cellXfs, in cellStyleXfs; the flag keeps those out of the
    // indexes that cells refer to.
    bool inXfs = false;
    while (x.Read()) {
        if (x.IsEnd()) {
            if (x.Name() == "cellXfs") inXfs = false;
            continue;
        }
        if (!x.IsStart()) continue;
        const std::string_view name = x.Name();
        if (name == "numFmt") {
            const std::optional<std::string> id = x.Attribute("numFmtId");
            const std::optional<std::string> code = x.Attribute("formatCode");
            if (id && code) custom[ToInt(*id, -1)] = *code;
            if (custom.size() > kMaxStyles) x.Fail("its styles part defines too many number formats");
        } else if (name == "cellXfs") {
            inXfs = !x.IsEmpty();
        } else if (name == "xf" && inXfs) {
            const std::optional<std::string> id = x.Attribute("numFmtId");
            // An xf without a usable id still adds an entry, since its position is the style's
            // index; 0 is the general format.
            xfFormats.push_back(id ? ToInt(*id, 0) : 0);
            if (xfFormats.size() > kMaxStyles) x.Fail("its styles part defines too many cell styles");
        }
    }
    // *out is still empty here, so a failed read leaves no partial list.
    if (x.Failed()) {
        *why = x.Why();
        return false;
    }
    out->reserve(xfFormats.size());
    for (const int id : xfFormats) {
        CellStyle& st = out->emplace_back();
        // The file's own code wins over a built-in one with the same id. Looking up after the pass
        // lets numFmts and cellXfs come in either order.
        if (const auto c = custom.find(id); c != custom.end()) {
            st.formatCode = c->second;
            st.date = FormatDateKind(st.formatCode);
        } else {
            st.formatCode = BuiltinFormatCode(id);
            st.date = BuiltinDateKind(id);
        }
        if (st.formatCode == "General") st.formatCode.clear();
    }
    return true;
}

}  // namespace kalvora::sheet
