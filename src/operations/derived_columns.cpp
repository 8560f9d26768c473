// Derived columns: the shared frame, the arithmetic columns, the
// geochemical columns and the unit conversions.

#include "operations/elab_dati.h"

#include "dataset/data_set.h"
#include "platform/prompter.h"
#include "state/text_record_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kalvora {

namespace {

const QString kSpeciesMissing = QStringLiteral("An Error Occurred: I'm not able to identify the necessary species");
const QString kElaborationFailed = QStringLiteral("An Error Occurred During Data Elaboration");

// A NaN also gives 0, since it fails the comparison, so bad input to an index term is not caught
// by the finite check in compute.
double PositiveOrZero(double v) { return v > 0 ? v : 0.0; }

// One conversion row: the column name looked for, the name the new column gets, and the element's
// mass fraction in the oxide. ConvertiPPM multiplies by f and ConvertiPerWt divides by it, so both
// tables hold the fraction the same way round.
struct OxideFraction {
    const char* from;
    const char* to;
    double f;
};

// Oxide wt% to element ppm.  FeOtot is total iron as FeO, so it converts
// with FeO's fraction.
constexpr OxideFraction kToPpm[] = {
    {"Na2O", "Na", 0.7419},    {"SiO2", "Si", 0.4674},      {"CaO", "Ca", 0.7147},   {"MnO", "Mn", 0.7745},
    {"MgO", "Mg", 0.6031},     {"ZnO", "Zn", 0.8034},       {"Cr2O3", "Cr", 0.6843}, {"TiO2", "Ti", 0.5995},
    {"Li2O", "Li", 0.4645},    {"B2O3", "B", 0.3105},       {"ZrO2", "Zr", 0.7403},  {"CuO", "Cu", 0.799},
    {"NiO", "Ni", 0.7858},     {"BeO", "Be", 0.3603},       {"V2O5", "V", 0.5602},   {"K2O", "K", 0.8302},
    {"FeO", "Fe(2)", 0.77731}, {"Fe2O3", "Fe(3)", 0.69943}, {"P2O5", "P", 0.43642},  {"Al2O3", "Al", 0.52925},
    {"FeOtot", "Fe", 0.77731},
};

// Element ppm to oxide wt%.  Fe goes to FeO with FeO's fraction; V goes to
// VO2 with VO2's fraction.
constexpr OxideFraction kToWt[] = {
    {"Na", "Na2O", 0.7419}, {"Si", "SiO2", 0.4674}, {"Fe", "FeO", 0.77731},   {"Ca", "CaO", 0.7147},
    {"Mn", "MnO", 0.7745},  {"Mg", "MgO", 0.6031},  {"Zn", "ZnO", 0.8034},    {"Cr", "Cr2O3", 0.6843},
    {"Ti", "TiO2", 0.5995}, {"Li", "Li2O", 0.4645}, {"B", "B2O3", 0.3105},    {"Zr", "ZrO2", 0.7403},
    {"Cu", "CuO", 0.799},   {"Ni", "NiO", 0.7858},  {"Be", "BeO", 0.3603},    {"V", "VO2", 0.6142},
    {"K", "K2O", 0.8302},   {"P", "P2O5", 0.43642}, {"Al", "Al2O3", 0.52925},
};

// An oxide and the weight molar divides its wt% by. The weight also goes into the operation
// record.
struct MolarWeight {
    const char* oxide;
    double weight;
};

constexpr MolarWeight kMolarWeights[] = {
    {"SiO2", 60.08}, {"TiO2", 79.9}, {"Al2O3", 101.96}, {"Fe2O3", 159.69}, {"FeO", 71.85},   {"MnO", 70.94},
    {"MgO", 40.31},  {"CaO", 56.08}, {"Na2O", 61.98},   {"K2O", 94.2},     {"P2O5", 141.94},
};

// The whole name must match, case included, so FeO and FeOtot find their own rows whatever their
// order in the table. A null result means the name has no conversion, and callers must test for
// it.
const OxideFraction* FindFraction(const OxideFraction* begin, const OxideFraction* end, const QString& name) {
    for (const OxideFraction* r = begin; r != end; ++r)
        if (name == QLatin1String(r->from)) return r;
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------- texts --

QString ConstantText(float c) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(c));
    std::string s = buf;
    // Drops the zero before the point: 0.5 prints as "0.5" and becomes ".5", -0.25 becomes "-.25".
    // A plain "0" has no point and stays as it is.
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return QString::fromStdString(s);
}

