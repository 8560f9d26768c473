/*
 * Turns the rare-earth values of a sample or of a spider model into a pattern normalised to a
 * chosen reference table, and derives ratio and Eu anomaly columns from it. A table is first
 * loaded into ReeReference. A normalisation then looks up the element columns, marks which
 * elements can be used, divides raw values by references and, except for the Eu anomaly, fills the
 * gaps. The results live in the working arrays of AppState::patterns, which the next normalisation
 * overwrites, so the column builders take their value from each sample before going on to the
 * next. New columns are built in a separate vector and handed to the data set in one call.
 */
#include "patterns/ree.h"

#include "state/decimal_rounding.h"

#include "dataset/data_set.h"
#include "operations/elab_dati.h"
#include "platform/prompter.h"
#include "state/app_state.h"
#include "state/arithmetic_operations.h"
#include "state/log10.h"
#include "state/rounding.h"
#include "state/models_state.h"
#include "state/text_record_file.h"
#include "platform/error_result.h"

#include <cmath>

namespace kalvora {

namespace {

const QString kReeFailed = QStringLiteral("An Error Occurred: REE-spider failed");
const QString kReeValuesFailed = QStringLiteral("An Error Occurred:dello REE-spider failed");
const QString kAttenzione = QStringLiteral("Attenzione");

// Positions in the REE arrays, which run from 1 to 15 with slot 0 unused. Pm holds place 5, so Sm
// is 6. The distances between these positions also serve as distances along the pattern.
constexpr int kSm = 6, kEu = 7, kGd = 8, kTb = 9, kYb = 14, kLa = 1;

// The next free column, or 0 when the data set already has 100.
int NextColumn(const AppState& s) { return s.ElementCount < kMaxColumns ? s.ElementCount + 1 : 0; }

// Writes a computed column into the data set as column ElementCount + 1,
// through the check of every derived column (a value that is not finite
// gives no column and its message).  Its grid column, picker button and
// list entries are the caller's.
bool AppendColumn(AppState& s, const QString& name, const std::vector<double>& values, Prompter& prompter) {
    return ElabDatiObj(s).AppendValues(prompter, values, name) != 0;
}

}  // namespace

const std::array<ReeTableEntry, 7>& ReeTables() {
    // The order here is the order in the dialog's table list, and the first entry is its default.
    // dialogText is also the key by which a file is found again, so the texts must stay distinct,
    // and a changed text no longer matches one stored elsewhere.
    static const std::array<ReeTableEntry, 7> tables = {{
        {"normREE-NAA-Haskin1968.txt", "COND-Haskin et al.(1968)", "Haskin et al.(1968)"},
        {"normREE-IDMS-Masuda1973.txt", "COND-Masuda et al.(1973)", nullptr},
        {"normREE-Nakamura1974.txt", "COND-Nakamura (1974)", "Nakamura (1974)"},
        {"normREE-IDMS-Boynton1984.txt", "COND-Boynton (1984)", "Boynton (1984)"},
        {"normREE-SunandMcD1989.txt", "COND-Sun & McDonald (1989)", "Sun & McDonald (1989)"},
        {"normREE-NASC-Haskin&Frey1966.txt", "NASC-Haskin & Frey(1966)", nullptr},
        {"normREE-NASC-Haskin&Haskin1966.txt", "NASC-Haskin & Haskin(1966)", nullptr},
    }};
    return tables;
}

// The result keeps the backslash form: "COND-Nakamura (1974)" gives
// "\data\normREE-Nakamura1974.txt". ReeDialogTextOfFile compares against exactly this form, so the
// two must build the path alike.
QString ReeTableFileOfDialogText(const QString& text) {
    for (const ReeTableEntry& t : ReeTables())
        if (text == QLatin1String(t.dialogText)) return QStringLiteral("\\data\\") + QLatin1String(t.file);
    return QString();
}

QString ReeDialogTextOfFile(const QString& relativeFile) {
    for (const ReeTableEntry& t : ReeTables())
        if (relativeFile == QStringLiteral("\\data\\") + QLatin1String(t.file)) return QLatin1String(t.dialogText);
    return QString();
}

std::filesystem::path ProgramRelativePath(const AppState& s, const QString& relativeFile) {
    std::filesystem::path p = s.ProgramFolder;
    // Splitting at the backslashes makes the path work where a backslash is not a separator.
    // Skipping empty parts drops the one before the leading backslash, so "\data\a.txt" becomes
    // the program folder, then data, then a.txt.
    for (const QString& part : relativeFile.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) p /= part.toStdString();
    return p;
}

std::optional<std::filesystem::path> ReeTablePathOfOperationText(const AppState& s, const QString& text) {
    // Entries without an operationText are passed over before the comparison, so a null text is
    // never compared.
    for (const ReeTableEntry& t : ReeTables())
        if (t.operationText && text == QLatin1String(t.operationText)) return s.DataFolder() / t.file;
    return std::nullopt;
}

bool ReadReeTableFile(const std::filesystem::path& path, std::array<double, 16>& values, int& read, QString* error) {
    read = 0;
    TextRecordReader r;
    if (!r.Open(path)) {
        if (error)
            *error = QStringLiteral("the normalisation table %1 cannot be opened")
                         .arg(QString::fromStdString(path.string()));
        return false;
    }
    try {
        // `read` goes up only after a value is stored, so when ReadField throws it is the exact
        // count of good values. If the file ends after 9 fields, slots 1 to 9 are filled, `read`
        // is 9 and the later slots keep what the caller put there.
        for (; read < kReeCount; ++read) values[static_cast<size_t>(read + 1)] = LeadingNumber(r.ReadField().text);
    } catch (const TextRecordError&) {
        if (error)
            *error = QStringLiteral("the normalisation table %1 ends after %2 values")
                         .arg(QString::fromStdString(path.filename().string()))
                         .arg(read);
        return false;
    }
    return true;
}

// Works in place on 1-based arrays. The two ends come first because the inner gaps need a known
// element on both sides. When fewer than two elements are known, or a neighbour is not above 0 and
// so has no logarithm, the function returns early and the remaining gaps keep their mark of -1.
template <typename T>
void FillPatternGaps(T* v, int16_t* need, int n) {
    auto L = [&](int k) { return Log10Value(static_cast<long double>(v[k])); };
    auto known = [&](int k) { return need[k] == 0; };
    // First element.
    if (need[1] == -1) {
        int a = 0, b = 0;
        // a becomes the lowest known position and b the next one up. With 100 at position 2 and 50
        // at position 3, the slope is -0.301 per step, and position 1 gets 10^(2 + 0.301), about
        // 200.
        for (int k = 1; k <= n; ++k)
            if (known(k)) {
                if (!a) a = k;
                else if (!b) b = k;
            }
        if (!a || !b || !(v[a] > 0) || !(v[b] > 0)) {
            v[1] = 0;
            return;
        }
        v[1] = static_cast<T>(Pow10(static_cast<long double>(L(a) - (L(b) - L(a)) / (b - a))));
        need[1] = 0;
    }
    // Last element.
    if (need[n] == -1) {
        int a = 0, b = 0;
        // The mirror image of the first element: a is the highest known position and b the next
        // one down. With 20 at position 14 and 40 at position 13, position 15 becomes 10. A first
        // element filled above already counts as known here.
        for (int k = n; k >= 1; --k)
            if (known(k)) {
                if (!a) a = k;
                else if (!b) b = k;
            }
        if (!a || !b || !(v[a] > 0) || !(v[b] > 0)) {
            v[n] = 0;
            return;
        }
        v[n] = static_cast<T>(Pow10(static_cast<long double>(L(a) + (L(a) - L(b)) / (a - b))));
        need[n] = 0;
    }
    // Inner gaps, in ascending order; a filled element counts as known.
    for (int i = 1; i <= n; ++i) {
        if (need[i] != -1) continue;
        int a = 0, b = 0;
        // The scans can start at i itself, since a waiting element is not known and is passed
        // over.
        for (int k = i; k >= 1; --k)
            if (known(k)) {
                a = k;
                break;
            }
        for (int k = i; k <= n; ++k)
            if (known(k)) {
                b = k;
                break;
            }
        if (!a || !b || !(v[a] > 0) || !(v[b] > 0)) return;
        // With 100 at position 4 and 25 at position 6, position 5 gets 10^(2 - 0.602 / 2), which
        // is 50. In a wider gap the element just filled becomes the left neighbour of the next,
        // which stays on the same straight line apart from rounding.
        v[i] = static_cast<T>(Pow10(static_cast<long double>(L(a) + (i - a) * (L(b) - L(a)) / (b - a))));
        need[i] = 0;
    }
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. Another value type needs its own line.
template void FillPatternGaps<double>(double*, int16_t*, int);
template void FillPatternGaps<float>(float*, int16_t*, int);

// The lookup is by name and is repeated for each normalisation, so column_ follows a data set
// whose columns have changed since the last call.
void REE::FindColumns() {
    for (int k = 1; k <= kReeCount; ++k)
        column_[static_cast<size_t>(k)] = FindColumn(s_, s_.ReeNames[static_cast<size_t>(k)]);
}

// Present means only that the data set has a column for the element. Whether a given sample has a
// usable value in it is decided by MarkPresence.
void REE::DeterminaREEPresenti() {
    PatternsState& p = s_.patterns;
    FindColumns();
    for (int k = 1; k <= kReeCount; ++k)
        p.ReePresent[static_cast<size_t>(k)] = column_[static_cast<size_t>(k)] == kColumnNotFound ? kFalse : kTrue;
}

// After a failure, references beyond the last value read keep those of the earlier table, so
// ReeReference may mix two tables. A caller that goes on working after a false answer must save
// and restore the array, as LoadReeTableForAnomaly and AppendReeRatioColumn do. The 0 stored for
// "no value" makes the later presence checks treat the element as missing.
bool REE::LoadTable(const std::filesystem::path& path, QString* error) {
    PatternsState& p = s_.patterns;
    std::array<double, 16> v{};
    int read = 0;
    const bool ok = ReadReeTableFile(path, v, read, error);
    // The values read before a failure are kept; 1 marks "no value".
    for (int k = 1; k <= read; ++k)
        p.ReeReference[static_cast<size_t>(k)] = v[static_cast<size_t>(k)] == 1.0 ? 0.0 : v[static_cast<size_t>(k)];
    return ok;
}

bool REE::CaricaNormalizzazione(const std::filesystem::path& path, Prompter& prompter) {
    QString error;
    if (LoadTable(path, &error)) return true;
    prompter.Message(kReeFailed + QStringLiteral(": ") + error, MsgButtons::Ok, kAttenzione);
    return false;
}

// Needs column_ filled by FindColumns first. ReeMissing and ReeNeedsFill start out equal, but
// FillPatternGaps clears only the second, so ReeMissing still tells a measured element from an
// interpolated one afterwards.
bool REE::MarkPresence(int s, size_t K) {
    PatternsState& p = s_.patterns;
    const int16_t c = column_[K];
    // The column is tested first, so the data set is never indexed with kColumnNotFound.
    bool ok = c != kColumnNotFound && s_.SampleValues(s, c) > 0;
    if (p.ReeReference[K] <= 0) ok = false;
    p.ReeMissing[K] = p.ReeNeedsFill[K] = ok ? kFalse : kTrue;
    return ok;
}

void REE::DeterminaValoriREE(int s) {
    PatternsState& p = s_.patterns;
    FindColumns();
    for (int k = 1; k <= kReeCount; ++k) {
        const auto K = static_cast<size_t>(k);
        if (MarkPresence(s, K)) {
            p.ReeRaw[K] = s_.SampleValues(s, column_[K]);
            // MarkPresence has already required a reference above 0, so this cannot divide by
            // zero. A raw value of 6 against a reference of 0.3 gives 20.
            p.ReeNormalized[K] = p.ReeRaw[K] / p.ReeReference[K];
        } else {
            p.ReeRaw[K] = 0;
            p.ReeNormalized[K] = 0;
        }
    }
    // Only the normalised array is filled. ReeRaw stays 0 for an interpolated element.
    FillPatternGaps(p.ReeNormalized.data(), p.ReeNeedsFill.data(), kReeCount);
}

void REE::DeterminaValoriREExEu(int s) {
    PatternsState& p = s_.patterns;
    FindColumns();
    for (int k = 1; k <= kReeCount; ++k) MarkPresence(s, static_cast<size_t>(k));
    // Presence was marked for all 15 elements above, but only these five get new values. The other
    // entries of ReeRaw and ReeNormalized still belong to an earlier normalisation and must not be
    // read after this call.
    for (int k : {kSm, kEu, kGd, kTb, kYb}) {
        const auto K = static_cast<size_t>(k);
        if (p.ReeMissing[K] == kFalse) {
            p.ReeRaw[K] = s_.SampleValues(s, column_[K]);
            p.ReeNormalized[K] = p.ReeRaw[K] / p.ReeReference[K];
        } else {
            p.ReeRaw[K] = 0;
            p.ReeNormalized[K] = 0;
        }
    }
    // A negative marker, which EuAnomaly turns into the missing value because it accepts only
    // inputs above 0. The chain below stops at the first of Sm, Eu and Gd that is missing, since
    // one is enough to rule out the anomaly.
    constexpr double kNoValue = -123456.7;
    if (p.ReeMissing[kSm] == kTrue) {
        p.ReeNormalized[kSm] = kNoValue;
    } else if (p.ReeMissing[kEu] == kTrue) {
        p.ReeNormalized[kEu] = kNoValue;
    } else if (p.ReeMissing[kGd] == kTrue) {
        if (p.ReeMissing[kTb] == kTrue || p.ReeMissing[kYb] == kTrue) {
            p.ReeNormalized[kGd] = kNoValue;
        } else {
            // Tb and Yb are 5 positions apart and Gd lies one position before Tb, so the line is
            // extended by a fifth of the difference. With normalised Tb 10 and Yb 1 the logarithms
            // are 1 and 0, and Gd becomes 10^1.2, about 15.8.
            const double lTb = Log10Value(p.ReeNormalized[kTb]), lYb = Log10Value(p.ReeNormalized[kYb]);
            p.ReeNormalized[kGd] = Pow10(static_cast<long double>(lTb + (lTb - lYb) / 5));
            p.ReeMissing[kGd] = kFalse;
        }
    }
}

std::filesystem::path SpiderModelFilePath(const AppState& s, int g, int n) {
    return SpiderModelFileName(s.DataFolder(), g, n);
}

// Presence starts from the data set's columns and the reference table, not from the model file, so
// an element without a column is treated as missing even when the model lists it. On a false
// answer the style fields and presence marks may already have changed, while ReeRaw and
// ReeNormalized still hold an earlier pattern.
bool REE::DeterminaValoriREEmod(int g, int n, Prompter& prompter) {
    PatternsState& p = s_.patterns;
    FindColumns();
    for (int k = 1; k <= kReeCount; ++k) {
        const auto K = static_cast<size_t>(k);
        bool ok = column_[K] != kColumnNotFound;
        if (p.ReeReference[K] <= 0) ok = false;
        p.ReeMissing[K] = p.ReeNeedsFill[K] = ok ? kFalse : kTrue;
    }
    std::array<double, 16> model{};
    TextRecordReader r;
    QString error;
    if (!r.Open(SpiderModelFilePath(s_, g, n), &error)) {
        prompter.Message(kReeValuesFailed + QStringLiteral(": the model file cannot be opened"), MsgButtons::Ok,
                         kAttenzione);
        return false;
    }
    try {
        // The file opens with nine fields in fixed order, followed by pairs of element symbol and
        // value. Fields that are not needed must still be skipped, or every later read would be
        // shifted.
        r.SkipField();  // graph
        r.SkipField();  // parent sample
        r.SkipField();  // F
        // Numbers as the model writer gives them, quoted or not.
        auto number = [&r] { return RoundToInt16(LeadingNumber(r.ReadField().text)); };
        p.ModelLineSp = number();
        r.SkipField();  // line colour
        p.CurrentSymbolCode = number();
        p.ModelSymbSp = number();
        r.SkipField();  // symbol colour
        p.ModelSymbWid = number();
        while (!r.AtEnd()) {
            const QString symbol = r.ReadText();
            // A symbol at the very end has no value after it and is ignored.
            if (r.AtEnd()) break;
            const RecordField f = r.ReadField();
            // A symbol that matches none of the REE names falls through with its value already
            // consumed, so the pairs stay in step.
            for (int j = 1; j <= kReeCount; ++j) {
                if (symbol != s_.ReeNames[static_cast<size_t>(j)]) continue;
                const double v = LeadingNumber(f.text);
                model[static_cast<size_t>(j)] = v;
                // Written as a negation so that a NaN also counts as missing. Such an element is
                // then filled from its neighbours.
                if (!(v > 0)) p.ReeMissing[static_cast<size_t>(j)] = p.ReeNeedsFill[static_cast<size_t>(j)] = kTrue;
            }
        }
    } catch (const TextRecordError& e) {
        prompter.Message(kReeValuesFailed + QStringLiteral(": ") + QString::fromUtf8(e.what()), MsgButtons::Ok,
                         kAttenzione);
        return false;
    }
    for (int k = 1; k <= kReeCount; ++k) {
        const auto K = static_cast<size_t>(k);
        if (p.ReeMissing[K] == kFalse) {
            p.ReeRaw[K] = model[K];
            p.ReeNormalized[K] = model[K] / p.ReeReference[K];
        } else {
            p.ReeRaw[K] = 0;
            p.ReeNormalized[K] = 0;
        }
    }
    FillPatternGaps(p.ReeNormalized.data(), p.ReeNeedsFill.data(), kReeCount);
    return true;
}

// ReeReference must already hold the wanted table. An unknown key is turned down without a
// message, before the data set is looked at.
bool REE::RapportiREE(const QString& key, Prompter& prompter) {
    int num = 0, den = 0;
    QString name;
    if (key == QLatin1String("LaSm")) {
        num = kLa, den = kSm, name = QStringLiteral("(La/Sm)N");
    } else if (key == QLatin1String("LaYb")) {
        num = kLa, den = kYb, name = QStringLiteral("(La/Yb)N");
    } else if (key == QLatin1String("TbYb")) {
        num = kTb, den = kYb, name = QStringLiteral("(Tb/Yb)N");
    } else {
        return false;
    }
    DeterminaREEPresenti();
    if (!NextColumn(s_)) {
        prompter.Message(
            QStringLiteral("An Error Occurred During Data Elaboration: the data set already has 100 columns"),
            MsgButtons::Ok, QStringLiteral("Error"));
        return false;
    }
    // Computed aside and appended whole.
    std::vector<double> values(static_cast<size_t>(s_.SampleCount) + 1, kMissingValue);
    // A reference to the live arrays and not a copy, so it shows the new sample after each
    // DeterminaValoriREE call. Because that call fills gaps, a ratio may rest on an interpolated
    // element.
    const PatternsState& p = s_.patterns;
    for (int smp = 1; smp <= s_.SampleCount; ++smp) {
        DeterminaValoriREE(smp);
        // The ratio of the normalised values, as the data set's A/B stores it.
        values[static_cast<size_t>(smp)] =
            DataSetValue(OperationOf(ArithmeticOp::Ratio), p.ReeNormalized[static_cast<size_t>(num)],
                         p.ReeNormalized[static_cast<size_t>(den)]);
    }
    return AppendColumn(s_, name, values, prompter);
}

REE& ReeObj(AppState& state) { return state.ReeInstance.Get<REE>(state); }

QStringList IndividuaREEgiusti(const AppState& s) {
    QStringList names;
    int16_t eu = 0;
    for (const char* el : {"La", "Ce", "Sm", "Eu", "Tb", "Yb"}) {
        int16_t col = kColumnNotFound;
        // The loop runs on after a match, so the last of several columns with the same name is
        // used. The first element without a column ends the function with an empty list.
        for (int i = 1; i <= s.ElementCountLoaded2 && i <= kMaxColumns; ++i)
            if (s.ElementNames[static_cast<size_t>(i)] == QLatin1String(el)) col = static_cast<int16_t>(i);
        if (col == kColumnNotFound) return names;
        if (QLatin1String(el) == QLatin1String("Eu")) eu = col;
    }
    for (int smp = 1; smp <= s.SampleCount; ++smp)
        if (s.SampleValues(smp, eu) > 0) names.append(s.SampleNames[static_cast<size_t>(smp)]);
    return names;
}

void MaxMinREE(AppState& s) {
    PatternsState& p = s.patterns;
    // The starting values give way to the first positive value below 1e38. Interpolated elements
    // take part, and an element left at 0 pulls the minimum down to 0.
    p.ReeNormalizedMin = 1e38;
    p.ReeNormalizedMax = 0;
    for (int i = 1; i <= kReeCount; ++i) {
        const double v = p.ReeNormalized[static_cast<size_t>(i)];
        if (v > p.ReeNormalizedMax) p.ReeNormalizedMax = v;
        if (v < p.ReeNormalizedMin) p.ReeNormalizedMin = v;
    }
}

std::optional<EuMethod> EuMethodOfText(const QString& text) {
    // The spelling is part of the contract with the dialog's choices: the comparison is exact,
    // including case.
    if (text == QLatin1String("algebric")) return EuMethod::Algebric;
    if (text == QLatin1String("geometric")) return EuMethod::Geometric;
    return std::nullopt;
}

double EuAnomaly(double sm, double eu, double gd, EuMethod method) {
    // This also keeps the divisor above 0 and catches the negative marker set by
    // DeterminaValoriREExEu.
    if (sm <= 0 || eu <= 0 || gd <= 0) return kMissingValue;
    // For Sm 20, Eu 8 and Gd 5 the arithmetic mean is 12.5 and the anomaly 0.64, while the
    // geometric mean is 10 and the anomaly 0.8.
    const double star = method == EuMethod::Algebric ? (sm + gd) / 2 : std::sqrt(sm * gd);
    return eu / star;
}

// The reference table must have been loaded beforehand, which LoadReeTableForAnomaly does. Method
// and free column are checked first, so a refusal leaves the working arrays untouched.
bool AppendEuAnomalyColumn(AppState& s, const QString& methodText, Prompter& prompter) {
    const std::optional<EuMethod> method = EuMethodOfText(methodText);
    if (!method) {
        prompter.Message(QStringLiteral("An Error Occurred: the method must be \"algebric\" or \"geometric\""),
                         MsgButtons::Ok, QStringLiteral("Error"));
        return false;
    }
    if (!NextColumn(s)) {
        prompter.Message(QStringLiteral("An Error Occurred: the data set already has 100 columns"), MsgButtons::Ok,
                         QStringLiteral("Error"));
        return false;
    }
    REE& ree = ReeObj(s);
    const PatternsState& p = s.patterns;
    std::vector<double> values(static_cast<size_t>(s.SampleCount) + 1, kMissingValue);
    for (int smp = 1; smp <= s.SampleCount; ++smp) {
        ree.DeterminaREEPresenti();
        ree.DeterminaValoriREExEu(smp);
        values[static_cast<size_t>(smp)] =
            EuAnomaly(p.ReeNormalized[kSm], p.ReeNormalized[kEu], p.ReeNormalized[kGd], *method);
    }
    return AppendColumn(s, QStringLiteral("Eu/Eu*"), values, prompter);
}

bool LoadReeTableForAnomaly(AppState& s, const QString& tableFile, QString* error) {
    if (tableFile.isEmpty()) {
        return Failed(error, QStringLiteral("the chondrite choice names no normalisation table"));
    }
    // LoadTable keeps what it read before a failure, so the copy is needed to put the previous
    // table back whole.
    const std::array<double, 16> before = s.patterns.ReeReference;
    if (ReeObj(s).LoadTable(tableFile.toStdString(), error)) return true;
    s.patterns.ReeReference = before;
    return false;
}

bool AppendReeRatioColumn(AppState& s, const QString& tableFile, const QString& key, Prompter& prompter) {
    REE& ree = ReeObj(s);
    QString error;
    const std::array<double, 16> before = s.patterns.ReeReference;
    if (tableFile.isEmpty()) error = QStringLiteral("the chondrite choice names no normalisation table");
    // The empty name is tested first, so LoadTable is not called for it and the reason set above
    // is the one shown.
    if (tableFile.isEmpty() || !ree.LoadTable(tableFile.toStdString(), &error)) {
        // A ratio from a stale or half-read table would be wrong: nothing is appended.
        s.patterns.ReeReference = before;
        prompter.Message(kReeFailed + QStringLiteral(": ") + error + QStringLiteral("; no column was added"),
                         MsgButtons::Ok, kAttenzione);
        return false;
    }
    // From here on the new table stays loaded, even when RapportiREE then appends nothing.
    return ree.RapportiREE(key, prompter);
}

}  // namespace kalvora
