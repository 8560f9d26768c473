#include "models/model_files.h"

#include "state/app_state.h"
#include "state/decimal_rounding.h"
#include "state/number_format.h"
#include "state/text_record_file.h"
#include "platform/file_replace.h"

#include <cmath>
#include <cstdio>

namespace kalvora {

namespace {

// A text as one line of a model file: a line break in it (CR LF, CR or
// LF, from a column or sample name) becomes one blank, so that the file
// reads back line by line as written.
void AppendText(std::string& out, const QString& s) {
    const QByteArray b = s.toLatin1();
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (c == '\r' || c == '\n') {
            out += ' ';
            if (c == '\r' && i + 1 < b.size() && b[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
}

// The digits of |v| with up to `significant` significant digits: no 0 before
// the point, an exponent form "1E-05" / "1.5E+15" outside the fixed range.
std::string MagnitudeText(double v, int significant) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", significant, std::fabs(v));
    std::string s(buf);
    const size_t e = s.find('e');
    if (e != std::string::npos) {
        s[e] = 'E';
        // %g writes at least two exponent digits, as wanted.
    }
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    return s;
}

}  // namespace

std::string NumberForm(double v, NumberPrecision precision) {
    if (precision == NumberPrecision::Double) return PrintedText(v).toStdString();
    if (v == 0) return " 0 ";
    const int significant = precision == NumberPrecision::Single ? 7 : 15;
    const double shown = precision == NumberPrecision::Single ? static_cast<double>(static_cast<float>(v)) : v;
    std::string out = shown < 0 ? "-" : " ";
    out += MagnitudeText(shown, significant);
    out += ' ';
    return out;
}

void AppendNumberFormDecimals(std::string& out, double v, int decimals) {
    // A value that is a whole count of its last decimal and has at most 15
    // significant digits is written from that count; others as NumberForm.
    static constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
    const double a = std::fabs(v);
    if (v == 0 || decimals < 0 || decimals > 10 || a < 1e-4 || a >= 1e9) {
        out += NumberForm(v, NumberPrecision::Double);
        return;
    }
    const double scale = kPow10[decimals];
    const double n = std::nearbyint(a * scale);
    if (n / scale != a || n >= 1e15) {
        out += NumberForm(v, NumberPrecision::Double);
        return;
    }
    char digits[24];
    auto count = static_cast<unsigned long long>(n);
    int len = 0;
    do {
        digits[len++] = static_cast<char>('0' + count % 10);
        count /= 10;
    } while (count);
    // digits holds the count backwards; pad to one whole digit.
    while (len <= decimals) digits[len++] = '0';
    int first = 0;  // trailing zero decimals are not written
    while (first < decimals && digits[first] == '0') ++first;
    out += v < 0 ? '-' : ' ';
    // The whole part, without a lone 0 before the point.
    if (!(len - decimals == 1 && digits[len - 1] == '0'))
        for (int i = len - 1; i >= decimals; --i) out += digits[i];
    if (first < decimals) {
        out += '.';
        for (int i = decimals - 1; i >= first; --i) out += digits[i];
    }
    out += ' ';
}

std::string NumberFormDecimals(double v, int decimals) {
    std::string out;
    AppendNumberFormDecimals(out, v, decimals);
    return out;
}

std::string IntegerForm(long long v) {
    std::string out = v < 0 ? "-" : " ";
    out += std::to_string(v < 0 ? -v : v);
    out += ' ';
    return out;
}

VariantKind KindOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Long: return VariantKind::Integer;
    case QMetaType::Float: return VariantKind::Single;
    case QMetaType::Double: return VariantKind::Double;
    default: return VariantKind::Text;
    }
}

std::string VariantForm(const QVariant& v) {
    switch (KindOf(v)) {
    case VariantKind::Integer: return IntegerForm(v.toLongLong());
    case VariantKind::Single: return NumberForm(v.toFloat(), NumberPrecision::Single);
    case VariantKind::Double: return NumberForm(v.toDouble(), NumberPrecision::Double);
    case VariantKind::Text: break;
    }
    std::string out;
    AppendText(out, v.toString());
    return out;
}

double ValueOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return LeadingNumber(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

std::optional<double> WholeValueOf(const QVariant& v) {
    if (v.typeId() != QMetaType::QString) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok) return d;
        return std::nullopt;
    }
    const QString t = v.toString().trimmed();
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::string ModelDescriptionBytes(const ModelReplayState& rows, const ModelsState& m, const ModelFileContent& c) {
    std::string out;
    AppendText(out, c.title);
    out += "\r\n";
    for (const std::string& slot : c.params) out += slot + "\r\n";
    const int n = rows.ModelElementCount;
    out += IntegerForm(n) + "\r\n";
    for (int i = 1; i <= n; ++i) {
        AppendText(out, rows.ModelElementNames[static_cast<size_t>(i)]);
        out += "\r\n";
    }
    for (int i = 1; i <= n; ++i) {
        out += c.slashDLines ? std::string("/") : NumberForm(m.ModelD[static_cast<size_t>(i)], NumberPrecision::Single);
        out += "\r\n";
    }
    return out;
}

std::string ModelCurveBytes(const ModelReplayState& rows, const ModelStyle& style, const ModelFileContent& c) {
    std::string out;
    const int n = rows.ModelElementCount;
    const std::string head[8] = {IntegerForm(n),
                                 IntegerForm(c.headSteps),
                                 VariantForm(style.ModelLineSp),
                                 VariantForm(style.ModelLineCol),
                                 VariantForm(style.ModelSymb),
                                 VariantForm(style.ModelSymbSp),
                                 VariantForm(style.ModelSymbCol),
                                 VariantForm(style.ModelSymbWid)};
    // Print zones of 14 columns: every field after the first starts at the
    // next zone boundary.
    std::string line;
    for (int f = 0; f < 8; ++f) {
        if (f > 0) {
            const size_t next = (line.size() / 14 + 1) * 14;
            line.append(next - line.size(), ' ');
        }
        line += head[f];
    }
    out += line + "\r\n";
    for (int i = 1; i <= n; ++i) {
        AppendText(out, rows.ModelElementNames[static_cast<size_t>(i)]);
        out += "\r\n";
    }
    out.reserve(out.size() + static_cast<size_t>(std::max(0, c.lastStep - c.firstStep + 1)) * n * 12);
    for (int s = c.firstStep; s <= c.lastStep; ++s) {
        for (int i = 1; i <= n; ++i) {
            AppendNumberFormDecimals(out, RoundDecimals(rows.ModelResults(s, i), c.decimals), c.decimals);
            out += "\r\n";
        }
    }
    return out;
}

bool WriteFileReplacing(const std::filesystem::path& path, const std::string& bytes, QString* error) {
    return ReplaceFile(path, bytes, error);
}

bool WriteModelFiles(const AppState& state, int g, int k, const ModelStyle& style, const ModelFileContent& c,
                     QString* error) {
    const auto folder = state.DataFolder();
    // The description and the curve are replaced together: a reader never
    // sees the one of this run beside the other of an earlier one.
    return ReplaceFilesTogether(
        {{ModelExplainFileName(folder, g, k), ModelDescriptionBytes(state.operations.models, state.models, c)},
         {ModelCurveFileName(folder, g, k), ModelCurveBytes(state.operations.models, style, c)}},
        error);
}

}  // namespace kalvora