// ---------------------------------------------------- the column lists --

void ListColumnEverywhere(AppState& state, const QString& name) {
    emit state.events.columnAdded(name, ColumnLists::All);
}

void RefillColumnLists(AppState& state) {
    QStringList names;
    for (int e = 1; e <= state.ElementCount && e <= kMaxColumns; ++e) names.append(state.ElementNames[e]);
    emit state.events.columnsReplaced(names);
}

// ------------------------------------------------------------- frame --

ElabDati::ElabDati(AppState& state) : s_(state) {}

ElabDati& ElabDatiObj(AppState& state) { return state.ElabDatiInstance.Get<ElabDati>(state); }

void ElabDati::message(Prompter& prompter, const QString& text, const QString& title) {
    prompter.Message(text, MsgButtons::Ok, title, MsgIcon::None);
}

// The constant false lets a caller show the message and leave in one return statement.
bool ElabDati::speciesMissing(Prompter& prompter) {
    errorMessage(prompter, kSpeciesMissing);
    return false;
}

// Must run before append, which does not check the limit itself. An operation that adds several
// columns asks for all of them at once, so that a full data set is noticed before the first is
// added.
bool ElabDati::roomFor(Prompter& prompter, int columns) {
    if (s_.ElementCount + columns <= kMaxColumns) return true;
    errorMessage(prompter,
                 kElaborationFailed + QStringLiteral(": the data set already holds %1 columns and can hold no more "
                                                     "than %2")
                                          .arg(s_.ElementCount)
                                          .arg(kMaxColumns));
    return false;
}

std::optional<std::vector<double>> ElabDati::compute(const ValueFn& fn, int decimals) {
    // One slot more than there are samples, so that sample s sits at index s; slot 0 is unused.
    // The data set is not touched here, which is why a failure halfway through leaves no partial
    // column.
    std::vector<double> values(static_cast<size_t>(s_.SampleCount) + 1, 0.0);
    bool bad = false;
    for (int s = 1; s <= s_.SampleCount; ++s) {
        const double v = fn(s);
        // Checked after the rounding: a value near the largest double rounds
        // through its 15-digit text to an infinity.
        const double r = (IsMissing(v) || decimals < 0) ? v : RoundDecimals(v, decimals);
        if (!std::isfinite(r)) {
            // One bad value spoils the whole column, so the remaining samples are not computed.
            bad = true;
            break;
        }
        values[static_cast<size_t>(s)] = r;
    }
    if (bad) return std::nullopt;
    return values;
}

// Writes the values and the name into the next free column, and relies on the caller having asked
// roomFor. Columns count from 1, so 0 can stand for failure. The column lists, the picker and the
// grid are not updated here; an operation that wants them updated does so with the returned
// number.
int16_t ElabDati::append(Prompter& prompter, const std::optional<std::vector<double>>& result, const QString& name) {
    // The one check of every operation's result: a value that is not
    // finite gives no column and one message.
    if (!result) {
        errorMessage(prompter, kElaborationFailed + QStringLiteral(": a value of %1 is not a finite number").arg(name));
        return 0;
    }
    const std::vector<double>& values = *result;
    const int16_t n = static_cast<int16_t>(s_.ElementCount + 1);
    s_.ElementCount = n;
    for (int s = 1; s <= s_.SampleCount; ++s) s_.SampleValues(s, n) = values[static_cast<size_t>(s)];
    s_.ElementNames[n] = name;
    return n;
}

int16_t ElabDati::AppendValues(Prompter& prompter, const std::vector<double>& values, const QString& name) {
    std::optional<std::vector<double>> checked(values);
    // Brings the vector to the size append reads: a shorter one is filled up with 0, a longer one
    // loses its tail. Values cut off here do not take part in the finite check below.
    checked->resize(static_cast<size_t>(s_.SampleCount) + 1, 0.0);
    for (int s = 1; s <= s_.SampleCount; ++s)
        if (!std::isfinite((*checked)[static_cast<size_t>(s)])) {
            checked.reset();
            break;
        }
    return append(prompter, checked, name);
}

void ElabDati::InserisciTabella(int16_t num) {
    if (num < 1 || num > kMaxColumns) return;
    AppendDataGridColumn(s_, num);
    FlexGridModel& g = s_.DataGrid;
    // Read after the grid has grown, so k is the column just added, whatever number num has in the
    // data set.
    const int k = g.Cols() - 1;
    // The grid shows the value rounded to 5 decimals in its shortest form.
    for (int s = 1; s <= s_.SampleCount; ++s) {
        const double v = s_.SampleValues(s, num);
        g.SetTextMatrix(s, k, IsMissing(v) ? QStringLiteral("-") : NumberText(RoundDecimals(v, 5)));
    }
    g.SetCurrentCell(s_.SampleCount, k);
}

void ElabDati::listColumn(const QString& name) { ListColumnEverywhere(s_, name); }

// -------------------------------------------------------- arithmetic --

bool ElabDati::Arithmetic(Prompter& prompter, ArithmeticOp which, const QString& a, const QString& b, float c) {
    const ArithmeticOperation& op = OperationOf(which);
    const int16_t ca = FindColumn(s_, a);
    // An operation without a second column reuses ca, so the test below needs no special case for
    // it and the lambda always has a valid column to read.
    const int16_t cb = op.second == SecondOperand::Column ? FindColumn(s_, b) : ca;
    if (ca == kColumnNotFound || cb == kColumnNotFound) return speciesMissing(prompter);
    if (!roomFor(prompter, 1)) return false;
    // The float is widened once, and this same value is used for the computing and for the record.
    // For 0.1 that is about 0.1000000015, while the column's name shows ".1".
    const double C = c;
    const auto values = compute(
        [&](int s) {
            const double A = s_.SampleValues(s, ca);
            return DataSetValue(op, A, op.second == SecondOperand::Constant ? C : s_.SampleValues(s, cb));
        },
        -1);
    // A constant of 0 fails at the first sample with a positive A (no
    // column is appended); without such a sample the column is all missing.
    if (!values && which == ArithmeticOp::DividedByConstant) {
        // This case is answered before append, which would otherwise show its own message about a
        // value that is not finite. The addition about C appears only for a constant of exactly 0.
        errorMessage(prompter,
                     kElaborationFailed + (C == 0 ? QStringLiteral(": division by a constant C of 0") : QString()));
        return false;
    }
    // The name is built from the operand as the user knows it: the constant's short text or the
    // second column's name.
    const QString second = op.second == SecondOperand::Constant ? ConstantText(c) : b;
    const int16_t n = append(prompter, values, OperationColumnName(op, a, second));
    if (n == 0) return false;
    // The record's second field depends on the operation: the number of column b, the constant, or
    // 0 when there is no second operand. For a sum of columns 3 and 7 the record gets 3 and 7.
    const double recorded = op.second == SecondOperand::Column ? cb : op.second == SecondOperand::Constant ? C : 0;
    // Recorded after the append because the record belongs to the new column's number, and a
    // failed operation must leave no record.
    RegistraOperazione(prompter, ca, recorded, n, QString::fromLatin1(op.code));
    return true;
}

bool ElabDati::Addizione(Prompter& prompter, const QString& a, const QString& b) {
    return Arithmetic(prompter, ArithmeticOp::Sum, a, b);
}
bool ElabDati::Sottrazione(Prompter& prompter, const QString& a, const QString& b) {
    return Arithmetic(prompter, ArithmeticOp::Difference, a, b);
}
bool ElabDati::prodotto(Prompter& prompter, const QString& a, const QString& b) {
    return Arithmetic(prompter, ArithmeticOp::Product, a, b);
}
bool ElabDati::Divisione(Prompter& prompter, const QString& a, const QString& b) {
    return Arithmetic(prompter, ArithmeticOp::Ratio, a, b);
}
// The empty text for b is not looked up, since the operation takes a constant as its second
// operand.
bool ElabDati::AxConst(Prompter& prompter, const QString& a, float c) {
    return Arithmetic(prompter, ArithmeticOp::TimesConstant, a, {}, c);
}
bool ElabDati::AsuConst(Prompter& prompter, const QString& a, float c) {
    return Arithmetic(prompter, ArithmeticOp::DividedByConstant, a, {}, c);
}
bool ElabDati::UnoSuA(Prompter& prompter, const QString& a) {
    return Arithmetic(prompter, ArithmeticOp::Reciprocal, a);
}
bool ElabDati::AxA(Prompter& prompter, const QString& a) { return Arithmetic(prompter, ArithmeticOp::Square, a); }
bool ElabDati::SqrA(Prompter& prompter, const QString& a) { return Arithmetic(prompter, ArithmeticOp::SquareRoot, a); }

// ------------------------------------------------------- geochemical --

bool ElabDati::Feototale(Prompter& prompter) {
    const int16_t feo = FindColumn(s_, QStringLiteral("FeO"));
    const int16_t fe2o3 = FindColumn(s_, QStringLiteral("Fe2O3"));
    if (feo == kColumnNotFound && fe2o3 == kColumnNotFound) return speciesMissing(prompter);
    if (!roomFor(prompter, 1)) return false;
    const auto values = compute(
        [&](int s) {
            // Neither oxide given: the iron is not known, not 0.
            const bool noFeO = feo == kColumnNotFound || IsMissing(s_.SampleValues(s, feo));
            const bool noFe2O3 = fe2o3 == kColumnNotFound || IsMissing(s_.SampleValues(s, fe2o3));
            if (noFeO && noFe2O3) return kMissingValue;
            const double f = feo != kColumnNotFound ? PositiveOrZero(s_.SampleValues(s, feo)) : 0.0;
            const double g = fe2o3 != kColumnNotFound ? PositiveOrZero(s_.SampleValues(s, fe2o3)) : 0.0;
            // The factor 0.9 turns Fe2O3 into the FeO with the same iron, about 2 * 71.85 /
            // 159.69. With FeO 2 and Fe2O3 5 the total is 2 + 4.5 = 6.5.
            return f + 0.9 * g;
        },
        9);
    return append(prompter, values, QStringLiteral("FeOtot")) != 0;
}

// Returns the existing FeOtot column, or makes one and adds it to the column lists. If it cannot
// be made, Feototale has shown its message and the result is kColumnNotFound, which the index
// operations test together with their other inputs.
int16_t ElabDati::feoTotOnDemand(Prompter& prompter) {
    int16_t col = FindColumn(s_, QStringLiteral("FeOtot"));
    if (col != kColumnNotFound) return col;
    if (Feototale(prompter)) {
        // Feototale answers only true or false, but a column it appended is the last one, so
        // ElementCount is its number.
        col = s_.ElementCount;
        listColumn(s_.ElementNames[col]);
    }
    return col;
}

bool ElabDati::ASI(Prompter& prompter) {
    const int16_t al = FindColumn(s_, QStringLiteral("Al2O3"));
    const int16_t k = FindColumn(s_, QStringLiteral("K2O"));
    const int16_t na = FindColumn(s_, QStringLiteral("Na2O"));
    const int16_t ca = FindColumn(s_, QStringLiteral("CaO"));
    if (al == kColumnNotFound || k == kColumnNotFound || na == kColumnNotFound || ca == kColumnNotFound)
        return speciesMissing(prompter);
    if (!roomFor(prompter, 1)) return false;
    const auto values = compute(
        [&](int s) {
            // Each wt% is divided by its molar weight, so the index is a ratio of moles. With 0.15
            // mol Al2O3 and 0.05 mol each of K2O, Na2O and CaO it is 0.15 / 0.15 = 1.
            const double Al = PositiveOrZero(s_.SampleValues(s, al) / 101.9612);
            const double K = PositiveOrZero(s_.SampleValues(s, k) / 94.2034);
            const double Na = PositiveOrZero(s_.SampleValues(s, na) / 61.979);
            const double Ca = PositiveOrZero(s_.SampleValues(s, ca) / 56.0794);
            // Without this test the division would give a NaN or an infinity and cost the whole
            // column. Now the sample alone gets the missing value, and a message box appears for
            // each such sample.
            if (K + Na + Ca == 0) {
                errorMessage(prompter, QStringLiteral("Sample ") + s_.SampleNames[static_cast<size_t>(s)] +
                                           QStringLiteral(" contains 0 % wt of Ca0, Na20 and K20"));
                return kMissingValue;
            }
            return Al / (K + Na + Ca);
        },
        9);
    return append(prompter, values, QStringLiteral("ASI")) != 0;
}

bool ElabDati::LarsenIndex(Prompter& prompter) {
    // Looked up before anything is appended: a data set without FeOtot needs two free columns, one
    // for FeOtot and one for the index. Asking for both at once keeps feoTotOnDemand from taking
    // the last free one.
    const bool needFeOtot = FindColumn(s_, QStringLiteral("FeOtot")) == kColumnNotFound;
    if (!roomFor(prompter, needFeOtot ? 2 : 1)) return false;
    const int16_t si = FindColumn(s_, QStringLiteral("SiO2"));
    const int16_t k = FindColumn(s_, QStringLiteral("K2O"));
    const int16_t mg = FindColumn(s_, QStringLiteral("MgO"));
    const int16_t ca = FindColumn(s_, QStringLiteral("CaO"));
    const int16_t fe = feoTotOnDemand(prompter);
    if (si == kColumnNotFound || k == kColumnNotFound || mg == kColumnNotFound || ca == kColumnNotFound ||
        fe == kColumnNotFound)
        return speciesMissing(prompter);
    const auto values = compute(
        [&](int s) {
            // With SiO2 60, K2O 3, MgO 2, CaO 5 and FeOtot 6 the index is 20 + 3 - 2 - 5 - 6 = 10.
            // A value that is not positive adds nothing to the sum.
            return PositiveOrZero(s_.SampleValues(s, si)) / 3 + PositiveOrZero(s_.SampleValues(s, k)) -
                   PositiveOrZero(s_.SampleValues(s, mg)) - PositiveOrZero(s_.SampleValues(s, ca)) -
                   PositiveOrZero(s_.SampleValues(s, fe));
        },
        9);
    return append(prompter, values, QStringLiteral("LarsenIndex")) != 0;
}

bool ElabDati::SolIndex(Prompter& prompter) {
    // Same room rule as in LarsenIndex: two columns when FeOtot has yet to be made.
    const bool needFeOtot = FindColumn(s_, QStringLiteral("FeOtot")) == kColumnNotFound;
    if (!roomFor(prompter, needFeOtot ? 2 : 1)) return false;
    const int16_t mg = FindColumn(s_, QStringLiteral("MgO"));
    const int16_t na = FindColumn(s_, QStringLiteral("Na2O"));
    const int16_t k = FindColumn(s_, QStringLiteral("K2O"));
    const int16_t fe = feoTotOnDemand(prompter);
    if (mg == kColumnNotFound || na == kColumnNotFound || k == kColumnNotFound || fe == kColumnNotFound)
        return speciesMissing(prompter);
    const auto values = compute(
        [&](int s) {
            const double M = s_.SampleValues(s, mg), N = s_.SampleValues(s, na), K = s_.SampleValues(s, k),
                         F = s_.SampleValues(s, fe);
            // A sample that lacks one of the four has no index.
            if (IsMissing(M) || IsMissing(N) || IsMissing(K) || IsMissing(F)) return kMissingValue;
            // MgO's share of the four in percent: 5, 3, 2 and 10 give 100 * 5 / 20 = 25. A sum of
            // 0 becomes a missing value, because 0 / 0 would make compute reject the column.
            const double sum = M + N + K + F;
            return sum == 0 ? kMissingValue : 100 * M / sum;
        },
        -1);
    return append(prompter, values, QStringLiteral("SolIndex")) != 0;
}

bool ElabDati::FeMgRatio(Prompter& prompter) {
    const bool needFeOtot = FindColumn(s_, QStringLiteral("FeOtot")) == kColumnNotFound;
    if (!roomFor(prompter, needFeOtot ? 2 : 1)) return false;
    const int16_t mg = FindColumn(s_, QStringLiteral("MgO"));
    const int16_t fe = feoTotOnDemand(prompter);
    if (mg == kColumnNotFound || fe == kColumnNotFound) return speciesMissing(prompter);
    const auto values = compute(
        [&](int s) {
            const double M = s_.SampleValues(s, mg);
            // The divisor must be positive, otherwise the sample gets no ratio. With FeOtot 6 and
            // MgO 3 the ratio is 2.
            if (M <= 0) return kMissingValue;
            return PositiveOrZero(s_.SampleValues(s, fe)) / M;
        },
        9);
    return append(prompter, values, QStringLiteral("FeO-MgORatio")) != 0;
}

bool ElabDati::MgNumber1(Prompter& prompter) {
    const int16_t feo = FindColumn(s_, QStringLiteral("FeO"));
    const int16_t fe2o3 = FindColumn(s_, QStringLiteral("Fe2O3"));
    const int16_t mgo = FindColumn(s_, QStringLiteral("MgO"));
    if (feo == kColumnNotFound || fe2o3 == kColumnNotFound || mgo == kColumnNotFound) {
        message(prompter, QStringLiteral("An Error Occurred: the data set needs the columns FeO, Fe2O3 and MgO"),
                kProgramTitle);
        return false;
    }
    if (!roomFor(prompter, 1)) return false;
    const auto values = compute(
        [&](int s) {
            const double MgO = s_.SampleValues(s, mgo), FeO = s_.SampleValues(s, feo),
                         Fe2O3 = s_.SampleValues(s, fe2o3);
            if (MgO <= 0 || FeO <= 0 || Fe2O3 <= 0) return kMissingValue;
            // All iron is first expressed as FeO, then 85 % of it is taken as Fe2. The next lines
            // turn the oxides into moles of Mg and Fe. With MgO 8, FeO 7 and Fe2O3 3, FeOt is 9.7,
            // Fe2 8.245, mg about 0.1985, fe about 0.1148, and the result about 63.4.
            const double FeOt = FeO + 0.9 * Fe2O3;
            const double Fe2 = 0.85 * FeOt;
            const double mg = 0.6031 * MgO / 24.305;
            const double fe = 0.77731 * Fe2 / 55.847;
            return 100 * mg / (mg + fe);
        },
        -1);
    const int16_t n = append(prompter, values, QStringLiteral("Mg#"));
    if (n == 0) return false;
    // This operation enters its column in the lists and the picker itself, after append has stored
    // the name that both of them show.
    listColumn(s_.ElementNames[n]);
    InserisciInForm13(n);
    return true;
}

bool ElabDati::MgNumber(Prompter& prompter) {
    const int16_t feo = FindColumn(s_, QStringLiteral("FeO"));
    const int16_t mgo = FindColumn(s_, QStringLiteral("MgO"));
    if (feo == kColumnNotFound || mgo == kColumnNotFound) {
        message(prompter, QStringLiteral("An Error Occurred: the data set needs the columns FeO and MgO"),
                kProgramTitle);
        return false;
    }
    if (!roomFor(prompter, 1)) return false;
    const auto values = compute(
        [&](int s) {
            const double MgO = s_.SampleValues(s, mgo), FeO = s_.SampleValues(s, feo);
            if (MgO <= 0 || FeO <= 0) return kMissingValue;
            // Uses FeO as it stands, without the Fe2O3 share that MgNumber1 takes in. MgO 8 and
            // FeO 7 give 0.19846 / (0.19846 + 0.09743), about 67.07. Both inputs are positive
            // here, so the divisor cannot be 0.
            return 100 * (MgO / 40.3114) / (MgO / 40.3114 + FeO / 71.8464);
        },
        3);
    const int16_t n = append(prompter, values, QStringLiteral("Mg-Number"));
    if (n == 0) return false;
    listColumn(s_.ElementNames[n]);
    InserisciInForm13(n);
    // Unlike MgNumber1, this one also adds the grid column, and it must do so after append, since
    // the grid reads the stored values.
    InserisciTabella(n);
    return true;
}

bool ElabDati::molar(Prompter& prompter) {
    // The count is taken before anything is added and the sources are collected first, so the new
    // columns are not scanned and roomFor can be asked for all of them together.
    const int16_t m = s_.ElementCount;
    std::vector<std::pair<int16_t, double>> sources;
    for (int16_t j = 1; j <= m; ++j)
        for (const MolarWeight& w : kMolarWeights)
            if (s_.ElementNames[j] == QLatin1String(w.oxide)) sources.emplace_back(j, w.weight);
    // No oxide of the table among the columns: nothing to convert, no message.
    if (sources.empty()) return true;
    if (!roomFor(prompter, static_cast<int>(sources.size()))) return false;
    for (const auto& [j, weight] : sources) {
        const double wt = weight;
        // Wt% divided by the molar weight: MgO 8.062 / 40.31 = 0.2, stored as column "mMgO".
        // Eleven decimals keep the small values usable.
        const auto values = compute([&](int s) { return PositiveOrZero(s_.SampleValues(s, j)) / wt; }, 11);
        const int16_t n = append(prompter, values, QStringLiteral("m") + s_.ElementNames[j]);
        if (n == 0) return false;
        // The weight takes the place of the second operand in the record, and the code "m" marks
        // the column as molar.
        RegistraOperazione(prompter, j, weight, n, QStringLiteral("m"));
        listColumn(s_.ElementNames[n]);
        InserisciInForm13(n);
    }
    return true;
}

// -------------------------------------------------- unit conversions --

bool ElabDati::ConvertiPPM(Prompter& prompter, QString& a, QString& c) {
    // The name is tried before the number, so a column that is itself called "5" wins over column
    // number 5. On a match the caller's c is overwritten with the number, which the parsing below
    // then reads.
    const int16_t byName = FindColumnFirst(s_, c);
    if (byName != kColumnNotFound) c = QString::number(byName);
    bool isNumber = false;
    const double number = c.trimmed().toDouble(&isNumber);
    // The cast cuts off decimals, and the comparison with number below then refuses a text such as
    // "2.5" instead of taking column 2.
    const int k = isNumber ? static_cast<int>(number) : 0;
    if (!isNumber || k < 1 || k > s_.ElementCount || k != number) {
        errorMessage(prompter, kElaborationFailed);
        return false;
    }
    const OxideFraction* row = FindFraction(std::begin(kToPpm), std::end(kToPpm), s_.ElementNames[k]);
    if (!row) {
        errorMessage(prompter, kElaborationFailed);
        return false;
    }
    if (!roomFor(prompter, 1)) return false;
    // The caller's a changes only once the column, its table row and the free room are settled, so
    // those refusals leave it as it was.
    a = QString::fromLatin1(row->to);
    const double f = row->f;
    const auto values = compute(
        [&](int s) {
            const double v = s_.SampleValues(s, k);
            // One wt% is 10000 ppm, and f keeps the element's part: Na2O 3 gives 10000 * 3 *
            // 0.7419 = 22257 ppm Na. Zero and negative values become missing.
            return v > 0 ? 10000 * v * f : kMissingValue;
        },
        11);
    const int16_t n = append(prompter, values, a);
    if (n == 0) return false;
    InserisciInForm13(n);
    return true;
}

bool ElabDati::ConvertiPerWt(Prompter& prompter, const QString& c) {
    int16_t found = kColumnNotFound;
    // The search stops at ElementCountLoaded2, not ElementCount, so a column numbered beyond it is
    // not found even when its name matches. Of two equal names the first is taken.
    for (int e = 1; e <= s_.ElementCountLoaded2 && e <= kMaxColumns; ++e)
        if (s_.ElementNames[e] == c) {
            found = static_cast<int16_t>(e);
            break;
        }
    const OxideFraction* row = FindFraction(std::begin(kToWt), std::end(kToWt), c);
    // A name outside the table, or no loaded column of that name: nothing
    // to convert (a column of missing values would shadow a real one).
    if (!row || found == kColumnNotFound) {
        errorMessage(prompter, kElaborationFailed);
        return false;
    }
    if (!roomFor(prompter, 1)) return false;
    const double f = row->f;
    const auto values = compute(
        [&](int s) {
            const double v = s_.SampleValues(s, found);
            // The reverse of ConvertiPPM: Na 22257 gives 22257 / 7419 = 3 wt% Na2O. Values that
            // are not positive become missing here too.
            return v > 0 ? v / (10000 * f) : kMissingValue;
        },
        11);
    const int16_t n = append(prompter, values, QString::fromLatin1(row->to));
    if (n == 0) return false;
    // Gives the new column its picker button; the column lists and the grid are left to the
    // caller.
    InserisciInForm13(n);
    return true;
}

}  // namespace kalvora
